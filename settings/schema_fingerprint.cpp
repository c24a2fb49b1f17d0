/*
 * Fingerprints the settings record layout with a table-driven CRC. SchemaHasher turns names,
 * counts and integers into a byte feed, and ComputeLayoutFingerprint walks a field table through
 * it in a fixed order. ComputeSchemaFingerprint runs that walk over the built-in table and keeps
 * the result in g_fingerprint for later calls.
 */
#include "settings/schema_fingerprint.h"

#include <array>

#include "base/once_cache.h"

namespace {

// Each entry is its index put through eight reflected shift-and-xor steps, so entry 0 stays 0.
constexpr std::array<DWORD, 256> MakeCrcTable()
{
    std::array<DWORD, 256> table{};
    for (DWORD n = 0; n < 256; ++n) {
        DWORD c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<DWORD, 256> kCrcTable = MakeCrcTable();

bool KeptInName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Filled by the first ComputeSchemaFingerprint call and read by every later one.
OnceCache<DWORD> g_fingerprint;

}  // namespace

std::string NormalizeName(const char* text)
{
    std::string name;
    if (text == nullptr) return name;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        if (!KeptInName(c)) continue;
        name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

std::string JoinOptionNames(const OptionTable& table)
{
    std::string joined;
    for (DWORD i = 0; i < table.count; ++i) {
        joined += ':';
        joined += NormalizeName(table.entries[i].internalName);
    }
    return joined;
}

void SchemaHasher::AddBytes(const BYTE* bytes, size_t n)
{
    // The state is stored as a finished value. Complementing on entry and on exit lets "a" then
    // "bc" end at the same state as one call over "abc".
    DWORD c = ~state_;
    for (size_t i = 0; i < n; ++i) c = kCrcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    state_ = ~c;
}

void SchemaHasher::AddInteger(ULONGLONG value)
{
    size_t width = 8;
    if (value <= 0xFFFF) {
        width = 2;
    } else if (value <= 0xFFFFFFFF || value == ~0ULL) {
        width = 4;
    }
    BYTE bytes[8];
    for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * (width - 1 - i)));
    AddBytes(bytes, width);
}

void SchemaHasher::AddName(const char* text)
{
    if (text == nullptr) return;
    // A name that normalizes to nothing, such as "--", still feeds its single zero byte.
    const std::string name = NormalizeName(text);
    // The name and its terminating zero.
    AddBytes(reinterpret_cast<const BYTE*>(name.c_str()), name.size() + 1);
}

void SchemaHasher::AddOptionList(const OptionTable& table)
{
    AddInteger(table.count);
    for (DWORD i = 0; i < table.count; ++i) AddName(table.entries[i].internalName);
}

DWORD ComputeLayoutFingerprint(const FieldInfo* fields, size_t fieldCount)
{
    SchemaHasher hasher;
    hasher.AddInteger(kSettingsRecordSize);
    for (size_t i = 0; i < fieldCount; ++i) {
        const FieldInfo& field = fields[i];
        hasher.AddName(field.name);
        // Option lists are fed for any kind that has a table, text fields included. The entry
        // count, on the other hand, goes in only for text and raw fields.
        if (field.options != nullptr) hasher.AddOptionList(*field.options);
        if (field.kind == FieldKind::Number) hasher.AddInteger(field.scale);
        hasher.AddInteger(field.size);
        if (field.kind == FieldKind::Text || field.kind == FieldKind::Raw) hasher.AddInteger(field.count);
    }
    hasher.AddInteger(fieldCount);
    return hasher.State();
}

DWORD ComputeSchemaFingerprint()
{
    return *FillOnce(g_fingerprint, [](DWORD& value) {
        value = ComputeLayoutFingerprint(kSettingsFields, kSettingsFieldCount);
        return true;
    });
}
