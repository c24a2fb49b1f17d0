// The welcome, source and existing-driver pages on their own: their texts
// (the defaults, without a language file), their buttons and the choice
// each stores.
#include "setup/wizard/page_ids.h"
#include "setup/wizard/page_test_support.h"

#include "spooler/spooler_control.h"
#include "ui/gdi_objects.h"
#include "win32/command_line.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Texts = std::map<int, std::u16string>;

// Then queues an action that the simulated user runs in turn with the presses queued by
// PressInTurn. Everything is queued before InitInstance runs the wizard, and the values the
// actions capture are checked after it returns.
class FirstPagesTest : public ::testing::Test {
protected:
    void Then(std::function<void()> action)
    {
        // The window handle passed to the action is not used.
        run.user.actions.push_back([action](HWND) { action(); });
    }
    Texts TextsOf(std::initializer_list<int> ids)
    {
        Texts texts;
        for (int id : ids) texts[id] = run.Text(id);
        return texts;
    }
    // Back and Next as the page posted them.
    std::pair<bool, bool> BackAndNext()
    {
        // Comparing with FALSE turns each BOOL into a bool, so the pair compares equal to
        // std::make_pair(false, true).
        return {IsWindowEnabled(run.Control(ID_WIZBACK)) != FALSE, IsWindowEnabled(run.Control(ID_WIZNEXT)) != FALSE};
    }
    WizardState& State() { return run.app.State(); }

    WizardRun run;
};

TEST_F(FirstPagesTest, WelcomePageTextsHeadlineAndNextOnly)
{
    Texts texts;
    std::pair<bool, bool> buttons;
    LOGFONTW headline{};
    Then([&] {
        texts = TextsOf({IDC_WELCOME_HEAD, IDC_WELCOME_TEXT, IDC_WELCOME_CONTINUE});
        buttons = BackAndNext();
        // WM_GETFONT gives the headline's font handle; GetObjectW fills the LOGFONTW and returns
        // its size when that handle is a font.
        auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(run.Control(IDC_WELCOME_HEAD), WM_GETFONT, 0, 0));
        EXPECT_EQ(GetObjectW(font, sizeof(headline), &headline), static_cast<int>(sizeof(headline)));
    });
    run.PressInTurn({ID_WIZNEXT});
    // Queued after the press, so it runs once the source page is active.
    Then([&] { EXPECT_EQ(run.ActivePage(), kSourcePage); });
    run.app.InitInstance();
    EXPECT_EQ(texts,
              (Texts{{IDC_WELCOME_HEAD, u"Welcome to the Quillan"},
                     {IDC_WELCOME_TEXT, u"This wizard helps you to install a printer and make printer connections."},
                     {IDC_WELCOME_CONTINUE, u"Please click 'Next' to continue."}}));
    EXPECT_EQ(buttons, std::make_pair(false, true));
    EXPECT_EQ(headline.lfHeight, -16);
    EXPECT_EQ(headline.lfWeight, FW_BOLD);
    // Only the welcome page's Next has recorded a page; the source page is reached but is not left
    // by Next.
    EXPECT_EQ(State().PageHistory, std::vector<UINT>{kWelcomePage});
    EXPECT_TRUE(run.missedPresses.empty());
}

TEST_F(FirstPagesTest, SourcePageTextsAndButtons)
{
    Texts texts;
    std::pair<bool, bool> buttons;
    run.PressInTurn({ID_WIZNEXT});
    Then([&] {
        texts = TextsOf({ID_WIZHEADERTITLE, ID_WIZHEADERSUBTITLE, IDC_SOURCE_SELECT, IDC_SOURCE_NEW_DRIVER,
                         IDC_SOURCE_INSTALLED_PRINTER, IDC_SOURCE_INFO});
        buttons = BackAndNext();
    });
    // Cancel ends the wizard, so InitInstance returns.
    run.PressInTurn({IDCANCEL});
    run.app.InitInstance();
    EXPECT_EQ(texts, (Texts{
                         {ID_WIZHEADERTITLE, u"New printer driver from disk?"},
                         {ID_WIZHEADERSUBTITLE, u"Select the option to install printer driver"},
                         {IDC_SOURCE_SELECT, u"Select the option you want to use:"},
                         {IDC_SOURCE_NEW_DRIVER, u"Install new printer from installation disk"},
                         {IDC_SOURCE_INSTALLED_PRINTER, u"Install new printer based on installed printer"},
                         {IDC_SOURCE_INFO,
                          u"To install a printer driver from disk, use the 'Install new printer from installation "
                          u"disk' option.\nTo install printers by using an existing printer driver, please select "
                          u"'Install new printer that based on installed printer'."},
                     }));
    EXPECT_EQ(buttons, std::make_pair(true, true));
}

// What Next stores and where it leads, for each radio and for none.
TEST_F(FirstPagesTest, SourcePageStoresTheCheckedRadio)
{
    // A case with checked set to 0 clears the new-driver radio by message instead of pressing a
    // control, so no radio is checked at Next.
    struct Case {
        int checked;  // 0: the user's check taken off
        UINT next;
        bool basedOnInstalled;
    } cases[] = {
        {IDC_SOURCE_NEW_DRIVER, kNetworkSearchPage, false},
        {IDC_SOURCE_INSTALLED_PRINTER, kInstalledPrinterPage, true},
        {0, kNetworkSearchPage, false},
    };
    std::vector<bool> firstChecks;
    for (const Case& c : cases) {
        // Each case gets a fresh run, so it records what the page checks on its first arrival.
        WizardRun one;
        one.PressInTurn({ID_WIZNEXT});
        one.user.actions.push_back([&](HWND) {
            firstChecks.push_back(IsChecked(one.Control(IDC_SOURCE_NEW_DRIVER)));
            if (c.checked)
                EXPECT_TRUE(one.Press(c.checked));
            else
                SendMessageW(one.Control(IDC_SOURCE_NEW_DRIVER), BM_SETCHECK, BST_UNCHECKED, 0);
        });
        one.PressInTurn({ID_WIZNEXT});
        UINT reached = 0;
        one.user.actions.push_back([&](HWND) { reached = one.ActivePage(); });
        one.PressInTurn({IDCANCEL});
        one.app.InitInstance();
        EXPECT_EQ(reached, c.next) << c.checked;
        // With no radio checked, SourceChoice is 0 and Next still leads to the network search
        // page.
        EXPECT_EQ(one.app.State().SourceChoice, c.checked) << c.checked;
        EXPECT_EQ(one.app.State().BasedOnInstalledPrinter, c.basedOnInstalled) << c.checked;
        EXPECT_EQ(one.app.State().PageHistory, (std::vector<UINT>{kWelcomePage, kSourcePage})) << c.checked;
    }
    EXPECT_EQ(firstChecks, std::vector<bool>(3, true));  // the first arrival checks the disk
}

// Page 13 follows the model page when the chosen model's driver is
// installed already.
class ExistingDriverPageTest : public ::testing::Test {
protected:
    // Reaches page 13. The fake network knows the server printroom, the command line names the
    // test INF, and a spooler driver is added under the name given here so that the chosen model
    // counts as installed. Next is then pressed through the welcome and source pages, the search
    // name is typed, and three more Next presses reach the existing-driver page.
    ExistingDriverPageTest() : network_(std::make_shared<FakeNetwork>()), run_(ServicesOf(network_))
    {
        network_->known[u"printroom"] = *MakeServer(u"192.0.2.2", u"printroom", u"Print Room");
        winsim::SetCommandLine(u"\"" + run_.ProgramPath() + u"\" \"" +
                               winsim::WindowsPathFromHost(VESSA_TESTDATA_DIR "/driver/vessa.inf") + u"\"");
        winsim::SpoolerDriver driver;
        driver.name = u"Vessa 9000 PS";
        EXPECT_EQ(winsim::SpoolerAddDriver(driver), 0u);
        run_.PressInTurn({ID_WIZNEXT, ID_WIZNEXT});
        Then([this] { EXPECT_TRUE(winsim::UserType(run_.Control(IDC_SEARCH_NAME), u"printroom")); });
        run_.PressInTurn({ID_WIZNEXT, ID_WIZNEXT, ID_WIZNEXT});
        // ASSERT_EQ inside the lambda returns only from the lambda, not from the test.
        Then([this] { ASSERT_EQ(run_.ActivePage(), kExistingDriverPage); });
    }
    void Then(std::function<void()> action)
    {
        run_.user.actions.push_back([action](HWND) { action(); });
    }
    WizardState& State() { return run_.app.State(); }

    std::shared_ptr<FakeNetwork> network_;
    WizardRun run_;
};

TEST_F(ExistingDriverPageTest, TextsAndButtons)
{
    Texts texts;
    bool back = false, next = false;
    Then([&] {
        for (int id : {ID_WIZHEADERTITLE, ID_WIZHEADERSUBTITLE, IDC_EXIST_SELECT, IDC_EXIST_KEEP, IDC_EXIST_REPLACE})
            texts[id] = run_.Text(id);
        back = IsWindowEnabled(run_.Control(ID_WIZBACK));
        next = IsWindowEnabled(run_.Control(ID_WIZNEXT));
    });
    run_.PressInTurn({IDCANCEL});
    run_.app.InitInstance();
    EXPECT_EQ(texts, (Texts{
                         {ID_WIZHEADERTITLE, u"Existing driver"},
                         {ID_WIZHEADERSUBTITLE, u"The chosen printer driver exist on your computer."},
                         {IDC_EXIST_SELECT, u"Select the option you want to use:"},
                         {IDC_EXIST_KEEP, u"Keep existing driver (recommended)"},
                         {IDC_EXIST_REPLACE, u"Replace existing driver"},
                     }));
    EXPECT_TRUE(back);
    EXPECT_TRUE(next);
}

// Back stores the radio as Next does, but only Next decides whether the
// driver is kept.
TEST_F(ExistingDriverPageTest, BackStoresTheChoiceAndNextDecidesTheDriver)
{
    std::vector<int> choices;
    std::vector<bool> kept;
    auto note = [&] {
        choices.push_back(State().DriverChoice);
        kept.push_back(State().KeepExistingDriver);
    };
    // Traced: Back from page 13 stores the default keep radio, with KeepExistingDriver still
    // false. Next, replace, Next reach the completion page with replace and false. Back on page
    // 13, replace is restored; keep and Next then give keep and true. Finally replace and Back
    // return to the model page with replace stored and true unchanged.
    run_.PressInTurn({ID_WIZBACK});
    Then(note);
    run_.PressInTurn({ID_WIZNEXT, IDC_EXIST_REPLACE, ID_WIZNEXT});
    Then([&] {
        EXPECT_EQ(run_.ActivePage(), kCompletionPage);
        note();
    });
    run_.PressInTurn({ID_WIZBACK});
    // OnSetActive restores the radio from the stored DriverChoice.
    Then([&] { EXPECT_TRUE(IsChecked(run_.Control(IDC_EXIST_REPLACE))); });
    run_.PressInTurn({IDC_EXIST_KEEP, ID_WIZNEXT});
    Then(note);
    run_.PressInTurn({ID_WIZBACK, IDC_EXIST_REPLACE, ID_WIZBACK});
    Then([&] {
        EXPECT_EQ(run_.ActivePage(), kModelPage);
        note();
    });
    run_.PressInTurn({IDCANCEL});
    run_.app.InitInstance();
    EXPECT_EQ(choices, (std::vector<int>{IDC_EXIST_KEEP, IDC_EXIST_REPLACE, IDC_EXIST_KEEP, IDC_EXIST_REPLACE}));
    EXPECT_EQ(kept, (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(run_.missedPresses.empty());
}

}  // namespace
