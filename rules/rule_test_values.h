// Test support for the correction rules: records stated by value names,
// the caller's choices of a run, installed hardware by byte, and the list of
// fields a run changed.  In a namespace of their own, so that no other test
// helper of the same name can be folded into these at link time.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "feasibility/installable_options.h"
#include "rules/correction_context.h"
#include "rules/option_fields.h"
#include "settings/settings_fields.h"
#include "settings/settings_record.h"

namespace rule_test_values {

// Writes each value into its own field: Put(record, FoldMode::Half, Imposition::Booklet).
template <class... Vs>
void Put(SettingsRecord& record, Vs... values)
{
    (record.SetIndex(OptionFieldOf<Vs>::id, values), ...);
}

// The value an option field holds: Get<FoldMode::Value>(record).
template <class V>
V Get(const SettingsRecord& record)
{
    return static_cast<V>(record.GetIndex(OptionFieldOf<V>::id));
}

// Fields the starting operation of the run set itself: written and locked
// before any setter runs, so that no rule of the run changes them.
template <class... Vs>
void CallerSets(SettingsRecord& record, CorrectionContext& context, Vs... values)
{
    Put(record, values...);
    (AppendToLockList(context, OptionFieldOf<Vs>::id), ...);
}

// Hardware bytes, zero but the ones given as {byte, value}.
inline InstallableOptionsRecord Hardware(std::initializer_list<std::pair<int, BYTE>> bytes)
{
    InstallableOptionsRecord io{};
    for (const auto& [index, value] : bytes) {
        io.bytes[index] = value;
    }
    return io;
}

// A field before a run and the value the run must leave in it; option
// values by name, numbers as numbers.
struct FieldChange {
    FieldId field;
    DWORD before;
    DWORD after;
};

template <class V>
FieldChange OptionChange(V before, V after)
{
    return {OptionFieldOf<V>::id, before, after};
}

inline FieldChange NumberChange(FieldId field, DWORD before, DWORD after) { return {field, before, after}; }

// Any option or number field as a number.
inline DWORD Read(const SettingsRecord& record, FieldId field)
{
    switch (SettingsRecord::FieldLength(field)) {
        case 1:
            return record.GetIndex(field);
        case 2:
            return record.GetU16(field);
        default:
            return record.GetU32(field);
    }
}

inline void Write(SettingsRecord& record, FieldId field, DWORD value)
{
    switch (SettingsRecord::FieldLength(field)) {
        case 1:
            record.SetIndex(field, static_cast<BYTE>(value));
            break;
        case 2:
            record.SetU16(field, static_cast<WORD>(value));
            break;
        default:
            record.SetU32(field, value);
            break;
    }
}

// The names of the fields whose bytes differ, in record order.
inline std::vector<std::string> ChangedFields(const SettingsRecord& before, const SettingsRecord& after)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        const size_t length = SettingsRecord::FieldLength(field);
        if (!std::equal(before.FieldBytes(field), before.FieldBytes(field) + length, after.FieldBytes(field))) {
            names.push_back(kSettingsFields[i].name);
        }
    }
    return names;
}

}  // namespace rule_test_values
