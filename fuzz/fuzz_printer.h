// The printer of the simulated spooler that the harnesses read through: made
// afresh for every input, so that no input sees another's printer data or
// the tray map that another's bins built.
#pragma once

#include "spooler/spooler_control.h"

#include <string>
#include <vector>

constexpr char16_t kFuzzPrinterName[] = u"Fuzz Printer";
constexpr char16_t kFuzzDriverName[] = u"Fuzz Driver";

// Empties the spooler and adds the printer with the forms A4, Letter and
// Poster, a driver of two papers (A4, Letter) and six bins (the six trays,
// as the UI plug-in reports them); returns a handle open on it, which the
// next call closes.
HANDLE ResetFuzzPrinter();

// A printer-data value as written from outside.
void SetFuzzPrinterValue(const std::u16string& name, const std::vector<BYTE>& bytes,
                         const std::u16string& key = winsim::kPrinterDriverDataKey, DWORD type = REG_BINARY);

// The bins the driver answers for DC_BINS/DC_BINNAMES and the UI plug-in's
// private bin capabilities: codes and names may differ in count; names are
// cut to the 24 characters a bin name has.
void SetFuzzPrinterBins(const std::vector<WORD>& codes, const std::vector<std::u16string>& names);
