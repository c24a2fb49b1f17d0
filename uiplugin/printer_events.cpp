#include "uiplugin/printer_events.h"

#include <algorithm>
#include <string>

#include "base/printer_handle.h"
#include "psdriver/oem_ui.h"
#include "settings/schema_description.h"
#include "settings/schema_fingerprint.h"

namespace {

constexpr INT kDescribedEvents[] = {PRINTER_EVENT_ADD_CONNECTION, PRINTER_EVENT_INITIALIZE,
                                    PRINTER_EVENT_ATTRIBUTES_CHANGED, PRINTER_EVENT_CONFIGURATION_UPDATE};

// "CoreDataDescription." and the fingerprint's hex digits, all ASCII.
std::u16string DescriptionValueNameW()
{
    const std::string name = DescriptionValueName(ComputeSchemaFingerprint());
    return std::u16string(name.begin(), name.end());
}

// A printer that cannot be opened with full access, or a refused write,
// leaves the printer's data as it was; a printer whose name merely begins
// with the event's is not the event's printer and is left alone.
void WriteSchemaDescription(LPCWSTR printerName)
{
    PrinterHandle printer;
    OpenNamedPrinterHandle(&printer, printerName);
    if (!printer.IsUsable()) return;
    const std::string description = BuildSchemaDescription();
    // The text and its terminating NUL.
    SetPrinterBinaryData(printer, DescriptionValueNameW().c_str(), reinterpret_cast<const BYTE*>(description.c_str()),
                         description.size() + 1);
    ClosePrinterHandle(&printer);
}

}  // namespace

BOOL StoreSchemaDescription(DWORD level, const BYTE* driverUpgradeInfo)
{
    // Both levels begin with the printer's name; other levels are not known.
    if ((level == 1 || level == 2) && driverUpgradeInfo) {
        const LPCWSTR printerName = reinterpret_cast<const DRIVER_UPGRADE_INFO_1W*>(driverUpgradeInfo)->pPrinterName;
        if (printerName) WriteSchemaDescription(printerName);
    }
    return TRUE;
}

BOOL HandlePrinterEvent(LPCWSTR printerName, INT event)
{
    if (printerName &&
        std::find(std::begin(kDescribedEvents), std::end(kDescribedEvents), event) != std::end(kDescribedEvents))
        WriteSchemaDescription(printerName);
    return TRUE;
}
