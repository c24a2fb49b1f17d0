// What the tests of the correction rules share: a field named together with
// a value (by the value's name, or by a number), and a fixture that makes one
// correction run around one setter call, with the caller's locks and the
// installed hardware of the case.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <vector>

#include "rules/correction_context.h"
#include "rules/option_fields.h"
#include "settings/settings_fields.h"
#include "settings/settings_record.h"

// A namespace of its own: other rule-test headers name their helpers alike,
// and one test program links them all.
namespace rule_test_support {

// FieldValue{FoldMode::Half}, or FieldValue{FieldId::Zoom, 50} for a number.
struct FieldValue {
    template <class V, class = decltype(OptionFieldOf<V>::id)>
    FieldValue(V option) : field(OptionFieldOf<V>::id), value(option) {}
    FieldValue(FieldId numberField, DWORD number) : field(numberField), value(number) {}

    FieldId field;
    DWORD value;
};

// Installed hardware with the bytes the rules read by name; the rest zero.
struct HardwareBytes {
    BYTE outputUnit = 0;
    BYTE mainFeedTray = 0;
    BYTE faceDownTray = 0;
};

inline InstallableOptionsRecord MakeHardware(HardwareBytes bytes)
{
    InstallableOptionsRecord io{};
    io.bytes[1] = bytes.outputUnit;
    io.bytes[4] = bytes.faceDownTray;
    io.bytes[7] = bytes.mainFeedTray;
    return io;
}

// One case of a table: the value passed to the setter, the record's values
// before the run, what the record must hold after it, the caller's locks
// and the installed hardware (none when absent).
struct RuleCase {
    const char* name;
    DWORD value;
    std::vector<FieldValue> given;
    std::vector<FieldValue> expected;
    std::vector<FieldId> locks = {};
    std::optional<HardwareBytes> hardware = std::nullopt;
};

class RuleTest : public testing::Test {
protected:
    // Each case on a fresh record of defaults.
    template <class Value>
    void Check(void (*setter)(SettingsRecord&, Value, CorrectionContext&), const std::vector<RuleCase>& cases) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.name);
            record = GetDefaultSettings();
            for (const FieldValue& v : c.given) Put(v);
            const InstallableOptionsRecord io = MakeHardware(c.hardware.value_or(HardwareBytes{}));
            Run(setter, static_cast<Value>(c.value), c.locks, c.hardware ? &io : nullptr);
            for (const FieldValue& v : c.expected) EXPECT_TRUE(Holds(v));
        }
    }

    void Put(FieldValue v) {
        switch (SettingsRecord::FieldLength(v.field)) {
            case sizeof(BYTE): record.SetIndex(v.field, static_cast<BYTE>(v.value)); break;
            case sizeof(WORD): record.SetU16(v.field, static_cast<WORD>(v.value)); break;
            default: record.SetU32(v.field, v.value); break;
        }
    }

    DWORD Read(FieldId field) const {
        switch (SettingsRecord::FieldLength(field)) {
            case sizeof(BYTE): return record.GetIndex(field);
            case sizeof(WORD): return record.GetU16(field);
            default: return record.GetU32(field);
        }
    }

    testing::AssertionResult Holds(FieldValue v) const {
        const DWORD actual = Read(v.field);
        if (actual == v.value) return testing::AssertionSuccess();
        return testing::AssertionFailure() << GetFieldInfo(v.field).name << " is " << actual << ", not " << v.value;
    }

    // One run: the caller's locks first (their values already in the
    // record), then the setter.  The lock list must end as the caller left it.
    template <class Value>
    void Run(void (*setter)(SettingsRecord&, Value, CorrectionContext&), std::common_type_t<Value> value,
             const std::vector<FieldId>& locks = {}, const InstallableOptionsRecord* hardware = nullptr) {
        CorrectionContext context = CreateCorrectionContext(record, hardware);
        for (FieldId field : locks) AppendToLockList(context, field);
        setter(record, value, context);
        EXPECT_EQ(context.lockList.entries, locks);
        DestroyCorrectionContext(context);
    }

    SettingsRecord record = GetDefaultSettings();
};

}  // namespace rule_test_support
