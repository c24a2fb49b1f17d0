/*
 * Reads UTF-16 fields and keys through Setup API INF handles and parses decimal numbers from INF
 * text. A failed lookup gives an empty string or false, not an error.
 */
#include "setup/services/inf_strings.h"

#include "setup/services/system_helpers.h"

#include <limits>

std::u16string ReadInfField(const INFCONTEXT& line, DWORD index)
{
    DWORD size = 0;
    // Measures first, then reads into a buffer one character larger than the reported size.
    if (!SetupGetStringFieldW(&line, index, nullptr, 0, &size)) return {};
    OwnedBuffer<WCHAR> buffer = WideBuffer(size + size_t{1});
    if (!SetupGetStringFieldW(&line, index, buffer.data, size + 1, nullptr)) return {};
    return buffer.data;
}

std::u16string ReadInfString(HINF inf, const std::u16string& section, const std::u16string& key, DWORD index)
{
    INFCONTEXT line{};
    if (!SetupFindFirstLineW(inf, section.c_str(), key.c_str(), &line)) return {};
    return ReadInfField(line, index);
}

bool InfKeyExists(HINF inf, const std::u16string& section, const std::u16string& key)
{
    INFCONTEXT line{};
    return SetupFindFirstLineW(inf, section.c_str(), key.c_str(), &line) != FALSE;
}

LONG ParseInfLong(const std::u16string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
    bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > std::numeric_limits<LONG>::max()) {
            // Clamps on overflow: "99999999999" gives 2147483647, while "-99999999999" stops at
            // 2147483648 and negates to -2147483648. Text without digits gives 0.
            value = std::numeric_limits<LONG>::max() + (negative ? 1LL : 0LL);
            break;
        }
    }
    return static_cast<LONG>(negative ? -value : value);
}
