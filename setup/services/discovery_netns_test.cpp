#include "setup/services/discovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

std::string Utf8(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Runs only inside the private network that discovery_netns_test.sh makes
// (where the fake print server answers at 192.0.2.2 and 2001:db8::2); the
// script tells the mode of the server in VESSA_DISCOVERY_NETNS.
TEST(DiscoveryInNamespace, RunDiscoveryFindsTheServerWithItsQueues)
{
    const char* mode = std::getenv("VESSA_DISCOVERY_NETNS");
    if (!mode) GTEST_SKIP() << "runs inside the network namespace of discovery_netns_test.sh (ctest runs it)";

    ServerList list;
    auto start = std::chrono::steady_clock::now();
    RunDiscovery(&list);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "discovery pass (" << mode << " server): " << seconds << " s\n";

    // Both addresses the reply names; they sort by address under one name.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Utf8(list[0]->Address), "192.0.2.2");
    EXPECT_EQ(Utf8(list[1]->Address), "2001:db8::2");
    const DiscoveryTiming timing;
    EXPECT_LT(seconds, timing.cycles * timing.listenWindowMs / 1000.0 + 1.0);
    for (const RefPtr<ServerRecord>& r : list) {
        if (std::strcmp(mode, "prompt") != 0) continue;
        EXPECT_EQ(Utf8(r->HostName), "printroom");
        EXPECT_TRUE(r->Resolved);
        EXPECT_EQ(Utf8(r->DisplayName), "Print Room");
        EXPECT_EQ(r->QueueNames, (std::list<std::u16string>{u"Hold", u"Normal", u"Colour", u"Mono"}));
    }
}

}  // namespace
