#include "pssim/driver_events.h"

#include <functional>
#include <memory>
#include <string>

#include "pssim/installed_driver.h"
#include "pssim/ui_host.h"
#include "spooler/winddiui.h"
#include "spooler/winspool.h"
#include "win32/paths.h"

namespace {

// How deep the UI plug-in may ask for capabilities from inside its own
// answer before the driver stops asking it.
constexpr int kMaxCapabilityNesting = 4;
thread_local int t_capabilityNesting = 0;

// Runs `use` on the printer opened with full access, as the spooler's
// driver events are delivered; nothing when it cannot be opened.
void WithPrinter(LPCWSTR printerName, const std::function<void(HANDLE)>& use)
{
    if (!printerName) return;
    std::u16string name = printerName;
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!OpenPrinterW(name.data(), &printer, &defaults)) return;
    use(printer);
    ClosePrinter(printer);
}

// The printer's driver and its PPD; null when either cannot be read.
std::shared_ptr<const PpdFile> ReadDriver(HANDLE printer, InstalledDriver& driver)
{
    std::string error;
    if (!ReadInstalledDriver(printer, driver, error)) return nullptr;
    return LoadDriverPpd(driver.dataFile, error);
}

// Brings up the printer's UI plug-in, when its driver has one, and hands
// it to `call`.
void WithUiPlugin(LPCWSTR printerName, HANDLE printer, const std::function<void(UiHost&)>& call)
{
    InstalledDriver driver;
    const std::shared_ptr<const PpdFile> ppd = ReadDriver(printer, driver);
    if (!ppd || driver.uiPlugin.file.empty()) return;
    UiHostOptions options;
    options.printerName = printerName;
    options.printer = printer;
    UiHost host(*ppd, options);
    if (host.LoadPlugin(winsim::WindowsPathFromHost(driver.uiPlugin.file))) call(host);
}

class NestingScope {
public:
    NestingScope() { ++t_capabilityNesting; }
    ~NestingScope() { --t_capabilityNesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

}  // namespace

BOOL HandleDriverPrinterEvent(LPCWSTR printerName, INT event, DWORD flags)
{
    WithPrinter(printerName, [&](HANDLE printer) {
        if (event == PRINTER_EVENT_INITIALIZE) {
            std::u16string value = u"InitDriverVersion";
            DWORD version = kDriverVersion;
            SetPrinterDataW(printer, value.data(), REG_DWORD, reinterpret_cast<LPBYTE>(&version), sizeof(version));
        }
        WithUiPlugin(printerName, printer, [&](UiHost& host) { host.PrinterEvent(event, flags); });
    });
    return TRUE;
}

BOOL HandleDriverUpgrade(DWORD level, const BYTE* upgradeInfo)
{
    if ((level != 1 && level != 2) || !upgradeInfo) return TRUE;
    const LPCWSTR printerName = reinterpret_cast<const DRIVER_UPGRADE_INFO_1W*>(upgradeInfo)->pPrinterName;
    WithPrinter(printerName, [&](HANDLE printer) {
        WithUiPlugin(printerName, printer, [&](UiHost& host) { host.UpgradePrinter(level); });
    });
    return TRUE;
}

DWORD HandleDriverDeviceCapabilities(HANDLE printer, LPCWSTR deviceName, WORD capability, PVOID output,
                                     const DEVMODEW* devmode)
{
    InstalledDriver driver;
    const std::shared_ptr<const PpdFile> ppd = ReadDriver(printer, driver);
    if (!ppd) {
        SetLastError(ERROR_UNKNOWN_PRINTER_DRIVER);
        return static_cast<DWORD>(-1);
    }
    UiHostOptions options;
    options.printerName = deviceName ? deviceName : u"";
    options.printer = printer;
    UiHost host(*ppd, options);
    if (!driver.uiPlugin.file.empty() && t_capabilityNesting < kMaxCapabilityNesting &&
        host.LoadPlugin(winsim::WindowsPathFromHost(driver.uiPlugin.file)) && devmode) {
        // A DEVMODE the plug-in cannot take leaves the defaults.
        host.SetDevmode(reinterpret_cast<const BYTE*>(devmode), size_t{devmode->dmSize} + devmode->dmDriverExtra);
    }
    NestingScope nesting;
    return host.DeviceCapabilities(printer, deviceName, capability, static_cast<LPWSTR>(output));
}
