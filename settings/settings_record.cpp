#include "settings/settings_record.h"

#include <cassert>
#include <cstring>

#include "settings/settings_fields.h"

namespace {

DWORD ReadBigEndian32(const BYTE* p)
{
    return (static_cast<DWORD>(p[0]) << 24) | (static_cast<DWORD>(p[1]) << 16) | (static_cast<DWORD>(p[2]) << 8) | p[3];
}

void WriteBigEndian32(BYTE* p, DWORD value)
{
    p[0] = static_cast<BYTE>(value >> 24);
    p[1] = static_cast<BYTE>(value >> 16);
    p[2] = static_cast<BYTE>(value >> 8);
    p[3] = static_cast<BYTE>(value);
}

// Accessors check the width they read against the field table, so that a
// rule reading a field in the wrong width fails in the tests, not silently.
const FieldInfo& Checked(FieldId id, size_t length)
{
    const FieldInfo& field = GetFieldInfo(id);
    assert(field.Length() == length);
    (void)length;
    return field;
}

}  // namespace

DWORD SettingsRecord::GetFingerprint() const { return ReadBigEndian32(bytes); }

void SettingsRecord::SetFingerprint(DWORD fingerprint) { WriteBigEndian32(bytes, fingerprint); }

BYTE* SettingsRecord::FieldBytes(FieldId id) { return bytes + GetFieldInfo(id).offset; }

const BYTE* SettingsRecord::FieldBytes(FieldId id) const { return bytes + GetFieldInfo(id).offset; }

size_t SettingsRecord::FieldLength(FieldId id) { return GetFieldInfo(id).Length(); }

BYTE SettingsRecord::GetIndex(FieldId id) const { return bytes[Checked(id, 1).offset]; }

void SettingsRecord::SetIndex(FieldId id, BYTE value) { bytes[Checked(id, 1).offset] = value; }

DWORD SettingsRecord::GetU32(FieldId id) const { return ReadBigEndian32(bytes + Checked(id, 4).offset); }

void SettingsRecord::SetU32(FieldId id, DWORD value) { WriteBigEndian32(bytes + Checked(id, 4).offset, value); }

WORD SettingsRecord::GetU16(FieldId id) const
{
    const BYTE* p = bytes + Checked(id, 2).offset;
    return static_cast<WORD>((p[0] << 8) | p[1]);
}

void SettingsRecord::SetU16(FieldId id, WORD value)
{
    BYTE* p = bytes + Checked(id, 2).offset;
    p[0] = static_cast<BYTE>(value >> 8);
    p[1] = static_cast<BYTE>(value);
}

LONG SettingsRecord::GetI32(FieldId id) const { return static_cast<LONG>(GetU32(id)); }

void SettingsRecord::SetI32(FieldId id, LONG value) { SetU32(id, static_cast<DWORD>(value)); }

std::string SettingsRecord::GetText(FieldId id) const
{
    const FieldInfo& field = GetFieldInfo(id);
    const char* text = reinterpret_cast<const char*>(bytes + field.offset);
    return std::string(text, strnlen(text, field.Length()));
}

std::unique_ptr<SettingsRecord> CopySettingsRecord(const SettingsRecord& source)
{
    return std::make_unique<SettingsRecord>(source);
}
