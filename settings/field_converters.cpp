#include "settings/field_converters.h"

#include "base/rescale.h"
#include "base/text_field.h"
#include "settings/big_endian.h"
#include "settings/schema_fingerprint.h"
#include "settings/settings_fields.h"

#include <cstring>
#include <vector>

namespace {

// An option by its stored name; a value beyond the stored list, or a name
// the current table lacks, keeps its distance from the end of the list.
void ConvertOption(SettingsRecord& record, const BYTE* stored, const SchemaEntry& entry, FieldId id,
                   const FieldInfo& field)
{
    if (entry.size != field.size || entry.isSigned) return;
    const DWORD value = field.size == 4 ? ReadBigEndian32(stored) : stored[0];
    const OptionTable& table = *field.options;
    const DWORD storedCount = static_cast<DWORD>(entry.options.size());
    DWORD index = value - storedCount + table.count;  // modulo 2^32
    if (value < storedCount) {
        for (DWORD i = 0; i < table.count; ++i) {
            const char* name = table.entries[i].internalName;
            if (name != nullptr && NormalizeName(name) == entry.options[value]) {
                index = i;
                break;
            }
        }
    }
    if (field.size == 4) {
        record.SetU32(id, index);
    } else {
        record.SetIndex(id, static_cast<BYTE>(index));
    }
}

// A number rescaled to the field's unit.  From a signed entry an unsigned
// field takes only small results (below 1024, or 256 for two bytes); from an
// unsigned entry a signed field takes no negative one.
void ConvertNumber(SettingsRecord& record, const BYTE* stored, const SchemaEntry& entry, FieldId id,
                   const FieldInfo& field)
{
    if (entry.size != field.size) return;
    if (field.size == 2) {
        const DWORD value = RescaleU16(ReadBigEndian16(stored), entry.scale, field.scale);
        if (entry.isSigned && value >= 256) return;
        record.SetU16(id, static_cast<WORD>(value));
    } else if (field.isSigned) {
        const LONG value = RescaleSigned(static_cast<LONG>(ReadBigEndian32(stored)), entry.scale, field.scale);
        if (!entry.isSigned && value < 0) return;
        record.SetI32(id, value);
    } else {
        const DWORD value = Rescale(ReadBigEndian32(stored), entry.scale, field.scale);
        if (entry.isSigned && value >= 1024) return;
        record.SetU32(id, value);
    }
}

// A text (a zero-terminated entry) or the raw PerPageSettings table (an
// unterminated one), copied whole or not at all.
void ConvertBytes(SettingsRecord& record, const BYTE* stored, const SchemaEntry& entry, FieldId id,
                  const FieldInfo& field)
{
    const bool isText = field.kind == FieldKind::Text;
    if (entry.size != 1 || entry.count > field.Length() || entry.isSigned != isText) return;
    std::vector<BYTE> buffer(field.Length(), 0);
    std::memcpy(buffer.data(), stored, entry.count);
    if (isText) {
        buffer.back() = 0;
        CopyTextField(reinterpret_cast<char*>(record.FieldBytes(id)), reinterpret_cast<const char*>(buffer.data()),
                      buffer.size());
    } else {
        std::memcpy(record.FieldBytes(id), buffer.data(), buffer.size());
    }
}

}  // namespace

void ConvertStoredField(SettingsRecord& record, const BYTE* data, size_t length, const SchemaEntry& entry, FieldId id)
{
    // In 64 bits, so that no stored size, count or offset can wrap past the
    // end of the stored bytes.
    if (entry.size == 0 || entry.count == 0) return;
    const ULONGLONG bytes = static_cast<ULONGLONG>(entry.size) * entry.count;
    if (bytes > length || entry.offset + bytes > length) return;
    const BYTE* stored = data + entry.offset;
    const FieldInfo& field = GetFieldInfo(id);
    switch (field.kind) {
    case FieldKind::Option:
        ConvertOption(record, stored, entry, id, field);
        break;
    case FieldKind::Number:
        ConvertNumber(record, stored, entry, id, field);
        break;
    case FieldKind::Text:
    case FieldKind::Raw:
        ConvertBytes(record, stored, entry, id, field);
        break;
    }
}
