// DeviceCapabilitiesW: the spooler opens the printer and lets its driver
// answer, on the caller's thread and with no lock held, so that the
// driver may call the spooler (and DeviceCapabilitiesW) again.
#include "spooler/device_capabilities.h"

#include "spooler/printers.h"
#include "spooler/spooler_handles.h"
#include "spooler/spooler_state.h"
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
    DeviceCapabilitiesHook hook = FindHook(info.driverName);
    // Without an answer the driver counts as one that cannot be loaded.
    int result = hook ? static_cast<int>(hook(printer, pDevice, fwCapability, pOutput, pDevMode))
                      : Fail(ERROR_UNKNOWN_PRINTER_DRIVER);
    RemovePrinterHandle(printer);
    return result;
}
