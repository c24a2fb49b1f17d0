// Number and byte texts of the job text.
#pragma once

#include <cstddef>
#include <string>

#include "win32/types.h"

// Unsigned decimal: no sign, no leading zeros.
std::string UInt16ToString(WORD value);
std::string UInt8ToString(BYTE value);

// Two uppercase hexadecimal digits per byte, in order; empty for null bytes.
std::string BytesToHex(const BYTE* bytes, size_t count);
