/*
 * Covers which byte sequences IsValidUtf8 accepts, then both conversions' size queries, exact and
 * short buffers, replacement of bad input with U+FFFD, and the argument rules.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(IsValidUtf8, LeadBytesAndContinuations)
{
    struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9t\xC3\xA9", true},
        {"\xE0\x80\x80", true},  // overlong three-byte forms pass
        {"\xED\xA0\x80", true},  // so do encoded surrogates
        {"\xF0\x9F\x98\x80", true},
        {"\xC0\x80", false},
        {"\xC1\xBF", false},
        {"\x80", false},
        {"a\xBF", false},
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xC3", false},  // the terminator is no continuation byte
        {"\xE2\x82", false},
        {"\xC3z", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
    EXPECT_FALSE(IsValidUtf8(nullptr));
}

TEST(Utf8ToUtf16, SizesConversionsAndArgumentRules)
{
    // "h" and the two-byte é give two UTF-16 units, and the terminator makes 3.
    EXPECT_EQ(Utf8ToUtf16(nullptr, "h\xC3\xA9", 0), 3);
    WCHAR wide[4] = {};
    EXPECT_EQ(Utf8ToUtf16(wide, "h\xC3\xA9", 4), 3);
    EXPECT_EQ(std::u16string(wide), u"h\u00E9");
    // "abcd" needs five units with its terminator, one more than the four given, so the call fails
    // with 0.
    EXPECT_EQ(Utf8ToUtf16(wide, "abcd", 4), 0);   // no room for the terminator
    EXPECT_EQ(Utf8ToUtf16(wide, "a\xFF", 4), 3);  // invalid bytes become U+FFFD
    EXPECT_EQ(wide[1], 0xFFFD);
    EXPECT_EQ(Utf8ToUtf16(wide, nullptr, 4), 0);
    EXPECT_EQ(Utf8ToUtf16(nullptr, "a", 4), 0);
    EXPECT_EQ(Utf8ToUtf16(wide, "a", 0), 0);
    // SIZE_MAX does not fit the int parameter; once clamped, it still leaves room for "a" and its
    // terminator.
    EXPECT_EQ(Utf8ToUtf16(wide, "a", SIZE_MAX), 2);  // capacity cut to 0x7FFFFFFF
}

TEST(Utf16ToUtf8, SizesConversionsAndArgumentRules)
{
    EXPECT_EQ(Utf16ToUtf8(nullptr, u"h\u00E9", 0), 4);
    char narrow[4] = {};
    EXPECT_EQ(Utf16ToUtf8(narrow, u"h\u00E9", 4), 4);
    EXPECT_STREQ(narrow, "h\xC3\xA9");
    EXPECT_EQ(Utf16ToUtf8(narrow, u"h\u00E9", 3), 0);
    const WCHAR lone[] = {0xDC00, 0};
    // A lone low surrogate becomes U+FFFD, which is three bytes, plus the terminator.
    EXPECT_EQ(Utf16ToUtf8(narrow, lone, 4), 4);
    EXPECT_STREQ(narrow, "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(narrow, nullptr, 4), 0);
    EXPECT_EQ(Utf16ToUtf8(nullptr, u"a", 4), 0);
    EXPECT_EQ(Utf16ToUtf8(narrow, u"a", 0), 0);
}

}  // namespace
