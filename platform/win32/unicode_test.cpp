/*
 * Tests the UTF-8 conversions MultiByteToWideChar and WideCharToMultiByte: how ill-formed input is
 * replaced, how lengths count a terminator with -1, and which error codes failing calls leave. The
 * helpers first ask for the needed length with a null buffer, then convert into a string of
 * exactly that size, so each case also checks that both calls agree.
 */
#include "win32/errors.h"
#include "win32/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string ToWide(const std::string& bytes)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    // The explicit byte count means no terminator is produced or counted, so the string holds only
    // the converted units.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
    return out;
}

std::string ToUtf8(const std::u16string& text)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    EXPECT_EQ(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr),
        n);
    return out;
}

// Each ill-formed subpart becomes one U+FFFD. A lead byte that can never start a valid sequence
// (overlong, encoded surrogate, beyond U+10FFFF, F5 and FF) stands alone, so every byte is
// replaced separately. A truncated but valid prefix collapses into a single replacement.
TEST(MultiByteToWideChar, ReplacesEachIllFormedSubpartWithOneReplacementCharacter)
{
    struct Case {
        const char* name;
        std::string in;
        std::u16string out;
    } cases[] = {
        {"ascii", "abc", u"abc"},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"four-byte becomes a pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"overlong two-byte", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"F5 and FF", "\xF5\xFF", u"\uFFFD\uFFFD"},
        {"truncated three-byte then ascii", "\xE2\x82z", u"\uFFFDz"},
        {"truncated at the end", "a\xF0\x9F\x98", u"a\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToWide(c.in), c.out) << c.name;
}

TEST(MultiByteToWideChar, MinusOneCountsTheTerminator)
{
    WCHAR buf[8] = {};
    // With -1 the terminator is converted and counted: one unit for h, one for the two-byte letter
    // and one for the terminator make 3, and the empty text still yields 1.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "h\xC3\xA9", -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "h\xC3\xA9", -1, buf, 8), 3);
    EXPECT_EQ(std::u16string(buf), u"h\u00E9");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", -1, buf, 8), 1);
}

TEST(MultiByteToWideChar, Failures)
{
    WCHAR buf[2] = {u'x', u'x'};
    SetLastError(0);
    // The two-unit buffer cannot hold three letters plus the terminator, so the call fails instead
    // of truncating.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, buf, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    // With MB_ERR_INVALID_CHARS the lone continuation byte fails the call instead of being
    // replaced.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\x80", 2, buf, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "ab", 2, buf, 2), 2);

    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 1, "a", 1, buf, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);

    // Each row breaks one argument rule: null input, an input count of zero or below -1, a null
    // output with a size, a negative output size, or a code page other than CP_UTF8.
    struct {
        UINT codePage;
        LPCSTR in;
        int inCount;
        LPWSTR out;
        int outCount;
    } invalid[] = {
        {CP_UTF8, nullptr, -1, buf, 2}, {CP_UTF8, "a", 0, buf, 2},  {CP_UTF8, "a", -2, buf, 2},
        {CP_UTF8, "a", 1, nullptr, 2},  {CP_UTF8, "a", 1, buf, -1}, {1252, "a", 1, buf, 2},
    };
    for (const auto& c : invalid) {
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.in, c.inCount, c.out, c.outCount), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

TEST(WideCharToMultiByte, EncodesAndReplacesLoneSurrogates)
{
    EXPECT_EQ(ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // The literal is split so that b is not read as part of the preceding hex escape.
    EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD"
                                                          "b");
    // A low surrogate first and a high surrogate with nothing after it are both lone, so each
    // gives its own three-byte replacement.
    EXPECT_EQ(ToUtf8(std::u16string{0xDC00, 0xD83D}), "\xEF\xBF\xBD\xEF\xBF\xBD");

    char buf[4];
    const char16_t lone[] = {0xD800, 0};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, buf, 4, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST(WideCharToMultiByte, SizesAndFailures)
{
    char buf[4] = {};
    // The size includes the terminator: two bytes for the letter plus one make 3, so the two-byte
    // buffer below is short.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, buf, 3, nullptr, nullptr), 3);
    EXPECT_STREQ(buf, "\xC3\xA9");
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00E9", -1, buf, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    BOOL used = FALSE;
    // With CP_UTF8, neither a default character nor the used-default flag is accepted.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -1, buf, 4, "?", nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", -1, buf, 4, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0x400, u"a", -1, buf, 4, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

}  // namespace
