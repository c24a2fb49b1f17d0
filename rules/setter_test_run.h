// For the setter tests: one record, and correction runs over it that lock
// the caller's fields first and may carry installed hardware.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/correction_context.h"
#include "settings/settings_fields.h"
#include "settings/settings_record.h"

struct SetterTestRun {
    SettingsRecord record = GetDefaultSettings();

    // Any settable field in its own form: a one-byte option index, the
    // 16-bit Zoom, or a 32-bit number.
    void Put(FieldId field, DWORD value)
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
    DWORD Get(FieldId field) const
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

    // Calls the setter in a run of its own, as an entry that wrote and
    // locked `locks` would; the lock list must come back as it was.
    template <class V>
    void RunSetter(void (*setter)(SettingsRecord&, V, CorrectionContext&), DWORD value,
             const std::vector<FieldId>& locks = {}, const InstallableOptionsRecord* hardware = nullptr)
    {
        CorrectionContext context = CreateCorrectionContext(record, hardware);
        for (FieldId field : locks) {
            AppendToLockList(context, field);
        }
        setter(record, static_cast<V>(value), context);
        EXPECT_EQ(context.lockList.entries, locks);
        DestroyCorrectionContext(context);
    }
};

// The names of the fields whose bytes differ between two records, in record
// order.
inline std::vector<std::string> ChangedFields(const SettingsRecord& before, const SettingsRecord& after)
{
    std::vector<std::string> changed;
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        const size_t length = SettingsRecord::FieldLength(field);
        if (!std::equal(before.FieldBytes(field), before.FieldBytes(field) + length, after.FieldBytes(field))) {
            changed.push_back(GetFieldInfo(field).name);
        }
    }
    return changed;
}
