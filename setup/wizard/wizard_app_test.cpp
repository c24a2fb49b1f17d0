/*
 * Drives whole wizard runs through queued user actions, each a function of the sheet window. The
 * tests check the page order, the stack of pages left by Next, the stored choices, the INF
 * remembered in the profile, and the welcome page's version line and fonts. Where a test expects
 * every action to be used, it checks that the queue ends empty, so an action the wizard never
 * reached fails the test.
 */
#include "setup/wizard/default_inf.h"
#include "setup/wizard/message_boxes.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/page_test_support.h"

#include "spooler/spooler_control.h"
#include "ui/gdi_objects.h"
#include "win32/command_line.h"
#include "win32/file_version.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/profile.h"
#include "winsock/winsock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <vector>

namespace {

using History = std::vector<UINT>;

struct Step {
    UINT page;
    History history;
};

// GetWindowTextW returns 0 when there is no text or on failure; the clamp keeps the length from
// going negative.
std::u16string TextOf(HWND window)
{
    WCHAR text[512];
    const int n = GetWindowTextW(window, text, 512);
    return std::u16string(text, static_cast<size_t>(n > 0 ? n : 0));
}

TEST(WizardRoads, NewDriverFromDiskAndBackTheWayItCame)
{
    // A server typed on the network page, a driver INF on the command line.
    auto network = std::make_shared<FakeNetwork>();
    network->known[u"printroom"] = *MakeServer(u"192.0.2.2", u"printroom", u"Print Room");
    WizardRun run(ServicesOf(network));
    winsim::SetCommandLine(u"\"" + run.ProgramPath() + u"\" \"" +
                           winsim::WindowsPathFromHost(VESSA_TESTDATA_DIR "/quillan/catalogue.inf") + u"\"");
    std::vector<Step> steps;
    // Each note records the active page and a copy of the history at that moment, so the expected
    // list shows that Next pushes the page being left and Back pops one entry.
    auto note = [&](HWND) { steps.push_back({run.ActivePage(), run.app.State().PageHistory}); };
    auto press = [&](int id) { return [&run, id](HWND) { EXPECT_TRUE(run.Press(id)) << id; }; };
    int step = 0;
    for (int id :
         {ID_WIZNEXT, ID_WIZNEXT, ID_WIZNEXT, ID_WIZNEXT, ID_WIZNEXT, ID_WIZBACK, ID_WIZBACK, ID_WIZNEXT, ID_WIZNEXT}) {
        // Before the third Next the network search page is showing, so the server name is typed
        // there; the fake network knows printroom, which lets Next go on to the queue page.
        if (++step == 3) {
            run.user.actions.push_back(
                [&](HWND) { EXPECT_TRUE(winsim::UserType(run.Control(IDC_SEARCH_NAME), u"printroom")); });
        }
        run.user.actions.push_back(press(id));
        run.user.actions.push_back(note);
    }
    // The completion page refuses Next (Finish stands in its place): the
    // page stays and the history is unchanged.
    run.user.actions.push_back(
        [&](HWND sheet) { SendMessageW(sheet, WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), 0); });
    run.user.actions.push_back(note);
    run.user.actions.push_back(press(ID_WIZBACK));
    run.user.actions.push_back(note);
    run.user.actions.push_back(press(ID_WIZNEXT));
    run.user.actions.push_back(press(ID_WIZFINISH));
    EXPECT_FALSE(run.app.InitInstance());

    // Eleven notes: nine from the loop, one after the raw Next message that the completion page
    // ignores, and one after the last Back; the final Next and Finish are not noted.
    const std::vector<Step> expected = {
        {kSourcePage, {6}},
        {kNetworkSearchPage, {6, 7}},
        {kQueuePage, {6, 7, 11}},
        {kModelPage, {6, 7, 11, 12}},
        {kCompletionPage, {6, 7, 11, 12, 9}},
        {kModelPage, {6, 7, 11, 12}},
        {kQueuePage, {6, 7, 11}},
        {kModelPage, {6, 7, 11, 12}},
        {kCompletionPage, {6, 7, 11, 12, 9}},
        {kCompletionPage, {6, 7, 11, 12, 9}},
        {kModelPage, {6, 7, 11, 12}},
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(steps[i].page, expected[i].page) << "step " << i;
        EXPECT_EQ(steps[i].history, expected[i].history) << "step " << i;
    }
    // The road never chose an installed printer, so the source choice stays on the new-driver
    // radio.
    EXPECT_FALSE(run.app.State().BasedOnInstalledPrinter);
    EXPECT_EQ(run.app.State().SourceChoice, IDC_SOURCE_NEW_DRIVER);
    EXPECT_TRUE(run.user.actions.empty());
}

TEST(WizardRoads, FinishRemembersTheInfInTheProgramsOwnProfile)
{
    // Started as the program starts it: the framework names the application
    // before InitInstance, and the profile is the company's and the
    // program's.
    auto network = std::make_shared<FakeNetwork>();
    network->known[u"printroom"] = *MakeServer(u"192.0.2.2", u"printroom", u"Print Room");
    WizardRun run(ServicesOf(network));
    // This INF, given on the command line, is the value Finish must write into the profile.
    const std::u16string inf = winsim::WindowsPathFromHost(VESSA_TESTDATA_DIR "/quillan/catalogue.inf");
    winsim::SetCommandLine(u"\"" + run.ProgramPath() + u"\" \"" + inf + u"\"");
    auto press = [&](int id) { return [&run, id](HWND) { EXPECT_TRUE(run.Press(id)) << id; }; };
    run.user.actions.push_back(press(ID_WIZNEXT));
    run.user.actions.push_back(press(ID_WIZNEXT));
    run.user.actions.push_back(
        [&](HWND) { EXPECT_TRUE(winsim::UserType(run.Control(IDC_SEARCH_NAME), u"printroom")); });
    for (int id : {ID_WIZNEXT, ID_WIZNEXT, ID_WIZNEXT, ID_WIZFINISH}) run.user.actions.push_back(press(id));
    // AfxWinMain runs the framework's start-up, which names the application from the registered
    // string resource before InitInstance; the checks below cover that name and the profile folder
    // built from the company key and the name.
    AfxWinMain();
    EXPECT_TRUE(run.user.actions.empty());
    EXPECT_EQ(run.app.m_appName, u"Quillan");
    const std::string profile = run.dir + "/config/KOVEN/Quillan.ini";
    ASSERT_TRUE(std::filesystem::is_regular_file(profile));
    WCHAR remembered[512] = {};
    GetPrivateProfileStringW(kInfProfileSection, kInfProfileEntry, u"", remembered, 512,
                             winsim::WindowsPathFromHost(profile).c_str());
    EXPECT_EQ(remembered, inf);
}

TEST(WizardRoads, BasedOnAnInstalledPrinterRemembersTheChoice)
{
    WizardRun run;
    // A printer on a local port: the road goes on to the connection page.
    winsim::SpoolerPrinter printer;
    printer.name = u"Local One";
    printer.driverName = u"Vessa 9000 PS";
    printer.ports = {u"LPT1:"};
    ASSERT_EQ(winsim::SpoolerAddPrinter(printer), 0u);
    std::vector<Step> steps;
    auto note = [&](HWND) { steps.push_back({run.ActivePage(), run.app.State().PageHistory}); };
    auto press = [&](int id) { return [&run, id](HWND) { EXPECT_TRUE(run.Press(id)) << id; }; };
    auto checked = [&](int id) { return SendMessageW(run.Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    std::vector<bool> radios;

    run.user.actions.push_back(press(ID_WIZNEXT));
    run.user.actions.push_back([&](HWND) { radios.push_back(checked(IDC_SOURCE_NEW_DRIVER)); });
    run.user.actions.push_back(press(IDC_SOURCE_INSTALLED_PRINTER));
    // The UNC entry is not a button, so instead of pressing it the loop types a share path into it
    // before the third Next, and notes nothing for that step.
    for (int id : {ID_WIZNEXT, ID_WIZNEXT, IDC_PORT_UNC_NAME, ID_WIZNEXT, ID_WIZBACK, ID_WIZBACK, ID_WIZBACK}) {
        if (id == IDC_PORT_UNC_NAME) {
            run.user.actions.push_back(
                [&](HWND) { EXPECT_TRUE(winsim::UserType(run.Control(IDC_PORT_UNC_NAME), u"\\\\srv\\q")); });
            continue;
        }
        run.user.actions.push_back(press(id));
        run.user.actions.push_back(note);
    }
    run.user.actions.push_back([&](HWND) { radios.push_back(checked(IDC_SOURCE_INSTALLED_PRINTER)); });
    run.user.actions.push_back(press(IDCANCEL));
    run.app.InitInstance();

    const std::vector<Step> expected = {
        {kInstalledPrinterPage, {6, 7}}, {kConnectionPage, {6, 7, 10}},   {kCompletionPage, {6, 7, 10, 8}},
        {kConnectionPage, {6, 7, 10}},   {kInstalledPrinterPage, {6, 7}}, {kSourcePage, {6}},
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(steps[i].page, expected[i].page) << "step " << i;
        EXPECT_EQ(steps[i].history, expected[i].history) << "step " << i;
    }
    // The new-driver radio is checked on the first arrival and the installed-printer radio after
    // coming back, so the page restores the stored choice.
    EXPECT_EQ(radios, (std::vector<bool>{true, true}));
}

TEST(WizardRoads, BackToWelcomeStoresTheSourceChoice)
{
    WizardRun run;
    auto press = [&](int id) { return [&run, id](HWND) { EXPECT_TRUE(run.Press(id)) << id; }; };
    bool checked = false;
    run.user.actions.push_back(press(ID_WIZNEXT));
    run.user.actions.push_back(press(IDC_SOURCE_INSTALLED_PRINTER));
    run.user.actions.push_back(press(ID_WIZBACK));
    // Going Back from the source page stores the choice and pops the history to empty before the
    // welcome page shows.
    run.user.actions.push_back([&](HWND) {
        EXPECT_EQ(run.ActivePage(), kWelcomePage);
        EXPECT_EQ(run.app.State().SourceChoice, IDC_SOURCE_INSTALLED_PRINTER);
        EXPECT_TRUE(run.app.State().BasedOnInstalledPrinter);
        EXPECT_TRUE(run.app.State().PageHistory.empty());
    });
    run.user.actions.push_back(press(ID_WIZNEXT));
    run.user.actions.push_back([&](HWND) {
        checked = SendMessageW(run.Control(IDC_SOURCE_INSTALLED_PRINTER), BM_GETCHECK, 0, 0) == BST_CHECKED;
    });
    run.app.InitInstance();
    EXPECT_TRUE(checked);
}

TEST(WizardFrame, WelcomePageShowsTheVersionAndOneHeadlineFont)
{
    WizardRun run;
    WCHAR module[4096];
    const std::u16string program(module, GetModuleFileNameW(nullptr, module, 4096));
    // The expected line v1.2.3 shows the high and low words of the first number as major and
    // minor, and the high word of the second as the build; the version is reset to 0, 0 after the
    // run.
    winsim::SetFileVersion(program, 0x00010002, 0x00030000);
    std::vector<size_t> fonts;
    std::u16string version;
    std::u16string nextText;
    auto press = [&](int id) { return [&run, id](HWND) { EXPECT_TRUE(run.Press(id)) << id; }; };
    auto count = [&](HWND) { fonts.push_back(winsim::LiveFontCount()); };
    run.user.actions.push_back([&](HWND) {
        version = TextOf(run.Control(IDC_WELCOME_VERSION));
        // The welcome page enables only Next, and its hidden header hides the header title.
        EXPECT_FALSE(IsWindowEnabled(run.Control(ID_WIZBACK)));
        EXPECT_TRUE(IsWindowEnabled(run.Control(ID_WIZNEXT)));
        EXPECT_FALSE(IsWindowVisible(run.Control(ID_WIZHEADERTITLE)));
    });
    run.user.actions.push_back(count);
    // Three round trips to the source page and back give, with the first count, four samples that
    // must all be equal, so each arrival's new headline font replaces the old one without adding a
    // live font.
    for (int i = 0; i < 3; ++i) {
        run.user.actions.push_back(press(ID_WIZNEXT));
        run.user.actions.push_back(press(ID_WIZBACK));
        run.user.actions.push_back(count);
    }
    run.app.InitInstance();
    winsim::SetFileVersion(program, 0, 0);
    EXPECT_EQ(version, u"v1.2.3 - non localized");
    ASSERT_EQ(fonts.size(), 4u);
    EXPECT_EQ(fonts[0], fonts[3]);
    EXPECT_EQ(fonts[1], fonts[2]);
    EXPECT_EQ(fonts[0], fonts[1]);
}

}  // namespace
