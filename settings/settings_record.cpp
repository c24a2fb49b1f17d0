/*
 * Builds the process-wide default settings record and repairs records by checking them against the
 * field table. GetDefaultSettings fills a zeroed record once: the layout fingerprint goes in bytes
 * 0 to 3, byte 4 is set to zero and bytes 5 to 8 to 0xFF, and then ResetField sets each field in
 * record order. ValidateSettings replaces a record with a different fingerprint by a copy of that
 * default record. Otherwise it runs IsValid on every field and resets only the fields that fail.
 * ResetField and IsValid reach each field through the width and signedness that the field table
 * gives it.
 */
#include "settings/settings_record.h"

#include <cstring>

#include "base/once_cache.h"
#include "base/text_field.h"
#include "settings/big_endian.h"
#include "settings/option_values.h"
#include "settings/schema_fingerprint.h"
#include "settings/settings_fields.h"
#include "settings/user_locale.h"

DWORD SettingsRecord::GetFingerprint() const { return ReadBigEndian32(bytes); }

void SettingsRecord::SetFingerprint(DWORD fingerprint) { WriteBigEndian32(bytes, fingerprint); }

std::string SettingsRecord::GetText(FieldId id) const
{
    const FieldInfo& field = GetFieldInfo(id);
    // strnlen stops at the field's Length, so an unterminated field yields all of its bytes and
    // the read never continues into the next field.
    const char* text = reinterpret_cast<const char*>(bytes + field.offset);
    return std::string(text, strnlen(text, field.Length()));
}

std::unique_ptr<SettingsRecord> CopySettingsRecord(const SettingsRecord& source)
{
    return std::make_unique<SettingsRecord>(source);
}

void SettingsRecord::SetText(FieldId id, const char* text)
{
    const FieldInfo& field = GetFieldInfo(id);
    CopyTextField(reinterpret_cast<char*>(bytes + field.offset), text, field.Length());
}

namespace {

// Filled only through FillOnce in GetDefaultSettings, and never written after that.
OnceCache<SettingsRecord> g_defaults;

// The text a text field starts with and is reset to: the default entry's
// option of its table (the colour profiles), else empty.
const char* DefaultText(const FieldInfo& field)
{
    // A null result is stored by SetText as an empty field, with every byte zero.
    if (field.options == nullptr) return nullptr;
    return field.options->entries[field.options->defaultIndex].ppdOption;
}

LONGLONG ReadNumber(const SettingsRecord& record, FieldId id, const FieldInfo& field)
{
    // Two-byte numbers are always read unsigned. Signed four-byte numbers go through GetI32, so
    // stored bytes FF FF FF FE compare as -2 against a negative minimum, not as 4294967294.
    if (field.size == 2) return record.GetU16(id);
    if (field.isSigned) return record.GetI32(id);
    return record.GetU32(id);
}

void WriteNumber(SettingsRecord& record, FieldId id, const FieldInfo& field, LONGLONG value)
{
    // Casting a negative default to DWORD keeps its two's-complement bits, so ReadNumber reads it
    // back with the same signed value.
    if (field.size == 2) {
        record.SetU16(id, static_cast<WORD>(value));
    } else {
        record.SetU32(id, static_cast<DWORD>(value));
    }
}

DWORD ReadIndex(const SettingsRecord& record, FieldId id, const FieldInfo& field)
{
    // The four-byte branch serves the one option field whose index is four bytes wide,
    // BarcodeAreaDefinition.
    return field.size == 4 ? record.GetU32(id) : record.GetIndex(id);
}

void WriteIndex(SettingsRecord& record, FieldId id, const FieldInfo& field, DWORD value)
{
    if (field.size == 4) {
        record.SetU32(id, value);
    } else {
        record.SetIndex(id, static_cast<BYTE>(value));
    }
}

// IsValid and IsCustomSizeValid call each other. The recursion goes only one level deep, because
// the width and height fields use the Range rule.
bool IsValid(const SettingsRecord& record, FieldId id);

// A custom size counts only when both its lengths are non-zero and kept by
// their own rules, so that validation leaves no custom paper of zero width
// behind and a second validation changes nothing.
bool IsCustomSizeValid(const SettingsRecord& record, FieldId width, FieldId height)
{
    return record.GetU32(width) != 0 && record.GetU32(height) != 0 && IsValid(record, width) && IsValid(record, height);
}

bool IsValid(const SettingsRecord& record, FieldId id)
{
    const FieldInfo& field = GetFieldInfo(id);
    switch (field.rule) {
    case FieldRule::None:
        return true;
    case FieldRule::BelowCount:
        return ReadIndex(record, id, field) < field.options->count;
    case FieldRule::Range: {
        const LONGLONG value = ReadNumber(record, id, field);
        return value >= field.minimum && value <= field.maximum;
    }
    case FieldRule::TextEnds:
        // Only the final byte is tested. Bytes that follow an earlier terminator are not examined.
        return record.FieldBytes(id)[field.Length() - 1] == 0;
    case FieldRule::PageSize: {
        // Any index below the count passes without looking at the custom lengths. Those lengths
        // matter only when the index equals Custom.
        const BYTE paper = record.GetIndex(id);
        return paper < field.options->count ||
               (paper == PageSize::Custom &&
                IsCustomSizeValid(record, FieldId::CustomPageSizeWidth, FieldId::CustomPageSizeHeight));
    }
    case FieldRule::TargetPaperSize: {
        const BYTE paper = record.GetIndex(id);
        return paper < field.options->count ||
               (paper == TargetPaperSize::Custom &&
                IsCustomSizeValid(record, FieldId::CustomTargetPaperSizeWidth, FieldId::CustomTargetPaperSizeHeight));
    }
    }
    return true;
}

// Sets a field to its default value; the page size to the locale's paper.
void ResetField(SettingsRecord& record, FieldId id)
{
    const FieldInfo& field = GetFieldInfo(id);
    switch (field.kind) {
    case FieldKind::Option:
        // The page size takes the locale's paper as it is at the time of this call.
        // TargetPaperSize and every other option take the table's defaultIndex.
        WriteIndex(record, id, field,
                   field.rule == FieldRule::PageSize ? static_cast<DWORD>(GetLocaleDefaultPaper())
                                                     : field.options->defaultIndex);
        break;
    case FieldKind::Number:
        WriteNumber(record, id, field, field.defaultValue);
        break;
    case FieldKind::Text:
        record.SetText(id, DefaultText(field));
        break;
    case FieldKind::Raw:
        memset(record.FieldBytes(id), 0, field.Length());
        break;
    }
}

}  // namespace

const SettingsRecord& GetDefaultSettings()
{
    return *FillOnce(g_defaults, [](SettingsRecord& record) {
        // The record is zeroed first, so bytes that no field covers start at zero.
        record = SettingsRecord();
        record.SetFingerprint(ComputeSchemaFingerprint());
        record.bytes[4] = 0;
        memset(record.bytes + 5, 0xFF, 4);
        // The named fields start at byte 9, so this loop leaves the header bytes written above
        // untouched.
        for (size_t i = 0; i < kSettingsFieldCount; ++i) ResetField(record, static_cast<FieldId>(i));
        return true;
    });
}

bool ValidateSettings(SettingsRecord& record)
{
    // On a mismatch no field is examined. The whole record is replaced and the call reports a
    // change.
    if (record.GetFingerprint() != ComputeSchemaFingerprint()) {
        record = GetDefaultSettings();
        return false;
    }
    bool unchanged = true;
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId id = static_cast<FieldId>(i);
        // Fields are checked in record order. PageSize is therefore judged before its own custom
        // lengths are reset, which is why IsCustomSizeValid applies the length rules itself.
        if (IsValid(record, id)) continue;
        ResetField(record, id);
        unchanged = false;
    }
    return unchanged;
}
