/*
 * Table tests of how the decimal parsers saturate, handle signs and fail, and of how ParseHex
 * skips non-digits.
 */
#include "base/text_parse.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseUInt32, SaturatesAboveThirtyTwoBits)
{
    // On the failed rows the expected 7 is the preset value that must survive, not a parse result.
    struct {
        const char* text;
        bool ok;
        DWORD value;
    } cases[] = {
        {"0", true, 0},
        {"  4294967295", true, 4294967295u},
        {"4294967296", true, 4294967295u},
        {"99999999999999999999999", true, 4294967295u},  // beyond 64 bits too
        {"+17 trailing", true, 17},
        {"12abc", true, 12},
        {"", false, 7},
        {"abc", false, 7},
        {" ", false, 7},
    };
    for (const auto& c : cases) {
        DWORD v = 7;  // left untouched on failure
        // Streaming the text in names the failing row in gtest's message.
        EXPECT_EQ(ParseUInt32(c.text, &v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(ParseInt32, SaturatesBySign)
{
    // "-2147483649" is clamped by ParseInt32 itself, while the 23-digit rows already saturate
    // inside strtoll.
    struct {
        const char* text;
        bool ok;
        LONG value;
    } cases[] = {
        {"-2147483648", true, -2147483647 - 1},
        {"-2147483649", true, -2147483647 - 1},
        {"-99999999999999999999999", true, -2147483647 - 1},
        {"2147483648", true, 2147483647},
        {"99999999999999999999999", true, 2147483647},
        {"\t-42", true, -42},
        {"", false, 7},
        {"-", false, 7},
        {"x1", false, 7},
    };
    for (const auto& c : cases) {
        LONG v = 7;
        EXPECT_EQ(ParseInt32(c.text, &v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(Parse64, FailureGivesZeroAndLimitsSaturate)
{
    // The 64-bit parsers differ here from the 32-bit ones: on failure the preset 5 becomes 0.
    ULONGLONG u = 5;
    EXPECT_FALSE(ParseUInt64("none", &u));
    EXPECT_EQ(u, 0u);
    EXPECT_TRUE(ParseUInt64("18446744073709551616", &u));
    EXPECT_EQ(u, 18446744073709551615ull);
    LONGLONG s = 5;
    EXPECT_FALSE(ParseInt64("", &s));
    EXPECT_EQ(s, 0);
    // One past INT64_MIN and one past INT64_MAX each saturate and still report success.
    EXPECT_TRUE(ParseInt64("-9223372036854775809", &s));
    EXPECT_EQ(s, INT64_MIN);
    EXPECT_TRUE(ParseInt64("9223372036854775808", &s));
    EXPECT_EQ(s, INT64_MAX);
}

TEST(ParseHex, SkipsEveryNonDigit)
{
    EXPECT_EQ(ParseHex("0x1A"), 26u);
    EXPECT_EQ(ParseHex(""), 0u);
    // Letters of either case count, and '-' and ' ' are skipped, which gives 0xABCDEF.
    EXPECT_EQ(ParseHex("ab-CD ef"), 0xABCDEFu);
    EXPECT_EQ(ParseHex("1422"), 0x1422u);
    EXPECT_EQ(ParseHex("1FFFFFFFFFFFFFFFF"), 0xFFFFFFFFFFFFFFFFull);  // the top digit is shifted out
}

}  // namespace
