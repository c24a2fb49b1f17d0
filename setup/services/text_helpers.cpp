/*
 * Implements the wizard's text helpers: a decimal format for 16-bit values, a bounded UTF-8 copy,
 * and ASCII white-space trimming. The copy never splits a multi-byte sequence of a valid text. The
 * trims share one template pair for narrow and UTF-16 strings.
 */
#include "setup/services/text_helpers.h"

#include "base/text_format.h"
#include "base/utf8.h"

#include <algorithm>
#include <cstring>

std::string FormatUInt16(USHORT value) { return UInt32ToString(value); }

namespace {

// Sequence length from the lead byte: 0xC0 to 0xDF gives 2, 0xE0 to 0xEF gives 3, 0xF0 to 0xF7
// gives 4; any other byte, a continuation byte too, counts as 1.
size_t SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

template <typename C>
bool IsWhiteSpace(C c)
{
    return c == 32 || (c >= 9 && c <= 13);
}

template <typename S>
S& TrimLeftOf(S& text)
{
    size_t k = 0;
    while (k < text.size() && IsWhiteSpace(text[k])) ++k;
    text.erase(0, k);
    return text;
}

template <typename S>
S& TrimRightOf(S& text)
{
    size_t k = text.size();
    while (k > 0 && IsWhiteSpace(text[k - 1])) --k;
    text.erase(k);
    return text;
}

}  // namespace

char* CopyUtf8(char* destination, const char* source, size_t n)
{
    if (!source) {
        if (destination) std::memset(destination, 0, n);
        return destination;
    }
    if (!destination || n == 0) return destination;
    // One byte is kept for the terminator. For example, n = 4 with a followed by a three-byte
    // character copies only the a, since 1 + 3 > 3.
    const size_t limit = n - 1;
    size_t copied = 0;
    if (IsValidUtf8(source)) {
        while (source[copied] != '\0') {
            size_t need = SequenceLength(static_cast<unsigned char>(source[copied]));
            if (copied + need > limit) break;
            // A valid text's continuation bytes are there, so the whole
            // sequence is copied.
            std::memcpy(destination + copied, source + copied, need);
            copied += need;
        }
    } else {
        for (; copied < limit && source[copied] != '\0'; ++copied)
            destination[copied] = static_cast<unsigned char>(source[copied]) >= 0x80 ? '?' : source[copied];
    }
    // Zero-fills from the end of the copy up to n bytes, which also writes the terminator.
    std::memset(destination + copied, 0, n - copied);
    return destination;
}

std::string& TrimLeft(std::string& text) { return TrimLeftOf(text); }
std::string& TrimRight(std::string& text) { return TrimRightOf(text); }
std::u16string& TrimLeft(std::u16string& text) { return TrimLeftOf(text); }
std::u16string& TrimRight(std::u16string& text) { return TrimRightOf(text); }

bool HasControlCharacter(const std::u16string& text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
}
