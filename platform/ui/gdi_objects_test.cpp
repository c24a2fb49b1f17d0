/*
 * Checks fixed-pitch measurement through the public calls. The first test builds a font for each
 * case, selects it into a fresh context and expects the cell from GetTextMetricsW and an extent of
 * four cells for four units. The second feeds a released context, null text, a negative length and
 * a foreign handle, each refused, and then a width large enough that the extent must clamp.
 */
#include "ui/gdi_objects.h"

#include "win32/win32.h"

#include <gtest/gtest.h>

namespace {

HFONT Font(LONG height, LONG width)
{
    LOGFONTW description{};
    description.lfHeight = height;
    description.lfWidth = width;
    return CreateFontIndirectW(&description);
}

TEST(TextMeasure, FixedPitchCellsByFont)
{
    const struct {
        LONG height, width;  // the font's description; 0, 0: no font selected
        LONG cellWidth, cellHeight;
    } cases[] = {
        {0, 0, 7, 16},    // the system font
        {-13, 0, 7, 13},  // half the height, rounded up
        {12, 5, 5, 12},   // the width given
        {0, -9, 9, 16},   // a width alone
    };
    for (const auto& c : cases) {
        const HDC dc = GetDC(nullptr);
        // The 0, 0 case selects no font, so the context keeps the system cell.
        const HFONT font = c.height || c.width ? Font(c.height, c.width) : nullptr;
        if (font) {
            // A fresh context holds no font, so the first selection returns null.
            EXPECT_EQ(SelectObject(dc, font), nullptr);
        }
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
        EXPECT_EQ(metrics.tmAveCharWidth, c.cellWidth) << c.height << "/" << c.width;
        EXPECT_EQ(metrics.tmHeight, c.cellHeight);
        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Port", 4, &extent));
        // Four units wide: in the -13 case that is 4 * 7 = 28.
        EXPECT_EQ(extent.cx, 4 * c.cellWidth);
        EXPECT_EQ(extent.cy, c.cellHeight);
        EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
        if (font) DeleteObject(font);
    }
}

TEST(TextMeasure, RefusesWhatItCannotMeasure)
{
    SIZE extent{};
    TEXTMETRICW metrics{};
    const HDC released = GetDC(nullptr);
    ReleaseDC(nullptr, released);
    EXPECT_FALSE(GetTextMetricsW(released, &metrics));
    EXPECT_FALSE(GetTextExtentPoint32W(released, u"x", 1, &extent));
    const HDC dc = GetDC(nullptr);
    EXPECT_FALSE(GetTextExtentPoint32W(dc, nullptr, 3, &extent));
    EXPECT_FALSE(GetTextExtentPoint32W(dc, u"x", -1, &extent));
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);  // not a font of ours
    // A huge text does not wrap the width around.
    const HFONT wide = Font(0, 0x7FFFFFF);
    ASSERT_EQ(SelectObject(dc, wide), nullptr);
    // 0x7FFFFFF times 0x7FFFFFFF overflows a LONG; only the pointer of the text is checked, never
    // its units.
    ASSERT_TRUE(GetTextExtentPoint32W(dc, u"x", 0x7FFFFFFF, &extent));
    EXPECT_EQ(extent.cx, 0x7FFFFFFF);
    ReleaseDC(nullptr, dc);
    DeleteObject(wide);
}

}  // namespace
