// The input-tray mapping: a Windows bin code of the printer turned into an
// InputSlot value.  For each printer and state of its installed hardware a
// map of its bins is built once, by the bins' names in any of the 13
// languages, their positions and the printer's published bin names, keeping
// only the trays the hardware has, and kept for the life of the process.
#pragma once

#include "base/printer_handle.h"
#include "settings/installable_options.h"

#include <string>
#include <vector>

constexpr LONG kTraySlotUnknown = 6;
constexpr size_t kTrayMapCacheCapacity = 256;

// The private device capabilities of the UI plug-in: the codes and the names
// of the driver's first six bins, unfiltered by the installed hardware.
constexpr WORD kCapabilityTrayBins = 1000;
constexpr WORD kCapabilityTrayBinNames = 1001;

// One bin of a printer.
struct TrayBinRecord {
    LONG slot = kTraySlotUnknown;  // InputSlot 0..5, 6 while none is found
    WCHAR name[25] = {};           // the first 24 characters of the driver's name
    DWORD code = 0;                // the DMBIN_* code
};

// The map of one printer in one hardware state: the bins whose slot is known
// and whose tray is installed, in the driver's bin order.
struct TrayMapEntry {
    std::vector<TrayBinRecord> bins;
    std::u16string printerName;
    InstallableOptionsRecord installableOptions = {};
    bool valid = false;  // the printer reported its bins
};

// The InputSlot value (0..5) of a bin code, or 6 when the bin is not
// recognised or its tray is not installed.  The form-source bin is Auto.
LONG LookupTraySlot(const PrinterHandle& printer, const InstallableOptionsRecord& installableOptions, DWORD binCode);

// Fills the entry's bins; false when the printer reports no bins, or
// different counts of codes and names.
bool BuildTrayMapEntry(const PrinterHandle& printer, const InstallableOptionsRecord& installableOptions,
                       TrayMapEntry* entry);

bool TrayMapEntryMatches(const TrayMapEntry& entry, const PrinterHandle& printer,
                         const InstallableOptionsRecord& installableOptions);

// Test only: empties the process-wide cache.
void ResetTrayMapCacheForTest();
