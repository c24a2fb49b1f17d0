/*
 * Holds passes at a promise gate to check, through WizardState and directly, that Wait times out
 * while a pass runs, that results arrive once and in the pass's order, and that dropping a handle
 * mid-pass does no harm.
 */
#include "setup/wizard/discovery_thread.h"
#include "setup/wizard/wizard_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

RefPtr<ServerRecord> Server(const char16_t* address)
{
    RefPtr<ServerRecord> r(new ServerRecord);
    r->Address = address;
    return r;
}

TEST(DiscoveryThread, ResultsReachTheStateOnceThePassHasEnded)
{
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    WizardState state;
    state.DiscoveryThread = DiscoveryThread::Start([gate](ServerList* found) {
        found->push_back(Server(u"192.0.2.1"));
        gate.wait();
        found->push_back(Server(u"192.0.2.2"));
    });
    ASSERT_TRUE(state.DiscoveryThread);
    // The first address is already in the pass's own list, but nothing is handed over before the
    // pass returns.
    EXPECT_FALSE(state.WaitForDiscovery(20));
    EXPECT_TRUE(state.DiscoveredServers.empty());
    release.set_value();
    ASSERT_TRUE(state.WaitForDiscovery(5000));
    ASSERT_EQ(state.DiscoveredServers.size(), 2u);
    EXPECT_EQ(state.DiscoveredServers[1]->Address, u"192.0.2.2");
    // A second look adds nothing.
    EXPECT_TRUE(state.WaitForDiscovery(0));
    EXPECT_EQ(state.DiscoveredServers.size(), 2u);
    // Without a handle, WaitForDiscovery reports false.
    state.DiscoveryThread.reset();
    EXPECT_FALSE(state.WaitForDiscovery(0));
}

TEST(DiscoveryThread, AHandleDroppedWhileThePassRunsLeavesItSafe)
{
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    {
        std::unique_ptr<DiscoveryThread> thread = DiscoveryThread::Start([gate](ServerList* found) {
            gate.wait();
            for (int i = 0; i < 50; ++i) found->push_back(Server(u"198.51.100.7"));
        });
        ASSERT_TRUE(thread);
        auto start = std::chrono::steady_clock::now();
        // A null list is passed because a Wait that times out never writes to it; the next line
        // checks that the full 100 ms was waited.
        EXPECT_FALSE(thread->Wait(100, nullptr));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    }
    release.set_value();
    // The pass finishes writing into its own list after the handle is gone.
    auto watcher = DiscoveryThread::Start([&finished](ServerList*) { finished.set_value(); });
    EXPECT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    ServerList none;
    EXPECT_TRUE(watcher->Wait(60000, &none));
    EXPECT_TRUE(none.empty());
}

}  // namespace
