// What the tests of the correction rules share: field values named as the
// rules name them, installed hardware by the meaning of its bytes, a setter
// called in a correction run of its own (behind the caller's locks, or with
// every field locked but a few), and tables of such cases.  All in a
// namespace of its own, so that no other test helper of the same name can be
// folded into these at link time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "rules/correction_context.h"
#include "rules/option_fields.h"
#include "settings/installable_options.h"
#include "settings/settings_fields.h"
#include "settings/settings_record.h"

namespace rule_test_support {

// A field and a value: FieldValue{FoldMode::Half} by the value's name, or
// FieldValue{FieldId::Zoom, 50} for a number or an index no value names.
struct FieldValue {
    template <class V, class = decltype(OptionFieldOf<V>::id)>
    FieldValue(V option) : field(OptionFieldOf<V>::id), value(option)
    {
    }
    FieldValue(FieldId numberField, DWORD number) : field(numberField), value(number) {}

    FieldId field;
    DWORD value;
};

// A field's value before a run and the value the run must leave in it:
// OptionChange(FoldMode::Half, FoldMode::NonFold), or {FieldId::Zoom, 80, 100}
// for a number.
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

// Any field as a number: an option index, Zoom, or a 32-bit number.
inline DWORD Get(const SettingsRecord& record, FieldId field)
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

// Writes the values straight into the record; no rule runs.
inline void Put(SettingsRecord& record, const std::vector<FieldValue>& values)
{
    for (const FieldValue& v : values) {
        switch (SettingsRecord::FieldLength(v.field)) {
        case sizeof(BYTE):
            record.SetIndex(v.field, static_cast<BYTE>(v.value));
            break;
        case sizeof(WORD):
            record.SetU16(v.field, static_cast<WORD>(v.value));
            break;
        default:
            record.SetU32(v.field, v.value);
            break;
        }
    }
}

// The default record with the values written in.
inline SettingsRecord RecordWith(const std::vector<FieldValue>& values)
{
    SettingsRecord record = GetDefaultSettings();
    Put(record, values);
    return record;
}

// No finishing switched on: simple imposition, portrait, no target paper,
// one paper size, Letter, finishing side Top.
inline void SetNoFinishing(SettingsRecord& record)
{
    record.SetIndex(FieldId::PageSize, PageSize::Letter);
    record.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Auto);
    record.SetIndex(FieldId::Imposition, Imposition::Simple);
    record.SetIndex(FieldId::Orientation, Orientation::Port);
    record.SetIndex(FieldId::FinishSide, FinishSide::Top);
    record.SetIndex(FieldId::MixedPageSize, MixedPageSize::False);
    record.SetIndex(FieldId::PunchMode, PunchMode::NonPunch);
    record.SetIndex(FieldId::StapleMode, StapleMode::NonStaple);
    record.SetIndex(FieldId::FoldMode, FoldMode::NonFold);
    record.SetIndex(FieldId::OutputTray, OutputTray::Auto);
    record.SetIndex(FieldId::JogMode, JogMode::Off);
}

// Whether the field holds the value; the failure names the field.
inline testing::AssertionResult Holds(const SettingsRecord& record, const FieldValue& v)
{
    const DWORD actual = Get(record, v.field);
    if (actual == v.value) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << GetFieldInfo(v.field).name << " is " << actual << ", not " << v.value;
}

// Field names, as ChangedFields lists them.
using FieldNames = std::vector<std::string>;

// The names of the fields whose bytes differ, in record order.
inline FieldNames ChangedFields(const SettingsRecord& before, const SettingsRecord& after)
{
    FieldNames names;
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        const BYTE* a = before.FieldBytes(field);
        if (!std::equal(a, a + SettingsRecord::FieldLength(field), after.FieldBytes(field))) {
            names.push_back(kSettingsFields[i].name);
        }
    }
    return names;
}

// Installed hardware, every byte zero but the ones named:
// Hardware().OutputUnit(5).MainFeedTray(1).
class Hardware {
public:
    Hardware OutputUnit(BYTE value) const { return With(1, value); }
    Hardware TriFoldUnit(BYTE value) const { return With(3, value); }
    Hardware FaceDownTray(BYTE value) const { return With(4, value); }
    Hardware OptionalTrays(BYTE value) const { return With(5, value); }
    Hardware MainFeedTray(BYTE value) const { return With(7, value); }
    Hardware AutoTrayFace(BYTE value) const { return With(9, value); }

    const InstallableOptionsRecord& Bytes() const { return io_; }

private:
    Hardware With(size_t byte, BYTE value) const
    {
        Hardware h = *this;
        h.io_.bytes[byte] = value;
        return h;
    }

    InstallableOptionsRecord io_{};
};

// Calls the setter in a correction run of its own, as an operation that
// wrote and locked `locks` first would, with the hardware or none.  The lock
// list must come back as the caller left it.
template <class Value>
void RunSetter(SettingsRecord& record, void (*setter)(SettingsRecord&, Value, CorrectionContext&), DWORD value,
               const std::vector<FieldId>& locks = {}, const Hardware* hardware = nullptr)
{
    CorrectionContext context = CreateCorrectionContext(record, hardware ? &hardware->Bytes() : nullptr);
    for (FieldId field : locks) {
        AppendToLockList(context, field);
    }
    setter(record, static_cast<Value>(value), context);
    EXPECT_EQ(context.lockList.entries, locks);
    DestroyCorrectionContext(context);
}

// The isolated run: the caller locked every field but `unlocked`, so that
// an action of the setter's rules reaches only those, and the setters it
// calls can change nothing beyond them either.
template <class Value>
void RunIsolated(SettingsRecord& record, void (*setter)(SettingsRecord&, Value, CorrectionContext&), DWORD value,
                 const std::vector<FieldId>& unlocked, const Hardware* hardware = nullptr)
{
    std::vector<FieldId> locks;
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        if (std::find(unlocked.begin(), unlocked.end(), field) == unlocked.end()) {
            locks.push_back(field);
        }
    }
    RunSetter(record, setter, value, locks, hardware);
}

// One case of a table: the value given to the setter, the record's values
// before the run, what the record must hold after it, the caller's locks and
// the installed hardware (none when absent).
struct RuleCase {
    const char* name;
    DWORD value;
    std::vector<FieldValue> given;
    std::vector<FieldValue> expected;
    std::vector<FieldId> locks = {};
    std::optional<Hardware> hardware = std::nullopt;
};

// Each case on the default record with its values written in, in a run
// behind the case's locks.
template <class Value>
void ExpectCases(void (*setter)(SettingsRecord&, Value, CorrectionContext&), const std::vector<RuleCase>& cases)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRecord record = RecordWith(c.given);
        RunSetter(record, setter, c.value, c.locks, c.hardware ? &*c.hardware : nullptr);
        for (const FieldValue& v : c.expected) {
            EXPECT_TRUE(Holds(record, v));
        }
    }
}

// Each case in the isolated run that leaves only the fields of `expected`
// free, which pins the setter's own rules whatever the rules of the setters
// they call.  Then the case runs again with every field locked: every action
// makes the lock test, so nothing but the setter's own field may change.  A
// case of this form has no locks of its own.
inline void ExpectIsolatedCases(OptionSetter setter, FieldId ownField, const std::vector<RuleCase>& cases)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.locks.empty()) << "an isolated case locks every field but its expected ones";
        const Hardware* hardware = c.hardware ? &*c.hardware : nullptr;
        std::vector<FieldId> unlocked;
        for (const FieldValue& v : c.expected) {
            unlocked.push_back(v.field);
        }
        SettingsRecord record = RecordWith(c.given);
        RunIsolated(record, setter, c.value, unlocked, hardware);
        for (const FieldValue& v : c.expected) {
            EXPECT_TRUE(Holds(record, v));
        }

        const SettingsRecord before = RecordWith(c.given);
        SettingsRecord locked = before;
        RunIsolated(locked, setter, c.value, {}, hardware);
        for (const std::string& name : ChangedFields(before, locked)) {
            EXPECT_EQ(name, GetFieldInfo(ownField).name) << "changed while locked";
        }
    }
}

// A run without caller locks in which no rule applies: the setter changes
// its own field only.
inline void ExpectNoRuleApplies(OptionSetter setter, BYTE value, FieldId ownField, const std::vector<FieldValue>& given,
                                const Hardware* hardware = nullptr)
{
    const SettingsRecord before = RecordWith(given);
    SettingsRecord record = before;
    RunSetter(record, setter, value, {}, hardware);
    EXPECT_EQ(record.GetIndex(ownField), value);
    for (const std::string& name : ChangedFields(before, record)) {
        EXPECT_EQ(name, GetFieldInfo(ownField).name) << "changed";
    }
}

// A test with one record, the default settings to begin with.
class RuleTest : public testing::Test {
protected:
    SettingsRecord record = GetDefaultSettings();
};

}  // namespace rule_test_support
