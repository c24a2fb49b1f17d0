// Which options the current settings and the installed hardware exclude.
// The public-DEVMODE import reads one mark of it: Duplex disabled as a whole
// option, which happens exactly while envelope sealing is on.
#pragma once

#include <cstdint>
#include <vector>

#include "settings/installable_options.h"
#include "settings/settings_record.h"

// One field's mark in a list: the values it concerns, or none at all for the
// whole option.
struct AvailabilityEntry {
    FieldId field;
    std::vector<uint64_t> values;  // empty: the whole option
};

using AvailabilityList = std::vector<AvailabilityEntry>;

// The lists of options and values enabled and disabled by the settings and
// by the hardware; made empty by the import and dropped after it.
struct AvailabilityLists {
    AvailabilityList enabledBySettings;
    AvailabilityList disabledBySettings;
    AvailabilityList enabledByHardware;
    AvailabilityList disabledByHardware;
};

// When the condition holds, marks the whole option: the field's entry loses
// its values, or a whole entry is appended.  A whole mark is never undone.
void MarkOption(AvailabilityList& list, FieldId field, bool condition);

// Marks one value: added to the field's entry once, or a new entry with that
// value.  An entry that already covers the whole option stays whole.
void MarkValue(AvailabilityList& list, FieldId field, uint64_t value);

// Whether the list marks the whole option of that field.
bool IsWholeOptionMarked(const AvailabilityList& list, FieldId field);

// Fills the lists from the record without changing it; installed hardware
// or null for none.
void ComputeAvailability(AvailabilityLists& lists, const SettingsRecord& record,
                         const InstallableOptionsRecord* installableOptions);
