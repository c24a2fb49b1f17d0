/*
 * Drives the probe window through the simulated window system: a device-mode broadcast leaves the
 * counter at 0, a settings-change broadcast raises it only once messages are pumped, and one pump
 * takes at most 100 of 150 posted messages. TearDown resets the global counter and the simulated
 * windows, since both outlive a test.
 */
#include "uiplugin/probe_window.h"

#include <gtest/gtest.h>

#include "win32/sync.h"

namespace {

class ProbeWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        InterlockedExchange(&ChangeCounter, 0);
        winsim::ResetWindows();
    }
};

TEST_F(ProbeWindowTest, CountsSettingsChangesDeliveredWhilePumping)
{
    HWND probe = CreateProbeWindow();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(GetParent(probe), nullptr);
    EXPECT_FALSE(IsWindowVisible(probe));
    EXPECT_FALSE(PumpProbeMessages(probe));

    winsim::SendSystemBroadcast(WM_DEVMODECHANGE, 0, u"TARQ Test Printer");
    EXPECT_FALSE(PumpProbeMessages(probe));
    winsim::SendSystemBroadcast(WM_WININICHANGE, 0, u"devices");
    EXPECT_EQ(ChangeCounter, 0);  // not before the pump
    EXPECT_TRUE(PumpProbeMessages(probe));
    EXPECT_EQ(ChangeCounter, 1);

    // Posted messages are taken, at most 100.
    for (int i = 0; i < 150; ++i) PostMessageW(probe, WM_USER, 0, 0);
    PumpProbeMessages(probe);
    MSG message;
    int left = 0;
    while (PeekMessageW(&message, probe, 0, 0, PM_REMOVE)) ++left;
    // 150 posted, 100 taken by the pump, 50 left.
    EXPECT_EQ(left, 50);
    EXPECT_FALSE(PumpProbeMessages(nullptr));
    EXPECT_TRUE(DestroyWindow(probe));
}

}  // namespace
