// Bounded copies of texts into the fixed-size text fields of the settings
// record.  Both always leave the field zero-terminated and zero-filled.
#pragma once

#include <cstddef>

constexpr size_t kUtf8FieldSize = 128;

// Copies into a 128-byte field: valid UTF-8 up to 127 bytes without cutting
// a character; invalid UTF-8 up to 127 bytes with every byte of 0x80 and
// above turned into "?".  A null source zero-fills the field; a null
// destination does nothing.  Returns the destination.
char* CopyUtf8Field(char* destination, const char* source);

// Copies at most n - 1 bytes of the source into a field of n bytes (n >= 1),
// which may cut a multi-byte character.  A null source zero-fills the field;
// the field itself as source leaves it unchanged; a source whose bytes lie
// inside the field zero-fills it.
void CopyTextField(char* destination, const char* source, size_t n);
