/*
 * Turns numbers into decimal or upper-case hex text and wraps a few string chores. The hex form is
 * built by recursion over ByteToHex, so every byte yields exactly two digits.
 */
#include "base/text_format.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

std::string UInt64ToString(ULONGLONG value)
{
    // 21 bytes hold the 20 digits of the largest 64-bit value plus the terminator.
    char buffer[21];
    std::snprintf(buffer, sizeof buffer, "%" PRIu64, value);
    return buffer;
}

std::string UInt32ToString(DWORD value)
{
    char buffer[11];
    std::snprintf(buffer, sizeof buffer, "%" PRIu32, value);
    return buffer;
}

std::string Int32ToString(LONG value)
{
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%" PRId32, value);
    return buffer;
}

std::string ByteToHex(BYTE value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

std::string ToHexString(ULONGLONG value)
{
    if (value < 256) return ByteToHex(static_cast<BYTE>(value));
    // Takes off the low byte and recurses on the rest: 0x1422 gives ToHexString(0x14) + "22",
    // which is "1422".
    return ToHexString(value >> 8) + ByteToHex(static_cast<BYTE>(value & 0xFF));
}

int FormatToBuffer(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int needed = std::vsnprintf(buffer, buffer ? size : 0, format, args);
    va_end(args);
    return needed;
}

std::string StringFromChars(const char* text) { return text ? std::string(text) : std::string(); }

std::string AppendUnderscore(const std::string& text) { return text + "_"; }
