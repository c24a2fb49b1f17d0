// An option of the settings record set by its catalogue names, as a
// settings dialog sets it: the field by its name (StapleMode), the value by
// its internal name (2Staples).  The value is written and locked, and the
// field's setter runs its correction rules in one correction run; options
// without a setter take part in no corrections and are only written.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_record.h"

enum class NamedOptionResult { Set, UnknownField, UnknownValue };

NamedOptionResult SetOptionByName(SettingsRecord& record, const std::string& field, const std::string& value);

// The option fields that SetOptionByName knows, in record order, each with
// its value names in index order.
struct NamedOptionField {
    std::string name;
    std::vector<std::string> values;
};
std::vector<NamedOptionField> ListNamedOptions();

// The names of the fields whose bytes differ, in record order.
std::vector<std::string> ChangedFieldNames(const SettingsRecord& before, const SettingsRecord& after);
