// Numbers as text, and small text helpers.  Each function returns a new
// standard string owned by the caller.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <string>

std::string UInt64ToString(ULONGLONG value);
std::string UInt32ToString(DWORD value);
std::string Int32ToString(LONG value);

// Two upper-case hex digits.
std::string ByteToHex(BYTE value);
// Upper-case hex, most significant byte first, two digits a byte, leading
// zero bytes dropped: 0 gives "00", 0x100 gives "0100".
std::string ToHexString(ULONGLONG value);

// printf-style formatting into a buffer of `size` bytes: writes at most
// size - 1 characters and always terminates; a null buffer only measures.
// Returns the length the whole output needs, without the terminator.
int FormatToBuffer(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// A copy of a zero-terminated text; null gives the empty string.
std::string StringFromChars(const char* text);
std::string AppendUnderscore(const std::string& text);
