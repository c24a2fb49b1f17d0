// Which options the current settings and the installed hardware exclude.
// The public-DEVMODE import reads one mark of it: Duplex disabled as a whole
// option, which happens exactly while envelope sealing is on.
#pragma once

#include "feasibility/installable_options.h"
#include "settings/settings_record.h"

// The lists of options and values enabled and disabled by the settings and
// by the hardware; built and destroyed by the import.
struct AvailabilityLists;

// Fills the lists from the record without changing it; installed hardware
// or null for none.
void ComputeAvailability(AvailabilityLists& lists, const SettingsRecord& record,
                         const InstallableOptionsRecord* installableOptions);
