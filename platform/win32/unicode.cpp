/*
 * Converts between UTF-8 and UTF-16 for MultiByteToWideChar and WideCharToMultiByte: each checks
 * its arguments and flags, converts the whole input into a temporary string, then Deliver either
 * reports the size needed or copies the result into the caller's buffer. Decoding replaces each
 * ill-formed UTF-8 subpart with U+FFFD and encoding replaces each lone surrogate the same way,
 * unless the error flag makes the call fail with ERROR_NO_UNICODE_TRANSLATION.
 */
#include "win32/unicode.h"

#include "win32/errors.h"

#include <cstring>
#include <string>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool InRange(unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; }

// Decodes UTF-8 as the Unicode standard recommends: each maximal subpart of
// an ill-formed sequence becomes one U+FFFD.  Returns false at the first
// ill-formed sequence when `strict`.
bool DecodeUtf8(const unsigned char* s, size_t n, bool strict, std::u16string* out)
{
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out->push_back(b);
            ++i;
            continue;
        }
        size_t need;
        // Some lead bytes narrow the range of the second byte only; every later continuation byte
        // is 0x80 to 0xBF.
        unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
        char32_t cp;
        // Lead bytes 0xC0 and 0xC1 are left out because they could only encode values below 0x80,
        // an overlong form.
        if (InRange(b, 0xC2, 0xDF)) {
            need = 1, cp = b & 0x1F;
        } else if (InRange(b, 0xE0, 0xEF)) {
            need = 2, cp = b & 0x0F;
            // E0 with a second byte below 0xA0 would encode a value below U+0800 in three bytes.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;  // no encoded surrogates
        } else if (InRange(b, 0xF0, 0xF4)) {
            need = 3, cp = b & 0x07;
            // F0 with a second byte below 0x90 would be overlong, and F4 with one above 0x8F would
            // pass U+10FFFF.
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // Reached for continuation bytes used as leads, 0xC0, 0xC1 and 0xF5 to 0xFF.
            if (strict) return false;
            out->push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t got = 0;
        while (got < need && j < n) {
            unsigned char c = s[j];
            bool ok = got == 0 ? InRange(c, lo, hi) : InRange(c, 0x80, 0xBF);
            if (!ok) break;
            cp = (cp << 6) | (c & 0x3F);
            ++got;
            ++j;
        }
        if (got < need) {
            if (strict) return false;
            out->push_back(kReplacement);
            // E2 82 41: E2 needs two bytes, 82 is taken and 41 is refused, so one U+FFFD covers E2
            // 82 and decoding resumes at 41, which becomes 'A'. A sequence cut off by the end of
            // the input also gives one U+FFFD.
            i = j;  // the failing byte starts the next sequence
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // U+1F600 less 0x10000 is 0xF600; its top ten bits 0x3D give 0xD83D and its low ten
            // bits 0x200 give 0xDE00.
            out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(cp));
        }
        i = j;
    }
    return true;
}

// Encodes UTF-16; a lone surrogate becomes U+FFFD, or fails when `strict`.
bool EncodeUtf8(const char16_t* s, size_t n, bool strict, std::string* out)
{
    for (size_t i = 0; i < n; ++i) {
        char32_t cp = s[i];
        // A high surrogate pairs only with a low one that follows within the n units; the pair
        // uses both units, so the loop skips the second.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            if (strict) return false;
            cp = kReplacement;
        }
        // Bytes by value: below 0x80 one, below 0x800 two, below 0x10000 three, else four.
        if (cp < 0x80) {
            out->push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return true;
}

// Counts units up to the terminator; its caller has already refused a null pointer.
size_t WideLength(LPCWSTR s)
{
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// Hands a converted text to the caller: the size when `capacity` is 0, else
// the text when it fits.
template <typename Unit>
int Deliver(const std::basic_string<Unit>& converted, Unit* out, int capacity)
{
    // A size above 0x7FFFFFFF cannot be returned as an int.
    if (converted.size() > 0x7FFFFFFF) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    int needed = static_cast<int>(converted.size());
    // An output size of 0 only asks for the size; nothing is written.
    if (capacity == 0) return needed;
    if (needed > capacity) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // No terminator is added; the converted text holds one only when the input count was -1.
    std::memcpy(out, converted.data(), converted.size() * sizeof(Unit));
    return needed;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount, LPWSTR wide, int wideCount)
{
    // Refused: no input, a count of 0 or below -1, a negative output size, an output size without
    // a buffer, or a code page other than CP_UTF8.
    if (!multiByte || multiByteCount == 0 || multiByteCount < -1 || wideCount < 0 || (wideCount > 0 && !wide) ||
        codePage != CP_UTF8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & ~MB_ERR_INVALID_CHARS) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // A count of -1 converts the terminator too: for "ab" n is 3, so the wide text is a, b, 0 and
    // 3 is returned.
    size_t n = multiByteCount == -1 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteCount);
    std::u16string converted;
    if (!DecodeUtf8(reinterpret_cast<const unsigned char*>(multiByte), n, flags & MB_ERR_INVALID_CHARS, &converted)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(converted, wide, wideCount);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR multiByte, int multiByteCount,
                        LPCSTR defaultChar, BOOL* usedDefaultChar)
{
    // UTF-8 has no default character: Windows refuses both arguments.
    if (!wide || wideCount == 0 || wideCount < -1 || multiByteCount < 0 || (multiByteCount > 0 && !multiByte) ||
        codePage != CP_UTF8 || defaultChar || usedDefaultChar) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & ~WC_ERR_INVALID_CHARS) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // As for MultiByteToWideChar, a count of -1 includes the terminator in n and in the result.
    size_t n = wideCount == -1 ? WideLength(wide) + 1 : static_cast<size_t>(wideCount);
    std::string converted;
    if (!EncodeUtf8(wide, n, flags & WC_ERR_INVALID_CHARS, &converted)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(converted, multiByte, multiByteCount);
}
