// UTF-8 checks and the conversions between UTF-8 and UTF-16 texts.
#pragma once

#include "win32/types.h"

#include <cstddef>

// True when the zero-terminated text is well-formed: ASCII, or a lead byte
// 0xC2 to 0xF4 followed by its number of continuation bytes.  Overlong
// three- and four-byte forms and encoded surrogates pass.  Null gives false.
bool IsValidUtf8(const char* text);

// Convert a zero-terminated text with the system conversion (UTF-8, flags
// 0).  Return the units written, terminator included, or 0 on failure.  A
// null destination with capacity 0 returns the size needed; a null source, a
// null destination with a capacity, or a destination with capacity 0
// returns 0.  Capacities above 0x7FFFFFFF count as 0x7FFFFFFF.
int Utf8ToUtf16(WCHAR* destination, const char* source, size_t capacity);
int Utf16ToUtf8(char* destination, const WCHAR* source, size_t capacity);
