// Random settings records and installed hardware for the property tests of
// the correction rules: every field random, mostly within its range,
// sometimes not.
#pragma once

#include <cstring>
#include <initializer_list>
#include <random>

#include "settings/installable_options.h"
#include "settings/settings_fields.h"
#include "settings/settings_record.h"

namespace random_settings {

// Option values: every index of the table, the custom size after the
// paper tables, and the first index past them.
inline DWORD OptionLimit(FieldId field)
{
    const FieldInfo& info = GetFieldInfo(field);
    DWORD limit = info.below;
    // For page-size and target-paper fields the limit is one more than info.below, e.g. below 10
    // gives 11, so RandomRecord's rng() % 11 draws 0 to 10. The limit must not be zero, since it
    // is used as a divisor.
    if (info.rule == FieldRule::PageSize || info.rule == FieldRule::TargetPaperSize) ++limit;
    return limit;
}

inline DWORD Pick(std::mt19937& rng, std::initializer_list<DWORD> values)
{
    // Each list entry is equally likely, so repeated entries weight a value, e.g. {0, 0, 1, 1, 2,
    // 255} gives 0 and 1 a third each. The list must not be empty.
    return values.begin()[std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng)];
}

// Draws 0 to 99, so percent 0 never passes and 100 always does.
inline bool Chance(std::mt19937& rng, int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }

// A record with every field random, mostly in range, sometimes not.
inline SettingsRecord RandomRecord(std::mt19937& rng)
{
    // Starts from the defaults, then overwrites each field listed in kSettingsFields by its kind.
    SettingsRecord record = GetDefaultSettings();
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        const FieldInfo& info = kSettingsFields[i];
        BYTE* bytes = record.FieldBytes(field);
        switch (info.kind) {
        case FieldKind::Option:
            if (info.Length() == 4) {
                // Four-byte options are 0 in four draws of five, otherwise any 32-bit pattern.
                record.SetU32(field, Chance(rng, 80) ? 0 : static_cast<DWORD>(rng()));
            } else if (Chance(rng, 95)) {
                // In range 95% of the time through OptionLimit; otherwise any byte, which may lie
                // past the option table.
                record.SetIndex(field, static_cast<BYTE>(rng() % OptionLimit(field)));
            } else {
                record.SetIndex(field, static_cast<BYTE>(anyByte(rng)));
            }
            break;
        case FieldKind::Number:
            if (info.Length() == 2) {
                // Two-byte numbers come from fixed edge values, from 0 up to the 16-bit maximum
                // 65535.
                record.SetU16(field, static_cast<WORD>(Pick(rng, {0, 1, 100, 150, 1000, 65535})));
            } else if (info.scale == 1000 && !info.isSigned) {
                record.SetU32(field, Pick(rng, {0, 100, 2000, 20000, 90000, 148000, 210000, 250000, 300000, 420000,
                                                465000, 60000000}));
            } else {
                // Signed or otherwise scaled 32-bit numbers get any bit pattern.
                record.SetU32(field, static_cast<DWORD>(rng()));
            }
            break;
        case FieldKind::Text:
            // Zeroed first so a random string shorter than the field keeps a terminating zero;
            // length is below Length(), so at least the last byte stays zero.
            std::memset(bytes, 0, info.Length());
            if (Chance(rng, 5)) {
                std::memset(bytes, 'z', info.Length());  // no terminating zero
            } else {
                const size_t length = rng() % info.Length();
                for (size_t k = 0; k < length; ++k) bytes[k] = static_cast<BYTE>('a' + rng() % 26);
            }
            break;
        case FieldKind::Raw:
            // Raw fields get any byte in every position.
            for (size_t k = 0; k < info.Length(); ++k) bytes[k] = static_cast<BYTE>(anyByte(rng));
            break;
        }
    }
    return record;
}

inline InstallableOptionsRecord RandomHardware(std::mt19937& rng)
{
    InstallableOptionsRecord io{};
    // Every byte starts from the weighted list, then bytes 1 and 9 are overwritten with their own
    // value ranges.
    for (BYTE& b : io.bytes) b = static_cast<BYTE>(Pick(rng, {0, 0, 1, 1, 2, 255}));
    io.bytes[1] = static_cast<BYTE>(Pick(rng, {0, 1, 2, 3, 4, 5, 6, 7, 8, 255}));
    io.bytes[9] = static_cast<BYTE>(Pick(rng, {0, 1, 2, 3}));
    return io;
}

}  // namespace random_settings
