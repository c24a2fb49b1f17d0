/*
 * Turns 8- and 16-bit values into decimal text by widening them to 32 bits, and turns a byte run
 * into hex text with one ByteToHex piece per byte, or into empty text when the pointer is null.
 */
#include "renderplugin/job_text_format.h"

#include "base/text_format.h"

std::string UInt16ToString(WORD value) { return UInt32ToString(value); }

std::string UInt8ToString(BYTE value) { return UInt32ToString(value); }

std::string BytesToHex(const BYTE* bytes, size_t count)
{
    std::string hex;
    if (!bytes) return hex;
    hex.reserve(2 * count);
    for (size_t i = 0; i < count; ++i) hex += ByteToHex(bytes[i]);
    return hex;
}
