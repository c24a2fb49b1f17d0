/*
 * Parses decimal text through strtoull and strtoll, clamps the results for the 32-bit parsers, and
 * reads hex by folding each digit into an accumulator. The 32-bit parsers parse into a local
 * first, so a failure leaves their own output alone.
 */
#include "base/text_parse.h"

#include <cstdint>
#include <cstdlib>

// strtoull/strtoll, not scanf: they saturate at the limits of 64 bits, where
// scanf's result is undefined.

bool ParseUInt64(const std::string& text, ULONGLONG* value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    unsigned long long v = std::strtoull(start, &end, 10);
    // If the end pointer has not moved, no digits were read. Out-of-range input still succeeds,
    // with the saturated value from strtoull or strtoll.
    if (end == start) {
        *value = 0;
        return false;
    }
    *value = v;
    return true;
}

bool ParseInt64(const std::string& text, LONGLONG* value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    long long v = std::strtoll(start, &end, 10);
    if (end == start) {
        *value = 0;
        return false;
    }
    *value = v;
    return true;
}

bool ParseUInt32(const std::string& text, DWORD* value)
{
    ULONGLONG v = 0;
    // "4294967296" parses as 4294967296 in 64 bits and then clamps to 4294967295.
    if (!ParseUInt64(text, &v)) return false;
    *value = v > UINT32_MAX ? UINT32_MAX : static_cast<DWORD>(v);
    return true;
}

bool ParseInt32(const std::string& text, LONG* value)
{
    LONGLONG v = 0;
    if (!ParseInt64(text, &v)) return false;
    *value = v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<LONG>(v);
    return true;
}

ULONGLONG ParseHex(const std::string& text)
{
    ULONGLONG v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            continue;
        // Bits beyond 64 are shifted out at the top.
        v = (v << 4) | static_cast<ULONGLONG>(digit);
    }
    return v;
}
