#include "setup/services/discovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// What a pass finds of the server in each of its modes.
struct ModeCase {
    const char* mode;
    std::vector<std::string> addresses;  // sorted
    const char16_t* displayName;
    std::list<std::u16string> queues;
};

const ModeCase kModes[] = {
    {"prompt", {"192.0.2.2", "2001:db8::2"}, u"Print Room", {u"Hold", u"Normal", u"Colour", u"Mono"}},
    // Its pages never arrive within the queries' time-out: the record keeps
    // what it has without them.
    {"trickling", {"192.0.2.2", "2001:db8::2"}, u"printroom", {u"Hold", u"Normal"}},
    // Found by one probe only; its reply names no other address.
    {"ipv6-only", {"2001:db8::2"}, u"Print Room", {u"Hold", u"Normal", u"Colour", u"Mono"}},
    {"ipv4-only", {"192.0.2.2"}, u"Print Room", {u"Hold", u"Normal", u"Colour", u"Mono"}},
};

// Runs only inside the private network that discovery_netns_test.sh makes
// (where the fake print server answers at 192.0.2.2 and 2001:db8::2): a
// pass anywhere else would probe the machine's own network.  The script
// tells the mode of the server in VESSA_DISCOVERY_NETNS.
TEST(DiscoveryInNamespace, RunDiscoveryFindsTheServerWithItsQueues)
{
    const char* mode = std::getenv("VESSA_DISCOVERY_NETNS");
    if (!mode) GTEST_SKIP() << "runs inside the network namespace of discovery_netns_test.sh (ctest runs it)";
    const ModeCase* expected = nullptr;
    for (const ModeCase& c : kModes)
        if (std::string(c.mode) == mode) expected = &c;
    ASSERT_NE(expected, nullptr) << "unknown mode " << mode;

    ServerList list;
    auto start = std::chrono::steady_clock::now();
    RunDiscovery(&list);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "discovery pass (" << mode << " server): " << seconds << " s\n";

    std::vector<std::string> addresses;
    for (const RefPtr<ServerRecord>& r : list) addresses.push_back(Utf8(r->Address));
    EXPECT_EQ(addresses, expected->addresses);
    const DiscoveryTiming timing;
    // Its budget, and room for a busy machine.
    EXPECT_LT(seconds, timing.cycles * timing.listenWindowMs / 1000.0 + 10.0);
    for (const RefPtr<ServerRecord>& r : list) {
        EXPECT_EQ(Utf8(r->HostName), "printroom");
        EXPECT_TRUE(r->Resolved);
        EXPECT_EQ(r->DisplayName, expected->displayName);
        EXPECT_EQ(r->QueueNames, expected->queues);
    }
}

}  // namespace
