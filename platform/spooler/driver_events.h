// A printer's driver hears what happens to its printers as on Windows: the
// spooler loads the driver's configuration module (the driver record's
// config file) through the module loader, calls its DrvPrinterEvent or
// DrvUpgradePrinter and frees it.  Called with no state lock held, as the
// driver calls the spooler back.
#pragma once

#include "spooler/spooler_control.h"
#include "win32/modules.h"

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

// The configuration module of the printer's driver that this process loads
// (FindLoadableDriver); empty when the printer, its driver or the module is
// missing.
std::u16string PrinterConfigFile(const std::u16string& printer);

// A configuration module loaded for the calls of one of its exports, and
// freed after them; the export is null when the module cannot be loaded or
// has none.
class ConfigExport {
public:
    ConfigExport(const std::u16string& configFile, const char* name);
    ~ConfigExport();
    ConfigExport(const ConfigExport&) = delete;
    ConfigExport& operator=(const ConfigExport&) = delete;

    template <typename Function>
    Function Get() const
    {
        return reinterpret_cast<Function>(function_);
    }

private:
    HMODULE module_ = nullptr;
    FARPROC function_ = nullptr;
};

}  // namespace winsim
