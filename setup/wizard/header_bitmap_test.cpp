#include "setup/wizard/header_bitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderBitmap, TealPixelsTakeTheWindowColourPaddingStays)
{
    DibPixels p;
    p.width = kHeaderBitmapSize;
    p.height = 2;
    const size_t stride = DibPixels::Stride(p.width);
    ASSERT_EQ(stride, 148u);
    p.bits.assign(stride * 2, 0x11);
    auto put = [&](size_t offset, BYTE b, BYTE g, BYTE r) {
        p.bits[offset] = b;
        p.bits[offset + 1] = g;
        p.bits[offset + 2] = r;
    };
    put(0, 0x80, 0x80, 0x00);                // first pixel of row 0
    put(3 * 48, 0x80, 0x80, 0x00);           // last pixel of row 0
    put(stride, 0x00, 0x80, 0x80);           // red-first teal: another colour
    put(stride + 3, 0x80, 0x80, 0x01);       // nearly teal
    p.bits[147] = 0x80;                      // padding byte that looks like a pixel start
    put(stride + 3 * 48, 0x80, 0x80, 0x00);  // last pixel of row 1, after the padding
    RecolourHeaderPixels(p, 0x00C0D0E0);     // blue C0, green D0, red E0

    auto at = [&](size_t offset) { return std::vector<BYTE>(p.bits.begin() + offset, p.bits.begin() + offset + 3); };
    const std::vector<BYTE> window{0xC0, 0xD0, 0xE0};
    EXPECT_EQ(at(0), window);
    EXPECT_EQ(at(3 * 48), window);
    EXPECT_EQ(at(stride + 3 * 48), window);
    EXPECT_EQ(at(stride), (std::vector<BYTE>{0x00, 0x80, 0x80}));
    EXPECT_EQ(at(stride + 3), (std::vector<BYTE>{0x80, 0x80, 0x01}));
    EXPECT_EQ(p.bits[147], 0x80);
    EXPECT_EQ(p.bits[3], 0x11);
}

TEST(HeaderBitmap, ShortPixelBufferIsLeftAlone)
{
    DibPixels p;
    p.width = kHeaderBitmapSize;
    p.height = kHeaderBitmapSize;
    p.bits.assign(100, 0x80);
    RecolourHeaderPixels(p, 0);
    EXPECT_EQ(p.bits, std::vector<BYTE>(100, 0x80));
}

}  // namespace
