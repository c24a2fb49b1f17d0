// The layout fingerprint: a CRC-32 over the names, option lists, scales,
// sizes and lengths of the record's fields, so that it changes whenever the
// layout does and stays the same otherwise.
#pragma once

#include <string>

#include "settings/option_catalogue.h"
#include "settings/settings_fields.h"

// The canonical form of field and option names: ASCII letters (lower-cased),
// digits and "_" kept, every other byte dropped.  A null text gives "".
std::string NormalizeName(const char* text);

// ":" and the normalized internal name of every entry of the table, joined.
std::string JoinOptionNames(const OptionTable& table);

// A CRC-32 accumulator whose state is a finished CRC between updates: it
// starts at 0xFFFFFFFF and every update complements, runs the reflected
// CRC-32 step (polynomial 0xEDB88320) over its bytes and complements again.
class SchemaHasher {
public:
    void AddBytes(const BYTE* bytes, size_t n);
    // Big-endian in 2 bytes up to 0xFFFF, 4 up to 0xFFFFFFFF, 8 above; the
    // all-ones value goes as 4 bytes FF FF FF FF.
    void AddInteger(ULONGLONG value);
    // The normalized name and one zero byte; a null text feeds nothing.
    void AddName(const char* text);
    // The entry count, then the internal name of each entry.
    void AddOptionList(const OptionTable& table);

    DWORD State() const { return state_; }

private:
    DWORD state_ = 0xFFFFFFFF;
};

// The fingerprint of the layout that the given field table describes.
DWORD ComputeLayoutFingerprint(const FieldInfo* fields, size_t fieldCount);

// The fingerprint of the current layout, computed once per process.
DWORD ComputeSchemaFingerprint();
