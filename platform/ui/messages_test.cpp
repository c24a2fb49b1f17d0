/*
 * Tests of sending, posting, peeking and broadcasting messages. RecordingProc appends what it
 * receives to the vector that the running thread's t_received points at. The fixture registers the
 * Recording class and points t_received at received_, so each test reads received_ to see whether
 * a message ran at once or waited for PeekMessageW.
 */
#include "ui/winuser.h"

#include "win32/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Received {
    HWND window;
    UINT message;
    std::u16string text;  // the lParam text of a settings change
};
// Thread-local, so a window's procedure records into the vector of whichever thread runs it; null
// means nothing is recorded.
thread_local std::vector<Received>* t_received = nullptr;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only WM_WININICHANGE and messages from WM_USER up are kept, so other messages the window
    // gets stay out of the vector.
    if (t_received && (message == WM_WININICHANGE || message >= WM_USER)) {
        auto text = message == WM_WININICHANGE && lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
        t_received->push_back({window, message, text});
    }
    // Answers twice wParam, so the first test's send of 21 returns 42.
    if (message == WM_USER + 1) return static_cast<LRESULT>(wParam) * 2;
    return DefWindowProcW(window, message, wParam, lParam);
}

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = u"Recording";
        ASSERT_NE(RegisterClassW(&wc), 0);
        t_received = &received_;
    }
    void TearDown() override
    {
        t_received = nullptr;
        winsim::ResetWindows();
    }

    static HWND Make(DWORD style = WS_POPUP, HWND parent = nullptr)
    {
        return CreateWindowExW(0, u"Recording", u"", style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    }

    std::vector<Received> received_;
};

TEST_F(MessagesTest, SendCallsTheProcedureAtOnce)
{
    HWND w = Make();
    EXPECT_EQ(SendMessageW(w, WM_USER + 1, 21, 0), 42);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(0x42), WM_USER + 1, 21, 0), 0);
}

TEST_F(MessagesTest, PostedMessagesWaitForPeek)
{
    HWND a = Make();
    HWND b = Make();
    ASSERT_TRUE(PostMessageW(a, WM_USER + 2, 1, 0));
    ASSERT_TRUE(PostMessageW(b, WM_USER + 3, 2, 0));
    ASSERT_TRUE(PostMessageW(nullptr, WM_USER + 4, 3, 0));
    EXPECT_TRUE(received_.empty());

    MSG msg{};
    // Filters by window, by range, and for thread messages.
    ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 3);
    // A null window matches every entry, thread messages included; of the two in range, b's comes
    // first and is removed.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 3, WM_USER + 4, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 3);
    ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(static_cast<intptr_t>(-1)), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 4);
    EXPECT_EQ(msg.hwnd, nullptr);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].message, WM_USER + 2u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));

    // A destroyed window takes its messages with it; posting to it fails.
    ASSERT_TRUE(PostMessageW(a, WM_USER + 2, 0, 0));
    DestroyWindow(a);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessageW(a, WM_USER + 2, 0, 0));
}

TEST_F(MessagesTest, SystemBroadcastArrivesAtTheNextPeekOnTopLevelWindows)
{
    HWND top = Make();
    Make(WS_CHILD, top);
    winsim::SendSystemBroadcast(WM_WININICHANGE, 0, u"devices");
    EXPECT_TRUE(received_.empty());

    MSG msg{};
    // Delivered whatever the filter, and not left as a posted message.
    EXPECT_FALSE(PeekMessageW(&msg, top, WM_USER, WM_USER, PM_REMOVE));
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].window, top);
    // The broadcast keeps its own copy of the text and passes a pointer to that copy as lParam.
    EXPECT_EQ(received_[0].text, u"devices");
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(received_.size(), 1u);
}

TEST_F(MessagesTest, BroadcastReachesOtherThreadsWhenTheyPeek)
{
    HWND mine = Make();
    HWND theirs = nullptr;
    std::vector<Received> theirReceived;
    std::thread other([&] {
        t_received = &theirReceived;
        theirs = Make();
    });
    other.join();

    // Broadcasting from this thread calls its own windows at once and queues a sent message for
    // the windows of other threads.
    SendMessageW(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
    ASSERT_EQ(received_.size(), 1u);  // the caller's own window at once
    EXPECT_EQ(received_[0].window, mine);
    EXPECT_TRUE(theirReceived.empty());

    std::thread peeker([&] {
        t_received = &theirReceived;
        MSG msg{};
        PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    });
    peeker.join();
    ASSERT_EQ(theirReceived.size(), 1u);
    EXPECT_EQ(theirReceived[0].window, theirs);
}

}  // namespace
