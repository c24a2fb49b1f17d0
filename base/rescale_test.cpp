/*
 * Checks the rescaling functions and Gcd against cases worked by hand, covering rounding at the
 * half, zero and equal scales, results wider than 32 bits, and signed halves.
 */
#include "base/rescale.h"

#include <gtest/gtest.h>

namespace {

TEST(Rescale, RoundsDownScalingToNearestAndTruncatesUpScaling)
{
    struct Case {
        DWORD value, from, to, expected;
    } cases[] = {
        {12345, 1000, 10, 123},
        {12349, 1000, 10, 123},
        {12350, 1000, 10, 124},
        {2100, 10, 1000, 210000},
        {5, 3, 4, 6},
        {7, 0, 5, 35},
        {7, 5, 0, 0},
        {9, 0, 0, 9},
        {9, 7, 7, 9},
        {0xFFFFFFFF, 1, 1000, 0xFFFFFC18},  // low 32 bits of the quotient
        {0xFFFFFFFF, 3, 2, 0xAAAAAAAA},
        {0xFFFFFFFF, 1, 2, 0xFFFFFFFE},
        {0xFFFFFFFF, 1000, 999, 0xFFBE76C8},  // no overflow of the 64-bit product
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rescale(c.value, c.from, c.to), c.expected) << c.value << " " << c.from << "->" << c.to;
    }
    // 65535 × 100 = 6553500 does not fit in 16 bits, so the result must come back as a full DWORD.
    EXPECT_EQ(RescaleU16(65535, 10, 1000), 6553500u);
    EXPECT_EQ(RescaleU16(12350 % 65536, 1000, 10), 124u);
}

TEST(Rescale, SignedRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(RescaleSigned(-12350, 1000, 10), -124);
    EXPECT_EQ(RescaleSigned(-12349, 1000, 10), -123);
    EXPECT_EQ(RescaleSigned(12350, 1000, 10), 124);
    EXPECT_EQ(RescaleSigned(0, 1000, 10), 0);
    // -5 × 4 / 3 = -6.67; scaling up adds nothing, and the division truncates it to -6.
    EXPECT_EQ(RescaleSigned(-5, 3, 4), -6);  // scaling up truncates toward zero
    // The smallest LONG: (-2147483648 - 500) / 1000 = -2147484.148, which truncates to -2147484.
    EXPECT_EQ(RescaleSigned(-2147483647 - 1, 1000, 1), -2147484);
    EXPECT_EQ(RescaleSigned(-7, 5, 0), 0);
}

TEST(Gcd, EuclidWithZeroOperands)
{
    EXPECT_EQ(Gcd(0, 12), 12u);
    EXPECT_EQ(Gcd(12, 0), 12u);
    EXPECT_EQ(Gcd(1000, 10), 10u);
    EXPECT_EQ(Gcd(1, 0xFFFFFFFF), 1u);
    EXPECT_EQ(Gcd(17, 5), 1u);
}

}  // namespace
