/*
 * Tests the UI host against a fake UI plug-in that logs each call it gets into a shared script and
 * acts on the script's settings. Each test runs an in-process spooler with one printer and a PPD.
 * It builds a UiHost over them, loads the plug-in, and checks the logged order of calls for
 * bring-up, DEVMODE merge and convert, device capabilities, printer events, upgrades and the
 * document sheet. The fixture loads the plug-in's module itself and keeps it loaded, so the script
 * object lives across hosts. The fixture resets the script before each test, and TakeCalls empties
 * its log between checks.
 */
#include "pssim/ui_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "pssim/document_sheet.h"
#include "pssim/driver_devmode.h"
#include "pssim/test_plugin/fake_ui_plugin.h"
#include "spooler/spooler_test_support.h"
#include "win32/modules.h"
#include "win32/simulation.h"

namespace {

// The fake plug-in logs the printer name it is given, so the expected logs below end in this name.
constexpr char16_t kPrinter[] = u"TARQ Test Printer";
constexpr char16_t kDriver[] = u"TARQ PS Driver";

// Widens each byte on its own, which is correct only for ASCII paths.
std::u16string Wide(const char* text)
{
    std::u16string out;
    for (; *text; ++text) out.push_back(static_cast<char16_t>(*text));
    return out;
}

class UiHostTest : public testing::Test, protected winsim::SpoolerFixture {
protected:
    // The opened handle goes into options, so every host built from them passes this printer to
    // the plug-in.
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InProcess);
        winsim::SpoolerPrinter printer;
        printer.name = kPrinter;
        printer.driverName = kDriver;
        printer.ports = {u"LPT1:"};
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        std::u16string name = kPrinter;
        ASSERT_TRUE(OpenPrinterW(name.data(), &handle, nullptr));
        options.printer = handle;
        std::string error;
        ASSERT_TRUE(LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", ppd, error)) << error;
        // Our own load keeps the module, and so its script, between hosts.
        module = LoadLibraryExW(Wide(WINSIM_FAKE_UI).c_str(), nullptr, 0);
        ASSERT_NE(module, nullptr);
        // The script lives inside the module and is reached through its exported getter; it is
        // reset so that each test starts from the defaults.
        script = reinterpret_cast<FakeUiPluginGetScriptFn>(GetProcAddress(module, "FakeUiPluginGetScript"))();
        *script = FakeUiPluginScript();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order; ResetSimulation also clears the simulated OS version that
        // a test may have set.
        FreeLibrary(module);
        ClosePrinter(handle);
        StopSpooler();
        winsim::ResetSimulation();
    }

    bool Load(UiHost& host) { return host.LoadPlugin(Wide(WINSIM_FAKE_UI)); }
    // The host's answer as DeviceCapabilitiesW would give it for the printer.
    int Capability(UiHost& host, WORD capability, void* output)
    {
        // The cast to int makes DeviceCapabilities' failure value (DWORD)-1 compare as -1.
        return static_cast<int>(host.DeviceCapabilities(handle, kPrinter, capability, static_cast<LPWSTR>(output)));
    }
    // Returns the log and empties it, so each check sees only the calls made since the last take.
    std::vector<std::string> TakeCalls() { return std::exchange(script->calls, {}); }

    HANDLE handle = nullptr;
    UiHostOptions options;
    PpdFile ppd;
    HMODULE module = nullptr;
    FakeUiPluginScript* script = nullptr;
};

TEST_F(UiHostTest, BringsThePluginUpInTheDriversOrder)
{
    // Runs once with the core helper offered and once as an older driver; only the logged
    // PublishDriverInterface differs.
    for (bool core : {true, false}) {
        SCOPED_TRACE(core ? "core helper" : "older driver");
        options.offerCoreHelper = core;
        UiHost host(ppd, options);
        ASSERT_TRUE(Load(host)) << host.Error();
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                                   "DllGetClassObject", "CreateInstance", "GetInfo 1", "GetInfo 3", "GetInfo 5",
                                   core ? "PublishDriverInterface core" : "PublishDriverInterface driver", "DevMode 1",
                                   "DevMode 2"}));
        // 2 = the host's own reference plus the one held by the plug-in the helper was published
        // to.
        EXPECT_EQ(host.HelperReferences(), 2);
        const DEVMODEW* dm = host.Devmode();
        ASSERT_NE(dm, nullptr);
        // dmDriverExtra covers the driver's private part, whose size follows the PPD's feature
        // count, plus the plug-in's part.
        EXPECT_EQ(dm->dmDriverExtra, DriverPrivateSize(ppd.features.size()) + script->partSize);
        host.Unload();
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Release"});
        // Unload resets helper_, so the count reads 0.
        EXPECT_EQ(host.HelperReferences(), 0);
    }
}

TEST_F(UiHostTest, MergesOrConvertsADevmodeThatCarriesThePluginsPart)
{
    UiHost host(ppd, options);
    ASSERT_TRUE(Load(host)) << host.Error();
    TakeCalls();
    std::vector<BYTE> job = host.DefaultDevmode();
    // The plug-in part's offset in this driver's layout; the later SetDevmode calls reuse the same
    // job buffer.
    const size_t partAt = host.PluginPart(job) - job.data();

    // The driver's own part, of this driver: merged; the plug-in's part is
    // read where it lies, inside the DEVMODE it came with.
    job[partAt + 12] = 42;
    // "DevMode 4" is the mode the plug-in got, here a merge. "in 42 inside" is the fake's note
    // that it read 42 from within the DEVMODE it was passed.
    ASSERT_TRUE(host.SetDevmode(job.data(), job.size())) << host.Error();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DevMode 4", "in 42 inside"}));
    EXPECT_EQ(host.DevmodeBytes()[partAt + 12], 42);

    // A part of another version: converted.
    job[partAt + 8] = 6;
    // Byte 8 of the part holds its version in the fake's layout; another version makes the host
    // ask for a convert, logged as "DevMode 3".
    ASSERT_TRUE(host.SetDevmode(job.data(), job.size())) << host.Error();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DevMode 3", "in 42 inside"}));

    // A part that is not the plug-in's, or none: the plug-in's defaults.
    const BYTE signatureByte = job[partAt + 4];
    // The signature byte is saved so that it can be put back later.
    job[partAt + 4] = 'X';
    ASSERT_TRUE(host.SetDevmode(job.data(), job.size())) << host.Error();
    DEVMODEW app{};
    app.dmSize = sizeof(DEVMODEW);
    app.dmFields = DM_ORIENTATION;
    app.dmOrientation = DMORIENT_LANDSCAPE;
    // A DEVMODE with only the public part carries no plug-in part, so the plug-in's defaults are
    // used and the plug-in is not called.
    ASSERT_TRUE(host.SetDevmode(reinterpret_cast<BYTE*>(&app), sizeof(app))) << host.Error();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(host.Devmode()->dmOrientation, DMORIENT_LANDSCAPE);
    // The plug-in byte is back to its default 0, although job carried 42.
    EXPECT_EQ(host.DevmodeBytes()[partAt + 12], 0);

    // A DEVMODE whose public part does not fit is refused before the plug-in
    // sees it, and a refused merge keeps the DEVMODE of the use.
    EXPECT_FALSE(host.SetDevmode(job.data(), sizeof(DEVMODEW) - 1));
    // Every DevMode call fails from here on. The version byte is still 6, so restoring the
    // signature leads to a convert, and the error names OEMDM_CONVERT.
    script->devModeResult = E_FAIL;
    job[partAt + 4] = signatureByte;
    EXPECT_FALSE(host.SetDevmode(job.data(), job.size()));
    EXPECT_EQ(host.Error(), "DevMode(OEMDM_CONVERT) failed: 0x80004005");
    // The failed call kept the landscape DEVMODE of the use from the application.
    EXPECT_EQ(host.Devmode()->dmOrientation, DMORIENT_LANDSCAPE);
}

// The driver's own answer from its PPD, which the plug-in sees and may
// replace.
TEST_F(UiHostTest, AnswersDeviceCapabilitiesThroughThePlugin)
{
    UiHost host(ppd, options);
    ASSERT_TRUE(Load(host)) << host.Error();
    TakeCalls();

    // A null output asks only for the count: 29 paper sizes from the PPD, which the plug-in sees
    // as old.
    EXPECT_EQ(Capability(host, DC_PAPERS, nullptr), 29);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"DeviceCapabilities 2 old 29 TARQ Test Printer"});
    WORD papers[29] = {};
    ASSERT_EQ(Capability(host, DC_PAPERS, papers), 29);
    EXPECT_EQ(papers[0], DMPAPER_LETTER);
    EXPECT_EQ(papers[7], DMPAPER_A4);
    EXPECT_EQ(papers[9], 12);                // B4: the form B4 (JIS)
    EXPECT_EQ(papers[3], DMPAPER_USER + 3);  // Foolscap: no form of its size
    POINT sizes[29] = {};
    ASSERT_EQ(Capability(host, DC_PAPERSIZE, sizes), 29);
    EXPECT_EQ(sizes[7].x, 2100);  // the form's size, not the PPD's 595 points
    EXPECT_EQ(sizes[7].y, 2970);
    EXPECT_EQ(sizes[3].x, 2159);  // the PPD's size
    EXPECT_EQ(sizes[3].y, 3401);
    WCHAR names[29][CCHPAPERNAME];
    // Filling with 0xFF first lets the check on the last character prove that each entry is padded
    // with zeros to the end of its slot.
    std::memset(names, 0xFF, sizeof(names));
    ASSERT_EQ(Capability(host, DC_PAPERNAMES, names[0]), 29);
    EXPECT_EQ(std::u16string(names[7]), u"A4");
    EXPECT_EQ(std::u16string(names[9]), u"B4 (JIS)");
    EXPECT_EQ(std::u16string(names[3]), u"Foolscap");
    EXPECT_EQ(names[7][CCHPAPERNAME - 1], 0);

    WORD bins[6] = {};
    ASSERT_EQ(Capability(host, DC_BINS, bins), 6);
    EXPECT_EQ(bins[0], DMBIN_FORMSOURCE);
    EXPECT_EQ(bins[1], DMBIN_USER);
    EXPECT_EQ(bins[5], DMBIN_USER + 4);
    WCHAR binNames[6][CCHBINNAME];
    ASSERT_EQ(Capability(host, DC_BINNAMES, binNames[0]), 6);
    EXPECT_EQ(std::u16string(binNames[0], 20), u"Automatically Select");
    EXPECT_EQ(std::u16string(binNames[3]).substr(0, 6), u"Tray-1");
    TakeCalls();

    // The plug-in's own capability; one nobody answers fails.
    WORD own[6] = {};
    // The driver does not know capability 1000 (the log shows old -1), and the plug-in answers it
    // alone with 6 entries.
    EXPECT_EQ(Capability(host, 1000, own), 6);
    EXPECT_EQ(own[5], 0x0101);
    // Nobody answers 99, so the driver's -1 stands.
    EXPECT_EQ(Capability(host, 99, nullptr), -1);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DeviceCapabilities 1000 old -1 TARQ Test Printer",
                                                     "DeviceCapabilities 99 old -1 TARQ Test Printer"}));

    // Without the plug-in the driver answers alone.
    host.Unload();
    TakeCalls();
    // With no plug-in loaded, the call goes straight to the driver and nothing is logged.
    EXPECT_EQ(Capability(host, DC_BINS, nullptr), 6);
    EXPECT_EQ(Capability(host, 1000, nullptr), -1);
    EXPECT_TRUE(TakeCalls().empty());
}

// From Vista on the plug-in answers first and a full replacement keeps the
// driver's own answer out of the caller's buffer; before, the driver writes
// first and the plug-in changes its answer in place.
TEST_F(UiHostTest, LetsThePluginReplaceTheDriversAnswerWholeFromVistaOn)
{
    // The plug-in answers DC_BINS with 2 entries and reports a full replacement.
    script->capability = DC_BINS;
    script->capabilityCount = 2;
    script->capabilityResult = S_DEVCAP_OUTPUT_FULL_REPLACEMENT;
    UiHost host(ppd, options);
    ASSERT_TRUE(Load(host)) << host.Error();
    struct Case {
        DWORD major;
        std::vector<WORD> bins;
    };
    // 0xEEEE marks bins nobody wrote. With major version 6 the plug-in answers first and the
    // driver writes nothing. With 5 the driver fills all six, then the plug-in overwrites the
    // first two.
    const Case cases[] = {
        {6, {0x0101, 0x0101, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE}},
        {5, {0x0101, 0x0101, DMBIN_USER + 1, DMBIN_USER + 2, DMBIN_USER + 3, DMBIN_USER + 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        // The simulated version is what the host's Vista check reads.
        winsim::SetSimulatedOsVersion({c.major, 1, 0, VER_PLATFORM_WIN32_NT});
        std::vector<WORD> bins(6, 0xEEEE);
        // The count returned is the plug-in's 2 under both versions.
        EXPECT_EQ(Capability(host, DC_BINS, bins.data()), 2);
        EXPECT_EQ(bins, c.bins);
    }
}

TEST_F(UiHostTest, DeliversPrinterEventsAndDriverUpgrades)
{
    UiHost host(ppd, options);
    ASSERT_TRUE(Load(host)) << host.Error();
    TakeCalls();
    EXPECT_EQ(host.PrinterEvent(PRINTER_EVENT_INITIALIZE, 1), S_OK);
    EXPECT_EQ(host.UpgradePrinter(1), S_OK);
    EXPECT_EQ(host.UpgradePrinter(2), S_OK);
    // Level 0 passes no upgrade information, which the fake logs as "-".
    EXPECT_EQ(host.UpgradePrinter(0), S_OK);
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"PrinterEvent 3 1 TARQ Test Printer", "UpgradePrinter 1 TARQ Test Printer",
                                        "UpgradePrinter 2 TARQ Test Printer", "UpgradePrinter 0 -"}));
    host.Unload();
    // With no plug-in loaded, the host answers E_UNEXPECTED.
    EXPECT_EQ(host.PrinterEvent(PRINTER_EVENT_INITIALIZE), E_UNEXPECTED);
}

// One bring-up failure: the trace name, a change to the fake's script, the expected error text,
// and the calls logged after the shared prefix.
struct BringUpFailure {
    const char* name;
    void (*setup)(FakeUiPluginScript&);
    const char* error;
    std::vector<std::string> calls;
};

TEST_F(UiHostTest, ReportsAPluginThatCannotBeBroughtUpAndReleasesIt)
{
    // Every case logs start. The published calls follow only when the plug-in answers
    // IPrintOemUI2.
    const std::vector<std::string> start = {"DllGetClassObject", "CreateInstance"};
    const std::vector<std::string> published = {"GetInfo 1", "GetInfo 3", "GetInfo 5", "PublishDriverInterface core",
                                                "DevMode 1"};
    const BringUpFailure cases[] = {
        {"no IPrintOemUI2",
         [](FakeUiPluginScript& s) { s.answerUi2 = false; },
         "the plug-in does not answer IPrintOemUI2: 0x80004002",
         {"Release"}},
        {"part too small",
         [](FakeUiPluginScript& s) { s.partSize = 8; },
         "the plug-in's DEVMODE part of 8 bytes does not fit",
         {"Release"}},
        {"wrong default",
         [](FakeUiPluginScript& s) { s.defaultSignature = 1; },
         "the plug-in's DEVMODE part states size 64 and signature 0x00000001, not 64 and 0x46414B45",
         {"DevMode 2", "Release"}},
    };
    // Each case resets the script and builds a fresh host.
    for (const BringUpFailure& c : cases) {
        SCOPED_TRACE(c.name);
        *script = FakeUiPluginScript();
        c.setup(*script);
        UiHost host(ppd, options);
        EXPECT_FALSE(Load(host));
        EXPECT_EQ(host.Error(), c.error);
        std::vector<std::string> calls = start;
        if (script->answerUi2) calls.insert(calls.end(), published.begin(), published.end());
        calls.insert(calls.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(TakeCalls(), calls);
        // A failed bring-up unloads the plug-in, so SetDevmode fails for lack of one.
        EXPECT_FALSE(host.SetDevmode(host.DefaultDevmode().data(), host.DefaultDevmode().size()));
        // The driver answers alone.
        EXPECT_EQ(Capability(host, DC_BINS, nullptr), 6);
        EXPECT_TRUE(TakeCalls().empty());
    }

    UiHost host(ppd, options);
    // The error carries the system's text and code for a module that cannot be found.
    EXPECT_FALSE(host.LoadPlugin(u"/nonexistent/vessa_ui.dll"));
    EXPECT_EQ(host.Error(),
              "cannot load /nonexistent/vessa_ui.dll: The specified module could not be found. (error 126)");
    EXPECT_FALSE(host.LoadPlugin(Wide(WINSIM_TEST_MODULE)));
    // The test module loads but has no DllGetClassObject.
    EXPECT_EQ(host.Error(), std::string(WINSIM_TEST_MODULE) + " exports no DllGetClassObject");
}

TEST_F(UiHostTest, DrivesTheDocumentSheetInTheDriversOrder)
{
    UiHost host(ppd, options);
    ASSERT_TRUE(Load(host)) << host.Error();
    TakeCalls();
    {
        // The sheet is scoped so that it is destroyed before Unload; the log shows its closing
        // calls before Release.
        DocumentSheet sheet(host);
        ASSERT_TRUE(sheet.Open()) << sheet.Error();
        sheet.Sheet().PressHelp();
        sheet.Sheet().PressHelpKey();
        EXPECT_EQ(sheet.PressOk(), winsim::ComPropSheet::ApplyResult::Applied);
        EXPECT_TRUE(sheet.Close()) << sheet.Error();
        EXPECT_EQ(sheet.SetResults(), 1);
    }
    host.Unload();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"HideStandardUI 1", "CommonUIProp 1", "DocumentPropertySheets 0",
                                                     "WM_INITDIALOG", "PSN_SETACTIVE", "PSN_HELP", "WM_HELP",
                                                     "PSN_KILLACTIVE", "PSN_APPLY", "DocumentPropertySheets 3",
                                                     "WM_DESTROY", "DocumentPropertySheets 2", "Release"}));
    // Closing the sheet destroyed every window it made.
    EXPECT_EQ(winsim::WindowCount(), 0u);
}

TEST_F(UiHostTest, DocumentSheetReportsDataThePluginKeptOnItsHeap)
{
    // The plug-in leaves its data in the sheet's parameters, which Close must report.
    script->keepSheetData = true;
    UiHost host(ppd, options);
    ASSERT_TRUE(Load(host)) << host.Error();
    DocumentSheet sheet(host);
    ASSERT_TRUE(sheet.Open()) << sheet.Error();
    EXPECT_FALSE(sheet.Close());
    EXPECT_EQ(sheet.Error(), "the plug-in left its data in the sheet's parameters");
}

}  // namespace
