/*
 * Tests drive the sheet through Function as a driver would. Property pages use a template
 * registered as resource 112 of a fake module and PageProc, which logs each message into the
 * PageLog that g_log points at. Tree pages use TreeCallback, which logs into the same PageLog. The
 * fixture installs g_log and the resource, and its teardown clears faults and windows so each test
 * starts empty. The tests follow one page's life, refusals, tree pages and bad calls. A separate
 * test checks that HtmlHelpW of the system module records its commands.
 */
#include "ui/com_prop_sheet.h"

#include "ui/html_help.h"
#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/modules.h"
#include "win32/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winsim {
namespace {

// A control-less extended template of 100 by 80 units, as a resource
// compiler writes it.
std::vector<BYTE> PageTemplate()
{
    std::vector<BYTE> b;
    // Appends each value's raw bytes in host order, one field after another.
    auto put = [&](auto v) {
        const auto* p = reinterpret_cast<const BYTE*>(&v);
        b.insert(b.end(), p, p + sizeof v);
    };
    put(WORD{1}), put(WORD{0xFFFF}), put(DWORD{0}), put(DWORD{0});
    put(DWORD{WS_POPUP | WS_CAPTION | DS_MODALFRAME});
    put(WORD{0}), put(SHORT{0}), put(SHORT{0}), put(SHORT{100}), put(SHORT{80});
    put(WORD{0}), put(WORD{0}), put(WORD{0});
    return b;
}

// The two answers are what PageProc stores in DWLP_MSGRESULT for PSN_APPLY and PSN_KILLACTIVE;
// tests change them to make a page refuse.
struct PageLog {
    std::vector<std::string> events;
    LONG_PTR applyAnswer = PSNRET_NOERROR;
    LONG_PTR killActiveAnswer = FALSE;
    LPARAM initParam = 0;
    std::u16string initTitle;
};
// The page procedure and tree callback are plain function pointers without context, so they reach
// the test's log through this global.
PageLog* g_log = nullptr;

// Any code not listed is logged as "other".
std::string CodeName(UINT code)
{
    switch (code) {
    case PSN_SETACTIVE:
        return "setactive";
    case PSN_KILLACTIVE:
        return "killactive";
    case PSN_APPLY:
        return "apply";
    case PSN_RESET:
        return "reset";
    case PSN_HELP:
        return "help";
    default:
        return "other";
    }
}

INT_PTR PageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* description = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        // Recording lParam and title proves which description WM_INITDIALOG received.
        g_log->initParam = description->lParam;
        g_log->initTitle = description->pszTitle;
        g_log->events.push_back("init");
        return TRUE;
    }
    case WM_NOTIFY: {
        const auto* notify = reinterpret_cast<const PSHNOTIFY*>(lParam);
        g_log->events.push_back(CodeName(notify->hdr.code));
        if (notify->hdr.code == PSN_APPLY) {
            // Reporting unchanged on apply lets the test see the sheet clear the page's changed
            // flag.
            SendMessageW(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0);
            SetWindowLongPtrW(page, DWLP_MSGRESULT, g_log->applyAnswer);
        } else if (notify->hdr.code == PSN_KILLACTIVE) {
            SetWindowLongPtrW(page, DWLP_MSGRESULT, g_log->killActiveAnswer);
        }
        // Returning TRUE makes the value stored in DWLP_MSGRESULT the page's answer.
        return TRUE;
    }
    case WM_HELP:
        g_log->events.push_back("wm_help");
        return FALSE;
    case WM_DESTROY:
        g_log->events.push_back("destroy");
        return FALSE;
    default:
        return FALSE;
    }
}

LONG TreeCallback(PCPSUICBPARAM param)
{
    g_log->events.push_back(param->Reason == CPSUICB_REASON_APPLYNOW ? "tree apply" : "tree setactive");
    // A tree page's window must already hold its tree view when the callback runs.
    EXPECT_NE(FindWindowExW(param->hDlg, nullptr, u"SysTreeView32", nullptr), nullptr);
    return CPSUICB_ACTION_NONE;
}

class ComPropSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log = &log_;
        bytes_ = PageTemplate();
        // Resource type 5 (RT_DIALOG), id 112, is the template that Page() uses by default.
        RegisterModuleResources(module_, {{5, 112, bytes_.data(), static_cast<DWORD>(bytes_.size())}});
    }
    void TearDown() override
    {
        UnregisterModuleResources(module_);
        ResetFaults();
        ResetWindows();
        g_log = nullptr;
    }

    PROPSHEETPAGEW Page(WORD templateId = 112) const
    {
        PROPSHEETPAGEW page{};
        // A version-3 size with a title and lParam 0x1234, which the init event checks.
        page.dwSize = PROPSHEETPAGEW_V3_SIZE;
        page.dwFlags = PSP_USETITLE;
        page.hInstance = module_;
        page.pszTemplate = MAKEINTRESOURCEW(templateId);
        page.pszTitle = u"TARQ Office";
        page.pfnDlgProc = PageProc;
        page.lParam = 0x1234;
        return page;
    }

    static LONG_PTR Add(ComPropSheet& sheet, const PROPSHEETPAGEW& page)
    {
        // Goes through the static entry point so the live-sheet check and call recording take
        // part.
        return ComPropSheet::Function(sheet.Handle(), CPSFUNC_ADD_PROPSHEETPAGEW, reinterpret_cast<LPARAM>(&page), 0);
    }

    PageLog log_;
    std::vector<BYTE> bytes_;
    HMODULE module_ = reinterpret_cast<HMODULE>(0x7100);
};

TEST_F(ComPropSheetTest, DrivesAPageThroughItsLife)
{
    ComPropSheet sheet(u"Printing Preferences");
    std::vector<std::pair<HANDLE, LRESULT>> results;
    sheet.OnSetResult([&](HANDLE page, LRESULT result) {
        results.emplace_back(page, result);
        return LONG_PTR{1};
    });
    {
        // The sheet keeps its own copy: the caller's goes away at once.
        std::u16string title = u"TARQ Office";
        PROPSHEETPAGEW page = Page();
        page.pszTitle = title.c_str();
        ASSERT_NE(Add(sheet, page), 0);
        // Overwriting the caller's title after the add must not change the title WM_INITDIALOG
        // later sees.
        title.assign(title.size(), u'x');
    }
    HANDLE pageHandle = sheet.Pages()[0].handle;
    // On failure the sheet's error message is printed.
    ASSERT_TRUE(sheet.Open()) << sheet.Error();
    EXPECT_EQ(log_.initParam, 0x1234);
    EXPECT_EQ(log_.initTitle, u"TARQ Office");
    HWND page = sheet.Pages()[0].window;
    EXPECT_EQ(GetParent(page), sheet.Window());
    EXPECT_TRUE(GetWindowLongPtrW(page, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(GetWindowLongPtrW(page, GWL_STYLE) & WS_CAPTION);

    sheet.PressHelp();
    sheet.PressHelpKey();
    // wParam names the reporting page, which SheetDialogProc matches against the sheet's pages.
    SendMessageW(sheet.Window(), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
    EXPECT_TRUE(sheet.Pages()[0].changed);
    // OK sends killactive, then apply; the page's PSM_UNCHANGED in reply clears the flag.
    EXPECT_EQ(sheet.Apply(true), ComPropSheet::ApplyResult::Applied);
    EXPECT_FALSE(sheet.Pages()[0].changed);
    EXPECT_EQ(
        ComPropSheet::Function(sheet.Handle(), CPSFUNC_SET_RESULT, reinterpret_cast<LPARAM>(pageHandle), CPSUI_OK), 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, pageHandle);
    EXPECT_EQ(results[0].second, CPSUI_OK);
    sheet.Close();
    // init and setactive come from Open, help and wm_help from the two help presses, killactive
    // and apply from Apply, and destroy from Close.
    EXPECT_EQ(log_.events,
              (std::vector<std::string>{"init", "setactive", "help", "wm_help", "killactive", "apply", "destroy"}));
    EXPECT_EQ(WindowCount(), 0u);
}

TEST_F(ComPropSheetTest, RefusalsKeepTheSheet)
{
    ComPropSheet sheet;
    ASSERT_NE(Add(sheet, Page()), 0);
    ASSERT_NE(Add(sheet, Page()), 0);
    ASSERT_TRUE(sheet.Open());
    log_.events.clear();
    // With kill-active refused, both Apply and Activate stop after one killactive each. The third
    // Apply passes it, and page 0's invalid answer stops it before page 1 is applied.
    log_.killActiveAnswer = TRUE;
    EXPECT_EQ(sheet.Apply(false), ComPropSheet::ApplyResult::KeptByKillActive);
    EXPECT_FALSE(sheet.Activate(1));
    EXPECT_EQ(sheet.ActivePage(), 0u);
    log_.killActiveAnswer = FALSE;
    log_.applyAnswer = PSNRET_INVALID;
    EXPECT_EQ(sheet.Apply(false), ComPropSheet::ApplyResult::Refused);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"killactive", "killactive", "killactive", "apply"}));
    // Cancel resets both pages, so the last event is a reset.
    sheet.Cancel();
    EXPECT_EQ(log_.events.back(), "reset");
}

TEST_F(ComPropSheetTest, TreePagesGetTheirCallback)
{
    ComPropSheet sheet;
    // A tree with no items and only a callback passes validation; the count of added pages is set
    // to 1.
    COMPROPSHEETUI tree{};
    tree.cbSize = sizeof tree;
    tree.pfnCallBack = TreeCallback;
    DWORD added = 0;
    ASSERT_NE(ComPropSheet::Function(sheet.Handle(), CPSFUNC_ADD_PCOMPROPSHEETUIW, reinterpret_cast<LPARAM>(&tree),
                                     reinterpret_cast<LPARAM>(&added)),
              0);
    EXPECT_EQ(added, 1u);
    ASSERT_NE(Add(sheet, Page()), 0);
    ASSERT_TRUE(sheet.Open());
    EXPECT_EQ(sheet.Apply(false), ComPropSheet::ApplyResult::Applied);
    // Page 0 is the tree, so Open calls its callback instead of sending setactive, and Apply sends
    // no killactive; the property page gets init and apply.
    EXPECT_EQ(log_.events, (std::vector<std::string>{"init", "tree setactive", "tree apply", "apply"}));
}

TEST_F(ComPropSheetTest, BadCallsFail)
{
    ComPropSheet sheet;
    PROPSHEETPAGEW tooSmall = Page();
    // One byte below the smallest accepted size.
    tooSmall.dwSize = PROPSHEETPAGEW_V1_SIZE - 1;
    EXPECT_EQ(Add(sheet, tooSmall), 0);
    COMPROPSHEETUI tree{};
    // A zeroed tree fails its size check.
    EXPECT_EQ(ComPropSheet::Function(sheet.Handle(), CPSFUNC_ADD_PCOMPROPSHEETUIW, reinterpret_cast<LPARAM>(&tree), 0),
              0);
    // 0x42 is no page of this sheet, so SET_RESULT fails, and the failure is recorded.
    EXPECT_EQ(ComPropSheet::Function(sheet.Handle(), CPSFUNC_SET_RESULT, 0x42, CPSUI_OK), ERR_CPSUI_GETLASTERROR);
    // 0x42 is no live sheet, so the call is rejected before dispatch and not recorded.
    EXPECT_EQ(ComPropSheet::Function(reinterpret_cast<HANDLE>(0x42), CPSFUNC_SET_RESULT, 0, 0), ERR_CPSUI_GETLASTERROR);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // The injected failure makes the fourth recorded call: too-small page, bad tree, bad result,
    // failed add.
    FailCall("CPSFUNC_ADD_PROPSHEETPAGEW", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(Add(sheet, Page()), 0);
    ResetFaults();
    EXPECT_EQ(sheet.Calls().size(), 4u);  // the call to no sheet is not this one's

    // A page whose template is missing keeps the sheet from opening.
    ASSERT_NE(Add(sheet, Page(111)), 0);
    EXPECT_FALSE(sheet.Open());
    EXPECT_EQ(sheet.Error(), "page 0: no dialog template");
    EXPECT_EQ(WindowCount(), 0u);
}

TEST(HtmlHelp, RecordsCommandsOfTheSystemModule)
{
    // The HtmlHelp recorder is cleared before and after so the three calls below are the only ones
    // seen. The cookie written by HH_INITIALIZE must come back in both the first and last recorded
    // calls.
    ResetHtmlHelp();
    char16_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    HMODULE module = LoadLibraryW((std::u16string(system) + u"\\hhctrl.ocx").c_str());
    ASSERT_NE(module, nullptr);
    auto htmlHelp = reinterpret_cast<HTMLHELPW>(GetProcAddress(module, "HtmlHelpW"));
    ASSERT_NE(htmlHelp, nullptr);
    DWORD_PTR cookie = 0;
    htmlHelp(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&cookie));
    htmlHelp(nullptr, u"x.chm::/a.htm", HH_DISPLAY_TOPIC, 0);
    htmlHelp(nullptr, nullptr, HH_UNINITIALIZE, cookie);
    std::vector<HtmlHelpCall> calls = HtmlHelpCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(calls[0].data, cookie);
    EXPECT_EQ(calls[1].file, u"x.chm::/a.htm");
    EXPECT_EQ(calls[2].data, cookie);
    FreeLibrary(module);
    ResetHtmlHelp();
}

}  // namespace
}  // namespace winsim
