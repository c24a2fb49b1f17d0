/*
 * Builds an extended dialog template byte by byte, then checks that ReadDialogTemplate parses its
 * header and font and that CreateDialogIndirectParamW makes the window and both controls, passes
 * the init parameter, converts dialog units to pixels and routes messages through PageProc.
 * PageProc gets no context pointer, so it writes into the fixture's DialogLog through g_dialog,
 * which SetUp points at the log and TearDown clears before resetting every window. A second test
 * cuts the template short and expects parsing to fail.
 */
#include "ui/winuser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds templates as a resource compiler lays them out.
class TemplateWriter {
public:
    // Appends the value's bytes in host order with no padding, so fields lie packed in exactly the
    // order of the Put calls.
    template <typename T>
    TemplateWriter& Put(T value)
    {
        const auto* p = reinterpret_cast<const BYTE*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
        return *this;
    }
    // Writes the UTF-16 units followed by one zero unit as the terminator.
    TemplateWriter& Text(const std::u16string& s)
    {
        for (char16_t c : s) Put<WORD>(c);
        return Put<WORD>(0);
    }
    // Pads with zeros to the next multiple of 4 counted from the template's first byte, since each
    // item must start on a DWORD boundary.
    TemplateWriter& Align()
    {
        while (bytes.size() % 4) bytes.push_back(0);
        return *this;
    }
    std::vector<BYTE> bytes;
};

// An extended template of 376 by 290 units with one button and one edit.
std::vector<BYTE> PageTemplate()
{
    TemplateWriter w;
    // Version 1 and signature 0xFFFF mark the extended form; the help id and extended style
    // follow.
    w.Put<WORD>(1).Put<WORD>(0xFFFF).Put<DWORD>(0).Put<DWORD>(0);
    w.Put<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT);
    // The item count of 2 must match the two items written below, followed by x, y, cx and cy in
    // dialog units.
    w.Put<WORD>(2).Put<SHORT>(0).Put<SHORT>(0).Put<SHORT>(376).Put<SHORT>(290);
    // A menu of 0 and a class of 0 mean none, and the title follows.
    w.Put<WORD>(0).Put<WORD>(0).Text(u"Quorvane");
    // Point size, weight, italic flag and charset precede the face name because the style carries
    // DS_SHELLFONT.
    w.Put<WORD>(9).Put<WORD>(400).Put<BYTE>(0).Put<BYTE>(1).Text(u"MS Shell Dlg 2");
    w.Align().Put<DWORD>(0).Put<DWORD>(0).Put<DWORD>(WS_CHILD | WS_VISIBLE);
    // Position and size in dialog units, then a DWORD control id.
    w.Put<SHORT>(8).Put<SHORT>(8).Put<SHORT>(40).Put<SHORT>(16).Put<DWORD>(IDOK);
    // 0xFFFF marks an ordinal class (read back as Button below), then the title and a zero count
    // of creation data.
    w.Put<WORD>(0xFFFF).Put<WORD>(0x0080).Text(u"OK").Put<WORD>(0);
    w.Align().Put<DWORD>(0).Put<DWORD>(0).Put<DWORD>(WS_CHILD | WS_TABSTOP);
    w.Put<SHORT>(8).Put<SHORT>(32).Put<SHORT>(100).Put<SHORT>(12).Put<DWORD>(1001);
    w.Put<WORD>(0xFFFF).Put<WORD>(0x0081).Text(u"").Put<WORD>(0);
    return w.bytes;
}

struct DialogLog {
    LPARAM initParam = 0;
    HWND initFocus = nullptr;
    int commands = 0;
};
DialogLog* g_dialog = nullptr;

INT_PTR PageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The last argument of CreateDialogIndirectParamW arrives here as lParam.
        g_dialog->initParam = lParam;
        g_dialog->initFocus = reinterpret_cast<HWND>(wParam);
        return TRUE;
    case WM_NOTIFY:
        // A WM_NOTIFY answer travels through DWLP_MSGRESULT; returning TRUE makes the dialog give
        // back 77 as SendMessageW's result.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 77);
        return TRUE;
    case WM_COMMAND:
        ++g_dialog->commands;
        return TRUE;
    default:
        // FALSE leaves the message to default dialog handling.
        return FALSE;
    }
}

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override { g_dialog = &log_; }
    void TearDown() override
    {
        g_dialog = nullptr;
        winsim::ResetWindows();
    }
    DialogLog log_;
};

TEST_F(DialogsTest, TemplateMakesTheDialogAndItsControls)
{
    std::vector<BYTE> bytes = PageTemplate();
    winsim::DialogTemplate t;
    ASSERT_TRUE(winsim::ReadDialogTemplate(bytes.data(), bytes.size(), &t));
    EXPECT_TRUE(t.extended);
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.faceName, u"MS Shell Dlg 2");
    EXPECT_EQ(t.units.right, 376);
    EXPECT_EQ(t.units.bottom, 290);

    HWND parent = CreateWindowExW(0, u"#32770", u"sheet", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), parent,
                                             PageProc, 0x5150);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(log_.initParam, 0x5150);
    HWND edit = GetDlgItem(dialog, 1001);
    // Only the edit carries WS_TABSTOP, so it is the control WM_INITDIALOG names for focus.
    EXPECT_EQ(log_.initFocus, edit);
    char16_t text[16];
    GetWindowTextW(dialog, text, 16);
    EXPECT_EQ(std::u16string(text), u"Quorvane");
    GetClassNameW(GetDlgItem(dialog, IDOK), text, 16);
    EXPECT_EQ(std::u16string(text), u"Button");
    RECT r{};
    GetWindowRect(dialog, &r);
    // Horizontal units convert at a 6-pixel base over 4 and vertical units at a 13-pixel base over
    // 8: 376 * 6 / 4 = 564 and 290 * 13 / 8 = 471 after integer division.
    EXPECT_EQ(r.right - r.left, 376 * 6 / 4);
    EXPECT_EQ(r.bottom - r.top, 290 * 13 / 8);

    // A handled message answers with DWLP_MSGRESULT; an unhandled close
    // becomes the Cancel command.
    NMHDR header{dialog, 0, 0};
    EXPECT_EQ(SendMessageW(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 77);
    // PageProc returns FALSE for WM_USER, so nothing sets a result and the send yields 0.
    EXPECT_EQ(SendMessageW(dialog, WM_USER, 0, 0), 0);
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(log_.commands, 1);
    // PageProc only counts the command and never ends the dialog, so the window survives the
    // close.
    EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(DialogsTest, TruncatedTemplatesDoNotParse)
{
    std::vector<BYTE> bytes = PageTemplate();
    winsim::DialogTemplate t;
    // Each size falls short of the full template, from no bytes at all to one byte short.
    for (size_t size : {size_t{0}, size_t{3}, size_t{26}, size_t{40}, bytes.size() - 1}) {
        EXPECT_FALSE(winsim::ReadDialogTemplate(bytes.data(), size, &t)) << size;
    }
}

}  // namespace
