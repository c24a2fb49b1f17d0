// What the spooler's Windows calls share: the failures a test set for
// them, and opening a printer for given rights.
#pragma once

#include "spooler/spooler_handles.h"
#include "spooler/spooler_state.h"

#include <string_view>

namespace winsim {

// The calls a failure may be set for.
bool IsSpoolerCall(std::string_view call);

// The error `call` is to fail with now (counting the failure down), or 0.
DWORD TakeCallFailure(const char* call);

// Opens the printer of that name for `desired` rights, handing back a copy
// of it when asked; ERROR_ACCESS_DENIED when it does not grant them all.
DWORD OpenPrinterFor(std::u16string_view name, ACCESS_MASK desired, HANDLE* handle,
                     SpoolerPrinter* printer = nullptr);

}  // namespace winsim
