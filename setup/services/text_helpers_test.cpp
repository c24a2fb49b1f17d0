/*
 * Checks CopyUtf8 at a sequence boundary, on malformed text and with null arguments, and checks
 * both trims.
 */
#include "setup/services/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CopyUtf8, NeverCutsASequenceAndZeroFills)
{
    const char source[] = "a\xE2\x82\xAC";  // a and a three-byte character
    char four[4];
    std::memset(four, 'x', sizeof(four));
    CopyUtf8(four, source, sizeof(four));
    // Four bytes leave three for text, too few for a plus the three-byte character, so only a is
    // copied and the rest zero-filled.
    EXPECT_EQ(std::memcmp(four, "a\0\0\0", 4), 0);
    char five[5];
    std::memset(five, 'x', sizeof(five));
    CopyUtf8(five, source, sizeof(five));
    EXPECT_STREQ(five, source);
}

TEST(CopyUtf8, ReplacesBytesOfAMalformedTextAndHandlesNulls)
{
    char out[8];
    CopyUtf8(out, "caf\xE9!", sizeof(out));
    EXPECT_STREQ(out, "caf?!");
    std::memset(out, 'x', sizeof(out));
    CopyUtf8(out, nullptr, sizeof(out));
    EXPECT_EQ(out[7], '\0');
    EXPECT_EQ(CopyUtf8(nullptr, "a", 4), nullptr);
}

TEST(Trim, OnlySpaceAndControlCodesNineToThirteen)
{
    std::string narrow = " \t\r\nvalue \v\f";
    EXPECT_EQ(TrimRight(TrimLeft(narrow)), "value");
    std::u16string wide = u"\u00A0x\u3000 ";
    // No-break space and ideographic space are not white space here, so they stay.
    EXPECT_EQ(TrimRight(TrimLeft(wide)), u"\u00A0x\u3000");
    EXPECT_EQ(FormatUInt16(65535), "65535");
}

}  // namespace
