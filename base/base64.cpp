/*
 * Encodes bytes to standard Base64 and decodes it leniently. When one of the last three characters
 * falls outside the alphabet and '=', decoding first removes every such character from the text.
 * It then takes trailing '=' as padding and reads four sextets at a time, skipping any other
 * character inside the data. Each group gives three bytes, or fewer in a group that runs into the
 * padding. A 256-entry table built at compile time maps each byte to its sextet, or to -1.
 */
#include "base/base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Indexed by the unsigned byte, so that every byte value (0xFF too) has an
// entry: -1 outside the alphabet.
constexpr std::array<signed char, 256> MakeDecodeTable()
{
    std::array<signed char, 256> table{};
    for (auto& entry : table) entry = -1;
    // The cast to unsigned char keeps the index in 0..255 whatever the signedness of char.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}

constexpr std::array<signed char, 256> kDecode = MakeDecodeTable();

int SextetOf(char c) { return kDecode[static_cast<unsigned char>(c)]; }

bool InAlphabetOrPad(char c) { return c == '=' || SextetOf(c) >= 0; }

}  // namespace

std::string Base64Encode(const BYTE* bytes, size_t n)
{
    std::string out;
    // Rounds up to whole groups: n = 4 gives (6 / 3) × 4 = 8 characters.
    out.reserve((n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3) {
        DWORD group = static_cast<DWORD>(bytes[i]) << 16;
        if (i + 1 < n) group |= static_cast<DWORD>(bytes[i + 1]) << 8;
        if (i + 2 < n) group |= bytes[i + 2];
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        // A final group of one byte gets two '=' and one of two bytes gets one; "a" becomes
        // "YQ==".
        out += i + 1 < n ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out += i + 2 < n ? kAlphabet[group & 0x3F] : '=';
    }
    return out;
}

bool Base64Decode(const std::string& input, BYTE* output, size_t limit, size_t* count)
{
    size_t produced = 0;
    // Every exit goes through finish, so `count` is set on failures too.
    auto finish = [&](bool result) {
        if (count) *count = produced;
        return result;
    };

    std::string text = input;
    size_t len = text.size();
    // Stray characters at the end (a line feed, say): decode the text with
    // every character outside the alphabet removed.
    for (size_t i = len >= 3 ? len - 3 : 0; i < len; ++i) {
        // Only the last three characters are inspected; stray characters elsewhere are left for
        // the group loop to skip.
        if (!InAlphabetOrPad(text[i])) {
            std::string stripped;
            for (char c : text) {
                if (InAlphabetOrPad(c)) stripped += c;
            }
            text.swap(stripped);
            len = text.size();
            break;
        }
    }
    if (len == 0) return finish(true);
    // After stripping, 1 to 3 characters cannot form a group.
    if (len < 4) return finish(false);

    // Padding is read only at the very end: "YQ==" gives 2 and "YWI=" gives 1. An '=' inside the
    // data is not a sextet and is skipped later.
    size_t padding = text[len - 1] != '=' ? 0 : text[len - 2] == '=' ? 2 : 1;
    size_t dataEnd = len - padding;
    size_t pos = 0;
    while (pos < dataEnd) {
        DWORD group = 0;
        bool intoPadding = false;
        bool broken = false;
        for (int k = 0; k < 4; ++k) {
            while (pos < dataEnd && SextetOf(text[pos]) < 0) ++pos;
            int sextet = 0;
            // Past the data but still inside the text, the group has run into the padding and its
            // missing sextets are zeros. Past the whole text, the text ended inside a group.
            if (pos < dataEnd) {
                sextet = SextetOf(text[pos]);
            } else if (pos < len) {
                intoPadding = true;
            } else {
                broken = true;
            }
            ++pos;
            group = (group << 6) | static_cast<DWORD>(sextet);
        }
        if (broken) return finish(false);
        BYTE bytes[3] = {static_cast<BYTE>(group >> 16), static_cast<BYTE>(group >> 8), static_cast<BYTE>(group)};
        size_t emit = 3;
        // For "YWI=", three sextets are read, the fourth position is the pad, and two bytes come
        // out: "ab".
        if (intoPadding) emit = padding == 2 ? 1 : 2;
        for (size_t b = 0; b < emit; ++b) {
            // Once the limit is reached, writing stops and `produced` stays at the limit, so
            // `count` reports the bytes written. A null output has no limit.
            if (output && produced >= limit) break;
            if (output) output[produced] = bytes[b];
            ++produced;
        }
    }
    return finish(true);
}
