// The wizard's small text helpers: one number format, a bounded UTF-8 copy
// and white-space trimming.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <string>

std::string FormatUInt16(USHORT value);

// Copies at most n - 1 bytes and zero-fills the rest of the n bytes; a
// well-formed text is never cut inside a sequence, any other text has its
// bytes 0x80 and above replaced by "?".  A null source zero-fills.
char* CopyUtf8(char* destination, const char* source, size_t n);

// A control character (C0, DEL or C1): a name with one is refused, so
// that none reaches a printer's or a driver's name, or a terminal.
bool HasControlCharacter(const std::u16string& text);

// White space is space and the codes 9 to 13, nothing else.
std::string& TrimLeft(std::string& text);
std::string& TrimRight(std::string& text);
std::u16string& TrimLeft(std::u16string& text);
std::u16string& TrimRight(std::u16string& text);
