/*
 * Tests the wizard sheet and the application helpers against the window simulation. Each sheet
 * test registers three pages built from one dialog holding a button, an edit, a combo box and a
 * report list. It then queues user steps with Then, runs DoModal, and compares the log that each
 * LogPage writes, every entry prefixed with its template id. The WinApp tests point the simulated
 * configuration folder at a fresh temporary directory. They check where and how profile values are
 * stored, and how file dialogs and wait cursors reach the recording user.
 */
#include "mfc/property_sheet.h"
#include "mfc/resources.h"
#include "mfc/win_app.h"
#include "ui/control_input.h"
#include "ui/recording_user.h"
#include "ui/resource_writer.h"
#include "win32/errors.h"
#include "win32/modules.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// These template ids are also returned from OnWizardNext and OnWizardBack to jump to a page by id.
constexpr UINT kFirst = 901;
constexpr UINT kSecond = 902;
constexpr UINT kThird = 903;

winsim::DialogTemplate TestDialog()
{
    winsim::DialogTemplate t;
    t.style = WS_CHILD | DS_CONTROL;
    t.units = RECT{0, 0, 317, 143};
    auto add = [&](int item, const char16_t* cls, DWORD style) {
        winsim::DialogItem d;
        d.id = static_cast<DWORD>(item);
        d.className = cls;
        d.style = WS_CHILD | WS_VISIBLE | style;
        d.units = RECT{0, 0, 50, 12};
        t.items.push_back(d);
    };
    // Ids 10 to 13 are the ones the message map and Control use.
    add(10, u"Button", BS_PUSHBUTTON);
    add(11, u"Edit", 0);
    add(12, u"ComboBox", CBS_DROPDOWNLIST);
    add(13, u"SysListView32", LVS_REPORT);
    return t;
}

// The three pages' dialogs as the program module's resources.
void RegisterTestDialogs()
{
    // Static, so the bytes stay alive for the rest of the run, and each resource entry is given a
    // pointer into them. All three ids share the same dialog.
    static const std::vector<BYTE> bytes = winsim::WriteDialogTemplate(TestDialog());
    std::vector<winsim::ModuleResource> resources;
    for (UINT id : {kFirst, kSecond, kThird}) {
        resources.push_back({5, static_cast<WORD>(id), bytes.data(), static_cast<DWORD>(bytes.size())});
    }
    winsim::RegisterModuleResources(GetModuleHandleW(nullptr), resources);
}

// A page that logs what the sheet and its controls ask of it and answers
// Next and Back as told.
class LogPage : public CPropertyPage {
public:
    LogPage(UINT id, std::vector<std::string>* log) : CPropertyPage(id), log_(log) {}
    BOOL OnSetActive() override
    {
        Note("active");
        // Posts this page's buttons field, so each page sets its own wizard buttons when shown.
        if (GetSheet()) GetSheet()->SetWizardButtons(buttons);
        return TRUE;
    }
    LRESULT OnWizardNext() override { return Note("next"), next; }
    LRESULT OnWizardBack() override { return Note("back"), back; }
    BOOL OnWizardFinish() override { return Note("finish"), finish; }
    void OnTimer(UINT_PTR id) override { Note("timer " + std::to_string(id)); }
    void OnDestroy() override { Note("destroy"); }
    // Runs from OnInitDialog, binding list to control 13 of the new page window.
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, 13, list); }

    void OnClick() { Note("clicked"); }
    void OnChange() { Note("changed"); }
    void OnSelEndOk() { Note("selendok"); }
    void OnListClick(NMHDR* header, LRESULT*)
    {
        Note("nm_click " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
    }
    void OnListDoubleClick(NMHDR*, LRESULT*) { Note("nm_dblclk"); }
    void OnColumn(NMHDR* header, LRESULT*)
    {
        Note("column " + std::to_string(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
    }

    // Answers for Next and Back: 0 steps by page order, -1 stays, and a template id jumps; finish
    // is the answer to Finish.
    LRESULT next = 0;
    LRESULT back = 0;
    BOOL finish = TRUE;
    DWORD buttons = PSWIZB_BACK | PSWIZB_NEXT;
    CListCtrl list;

private:
    void Note(const std::string& what) { log_->push_back(std::to_string(m_psp.templateId) + " " + what); }
    std::vector<std::string>* log_;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LogPage, CPropertyPage)
ON_BN_CLICKED(10, &LogPage::OnClick)
ON_EN_CHANGE(11, &LogPage::OnChange)
ON_CBN_SELENDOK(12, &LogPage::OnSelEndOk)
ON_NOTIFY(NM_CLICK, 13, &LogPage::OnListClick)
ON_NOTIFY(NM_DBLCLK, 13, &LogPage::OnListDoubleClick)
ON_NOTIFY(LVN_COLUMNCLICK, 13, &LogPage::OnColumn)
END_MESSAGE_MAP()

class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestDialogs();
        for (UINT id : {kFirst, kSecond, kThird}) {
            pages.push_back(std::make_unique<LogPage>(id, &log));
            sheet.AddPage(pages.back().get());
        }
    }
    void TearDown() override
    {
        // Cleared between tests so that windows and timers from one run do not reach the next.
        winsim::ResetTimers();
        winsim::ResetWindows();
    }
    HWND Button(int id) { return GetDlgItem(sheet.m_hWnd, id); }
    HWND Control(int id) { return GetDlgItem(sheet.GetActivePage()->m_hWnd, id); }
    // Queues a step for the recording user, ignoring the window it is handed.
    void Then(std::function<void()> action)
    {
        user.actions.push_back([action](HWND) { action(); });
    }

    winsim::RecordingUser user;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<LogPage>> pages;
    // Start page 0, with no watermark or header pictures.
    CPropertySheet sheet{u"Test", nullptr, 0, nullptr, nullptr, nullptr};
};

TEST_F(PropertySheetTest, NextAndBackFollowThePagesAnswers)
{
    // Next on 901 jumps by id to 903 (index 2). Back on 903 answers 0 and so goes to the page
    // before it by order, 902. Next on 902 answers -1 and stays at index 1.
    pages[0]->next = kThird;
    pages[2]->back = 0;
    pages[1]->next = -1;
    Then([&] { EXPECT_TRUE(winsim::UserClick(Button(ID_WIZNEXT))); });  // 901 -> 903
    Then([&] { EXPECT_TRUE(winsim::UserClick(Button(ID_WIZBACK))); });  // 903 -> 902 (by order)
    Then([&] { EXPECT_TRUE(winsim::UserClick(Button(ID_WIZNEXT))); });  // 902 refuses
    Then([&] { EXPECT_EQ(sheet.GetActiveIndex(), 1); });
    Then([&] { EXPECT_TRUE(winsim::UserClick(Button(IDCANCEL))); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(log, (std::vector<std::string>{"901 active", "901 next", "903 active", "903 back", "902 active",
                                             "902 next", "901 destroy", "903 destroy", "902 destroy"}));
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, WizardButtonsArePostedAndFinishReplacesNext)
{
    // The first page enables only Next. The second asks for Finish, which hides Next, and refuses
    // it until finish is set to TRUE.
    pages[0]->buttons = PSWIZB_NEXT;
    pages[1]->buttons = PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH;
    pages[1]->finish = FALSE;
    Then([&] {
        EXPECT_FALSE(IsWindowEnabled(Button(ID_WIZBACK)));
        EXPECT_TRUE(IsWindowEnabled(Button(ID_WIZNEXT)));
        EXPECT_FALSE(IsWindowVisible(Button(ID_WIZFINISH)));
        // Posted: nothing changes until the queue is pumped.
        sheet.SetWizardButtons(PSWIZB_BACK);
        EXPECT_TRUE(IsWindowEnabled(Button(ID_WIZNEXT)));
    });
    Then([&] {
        EXPECT_FALSE(IsWindowEnabled(Button(ID_WIZNEXT)));
        // A disabled button takes no click.
        EXPECT_FALSE(winsim::UserClick(Button(ID_WIZNEXT)));
        sheet.SetWizardButtons(PSWIZB_NEXT);
    });
    // PressButton sends, but the press itself is posted and runs once the queue is pumped.
    Then([&] { sheet.PressButton(PSBTN_NEXT); });
    Then([&] {
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_FALSE(IsWindowVisible(Button(ID_WIZNEXT)));
        EXPECT_TRUE(IsWindowEnabled(Button(ID_WIZFINISH)));
        EXPECT_TRUE(winsim::UserClick(Button(ID_WIZFINISH)));  // refused: stays
    });
    Then([&] { sheet.PressButton(PSBTN_BACK); });
    Then([&] { EXPECT_EQ(sheet.GetActiveIndex(), 0); });
    Then([&] { sheet.PressButton(PSBTN_BACK); });  // Back is disabled on the first page
    Then([&] { EXPECT_EQ(sheet.GetActiveIndex(), 0); });
    Then([&] {
        pages[1]->finish = TRUE;
        sheet.PressButton(PSBTN_NEXT);
    });
    Then([&] { winsim::UserClick(Button(ID_WIZFINISH)); });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
}

TEST_F(PropertySheetTest, MessageMapsBindNotificationsAndControlsLastTheSheet)
{
    HWND firstEdit = nullptr;
    Then([&] {
        firstEdit = Control(11);
        EXPECT_EQ(pages[0]->list.m_hWnd, Control(13));
        pages[0]->list.InsertColumn(0, u"Name");
        pages[0]->list.InsertItem(0, u"a");
        pages[0]->list.InsertItem(1, u"b");
        winsim::UserClick(Control(10));
        // Text set from code and typed text each raise EN_CHANGE, hence the two "changed" entries.
        SetWindowTextW(Control(11), u"from code");
        winsim::UserType(Control(11), u"typed");
        SendMessageW(Control(12), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"x"));
        SendMessageW(Control(12), CB_SETCURSEL, 0, 0);
        winsim::UserSelectComboItem(Control(12), 0);
        winsim::UserClickListItem(Control(13), 1);
        // The double click also logs a click on item 0 before nm_dblclk.
        winsim::UserDoubleClickListItem(Control(13), 0);
        winsim::UserClickColumn(Control(13), 0);
        winsim::UserClick(Button(ID_WIZNEXT));
    });
    Then([&] { winsim::UserClick(Button(ID_WIZBACK)); });
    Then([&] {
        // The page window and its edit survive leaving and re-entering the page.
        EXPECT_EQ(Control(11), firstEdit);
        EXPECT_EQ(pages[0]->GetDlgItemText(11), u"typed");
        winsim::UserClick(Button(IDCANCEL));
    });
    sheet.DoModal();
    const std::vector<std::string> expected = {"901 active",   "901 clicked",    "901 changed",    "901 changed",
                                               "901 selendok", "901 nm_click 1", "901 nm_click 0", "901 nm_dblclk",
                                               "901 column 0", "901 next",       "902 active",     "902 back",
                                               "901 active"};
    // Only the start of the log is compared; later entries, such as the destroy notes, are not
    // checked.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(PropertySheetTest, TimersFireOnTheUiClockOnceWhileWaiting)
{
    Then([&] {
        pages[0]->SetTimer(42, 250);
        // After 100 ms a 250 ms timer is not yet due.
        winsim::AdvanceUiClock(100);
    });
    Then([&] { winsim::AdvanceUiClock(1000); });  // due several times: one message
    Then([&] {
        // After KillTimer the next 1000 ms bring no message, so the count stays at one.
        EXPECT_TRUE(pages[0]->KillTimer(42));
        winsim::AdvanceUiClock(1000);
    });
    Then([&] { winsim::UserClick(Button(IDCANCEL)); });
    sheet.DoModal();
    EXPECT_EQ(std::count(log.begin(), log.end(), "901 timer 42"), 1);
}

TEST(WinApp, ProfileValuesLiveInTheUsersConfigurationFolder)
{
    char pattern[] = "/tmp/winapp_test.XXXXXX";
    const std::string dir = mkdtemp(pattern);
    winsim::SetSimulatedConfigDir(dir);
    {
        CWinApp app(u"Quillan");
        // Before SetRegistryKey there is nowhere to write, so the write fails.
        EXPECT_FALSE(app.WriteProfileString(u"Directories", u"INFFile", u"x"));
        app.SetRegistryKey(u"KOVEN");
        EXPECT_EQ(app.GetProfileString(u"Directories", u"INFFile", u"none"), u"none");
        EXPECT_TRUE(app.WriteProfileString(u"Directories", u"INFFile", u"C:\\drivers\\setup.inf"));
        // Values land in an ini file named after the application, in a folder named by the
        // registry key.
        EXPECT_TRUE(std::filesystem::exists(dir + "/KOVEN/Quillan.ini"));
    }
    CWinApp again(u"Quillan");
    again.SetRegistryKey(u"KOVEN");
    // A second application object reads the value back, matching section and key regardless of
    // case.
    EXPECT_EQ(again.GetProfileString(u"directories", u"inffile"), u"C:\\drivers\\setup.inf");
    winsim::ResetSimulation();
    std::filesystem::remove_all(dir);
}

// A value that cannot be written is said once, naming the file and why;
// the program goes on without it.
TEST(WinApp, AProfileThatCannotBeWrittenIsSaidOnce)
{
    char pattern[] = "/tmp/winapp_test.XXXXXX";
    const std::string dir = mkdtemp(pattern);
    // A directory in the ini file's place makes writing it fail with ERROR_ACCESS_DENIED.
    std::filesystem::create_directories(dir + "/KOVEN/Quillan.ini");
    winsim::SetSimulatedConfigDir(dir);
    CWinApp app(u"Quillan");
    app.SetRegistryKey(u"KOVEN");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app.WriteProfileString(u"Directories", u"INFFile", u"C:\\drivers\\setup.inf"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // The second failing write adds nothing to stderr.
    EXPECT_FALSE(app.WriteProfileString(u"Directories", u"INFFile", u"C:\\drivers\\other.inf"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "profile values cannot be written to " + dir +
                  "/KOVEN/Quillan.ini: Access is denied. (error 5); they are not kept\n");
    winsim::ResetSimulation();
    std::filesystem::remove_all(dir);
}

TEST(WinApp, FileDialogAndWaitCursorGoToTheUser)
{
    winsim::RecordingUser user;
    user.chosenFiles = {u"D:\\disk\\oem.inf", u""};
    CFileDialog dialog(TRUE, u"inf", u"setup.inf", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, u"*.inf|*.inf||");
    // The first chosen file answers this dialog; the empty one after it makes the second DoModal
    // return IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), u"D:\\disk\\oem.inf");
    ASSERT_EQ(user.fileRequests.size(), 1u);
    // The trailing pair of bars in the filter reaches the user as a single one.
    EXPECT_EQ(user.fileRequests[0].filter, u"*.inf|*.inf|");
    EXPECT_EQ(user.fileRequests[0].initialName, u"setup.inf");
    EXPECT_EQ(user.fileRequests[0].defaultExtension, u"inf");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    {
        CWaitCursor wait;
        EXPECT_EQ(user.waitCursors, 1);
    }
    // Leaving the scope does not change the count; only the construction is counted.
    EXPECT_EQ(user.waitCursors, 1);
}

}  // namespace
