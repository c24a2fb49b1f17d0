#include "pssim/driver_events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pssim/host_text.h"
#include "pssim/installed_driver.h"
#include "pssim/test_plugin/fake_ui_plugin.h"
#include "pssim/ui_host.h"
#include "spooler/spooler_test_support.h"
#include "spooler/winddiui.h"
#include "win32/modules.h"
#include "win32/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr char16_t kDriver[] = u"TARQ PS Driver";
constexpr char16_t kPrinter[] = u"Office";

// The spooler's driver folder as an installation leaves it: the driver's
// configuration module, the recording UI plug-in and the OEM configuration
// file that names it, the PPD and a stand-in driver file; the spooler in a
// folder.
class DriverEventsTest : public testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InFolder);
        drivers_ = DriverFolder();
        fs::copy_file(WINSIM_CONFIG_MODULE, drivers_ / "PS5UI.DLL");
        fs::copy_file(WINSIM_FAKE_UI, drivers_ / "fake_ui.dll");
        std::ofstream(drivers_ / "oem.ini") << "[OEMFiles]\nOEMConfigFile1=fake_ui.dll\n";
        fs::copy_file(fs::path(VESSA_TESTDATA_DIR) / "vessa_test.ppd", drivers_ / "vessa_test.ppd");
        fs::copy_file(fs::path(VESSA_TESTDATA_DIR) / "driver" / "PSCRIPT5.DLL", drivers_ / "PSCRIPT5.DLL");
        // Held, so that the plug-in's record outlives each use of it.
        plugin_ = LoadLibraryW(Path("fake_ui.dll").c_str());
        ASSERT_NE(plugin_, nullptr);
        script_ = reinterpret_cast<FakeUiPluginGetScriptFn>(GetProcAddress(plugin_, "FakeUiPluginGetScript"))();
        *script_ = FakeUiPluginScript{};
    }

    void TearDown() override
    {
        if (plugin_) FreeLibrary(plugin_);
        StopSpooler();
    }

public:
    // For the cases' calls.
    std::u16string Path(const char* file) const { return winsim::WindowsPathFromHost((drivers_ / file).string()); }

    winsim::SpoolerDriver Driver(const char16_t* name = kDriver, bool withPlugin = true) const
    {
        winsim::SpoolerDriver driver;
        driver.name = name;
        driver.driverPath = Path("PSCRIPT5.DLL");
        driver.dataFile = Path("vessa_test.ppd");
        driver.configFile = Path("PS5UI.DLL");
        if (withPlugin) driver.dependentFiles = {Path("oem.ini"), Path("fake_ui.dll")};
        return driver;
    }

    // What the plug-in heard of printers and upgrades.
    std::vector<std::string> PluginEvents() const
    {
        std::vector<std::string> events;
        for (const std::string& call : script_->calls) {
            if (call.rfind("PrinterEvent", 0) == 0 || call.rfind("UpgradePrinter", 0) == 0) events.push_back(call);
        }
        return events;
    }

    // The plug-in's answers of device capabilities, and its merges and
    // conversions of a DEVMODE.
    std::vector<std::string> TakeCapabilityCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : script_->calls) {
            if (call.rfind("DeviceCapabilities", 0) == 0 || call == "DevMode 3" || call == "DevMode 4")
                calls.push_back(call);
        }
        script_->calls.clear();
        return calls;
    }

    // Whether the driver noted its version in the printer's data.
    static bool HasDriverVersion(const std::u16string& printer)
    {
        std::vector<winsim::SpoolerValue> values;
        winsim::SpoolerGetPrinterData(printer, &values);
        for (const winsim::SpoolerValue& value : values) {
            if (value.name == u"InitDriverVersion")
                return value.type == REG_DWORD && value.data == std::vector<BYTE>{0x00, 0x06, 0x00, 0x00};
        }
        return false;
    }

    FakeUiPluginScript* script_ = nullptr;

protected:
    fs::path drivers_;
    HMODULE plugin_ = nullptr;
};

bool AddPrinter(const char16_t* name, const char16_t* driver)
{
    std::u16string printerName = name, driverName = driver, port = u"FILE:";
    PRINTER_INFO_2W info{};
    info.pPrinterName = printerName.data();
    info.pDriverName = driverName.data();
    info.pPortName = port.data();
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (printer) ClosePrinter(printer);
    return printer != nullptr;
}

bool AddDriver(winsim::SpoolerDriver driver)
{
    std::vector<char16_t> dependent;
    for (std::u16string_view file : driver.dependentFiles) {
        dependent.insert(dependent.end(), file.begin(), file.end());
        dependent.push_back(u'\0');
    }
    dependent.push_back(u'\0');
    DRIVER_INFO_3W info{3,
                        driver.name.data(),
                        nullptr,  // this machine's environment
                        driver.driverPath.data(),
                        driver.dataFile.data(),
                        driver.configFile.data(),
                        nullptr,
                        dependent.data(),
                        nullptr,
                        nullptr};
    return AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info));
}

TEST_F(DriverEventsTest, TheSpoolerTellsTheDriverWhichTellsItsUiPlugin)
{
    if (winsim::RunsUnderWow64()) GTEST_SKIP() << winsim::kNeedsA32BitSystem;
    struct Case {
        const char* spoolerCall;
        std::function<bool(DriverEventsTest&)> call;
        std::vector<std::string> pluginEvents;
        bool driverVersion;  // of kPrinter
    };
    const Case cases[] = {
        {"AddPrinterW",
         [](DriverEventsTest&) { return AddPrinter(kPrinter, kDriver); },
         {"PrinterEvent 3 1 Office"},
         true},
        {"AddPrinterW, the plug-in failing its event",
         [](DriverEventsTest& t) {
             t.script_->eventResult = E_FAIL;
             return AddPrinter(kPrinter, kDriver);
         },
         {"PrinterEvent 3 1 Office"},
         true},
        {"AddPrinterW, a driver without the UI plug-in",
         [](DriverEventsTest& t) {
             return winsim::SpoolerAddDriver(t.Driver(u"Plain Driver", false)) == ERROR_SUCCESS &&
                    AddPrinter(kPrinter, u"Plain Driver");
         },
         {},
         true},
        {"AddPrinterW, a configuration module that is no module",
         [](DriverEventsTest& t) {
             winsim::SpoolerDriver driver = t.Driver(u"Text Driver");
             driver.configFile = t.Path("vessa_test.ppd");
             return winsim::SpoolerAddDriver(driver) == ERROR_SUCCESS && AddPrinter(kPrinter, u"Text Driver");
         },
         {},
         false},
        {"a printer added from outside the system",
         [](DriverEventsTest&) {
             return winsim::SpoolerAddPrinter({kPrinter, kDriver, {u"FILE:"}}) == 0;
         },
         {},
         false},
        {"AddPrinterDriverW over the driver two printers use",
         [](DriverEventsTest& t) {
             return winsim::SpoolerAddPrinter({kPrinter, kDriver, {u"FILE:"}}) == 0 &&
                    winsim::SpoolerAddPrinter({u"Hall", kDriver, {u"FILE:"}}) == 0 &&
                    winsim::SpoolerAddPrinter({u"Other", u"Other Driver", {u"FILE:"}}) == 0 && AddDriver(t.Driver());
         },
         {"UpgradePrinter 1 Office", "UpgradePrinter 1 Hall"},
         false},
        {"AddPrinterDriverW of a driver no printer uses",
         [](DriverEventsTest& t) {
             return winsim::SpoolerAddPrinter({kPrinter, u"Other Driver", {u"FILE:"}}) == 0 && AddDriver(t.Driver());
         },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spoolerCall);
        ASSERT_EQ(winsim::SpoolerReset(), ERROR_SUCCESS);
        *script_ = FakeUiPluginScript{};
        ASSERT_EQ(winsim::SpoolerAddDriver(Driver()), ERROR_SUCCESS);
        EXPECT_TRUE(c.call(*this));
        EXPECT_EQ(PluginEvents(), c.pluginEvents);
        EXPECT_EQ(HasDriverVersion(kPrinter), c.driverVersion);
    }
}

TEST_F(DriverEventsTest, TheDriverPassesOverWhatItCannotReach)
{
    // A printer that does not exist, an upgrade without information or of
    // another level: nothing to do, and the driver says it went well.
    EXPECT_TRUE(HandleDriverPrinterEvent(u"Nowhere", PRINTER_EVENT_INITIALIZE, 0));
    EXPECT_TRUE(HandleDriverUpgrade(1, nullptr));
    std::u16string name = u"Nowhere";
    DRIVER_UPGRADE_INFO_1W info{name.data(), nullptr};
    EXPECT_TRUE(HandleDriverUpgrade(3, reinterpret_cast<BYTE*>(&info)));
    EXPECT_TRUE(PluginEvents().empty());
}

// As on Windows DeviceCapabilitiesW goes, in the caller's process, to the
// configuration module of the printer's driver, which answers from its PPD
// and passes the answer to its UI plug-in.
TEST_F(DriverEventsTest, DeviceCapabilitiesAreTheDriversAnswersAsItsUiPluginGivesThem)
{
    ASSERT_EQ(winsim::SpoolerAddDriver(Driver()), ERROR_SUCCESS);
    ASSERT_EQ(winsim::SpoolerAddDriver(Driver(u"Plain Driver", false)), ERROR_SUCCESS);
    ASSERT_EQ(winsim::SpoolerAddPrinter({kPrinter, kDriver, {u"FILE:"}}), ERROR_SUCCESS);
    ASSERT_EQ(winsim::SpoolerAddPrinter({u"Plain", u"Plain Driver", {u"FILE:"}}), ERROR_SUCCESS);

    WORD bins[6] = {};
    EXPECT_EQ(DeviceCapabilitiesW(kPrinter, u"FILE:", DC_BINS, reinterpret_cast<LPWSTR>(bins), nullptr), 6);
    EXPECT_EQ(bins[3], DMBIN_USER + 2);  // Tray-1, the PPD's third InputSlot
    WORD own[6] = {};
    EXPECT_EQ(DeviceCapabilitiesW(kPrinter, u"FILE:", 1000, reinterpret_cast<LPWSTR>(own), nullptr), 6);
    EXPECT_EQ(own[5], 0x0101);
    EXPECT_EQ(TakeCapabilityCalls(),
              (std::vector<std::string>{"DeviceCapabilities 6 old 6 Office", "DeviceCapabilities 1000 old -1 Office"}));

    // A DEVMODE given with the call is the one the plug-in answers for.
    PpdFile ppd;
    std::string error;
    ASSERT_TRUE(LoadPpdFile((drivers_ / "vessa_test.ppd").string(), ppd, error)) << error;
    std::vector<BYTE> devmode;
    {
        UiHost host(ppd);
        ASSERT_TRUE(host.LoadPlugin(Path("fake_ui.dll"))) << host.Error();
        devmode = host.DefaultDevmode();
    }
    TakeCapabilityCalls();
    EXPECT_EQ(DeviceCapabilitiesW(kPrinter, u"FILE:", DC_BINS, nullptr, reinterpret_cast<DEVMODEW*>(devmode.data())),
              6);
    EXPECT_EQ(TakeCapabilityCalls(), (std::vector<std::string>{"DevMode 4", "DeviceCapabilities 6 old 6 Office"}));

    // A driver without a UI plug-in answers alone, with its own error for
    // what it does not support.
    EXPECT_EQ(DeviceCapabilitiesW(u"Plain", u"FILE:", DC_BINS, nullptr, nullptr), 6);
    SetLastError(0);
    EXPECT_EQ(DeviceCapabilitiesW(u"Plain", u"FILE:", 1000, nullptr, nullptr), -1);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_TRUE(TakeCapabilityCalls().empty());

    // A driver whose module or PPD cannot be used, or that is not installed.
    winsim::SpoolerDriver noExport = Driver(u"No Export");
    noExport.configFile = Path("fake_ui.dll");
    winsim::SpoolerDriver noPpd = Driver(u"No PPD");
    noPpd.dataFile = Path("missing.ppd");
    for (const winsim::SpoolerDriver& driver : {noExport, noPpd}) {
        ASSERT_EQ(winsim::SpoolerAddDriver(driver), ERROR_SUCCESS);
        ASSERT_EQ(winsim::SpoolerAddPrinter({driver.name, driver.name, {u"FILE:"}}), ERROR_SUCCESS);
    }
    ASSERT_EQ(winsim::SpoolerAddPrinter({u"Orphan", u"Missing Driver", {u"FILE:"}}), ERROR_SUCCESS);
    for (const char16_t* printer : {u"No Export", u"No PPD", u"Orphan"}) {
        SCOPED_TRACE(Utf8Text(printer));
        SetLastError(0);
        EXPECT_EQ(DeviceCapabilitiesW(printer, u"FILE:", DC_BINS, nullptr, nullptr), -1);
        EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_PRINTER_DRIVER);
    }
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 0u);
}

// A plug-in may ask DeviceCapabilitiesW from inside its answer; one that
// always does is asked again only a few calls deep, then the driver answers
// alone.
TEST_F(DriverEventsTest, APluginThatAsksAgainFromInsideIsAskedAFewCallsDeep)
{
    ASSERT_EQ(winsim::SpoolerAddDriver(Driver()), ERROR_SUCCESS);
    ASSERT_EQ(winsim::SpoolerAddPrinter({kPrinter, kDriver, {u"FILE:"}}), ERROR_SUCCESS);
    script_->capabilityAsksAgain = true;
    EXPECT_EQ(DeviceCapabilitiesW(kPrinter, u"FILE:", 1000, nullptr, nullptr), 6);
    EXPECT_EQ(TakeCapabilityCalls(), std::vector<std::string>(4, "DeviceCapabilities 1000 old -1 Office"));
}

// Every printer event and capability brings the plug-in up on the driver's
// PPD, which the driver reads once while the file stays the same.
TEST_F(DriverEventsTest, TheDriverReadsItsPpdOnceForEveryPrintersEventsAndCapabilities)
{
    if (winsim::RunsUnderWow64()) GTEST_SKIP() << winsim::kNeedsA32BitSystem;
    ASSERT_EQ(winsim::SpoolerAddDriver(Driver()), ERROR_SUCCESS);
    const size_t before = DriverPpdReadsForTest();
    for (const char16_t* printer : {u"Office", u"Hall", u"Lab"}) ASSERT_TRUE(AddPrinter(printer, kDriver));
    EXPECT_EQ(DeviceCapabilitiesW(u"Hall", u"FILE:", DC_BINS, nullptr, nullptr), 6);
    EXPECT_EQ(PluginEvents().size(), 3u);
    EXPECT_EQ(DriverPpdReadsForTest() - before, 1u);

    // The driver installed again with another PPD: read anew, once.
    std::ofstream(drivers_ / "vessa_test.ppd", std::ios::app) << "*% installed again\n";
    for (int call = 0; call < 2; ++call) EXPECT_EQ(DeviceCapabilitiesW(u"Lab", u"FILE:", DC_BINS, nullptr, nullptr), 6);
    EXPECT_EQ(DriverPpdReadsForTest() - before, 2u);
}

}  // namespace
