// Opening a printer, shared by OpenPrinterW and DeviceCapabilitiesW.
#pragma once

#include "spooler/spooler_control.h"

#include <string_view>

namespace winsim {

// Opens the printer of that name for `desired` rights, handing back a copy
// of it when asked; ERROR_ACCESS_DENIED when the printer, or the caller's
// token, does not grant them all.
DWORD OpenPrinterFor(std::u16string_view name, ACCESS_MASK desired, HANDLE* handle, SpoolerPrinter* printer = nullptr);

// Opens ",XcvPort <port>" or ",XcvMonitor <monitor>": a handle that only
// XcvDataW takes.
DWORD OpenXcv(std::u16string_view name, ACCESS_MASK desired, HANDLE* handle);

}  // namespace winsim
