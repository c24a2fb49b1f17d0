// The layout description: a text that names every field of the record with
// its size, count, offset, sign and kind (and option names or scale), stored
// in printer data so that records of this layout can be migrated later.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_fields.h"

// Printer-data values holding a description are named by this prefix and
// the layout fingerprint in upper-case hex.
constexpr char kDescriptionValuePrefix[] = "CoreDataDescription.";

// "CoreDataDescription." followed by ToHexString of the fingerprint.
std::string DescriptionValueName(DWORD fingerprint);

// The description text of the layout the field table describes: "1", the
// fingerprint in hex, the record size, then one entry per field, each
// followed by a blank.
std::string BuildLayoutDescription(const FieldInfo* fields, size_t fieldCount, DWORD fingerprint);

// Base64 of the current layout's description text and its terminating zero.
std::string BuildSchemaDescription();

// The pieces of `text` cut at every character of `delimiters`: the piece
// before each delimiter, even an empty one, and the rest after the last one
// when it is not empty.
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters);
