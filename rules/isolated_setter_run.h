// Test support for the rule tests: runs one setter so that its own rules are
// all that act.  The run locks every field of the record as a caller's field
// except the few a case lets change; a rule's action then reaches only those
// fields, and the setters it calls can change nothing beyond them.  A case
// so pins one setter's rules, whatever the rules of the setters it calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/correction_context.h"
#include "settings/settings_fields.h"
#include "settings/settings_record.h"

// One field and a value: an option index, or a number for Zoom and the lengths.
struct FieldValue {
    FieldId field;
    DWORD value;
};

inline DWORD GetFieldValue(const SettingsRecord& record, FieldId field)
{
    switch (SettingsRecord::FieldLength(field)) {
    case sizeof(BYTE):
        return record.GetIndex(field);
    case sizeof(WORD):
        return record.GetU16(field);
    default:
        return record.GetU32(field);
    }
}

inline void PutFieldValue(SettingsRecord& record, const FieldValue& fv)
{
    switch (SettingsRecord::FieldLength(fv.field)) {
    case sizeof(BYTE):
        record.SetIndex(fv.field, static_cast<BYTE>(fv.value));
        break;
    case sizeof(WORD):
        record.SetU16(fv.field, static_cast<WORD>(fv.value));
        break;
    default:
        record.SetU32(fv.field, fv.value);
        break;
    }
}

// The default record with the given values written in.
inline SettingsRecord RecordWith(const std::vector<FieldValue>& values)
{
    SettingsRecord record = GetDefaultSettings();
    for (const FieldValue& fv : values) {
        PutFieldValue(record, fv);
    }
    return record;
}

using OptionSetterFunction = void (*)(SettingsRecord&, BYTE, CorrectionContext&);

// Calls the setter in a run of its own in which every field but `unlocked`
// is locked by the caller.  Installed hardware or null for none.
inline void RunIsolated(SettingsRecord& record, OptionSetterFunction setter, BYTE value,
                        const std::vector<FieldId>& unlocked, const InstallableOptionsRecord* hardware = nullptr)
{
    CorrectionContext context = CreateCorrectionContext(record, hardware);
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        if (std::find(unlocked.begin(), unlocked.end(), field) == unlocked.end()) {
            AppendToLockList(context, field);
        }
    }
    const std::vector<FieldId> callerLocks = context.lockList.entries;
    setter(record, value, context);
    EXPECT_EQ(context.lockList.entries, callerLocks);
    DestroyCorrectionContext(context);
}

// The fields whose bytes differ between two records.
inline std::vector<FieldId> ChangedFields(const SettingsRecord& before, const SettingsRecord& after)
{
    std::vector<FieldId> changed;
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        const size_t length = SettingsRecord::FieldLength(field);
        const BYTE* a = before.FieldBytes(field);
        const BYTE* b = after.FieldBytes(field);
        if (!std::equal(a, a + length, b)) {
            changed.push_back(field);
        }
    }
    return changed;
}

// One case of a setter's rules: the setter and its value on the default
// record with `given` written in, in a run that leaves only the fields of
// `expected` unlocked; afterwards they hold the expected values.
struct RuleCase {
    const char* what;
    OptionSetterFunction setter;
    BYTE value;
    std::vector<FieldValue> given;
    std::vector<FieldValue> expected;
};

// Checks the case, then runs it again with every field locked: every action
// makes the lock test, so nothing but the setter's own field may change.
inline void ExpectRuleCase(const RuleCase& c, FieldId ownField, const InstallableOptionsRecord* hardware = nullptr)
{
    SCOPED_TRACE(c.what);
    std::vector<FieldId> unlocked;
    for (const FieldValue& fv : c.expected) {
        unlocked.push_back(fv.field);
    }
    SettingsRecord record = RecordWith(c.given);
    RunIsolated(record, c.setter, c.value, unlocked, hardware);
    for (const FieldValue& fv : c.expected) {
        EXPECT_EQ(GetFieldValue(record, fv.field), fv.value) << GetFieldInfo(fv.field).name;
    }

    const SettingsRecord before = RecordWith(c.given);
    SettingsRecord locked = before;
    RunIsolated(locked, c.setter, c.value, {}, hardware);
    for (FieldId field : ChangedFields(before, locked)) {
        EXPECT_EQ(field, ownField) << GetFieldInfo(field).name << " changed while locked";
    }
}

// A run without caller locks in which no rule applies: the setter changes
// its own field only.
inline void ExpectNoRuleApplies(OptionSetterFunction setter, BYTE value, FieldId ownField,
                                const std::vector<FieldValue>& given,
                                const InstallableOptionsRecord* hardware = nullptr)
{
    const SettingsRecord before = RecordWith(given);
    SettingsRecord record = before;
    CorrectionContext context = CreateCorrectionContext(record, hardware);
    setter(record, value, context);
    EXPECT_TRUE(context.lockList.entries.empty());
    DestroyCorrectionContext(context);
    EXPECT_EQ(record.GetIndex(ownField), value);
    for (FieldId field : ChangedFields(before, record)) {
        EXPECT_EQ(field, ownField) << GetFieldInfo(field).name << " changed";
    }
}
