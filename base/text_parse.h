// Decimal and hexadecimal text to numbers.  The decimal parsers skip
// leading white space, accept a sign, and ignore what follows the number;
// a value beyond the result's range saturates.
#pragma once

#include "win32/types.h"

#include <string>

// On failure (no number) the value becomes 0 and the result is false.
bool ParseUInt64(const std::string& text, ULONGLONG* value);
bool ParseInt64(const std::string& text, LONGLONG* value);
// Values beyond 32 bits saturate (still true); on failure the value is left
// untouched.
bool ParseUInt32(const std::string& text, DWORD* value);
bool ParseInt32(const std::string& text, LONG* value);

// Every hex digit shifts the result left by four bits and adds its value;
// every other character is skipped.  "0x1A" gives 26, "" gives 0.
ULONGLONG ParseHex(const std::string& text);
