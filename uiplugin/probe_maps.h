// The probe's results in the printer's data ("PScriptOffsets",
// "PScriptValues"), where both plug-ins read them.
#pragma once

#include "base/printer_handle.h"
#include "settings/printer_data_values.h"

// Writes each map whose bytes differ from the printer's current value.  A
// write the handle may not make (ERROR_ACCESS_DENIED) is made once more
// through the printer opened again by its name with full access; other
// failures are left.
void WriteProbeMaps(const PrinterHandle& printer, const ProbeMap& offsets, const ProbeMap& values);
