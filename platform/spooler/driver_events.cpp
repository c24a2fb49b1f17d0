/*
 * Driver hooks run by loading the printer's configuration module through ConfigExport. The
 * module's path comes from PrinterConfigFile, which reads the spooler state. A CallersError is
 * built before the module is loaded, so it is destroyed after the module is freed, and anything
 * the loader or the driver set as last error is undone.
 */
#include "spooler/driver_events.h"

#include "spooler/installation.h"
#include "spooler/spooler_state.h"
#include "spooler/spooler_store.h"
#include "spooler/winddiui.h"
#include "win32/errors.h"

namespace winsim {
namespace {

// The driver works in the spooler's process on Windows: the caller's last
// error stays as it was.
class CallersError {
public:
    CallersError() = default;
    ~CallersError() { SetLastError(error_); }
    CallersError(const CallersError&) = delete;
    CallersError& operator=(const CallersError&) = delete;

private:
    // The error is captured when the object is built, and the destructor puts it back.
    DWORD error_ = GetLastError();
};

}  // namespace

ConfigExport::ConfigExport(const std::u16string& configFile, const char* name)
{
    // An empty path loads nothing, so Get returns null and the caller skips the driver.
    if (configFile.empty()) return;
    module_ = LoadLibraryW(configFile.c_str());
    // The export is looked up only when the module loaded.
    function_ = module_ ? GetProcAddress(module_, name) : nullptr;
}

ConfigExport::~ConfigExport()
{
    if (module_) FreeLibrary(module_);
}

std::u16string PrinterConfigFile(const std::u16string& printer)
{
    std::u16string configFile;
    ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, printer);
        const DriverRecord* driver = record ? FindLoadableDriver(state, record->driverName()) : nullptr;
        // A missing printer or one with no loadable driver still counts as success and leaves the
        // path empty.
        if (!driver) return ERROR_SUCCESS;
        const SpoolerDriver found = driver->Driver();
        configFile = DriverFilePath(found, found.configFile);
        return ERROR_SUCCESS;
    });
    return configFile;
}

void SendPrinterEvent(const std::u16string& printer, INT event, DWORD flags)
{
    CallersError callersError;
    ConfigExport config(PrinterConfigFile(printer), "DrvPrinterEvent");
    const auto printerEvent = config.Get<PFN_DrvPrinterEvent>();
    if (!printerEvent) return;
    // The driver receives a writable copy of the name, so the caller's string is never handed to
    // it.
    std::u16string name = printer;
    printerEvent(name.data(), event, flags, 0);
}

void SendDriverUpgrade(const SpoolerDriver& driver, const std::vector<std::u16string>& printers)
{
    // With no printers to tell, the module is not loaded at all.
    if (printers.empty()) return;
    CallersError callersError;
    ConfigExport config(DriverFilePath(driver, driver.configFile), "DrvUpgradePrinter");
    const auto upgradePrinter = config.Get<PFN_DrvUpgradePrinter>();
    if (!upgradePrinter) return;
    std::u16string folder;
    SpoolerFolderPath(SpoolerFolder::Drivers, driver.environment.c_str(), &folder);
    // The name is taken by value, so each call gets its own writable buffer.
    for (std::u16string name : printers) {
        DRIVER_UPGRADE_INFO_1W info{name.data(), folder.data()};
        upgradePrinter(1, reinterpret_cast<LPBYTE>(&info));
    }
}

}  // namespace winsim
