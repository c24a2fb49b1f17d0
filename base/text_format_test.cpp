/*
 * Checks the decimal forms at each width's limits, the byte-wise layout of the hex form,
 * FormatToBuffer's truncation and measuring, and the null and empty cases of the string helpers.
 */
#include "base/text_format.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, DecimalAtTheLimitsOfEachWidth)
{
    EXPECT_EQ(UInt64ToString(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(UInt64ToString(0), "0");
    EXPECT_EQ(UInt32ToString(4294967295u), "4294967295");
    // INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit an int
    // before it is negated.
    EXPECT_EQ(Int32ToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(Int32ToString(2147483647), "2147483647");
}

TEST(NumberText, HexIsBigEndianWithoutLeadingZeroBytes)
{
    EXPECT_EQ(ByteToHex(0x0A), "0A");
    EXPECT_EQ(ByteToHex(0xFF), "FF");
    struct {
        ULONGLONG value;
        const char* text;
    } cases[] = {
        {0, "00"},
        {0x0F, "0F"},
        {0x100, "0100"},
        {0x1422, "1422"},
        {0x00ABCDEF, "ABCDEF"},
        {0x01000000, "01000000"},
        {0xFFFFFFFFFFFFFFFFull, "FFFFFFFFFFFFFFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHexString(c.value), c.text);
}

TEST(FormatToBuffer, TruncatesTerminatesAndReportsTheFullLength)
{
    // The buffer starts filled with 'x' and holds no terminator, so the string check proves that
    // FormatToBuffer wrote one.
    char small[5] = {'x', 'x', 'x', 'x', 'x'};
    // "abcdef-42" needs 9 characters, and five bytes take "abcd" plus the terminator.
    EXPECT_EQ(FormatToBuffer(small, sizeof small, "%s-%d", "abcdef", 42), 9);
    EXPECT_STREQ(small, "abcd");
    EXPECT_EQ(FormatToBuffer(nullptr, 100, "%u", 12345u), 5);
    char exact[6];
    EXPECT_EQ(FormatToBuffer(exact, sizeof exact, "%u", 12345u), 5);
    EXPECT_STREQ(exact, "12345");
}

TEST(TextHelpers, CopiesAndUnderscore)
{
    EXPECT_EQ(StringFromChars(nullptr), "");
    EXPECT_EQ(StringFromChars("vessa"), "vessa");
    EXPECT_EQ(AppendUnderscore("KVStapleMode"), "KVStapleMode_");
    EXPECT_EQ(AppendUnderscore(""), "_");
}

}  // namespace
