// DeviceCapabilitiesW: the spooler opens the printer and lets its driver
// answer, on the caller's thread and with no lock held, so that the
// driver may call the spooler (and DeviceCapabilitiesW) again.  As on
// Windows the driver answers in the caller's process: the spooler loads the
// driver's configuration module and calls its DrvDeviceCapabilities.  A test
// may register an answer in place of a driver that is not installed.
#include "spooler/device_capabilities.h"

#include "spooler/driver_events.h"
#include "spooler/printers.h"
#include "spooler/spooler_handles.h"
#include "spooler/spooler_state.h"
#include "spooler/winddiui.h"
#include "win32/faults.h"

#include <map>
#include <mutex>

namespace winsim {
namespace {

std::mutex g_mutex;
std::map<std::u16string, DeviceCapabilitiesHook> g_hooks;  // by driver name

// The registered answer of the driver of that name, or an empty one.
DeviceCapabilitiesHook FindHook(const std::u16string& driverName)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    for (const auto& [name, hook] : g_hooks) {
        if (SameSpoolerName(name, driverName)) return hook;
    }
    return {};
}

int Fail(DWORD error)
{
    SetLastError(error);
    return -1;
}

// The answer of the configuration module of the printer's driver.  Without
// one the driver counts as one that cannot be loaded.
int AskDriver(HANDLE printer, const SpoolerPrinter& info, LPCWSTR device, WORD capability, LPWSTR output,
              const DEVMODEW* devMode)
{
    ConfigExport config(PrinterConfigFile(info.name), "DrvDeviceCapabilities");
    const auto deviceCapabilities = config.Get<PFN_DrvDeviceCapabilities>();
    if (!deviceCapabilities) return Fail(ERROR_UNKNOWN_PRINTER_DRIVER);
    std::u16string deviceName = device;
    return static_cast<int>(
        deviceCapabilities(printer, deviceName.data(), capability, output, const_cast<DEVMODEW*>(devMode)));
}

}  // namespace

void SpoolerSetDeviceCapabilitiesHook(const std::u16string& driverName, DeviceCapabilitiesHook hook)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    for (auto it = g_hooks.begin(); it != g_hooks.end(); ++it) {
        if (SameSpoolerName(it->first, driverName)) {
            g_hooks.erase(it);
            break;
        }
    }
    if (hook) g_hooks.emplace(driverName, std::move(hook));
}

void RemoveDeviceCapabilitiesHooks()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_hooks.clear();
}

}  // namespace winsim

using namespace winsim;

int DeviceCapabilitiesW(LPCWSTR pDevice, LPCWSTR /*pPort*/, WORD fwCapability, LPWSTR pOutput, const DEVMODEW* pDevMode)
{
    if (CallFails("DeviceCapabilitiesW")) return -1;
    if (!pDevice) return Fail(ERROR_INVALID_PARAMETER);
    HANDLE printer = nullptr;
    SpoolerPrinter info;
    if (DWORD error = OpenPrinterFor(pDevice, PRINTER_ACCESS_USE, &printer, &info)) return Fail(error);
    const DeviceCapabilitiesHook hook = FindHook(info.driverName);
    const int result = hook ? static_cast<int>(hook(printer, pDevice, fwCapability, pOutput, pDevMode))
                            : AskDriver(printer, info, pDevice, fwCapability, pOutput, pDevMode);
    RemovePrinterHandle(printer);
    return result;
}
