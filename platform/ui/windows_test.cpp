/*
 * Tests the window calls against one registered class whose procedure logs create and destroy
 * messages by window text. SetUp registers the class and attaches the log. TearDown detaches the
 * log and calls ResetWindows, which clears windows, queues and metrics and unregisters every
 * registered class, so each test starts clean and can register the class again.
 */
#include "ui/winuser.h"

#include "win32/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every message its windows get, by window text.
std::vector<std::string>* g_log = nullptr;

// Each character is cut to one byte, so the text is kept intact only for ASCII window texts.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

LRESULT LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_log && (message == WM_DESTROY || message == WM_NCDESTROY || message == WM_CREATE)) {
        char16_t text[64];
        // This sends WM_GETTEXT back into this procedure, which passes it to DefWindowProcW. It
        // still works during WM_NCDESTROY because the record is removed only after that message.
        GetWindowTextW(window, text, 64);
        const char* name = message == WM_DESTROY ? "destroy " : message == WM_NCDESTROY ? "ncdestroy " : "create ";
        g_log->push_back(name + Narrow(text));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning -1 from WM_CREATE makes CreateWindowExW destroy the new window and return null.
    return message == WM_CREATE ? -1 : DefWindowProcW(window, message, wParam, lParam);
}

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = LoggingProc;
        // With 16 extra bytes, the positive slots in LongSlots are bounded by this count.
        wc.cbWndExtra = 16;
        wc.lpszClassName = u"Logged";
        ASSERT_NE(RegisterClassW(&wc), 0);
        // The log is attached only after the class is registered.
        g_log = &log_;
    }
    void TearDown() override
    {
        g_log = nullptr;
        // Without this reset, the next SetUp would fail with ERROR_CLASS_ALREADY_EXISTS.
        winsim::ResetWindows();
    }

    static HWND Make(const char16_t* text, DWORD style, HWND parent, int x = 0, int y = 0, int cx = 100, int cy = 50,
                     int id = 0)
    {
        // For a child, the id travels in the menu argument.
        return CreateWindowExW(0, u"Logged", text, style, x, y, cx, cy, parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }

    std::vector<std::string> log_;
};

TEST_F(WindowsTest, TreeParentsOwnersAndSearch)
{
    HWND sheet = Make(u"sheet", WS_POPUP | WS_CAPTION, nullptr);
    HWND page = Make(u"page", WS_CHILD, sheet, 0, 0, 100, 50, 7);
    HWND tree = CreateWindowExW(0, u"SysTreeView32", u"", WS_CHILD, 5, 5, 10, 10, page, nullptr, nullptr, nullptr);
    // The lowercase class name finds the predefined class because names are folded.
    HWND tree2 = CreateWindowExW(0, u"systreeview32", u"", WS_CHILD, 5, 5, 10, 10, page, nullptr, nullptr, nullptr);
    HWND owned = Make(u"owned", WS_POPUP, sheet);
    HWND ownedOverlapped = Make(u"overlapped", WS_OVERLAPPED, sheet);
    ASSERT_TRUE(sheet && page && tree && tree2 && owned && ownedOverlapped);

    EXPECT_EQ(GetParent(page), sheet);
    EXPECT_EQ(GetParent(owned), sheet);  // a popup's owner
    // An owned overlapped window has an owner but no parent.
    EXPECT_EQ(GetParent(ownedOverlapped), nullptr);
    EXPECT_EQ(GetParent(sheet), nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), sheet);
    EXPECT_EQ(GetWindow(sheet, GW_CHILD), page);
    EXPECT_EQ(GetWindow(tree, GW_HWNDNEXT), tree2);
    EXPECT_EQ(GetWindow(tree2, GW_HWNDNEXT), nullptr);

    EXPECT_EQ(FindWindowExW(page, nullptr, u"SYSTREEVIEW32", nullptr), tree);
    EXPECT_EQ(FindWindowExW(page, tree, u"SysTreeView32", nullptr), tree2);
    EXPECT_EQ(FindWindowExW(page, tree2, u"SysTreeView32", nullptr), nullptr);
    EXPECT_EQ(FindWindowExW(nullptr, nullptr, nullptr, u"owned"), owned);
    EXPECT_EQ(FindWindowExW(sheet, nullptr, u"Static", nullptr), nullptr);
    EXPECT_EQ(GetDlgItem(sheet, 7), page);
    EXPECT_EQ(GetDlgCtrlID(page), 7);
    EXPECT_EQ(GetDlgItem(sheet, 8), nullptr);

    char16_t name[8];
    // With a buffer of 8, seven characters fit before the zero.
    EXPECT_EQ(GetClassNameW(tree, name, 8), 7);
    EXPECT_EQ(std::u16string(name), u"SysTree");

    // A child needs a parent; an unknown class makes nothing.
    EXPECT_EQ(Make(u"orphan", WS_CHILD, nullptr), nullptr);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(WindowsTest, RectanglesFollowTheParent)
{
    HWND sheet = Make(u"sheet", WS_POPUP, nullptr, 100, 200, 400, 300);
    HWND page = Make(u"page", WS_CHILD, sheet, 10, 20, 300, 200);
    HWND tree = Make(u"tree", WS_CHILD, page, 10, 10, 50, 40);
    RECT r{};
    ASSERT_TRUE(GetWindowRect(tree, &r));
    // The tree sits at 100 + 10 + 10 = 120 and 200 + 20 + 10 = 230. Its right and bottom edges add
    // its 50 by 40 size.
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 230);
    EXPECT_EQ(r.right, 170);
    EXPECT_EQ(r.bottom, 270);

    // Resizing without moving keeps the position; moving the sheet moves
    // everything inside it.
    EXPECT_FALSE(IsWindowVisible(tree));
    // The x and y of 999 are ignored because of SWP_NOMOVE. SWP_SHOWWINDOW makes only the tree
    // itself visible.
    ASSERT_TRUE(SetWindowPos(tree, nullptr, 999, 999, 280, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW));
    ASSERT_TRUE(SetWindowPos(sheet, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    ASSERT_TRUE(GetWindowRect(tree, &r));
    // After the sheet moves to (0,0), the tree is at 0 + 10 + 10 = 20 and 0 + 20 + 10 = 30, and
    // its new 280 by 180 size gives 300 and 210.
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 210);
    ASSERT_TRUE(GetClientRect(tree, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 280);
    EXPECT_EQ(r.bottom, 180);
    // Visible only when every ancestor is.
    EXPECT_FALSE(IsWindowVisible(tree));
    ShowWindow(page, SW_SHOW);
    ShowWindow(sheet, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(tree));
}

TEST_F(WindowsTest, LongSlots)
{
    HWND w = Make(u"w", WS_POPUP, nullptr);
    HWND dialog = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w && dialog);

    // A dialog window has DLGWINDOWEXTRA extra bytes, all zero at first, so each first set returns
    // 0.
    EXPECT_EQ(SetWindowLongPtrW(dialog, DWLP_USER, 0x1234), 0);
    EXPECT_EQ(SetWindowLongPtrW(dialog, DWLP_MSGRESULT, -5), 0);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), 0x1234);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_MSGRESULT), -5);
    EXPECT_EQ(SetWindowLongPtrW(dialog, DWLP_USER, 7), 0x1234);

    // Class extra bytes (16) bound the positive slots, which are as wide as
    // a pointer.
    constexpr int kLastSlot = 16 - static_cast<int>(sizeof(LONG_PTR));
    EXPECT_EQ(SetWindowLongPtrW(w, kLastSlot, 42), 0);
    EXPECT_EQ(GetWindowLongPtrW(w, kLastSlot), 42);
    SetLastError(0);
    // kLastSlot + 1 would read one byte past the 16 extra bytes.
    EXPECT_EQ(GetWindowLongPtrW(w, kLastSlot + 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    EXPECT_EQ(SetWindowLongPtrW(w, 16, 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);

    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
    EXPECT_EQ(style, WS_POPUP);
    SetWindowLongPtrW(w, GWL_STYLE, static_cast<LONG>(style | WS_CLIPCHILDREN));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)), WS_POPUP | WS_CLIPCHILDREN);

    // Replacing the procedure takes every later message.
    EXPECT_EQ(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RefusingProc)),
              reinterpret_cast<LONG_PTR>(LoggingProc));
    // The replaced procedure now answers WM_CREATE with -1.
    EXPECT_EQ(SendMessageW(w, WM_CREATE, 0, 0), -1);
    // 0x42 is never issued as a handle, because handles start at 0x10010.
    EXPECT_EQ(GetWindowLongPtrW(reinterpret_cast<HWND>(0x42), GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowsTest, DestroyOrderAndCreateRefusal)
{
    HWND sheet = Make(u"sheet", WS_POPUP, nullptr);
    HWND page = Make(u"page", WS_CHILD, sheet);
    Make(u"control", WS_CHILD, page);
    Make(u"probe", WS_POPUP, sheet);
    log_.clear();
    ASSERT_TRUE(DestroyWindow(sheet));
    // The owned probe goes first; then the sheet gets WM_DESTROY, its children are destroyed
    // depth-first, and each window gets WM_NCDESTROY after its children have.
    EXPECT_EQ(log_,
              (std::vector<std::string>{"destroy probe", "ncdestroy probe", "destroy sheet", "destroy page",
                                        "destroy control", "ncdestroy control", "ncdestroy page", "ncdestroy sheet"}));
    EXPECT_FALSE(IsWindow(page));
    EXPECT_EQ(winsim::WindowCount(), 0u);
    // The handle is gone, so a second destroy fails.
    EXPECT_FALSE(DestroyWindow(sheet));

    WNDCLASSW wc{};
    wc.lpfnWndProc = RefusingProc;
    wc.lpszClassName = u"Refusing";
    ASSERT_NE(RegisterClassW(&wc), 0);
    EXPECT_EQ(RegisterClassW(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    EXPECT_EQ(CreateWindowExW(0, u"Refusing", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    // The window refused in WM_CREATE was destroyed again, so nothing is left in the table.
    EXPECT_EQ(winsim::WindowCount(), 0u);
}

TEST_F(WindowsTest, TextsAreCutToTheBuffer)
{
    HWND w = Make(u"Quorvane", WS_POPUP, nullptr);
    char16_t text[5];
    EXPECT_EQ(GetWindowTextLengthW(w), 8);
    // Four characters and the zero fill the 5-character buffer.
    EXPECT_EQ(GetWindowTextW(w, text, 5), 4);
    EXPECT_EQ(std::u16string(text), u"Quor");
    // A null text stores an empty string, which the next read returns as length 0.
    ASSERT_TRUE(SetWindowTextW(w, nullptr));
    EXPECT_EQ(GetWindowTextW(w, text, 5), 0);
    EXPECT_EQ(text[0], u'\0');
    EXPECT_FALSE(SetWindowTextW(reinterpret_cast<HWND>(0x42), u"x"));
}

TEST_F(WindowsTest, SystemMetricsATestCanSet)
{
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1017);
    winsim::SetSystemMetric(SM_CYFULLSCREEN, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 600);
    // ResetWindows clears the metric set above, so the default value comes back.
    winsim::ResetWindows();
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1017);
}

}  // namespace
