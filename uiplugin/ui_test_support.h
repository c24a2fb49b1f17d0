// Fixtures of the UI plug-in's tests: the real vessa_ui.dll, copied afresh
// for each test so that its process-wide values (the Windows class, the
// capability nesting) start as in a new process, brought up by the
// simulated driver's UI host for a spooler printer of the test PPD.  As an
// installation leaves it, the plug-in lies in the driver folder of a
// spooler of the test's own, with the driver's configuration module, the
// OEM configuration file that names the plug-in and the PPD, so that
// DeviceCapabilitiesW is answered as on Windows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pssim/ppd.h"
#include "pssim/ui_host.h"
#include "spooler/spooler_test_support.h"
#include "win32/paths.h"
#include "win32/simulation.h"

namespace uitest {

constexpr char16_t kPrinterName[] = u"TARQ Test Printer";
constexpr char16_t kDriverName[] = u"TARQ PS Driver";
constexpr char16_t kPortName[] = u"LPT1:";

inline std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class UiPluginTest : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InFolder);
        folder_ = DriverFolder();
        std::filesystem::copy_file(VESSA_UI_DLL, folder_ / "vessa_ui.dll");
        std::filesystem::copy_file(WINSIM_CONFIG_MODULE, folder_ / "PS5UI.DLL");
        std::filesystem::copy_file(VESSA_TESTDATA_DIR "/driver/vessaoem.ini", folder_ / "vessaoem.ini");
        InstallDriver(VESSA_TESTDATA_DIR "/vessa_test.ppd");
        winsim::SpoolerPrinter printer;
        printer.name = kPrinterName;
        printer.driverName = kDriverName;
        printer.ports = {kPortName};
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        std::u16string name = kPrinterName;
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer_, nullptr));
        std::string error;
        ASSERT_TRUE(LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", ppd_, error)) << error;
    }

    void TearDown() override
    {
        host_.reset();
        ClosePrinter(printer_);
        StopSpooler();
        winsim::ResetSimulation();
    }

    // Windows of that version for the plug-in; before the first Host().
    static void SimulateWindows(DWORD major, DWORD minor)
    {
        winsim::SetSimulatedOsVersion({major, minor, 0, VER_PLATFORM_WIN32_NT});
    }

    // The printer's driver, on that PPD, copied into the driver folder
    // unless it lies there.
    void InstallDriver(const std::filesystem::path& ppd) const
    {
        if (ppd.parent_path() != folder_)
            std::filesystem::copy_file(ppd, folder_ / ppd.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        winsim::SpoolerDriver driver;
        driver.name = kDriverName;
        driver.driverPath = InFolder("PSCRIPT5.DLL");
        driver.dataFile = InFolder(ppd.filename().string().c_str());
        driver.configFile = InFolder("PS5UI.DLL");
        driver.dependentFiles = {InFolder("vessaoem.ini"), InFolder("vessa_ui.dll")};
        ASSERT_EQ(winsim::SpoolerAddDriver(driver), ERROR_SUCCESS);
    }

    std::u16string InFolder(const char* file) const { return winsim::WindowsPathFromHost((folder_ / file).string()); }
    std::u16string PluginPath() const { return InFolder("vessa_ui.dll"); }

    // The plug-in brought up for the printer, on first use.
    UiHost& Host()
    {
        if (!host_) {
            UiHostOptions options;
            options.printerName = kPrinterName;
            options.printer = printer_;
            host_ = std::make_unique<UiHost>(ppd_, options);
            EXPECT_TRUE(host_->LoadPlugin(PluginPath())) << host_->Error();
        }
        return *host_;
    }
    IPrintOemUI2* Plugin() { return Host().Plugin(); }

    static void SetPrinterValue(const std::u16string& name, const std::vector<BYTE>& data, DWORD type = REG_BINARY)
    {
        ASSERT_EQ(winsim::SpoolerSetPrinterData(kPrinterName, {winsim::kPrinterDriverDataKey, name, type, data}),
                  ERROR_SUCCESS);
    }

    // The printer's values as the spooler holds them.
    static std::vector<winsim::SpoolerValue> PrinterValues()
    {
        std::vector<winsim::SpoolerValue> values;
        EXPECT_EQ(winsim::SpoolerGetPrinterData(kPrinterName, &values), ERROR_SUCCESS);
        return values;
    }

    HANDLE printer_ = nullptr;
    PpdFile ppd_;
    std::filesystem::path folder_;
    std::unique_ptr<UiHost> host_;
};

}  // namespace uitest
