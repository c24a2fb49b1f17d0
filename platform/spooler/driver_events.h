// A printer's driver hears what happens to its printers as on Windows: the
// spooler loads the driver's configuration module (the driver record's
// config file) through the module loader, calls its DrvPrinterEvent or
// DrvUpgradePrinter and frees it.  Called with no state lock held, as the
// driver calls the spooler back.
#pragma once

#include "spooler/spooler_control.h"

#include <string>
#include <vector>

namespace winsim {

// The event for the printer.  A driver whose module cannot be loaded or has
// no DrvPrinterEvent is not told; what the driver answers does not change
// what the spooler did.
void SendPrinterEvent(const std::u16string& printer, INT event, DWORD flags);

// DrvUpgradePrinter (level 1) for each of the printers: the driver was
// installed again over the one they use.
void SendDriverUpgrade(const SpoolerDriver& driver, const std::vector<std::u16string>& printers);

}  // namespace winsim
