// Conversion of one field of a stored record into the current layout, by the
// field's kind: an option by its option name, a number by rescaling, a text
// or raw block by a bounded copy.
#pragma once

#include "settings/schema_entry.h"
#include "settings/settings_record.h"

// Converts `field` from the `length` stored record bytes at `data` as
// `entry` describes them.  An entry that does not fit the field, or whose
// bytes do not lie within the stored bytes, leaves the field unchanged.
void ConvertStoredField(SettingsRecord& record, const BYTE* data, size_t length, const SchemaEntry& entry,
                        FieldId field);
