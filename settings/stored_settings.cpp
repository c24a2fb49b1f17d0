#include "settings/stored_settings.h"

#include "base/base64.h"
#include "base/text_parse.h"
#include "settings/big_endian.h"
#include "settings/field_converters.h"
#include "settings/schema_description.h"
#include "settings/schema_entry.h"
#include "settings/schema_fingerprint.h"
#include "settings/settings_fields.h"

#include <cstring>
#include <vector>

namespace {

// The description text: the decoded bytes up to the first zero byte (the
// writer ends the text with one), also when the base64 text breaks off.
std::string DecodeDescription(const std::string& description)
{
    std::vector<BYTE> decoded(description.size() + 4, 0);
    Base64Decode(description, decoded.data(), description.size(), nullptr);
    const char* text = reinterpret_cast<const char*>(decoded.data());
    return std::string(text, strnlen(text, decoded.size()));
}

}  // namespace

bool ImportStoredSettings(SettingsRecord& record, const BYTE* data, size_t length, const std::string& description)
{
    const std::string text = DecodeDescription(description);
    if (data == nullptr || length == 0 || text.empty()) return true;
    // With the current fingerprint the validation that follows resets single
    // fields rather than replacing the whole record.
    const DWORD current = ComputeSchemaFingerprint();
    record.SetFingerprint(current);

    const std::vector<std::string> pieces = SplitString(text, " ");
    if (pieces.size() < 4 || pieces[0] != "1") return true;
    DWORD recordSize = 0;
    if (!ParseUInt32(pieces[2], &recordSize) || recordSize > length) return true;
    const DWORD stored = static_cast<DWORD>(ParseHex(pieces[1]));
    if (length <= 4 || ReadBigEndian32(data) != stored) {
        record = GetDefaultSettings();
        return true;
    }

    std::vector<SchemaEntry> entries;
    bool ok = true;
    for (size_t i = 3; i < pieces.size(); ++i) ParseSchemaEntry(pieces[i], &entries, &ok);
    if (entries.empty() || !ok) return true;

    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const SchemaEntry* entry = FindSchemaEntry(entries, NormalizeName(kSettingsFields[i].name));
        if (entry != nullptr) ConvertStoredField(record, data, length, *entry, static_cast<FieldId>(i));
    }
    return stored != current;
}
