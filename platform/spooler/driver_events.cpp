#include "spooler/driver_events.h"

#include "spooler/installation.h"
#include "spooler/spooler_state.h"
#include "spooler/spooler_store.h"
#include "spooler/winddiui.h"
#include "win32/errors.h"
#include "win32/modules.h"

namespace winsim {
namespace {

// The driver's configuration module and one of its exports; both null when
// either is missing, or when the record names no file it may load.  The
// driver works in the spooler's process on Windows: the caller's last
// error stays as it was.
struct ConfigExport {
    DWORD callersError = GetLastError();
    HMODULE module = nullptr;
    FARPROC function = nullptr;

    ConfigExport(const SpoolerDriver& driver, const char* name)
    {
        const std::u16string configFile = DriverFilePath(driver, driver.configFile);
        if (configFile.empty()) return;
        module = LoadLibraryW(configFile.c_str());
        function = module ? GetProcAddress(module, name) : nullptr;
    }
    ~ConfigExport()
    {
        if (module) FreeLibrary(module);
        SetLastError(callersError);
    }
    ConfigExport(const ConfigExport&) = delete;
    ConfigExport& operator=(const ConfigExport&) = delete;
};

}  // namespace

void SendPrinterEvent(const std::u16string& printer, INT event, DWORD flags)
{
    SpoolerDriver driver;
    ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, printer);
        const SpoolerDriver* found =
            record ? FindDriver(state, record->printer.driverName, RunningEnvironment()) : nullptr;
        if (found) driver = *found;
        return ERROR_SUCCESS;
    });
    ConfigExport config(driver, "DrvPrinterEvent");
    if (!config.function) return;
    std::u16string name = printer;
    reinterpret_cast<PFN_DrvPrinterEvent>(config.function)(name.data(), event, flags, 0);
}

void SendDriverUpgrade(const SpoolerDriver& driver, const std::vector<std::u16string>& printers)
{
    if (printers.empty()) return;
    ConfigExport config(driver, "DrvUpgradePrinter");
    if (!config.function) return;
    std::u16string folder;
    SpoolerFolderPath(SpoolerFolder::Drivers, driver.environment.c_str(), &folder);
    for (std::u16string name : printers) {
        DRIVER_UPGRADE_INFO_1W info{name.data(), folder.data()};
        reinterpret_cast<PFN_DrvUpgradePrinter>(config.function)(1, reinterpret_cast<LPBYTE>(&info));
    }
}

}  // namespace winsim
