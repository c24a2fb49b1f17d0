/*
 * Tests the text screen by running a one-page wizard whose dialog template is registered as a
 * module resource, then checking the printed transcript, the error stream and the outcome.
 * ListPage fills a list, a combo box, a two-line static and a disabled check box, and refuses Next
 * with a message box, so each script ends by cancel or by the end of its input. RunSheet installs
 * the screen as the user interface for the sheet's modal run and removes it afterwards.
 */
#include "mfc/text_front_end.h"

#include "mfc/property_sheet.h"
#include "mfc/resources.h"
#include "ui/resource_writer.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace {

constexpr UINT kPage = 911;

class ListPage : public CPropertyPage {
public:
    ListPage() : CPropertyPage(kPage) {}
    BOOL OnSetActive() override
    {
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
        CListCtrl list;
        list.Attach(GetDlgItem(20)->m_hWnd);
        // Filling only when empty keeps a second activation from adding rows twice.
        if (list.GetItemCount() == 0) {
            list.InsertColumn(0, u"Printer");
            list.InsertColumn(1, u"IP");
            list.SetExtendedStyle(LVS_EX_CHECKBOXES);
            list.InsertItem(0, u"alpha");
            list.SetItemText(0, 1, u"192.0.2.1");
            list.InsertItem(1, u"beta");
            list.InsertItem(2, u"gam\tma\x1b[2J\u009b");  // a name from a driver disk
        }
        CComboBox combo;
        combo.Attach(GetDlgItem(21)->m_hWnd);
        if (combo.GetCount() == 0) {
            combo.AddString(u"LPT1:");
            combo.AddString(u"FILE:");
            combo.SetCurSel(1);
        }
        SetDlgItemText(22, u"two\nlines");
        GetDlgItem(23)->EnableWindow(FALSE);
        return TRUE;
    }
    LRESULT OnWizardNext() override
    {
        // Returning -1 keeps the wizard on this page, so next only shows the message box.
        MessageBoxW(m_hWnd, u"Could not connect\nto the printer.", u"Quillan", MB_ICONERROR);
        return -1;
    }
};

void RegisterPage()
{
    winsim::DialogTemplate t;
    t.style = WS_CHILD | DS_CONTROL;
    t.units = RECT{0, 0, 317, 143};
    auto add = [&](int id, const char16_t* cls, DWORD style) {
        winsim::DialogItem d;
        d.id = static_cast<DWORD>(id);
        d.className = cls;
        d.style = WS_CHILD | WS_VISIBLE | style;
        t.items.push_back(d);
    };
    add(20, u"SysListView32", LVS_REPORT);
    add(21, u"ComboBox", CBS_DROPDOWNLIST);
    add(22, u"Static", 0);
    add(23, u"Button", BS_AUTOCHECKBOX);
    // Static storage keeps the template bytes alive after this call, since registration is given
    // only a pointer and a size.
    static const std::vector<BYTE> bytes = winsim::WriteDialogTemplate(t);
    // Type 5 is the dialog resource type, and kPage is the name the page's constructor asks for.
    winsim::RegisterModuleResources(GetModuleHandleW(nullptr),
                                    {{5, static_cast<WORD>(kPage), bytes.data(), static_cast<DWORD>(bytes.size())}});
}

// Runs the page's sheet on a screen of these streams; how it ended goes to
// *outcome.
void RunSheet(std::istream& in, std::ostream& out, std::ostream& err, int* outcome)
{
    RegisterPage();
    // false makes the screen run a script: commands are echoed and the first bad one ends the run.
    winsim::TextFrontEnd screen(in, out, err, false);
    winsim::SetUserInterface(&screen);
    ListPage page;
    CPropertySheet sheet(u"Test", nullptr, 0, nullptr, nullptr, nullptr);
    sheet.AddPage(&page);
    sheet.DoModal();
    // The page is removed and the interface cleared before the page and the screen go out of
    // scope.
    sheet.RemovePage(0);
    winsim::SetUserInterface(nullptr);
    winsim::ResetWindows();
    *outcome = screen.Outcome();
}

// The screen's output; what it tells on the error stream goes to *err.
std::string RunScript(const std::string& script, int* outcome, std::string* err = nullptr)
{
    std::istringstream in(script);
    std::ostringstream out, errors;
    RunSheet(in, out, errors, outcome);
    if (err) *err = errors.str();
    return out.str();
}

TEST(TextFrontEnd, ShowsListsChoicesAndMessageBoxes)
{
    int outcome = -1;
    // The sheet is printed before each command, so both the unchecked and the checked row of beta
    // appear.
    const std::string out = RunScript("check 20 1 on\nselect 20 0\nselect 21 0\nnext\n", &outcome);
    EXPECT_NE(out.find("  [20] list: Printer | IP\n"
                       "        0 [ ] alpha | 192.0.2.1\n"
                       "        1 [ ] beta | \n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("        1 [x] beta | \n"), std::string::npos) << out;
    // The tab prints as \x09 and the escape and C1 characters in hex, so the name cannot act on
    // the terminal.
    EXPECT_NE(out.find("        2 [ ] gam\\x09ma\\x1B[2J\\x9B | \n"), std::string::npos) << out;
    EXPECT_NE(out.find("      > 0 [ ] alpha | 192.0.2.1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  [21] choice:\n        0 LPT1:\n      > 1 FILE:\n"), std::string::npos) << out;
    EXPECT_NE(out.find("      > 0 LPT1:\n        1 FILE:\n"), std::string::npos) << out;
    // The prefix "  [22] " is seven characters, so the static's second line starts after seven
    // spaces.
    EXPECT_NE(out.find("  [22] two\n       lines\n"), std::string::npos) << out;
    // The check box has no text, so the disabled mark follows its empty label.
    EXPECT_NE(out.find("  [23] [ ]   (disabled)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("[Quillan] Could not connect\n          to the printer.\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Buttons: next cancel"), std::string::npos) << out;
    // Next is refused, so the script runs out and the wizard is cancelled.
    EXPECT_EQ(outcome, winsim::TextFrontEnd::Cancelled);
}

TEST(TextFrontEnd, BadCommandsSayWhatIsValid)
{
    struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"jump\n", "error: unknown command \"jump\" (type help for the list)"},
        {"click 99\n", "error: no control 99 on this page; controls here: 20, 21, 22, 23"},
        {"back\n", "error: \"back\" cannot be pressed on this page"},
        {"click 23\n", "error: control 23 does not take \"click 23\" now"},
        {"check 20 0 maybe\n", "error: usage: check ID N on|off"},
        {"select 20\n", "error: \"select\" needs a number after the control id"},
    };
    // click 23 fails because the check box was disabled on activation; each error goes only to the
    // error stream and ends the run as a script error.
    for (const auto& c : cases) {
        int outcome = -1;
        std::string err;
        const std::string out = RunScript(c.script, &outcome, &err);
        EXPECT_EQ(err, c.message + std::string("\n"));
        EXPECT_EQ(out.find("error:"), std::string::npos) << out;
        EXPECT_EQ(outcome, winsim::TextFrontEnd::ScriptError) << c.script;
    }
}

// The end of the input and the cancel command end alike, in the same line.
TEST(TextFrontEnd, TheEndOfTheInputCancelsAndSaysSo)
{
    struct {
        const char* script;
        const char* end;
    } cases[] = {
        {"", "Buttons: next cancel   (help: list of commands)\nEnd of input.\nThe wizard was cancelled.\n"},
        {"select 21 0\n",
         "Buttons: next cancel   (help: list of commands)\nEnd of input.\nThe wizard was cancelled.\n"},
        {"cancel\n", "Buttons: next cancel   (help: list of commands)\n> cancel\nThe wizard was cancelled.\n"},
    };
    for (const auto& c : cases) {
        int outcome = -1;
        std::string err;
        const std::string out = RunScript(c.script, &outcome, &err);
        EXPECT_EQ(outcome, winsim::TextFrontEnd::Cancelled);
        // Only the tail of the output is compared, checking the last button line, any echo and the
        // closing lines in order.
        EXPECT_EQ(out.substr(out.size() - std::min(out.size(), std::strlen(c.end))), c.end) << out;
        EXPECT_EQ(err, "");
    }
}

// An output that takes nothing (a full device): the first page cannot be
// shown, so no command is read or run, and the wizard is cancelled.
TEST(TextFrontEnd, APageThatCannotBeShownEndsTheRunBeforeAnyCommand)
{
    struct Full : std::streambuf {
        // Every write fails, so the flush after the first Show fails and no command is read, as
        // tellg staying at 0 shows.
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    std::istringstream in("next\nnext\n");
    std::ostringstream err;
    int outcome = -1;
    RunSheet(in, out, err, &outcome);
    EXPECT_EQ(outcome, winsim::TextFrontEnd::Cancelled);
    EXPECT_EQ(in.tellg(), 0);
    EXPECT_EQ(err.str(), "");
}

TEST(TextFrontEnd, FileDialogShowsItsFilterAndAnswersAWindowsPath)
{
    struct {
        const char16_t* filter;
        const char* prompt;
    } cases[] = {
        {u"*.inf|*.inf|", "Open file (*.inf) [setup.inf], empty to cancel: disk/model.inf\n"},
        {u"Drivers|*.inf|All files|*.*|",
         "Open file (Drivers (*.inf), All files (*.*)) [setup.inf], empty to cancel: disk/model.inf\n"},
    };
    // A relative answer is expected back joined to the current folder, in Windows form.
    const std::u16string typedHere =
        winsim::WindowsPathFromHost(std::filesystem::current_path().string() + "/disk/model.inf");
    for (const auto& c : cases) {
        // Three answers: a relative path, a host absolute path that comes back with backslashes,
        // and an empty line that cancels.
        std::istringstream in("disk/model.inf\n/media/disk/model.inf\n\n");
        std::ostringstream out, err;
        winsim::TextFrontEnd screen(in, out, err, false);
        const winsim::FileRequest request{nullptr, u"setup.inf", u"inf", c.filter, 0};
        std::u16string path;
        ASSERT_TRUE(screen.ChooseFile(request, &path));
        EXPECT_EQ(path, typedHere);
        // The prompt holds the readable filter, the initial name in brackets and the echoed
        // answer.
        EXPECT_EQ(out.str(), c.prompt);
        ASSERT_TRUE(screen.ChooseFile(request, &path));
        EXPECT_EQ(path, u"\\media\\disk\\model.inf");
        EXPECT_FALSE(screen.ChooseFile(request, &path));  // an empty answer cancels
    }
}

}  // namespace
