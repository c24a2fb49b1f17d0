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
// its value names in index order and, beside them, the field's PPD feature
// and each value's PPD option ("" where the PPD has none, and where an
// earlier value sends the same option: 3-4Holes is 3Holes's, not 4Holes's).
struct NamedOptionField {
    std::string name;
    std::vector<std::string> values;
    std::string feature;
    std::vector<std::string> options;
};
std::vector<NamedOptionField> ListNamedOptions();

// A value of an option field under both its names: the record's
// (StapleMode=2Staples, InputSlot=Tray1) and, where a PPD pair stands for
// the same choice, the PPD's (KVStapleMode=2Staples, InputSlot=Tray-1).
struct NamedChoice {
    std::string field;
    std::string value;
    std::string feature;  // "" when the field is no PPD feature
    std::string option;   // "" when the value is no PPD option
};

// The choice that `name`=`value` names in either vocabulary: the name the
// field's or its PPD feature's, the value the field's value or its PPD
// option (one that several values send names the first of them).  On
// UnknownValue the field and its feature are filled in.
NamedOptionResult FindNamedChoice(const std::string& name, const std::string& value, NamedChoice& choice);

// The choice the record holds in a field named either way; false when the
// name is no option field's or the field holds no value of its table.
bool CurrentChoice(const SettingsRecord& record, const std::string& name, NamedChoice& choice);

// A choice as the commands show it: in the PPD's names where it has them
// ("KVStapleMode=2Staples"), else in the record's ("Duplex=MixedSizeL").
std::string ShownChoice(const NamedChoice& choice);

// The names of the fields whose bytes differ, in record order.
std::vector<std::string> ChangedFieldNames(const SettingsRecord& before, const SettingsRecord& after);
