#include "pssim/driver_events.h"

#include <functional>
#include <string>

#include "pssim/installed_driver.h"
#include "pssim/ppd.h"
#include "pssim/ui_host.h"
#include "spooler/winddiui.h"
#include "spooler/winspool.h"
#include "win32/paths.h"

namespace {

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

// Brings up the printer's UI plug-in, when its driver has one, and hands
// it to `call`.
void WithUiPlugin(LPCWSTR printerName, HANDLE printer, const std::function<void(UiHost&)>& call)
{
    InstalledDriver driver;
    std::string error;
    if (!ReadInstalledDriver(printer, driver, error)) return;
    const std::string plugin = driver.File(kUiPluginFileName);
    PpdFile ppd;
    if (plugin.empty() || !LoadPpdFile(driver.dataFile, ppd, error)) return;
    UiHostOptions options;
    options.printerName = printerName;
    options.printer = printer;
    UiHost host(ppd, options);
    if (host.LoadPlugin(winsim::WindowsPathFromHost(plugin))) call(host);
}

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
