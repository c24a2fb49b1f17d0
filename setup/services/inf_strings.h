// Reading the driver INF's values through the Setup API.
#pragma once

#include "setupapi/setupapi.h"

#include <string>

// Field `index` of the first line of `section` with `key`; the empty text
// when the section, the key or the field is missing.
std::u16string ReadInfString(HINF inf, const std::u16string& section, const std::u16string& key, DWORD index);
// Field `index` of the line a context names, the same way.
std::u16string ReadInfField(const INFCONTEXT& line, DWORD index);
bool InfKeyExists(HINF inf, const std::u16string& section, const std::u16string& key);

// A decimal number as the C library's _wtol reads it: leading white space,
// a sign, digits up to the first other character; 0 when there are none.
// Values beyond 32 bits are clamped.
LONG ParseInfLong(const std::u16string& text);
