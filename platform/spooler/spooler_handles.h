// The printer handles a process holds: each names its printer and the
// rights it was opened with.  Handles belong to the process; the printer
// they name lives in the spooler's state.
#pragma once

#include "win32/types.h"

#include <string>

namespace winsim {

struct PrinterHandleEntry {
    std::u16string printer;
    ACCESS_MASK access = 0;
    // An Xcv handle names a port or a monitor, not a printer.
    bool xcv = false;
    std::u16string xcvPort;  // empty for a monitor
};

HANDLE AddPrinterHandle(const PrinterHandleEntry& entry);
bool FindPrinterHandle(HANDLE handle, PrinterHandleEntry* entry);
bool RemovePrinterHandle(HANDLE handle);
size_t PrinterHandleCount();
void RemoveAllPrinterHandles();

}  // namespace winsim
