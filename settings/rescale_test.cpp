#include "settings/rescale.h"

#include <gtest/gtest.h>

namespace {

struct RescaleCase {
    DWORD value, from, to, expected;
};

TEST(Rescale, RoundsDownScalingAndTruncatesUpScaling)
{
    const RescaleCase cases[] = {
        {12345, 1000, 10, 123},   // to the nearest
        {12349, 1000, 10, 123},
        {12350, 1000, 10, 124},   // halves up
        {2100, 10, 1000, 210000},
        {5, 3, 4, 6},             // 6.67 truncated
        {7, 0, 5, 35},            // scale 0 counts as 1
        {7, 5, 0, 0},
        {7, 0, 0, 7},             // equal scales: unchanged
        {0xFFFFFFFF, 1, 2, 0xFFFFFFFE},  // low 32 bits of the quotient
        {0xFFFFFFFF, 1000, 999, 0xFFBE76C8},  // no overflow of the 64-bit product
    };
    for (const RescaleCase& c : cases) {
        EXPECT_EQ(Rescale(c.value, c.from, c.to), c.expected) << c.value << " " << c.from << " -> " << c.to;
    }
}

TEST(Gcd, EuclidWithZeroOperands)
{
    EXPECT_EQ(Gcd(0, 12), 12u);
    EXPECT_EQ(Gcd(12, 0), 12u);
    EXPECT_EQ(Gcd(1000, 10), 10u);
    EXPECT_EQ(Gcd(1, 0xFFFFFFFF), 1u);
}

}  // namespace
