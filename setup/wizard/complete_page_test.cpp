/*
 * Drives the whole wizard with WizardRun to the completion page and checks its summary and what
 * Finish does. Presses and user actions are queued first; InitInstance then runs the sheet, and
 * they take effect in queued order. FakeEngine replaces the two install services and counts their
 * calls. The last test uses the real InstallPrinters over the simulated spooler, with an injected
 * AddPrinterW failure. Every test expects missedPresses to be empty at the end.
 */
#include "setup/wizard/complete_page.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/page_test_support.h"
#include "spooler/spooler_control.h"
#include "ui/control_input.h"
#include "win32/command_line.h"
#include "win32/faults.h"
#include "win32/paths.h"
#include "win32/win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the fake installation engine was asked, and what it answers.
struct FakeEngine {
    // Results the fakes return; a test may change them between presses, as the failure test does
    // so that the second Finish succeeds.
    DWORD driverResult = 0;
    DWORD printersResult = 0;
    int driverCalls = 0;
    int printersCalls = 0;
    // The owner window the driver install received; Finish passes the page's window, so the test
    // expects it non-null.
    HWND driverOwner = nullptr;
    std::vector<std::u16string> printersProfiles;

    // Starts from the quiet services and replaces only the two install entries. The lambdas
    // capture this, so the engine must outlive the run, as it does by being declared first.
    WizardServices Services()
    {
        WizardServices services = WizardRun::QuietServices();
        services.InstallPrinterDriver = [this](HWND owner, const DriverSource&, std::vector<std::u16string>* profiles) {
            ++driverCalls;
            driverOwner = owner;
            // The driver fake always reports one profile, so a test can see Finish hand it to
            // InstallPrinters.
            profiles->push_back(u"vessa_rgb.icc");
            return driverResult;
        };
        services.InstallPrinters = [this](const InstallJob&, const ServerRecord&,
                                          const std::vector<std::u16string>& profiles, std::vector<MadePrinter>*) {
            ++printersCalls;
            printersProfiles = profiles;
            // With no failed queues, printersResult alone decides the outcome.
            return PrintersOutcome{printersResult, {}};
        };
        return services;
    }
};

// To page 14 on the road based on an installed printer on a local port,
// over the connection page with a UNC name.
void ToCompletionPage(WizardRun& run)
{
    // An installed printer is added first, so the installed-printer road has one to choose.
    winsim::SpoolerPrinter printer;
    printer.name = u"Local One";
    printer.driverName = u"Vessa 9000 PS";
    printer.ports = {u"LPT1:"};
    winsim::SpoolerAddPrinter(printer);
    // Next, choose the installed-printer source, Next twice; the UNC name is typed on the
    // connection page before the last Next.
    run.PressInTurn({ID_WIZNEXT, IDC_SOURCE_INSTALLED_PRINTER, ID_WIZNEXT, ID_WIZNEXT});
    run.user.actions.push_back([&run](HWND) { winsim::UserType(run.Control(IDC_PORT_UNC_NAME), u"\\\\srv\\q"); });
    run.PressInTurn({ID_WIZNEXT});
}

// The road of a new driver from disk as far as Finish reads it.
void NewDriverFromDisk(WizardRun& run)
{
    // Runs as a user action on the completion page just before Finish, overriding what the
    // installed-printer road set.
    run.user.actions.push_back([&run](HWND) {
        run.app.State().BasedOnInstalledPrinter = false;
        run.app.State().Driver.InfPath = u"C:\\drivers\\vessa.inf";
        run.app.State().Driver.ModelName = u"Vessa 9000 PS";
    });
}

TEST(CompletePage, SummaryShowsThePortsThatWillBeMade)
{
    // kind is the job's connection kind; the expected label and port text are compared exactly,
    // trailing newlines included.
    struct Case {
        const char* what;
        int32_t kind;
        std::vector<std::u16string> queues;
        std::u16string portName;
        bool resolved;
        std::u16string hostName;
        std::u16string address;
        bool basedOnInstalled;
        std::u16string label;
        std::u16string ports;
    };
    // clang-format off
    const Case cases[] = {
        {"resolved server, two queues", kQueuePorts, {u"Colour", u"Mono"}, u"", true, u"host1", u"192.0.2.2", false,
         u"Ports:", u"\\\\host1\\Colour\n\\\\host1\\Mono\n"},
        {"Internet printers on an IPv6 server", kInternetPrinting, {u"Colour"}, u"", true, u"", u"2001:db8::2", false,
         u"Port:", u"http://[2001:db8::2]:631/printers/Colour\n"},
        {"no queue: the connection page's port", kUncName, {}, u"\\\\srv\\q", true, u"host1", u"", false, u"Port:",
         u"\\\\srv\\q"},
        // The installation names an unresolved server's ports by its
        // display name; they are not shown as the bare name.
        {"unresolved server", kQueuePorts, {u"Colour", u"Mono"}, u"", false, u"", u"", false, u"Ports:",
         u"\\\\Print Room\\Colour\n\\\\Print Room\\Mono\n"},
        // Based on an installed printer the ports are made on the host name
        // all the same.
        {"based on an installed printer", kQueuePorts, {u"Colour"}, u"", true, u"host1", u"", true, u"Port:",
         u"\\\\host1\\Colour\n"},
    };
    // clang-format on
    WizardRun run;
    ToCompletionPage(run);
    std::vector<std::pair<std::u16string, std::u16string>> shown;
    run.user.actions.push_back([&](HWND) {
        auto* page = dynamic_cast<CCompletePage*>(run.Sheet().GetActivePage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(run.Text(IDC_COMPLETE_HEAD), u"Completing the Quillan");
        EXPECT_TRUE(GetWindowLongPtrW(run.Control(IDC_COMPLETE_PORTS), GWL_STYLE) & SS_EDITCONTROL);
        for (const Case& c : cases) {
            WizardState& state = run.app.State();
            // The InstallJob fields given are driver, printer name, kind, port name and queues, in
            // that order, as the checks on name and driver below show.
            state.Job = InstallJob{u"Vessa 9000 PS", u"Vessa", c.kind, c.portName, c.queues};
            state.Server.DisplayName = u"Print Room";
            state.Server.HostName = c.hostName;
            state.Server.Address = c.address;
            state.Server.Resolved = c.resolved;
            state.BasedOnInstalledPrinter = c.basedOnInstalled;
            // Each case refills the open page's summary directly, with no further presses.
            page->FillSummary();
            EXPECT_EQ(run.Text(IDC_COMPLETE_NAME), u"Vessa");
            EXPECT_EQ(run.Text(IDC_COMPLETE_DRIVER), u"Vessa 9000 PS");
            EXPECT_EQ(run.Text(IDC_COMPLETE_PORT_LABEL), c.label) << c.what;
            EXPECT_EQ(run.Text(IDC_COMPLETE_PORTS), c.ports) << c.what;
        }
    });
    // InitInstance runs the sheet, and with it every queued press and action.
    run.app.InitInstance();
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

// One Finish installs the driver with the page as owner, passes its profile on to the printers,
// shows no message and remembers the INF path.
TEST(CompletePage, FinishInstallsTheDriverThenThePrinters)
{
    FakeEngine engine;
    WizardRun run(engine.Services());
    ToCompletionPage(run);
    NewDriverFromDisk(run);
    run.PressInTurn({ID_WIZFINISH});
    run.app.InitInstance();
    EXPECT_EQ(engine.driverCalls, 1);
    EXPECT_NE(engine.driverOwner, nullptr);
    EXPECT_EQ(engine.printersCalls, 1);
    EXPECT_THAT(engine.printersProfiles, ElementsAre(u"vessa_rgb.icc"));
    EXPECT_THAT(run.user.boxes, IsEmpty());
    EXPECT_EQ(run.app.GetProfileString(kInfProfileSection, kInfProfileEntry), u"C:\\drivers\\vessa.inf");
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

TEST(CompletePage, FailuresStayOnThePageAndFinishRunsEverythingAgain)
{
    struct Case {
        const char* what;
        DWORD driverResult;
        DWORD printersResult;
        // How often the first Finish reached InstallPrinters: never after a driver failure, once
        // after a printer failure.
        int printersCalls;
        std::u16string text;
    };
    const Case cases[] = {
        {"driver error with the system's text", ERROR_ACCESS_DENIED, 0, 0, u"Access is denied.\r\n"},
        {"driver error without a text", 424242, 0, 0, u"Could not install printer driver."},
        // The text's place for a file names the driver.
        {"driver error naming its file", ERROR_BAD_EXE_FORMAT, 0, 0,
         u"Vessa 9000 PS is not a valid Win32 application.\r\n"},
        {"printer error without a text", 0, 424242, 1, u"Could not install printer(s)."},
    };
    for (const Case& c : cases) {
        FakeEngine engine;
        engine.driverResult = c.driverResult;
        engine.printersResult = c.printersResult;
        WizardRun run(engine.Services());
        ToCompletionPage(run);
        NewDriverFromDisk(run);
        run.PressInTurn({ID_WIZFINISH});
        UINT pageAfterFailure = 0;
        // Runs after the first Finish failed: it records the page still open and makes both fakes
        // succeed for the second Finish.
        run.user.actions.push_back([&](HWND) {
            pageAfterFailure = run.ActivePage();
            engine.driverResult = 0;
            engine.printersResult = 0;
        });
        run.PressInTurn({ID_WIZFINISH});
        run.app.InitInstance();
        EXPECT_EQ(pageAfterFailure, kCompletionPage) << c.what;
        ASSERT_EQ(run.user.boxes.size(), 1u) << c.what;
        EXPECT_EQ(run.user.boxes[0].text, c.text) << c.what;
        EXPECT_EQ(run.user.boxes[0].caption, u"Quillan");
        // The second Finish installs the driver again and closes the sheet.
        EXPECT_EQ(engine.driverCalls, 2) << c.what;
        // The second Finish runs both steps again, so it adds one printer call to the first
        // Finish's count.
        EXPECT_EQ(engine.printersCalls, c.printersCalls + 1) << c.what;
        // Remembered before anything was installed.
        EXPECT_EQ(run.app.GetProfileString(kInfProfileSection, kInfProfileEntry), u"C:\\drivers\\vessa.inf");
        EXPECT_THAT(run.missedPresses, IsEmpty()) << c.what;
    }
}

TEST(CompletePage, AKeptOrBorrowedDriverIsNotInstalled)
{
    // Either flag alone skips the driver step. With no driver install there are no profiles, and
    // the INF profile entry stays empty.
    for (bool keep : {true, false}) {
        FakeEngine engine;
        WizardRun run(engine.Services());
        ToCompletionPage(run);
        run.user.actions.push_back([&](HWND) {
            run.app.State().KeepExistingDriver = keep;
            run.app.State().BasedOnInstalledPrinter = !keep;
        });
        run.PressInTurn({ID_WIZFINISH});
        run.app.InitInstance();
        EXPECT_EQ(engine.driverCalls, 0);
        EXPECT_EQ(engine.printersCalls, 1);
        EXPECT_THAT(engine.printersProfiles, IsEmpty());
        EXPECT_EQ(run.app.GetProfileString(kInfProfileSection, kInfProfileEntry), u"");
    }
}

// A batch of queues on a server where two queues' printers are refused:
// Finish names them and stays, and however often it is pressed, or when the
// wizard is cancelled after it, each queue has at most one printer: a
// printer an earlier press made is not made again.
TEST(CompletePage, FinishAgainMakesOnlyThePrintersStillMissing)
{
    // Each round presses Finish twice under the same failure, then ends either by Cancel or by a
    // third Finish with the faults cleared.
    for (bool cancel : {false, true}) {
        auto network = std::make_shared<FakeNetwork>();
        // A server with three queues on the fake network, found below by typing its name on the
        // search page.
        network->known[u"printroom"] = *MakeServer(u"192.0.2.2", u"printroom", u"", {u"Colour", u"Mono", u"Photo"});
        WizardServices services = ServicesOf(network);
        // The driver fake only adds a spooler driver of the model's name, so the real
        // InstallPrinters finds that driver name in the spooler.
        services.InstallPrinterDriver = [](HWND, const DriverSource& source, std::vector<std::u16string>*) {
            winsim::SpoolerDriver driver;
            driver.name = source.ModelName;
            return winsim::SpoolerAddDriver(driver);
        };
        services.InstallPrinters = &InstallPrinters;
        WizardRun run(services);
        winsim::SetCommandLine(u"\"" + run.ProgramPath() + u"\" \"" +
                               winsim::WindowsPathFromHost(VESSA_TESTDATA_DIR "/quillan/catalogue.inf") + u"\"");
        run.PressInTurn({ID_WIZNEXT, ID_WIZNEXT});
        run.user.actions.push_back(
            [&](HWND) { EXPECT_TRUE(winsim::UserType(run.Control(IDC_SEARCH_NAME), u"printroom")); });
        run.PressInTurn({ID_WIZNEXT, ID_WIZNEXT, ID_WIZNEXT});
        // Colour's printer is made; Mono's and Photo's are refused, at this
        // press and the next.
        run.user.actions.push_back([](HWND) { winsim::FailCall("AddPrinterW", ERROR_ACCESS_DENIED, 1); });
        run.PressInTurn({ID_WIZFINISH, ID_WIZFINISH});
        // Faults are cleared before the last press, so a third Finish can make the two missing
        // printers.
        run.user.actions.push_back([](HWND) { winsim::ResetFaults(); });
        run.PressInTurn({cancel ? IDCANCEL : ID_WIZFINISH});
        run.app.InitInstance();
        winsim::ResetFaults();
        EXPECT_THAT(run.missedPresses, IsEmpty());
        // One box per failed Finish, each naming only Mono and Photo, because the Colour queue's
        // printer from the first press is kept and not made again.
        ASSERT_EQ(run.user.boxes.size(), 2u);
        for (const winsim::RecordingUser::ShownBox& box : run.user.boxes) {
            EXPECT_EQ(box.text,
                      u"Could not install printer(s).\r\nMono: Access is denied.\r\nPhoto: Access is denied.");
        }
        const std::u16string name = run.app.State().Job.PrinterName;
        std::vector<std::pair<std::u16string, std::u16string>> printers;
        std::vector<winsim::SpoolerPrinter> all;
        ASSERT_EQ(winsim::SpoolerPrinters(&all), 0u);
        // Each printer is paired with its first port.
        for (const winsim::SpoolerPrinter& p : all) printers.emplace_back(p.name, p.ports.at(0));
        using Printer = std::pair<std::u16string, std::u16string>;
        // Cancel keeps only the printer already made; a third Finish adds the two missing ones,
        // one printer per queue.
        if (cancel) {
            EXPECT_THAT(printers, ElementsAre(Printer{name + u"-Colour", u"\\\\printroom\\Colour"}));
        } else {
            EXPECT_THAT(printers, ElementsAre(Printer{name + u"-Colour", u"\\\\printroom\\Colour"},
                                              Printer{name + u"-Mono", u"\\\\printroom\\Mono"},
                                              Printer{name + u"-Photo", u"\\\\printroom\\Photo"}));
        }
    }
}

}  // namespace
