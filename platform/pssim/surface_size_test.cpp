/*
 * Checks DriverSurfaceSize against PPDs parsed from text. Each test sets option choices,
 * orientation, resolutions and paper codes directly in a DEVMODE built by MakeDriverDevmode, then
 * compares the result with pixel sizes worked out by hand.
 */
#include "pssim/surface_size.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pssim/driver_devmode.h"

namespace {

// PageSize is feature 0 and Resolution is feature 1, the indexes SetDriverOption uses below;
// NoSize lacks a *PaperDimension and Fine has no dpi keyword, so both reach the fallbacks.
const char kPpd[] =
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4: \"\"\n*PageSize Letter: \"\"\n*PageSize NoSize: \"\"\n*CloseUI: *PageSize\n"
    "*OpenUI *Resolution: PickOne\n*DefaultResolution: 300dpi\n"
    "*Resolution 300dpi: \"\"\n*Resolution 600dpi: \"\"\n*Resolution 1200x600dpi: \"\"\n*Resolution Fine: \"\"\n"
    "*CloseUI: *Resolution\n"
    "*PaperDimension A4: \"595 842\"\n*PaperDimension Letter: \"612 792\"\n";

TEST(DriverSurfaceSize, IsTheChosenPaperAtTheChosenResolution)
{
    PpdFile ppd;
    std::string error;
    ASSERT_TRUE(ParsePpd(kPpd, ppd, error)) << error;
    // Options are indexes within their feature: paper 0 is A4, 1 Letter and 2 NoSize; resolution 0
    // is 300dpi, 1 600dpi, 2 1200x600dpi and 3 Fine.
    const struct {
        size_t paper;
        size_t resolution;
        SHORT orientation;
        SIZEL size;
    } cases[] = {
        {0, 0, DMORIENT_PORTRAIT, {2479, 3508}},   // A4, 595 x 842 points, at 300 dpi
        {0, 1, DMORIENT_PORTRAIT, {4958, 7017}},   // at 600 dpi
        {1, 0, DMORIENT_PORTRAIT, {2550, 3300}},   // Letter at 300 dpi
        {1, 1, DMORIENT_PORTRAIT, {5100, 6600}},   // at 600 dpi
        {1, 1, DMORIENT_LANDSCAPE, {6600, 5100}},  // turned
        {1, 2, DMORIENT_PORTRAIT, {10200, 6600}},  // 1200 across, 600 down
        {1, 2, DMORIENT_LANDSCAPE, {13200, 5100}},
        {2, 0, DMORIENT_PORTRAIT, {2480, 3508}},  // no *PaperDimension: A4 of 210 x 297 mm
        {1, 3, DMORIENT_PORTRAIT, {2550, 3300}},  // no dpi in the keyword: the DEVMODE's 300
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.paper) + " " + std::to_string(c.resolution) + " " +
                     std::to_string(c.orientation));
        // A fresh DEVMODE for each case keeps one case's settings from leaking into the next.
        std::vector<BYTE> devmode = MakeDriverDevmode(ppd, u"P", 0);
        auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
        SetDriverOption(dm, 0, c.paper);
        SetDriverOption(dm, 1, c.resolution);
        dm->dmOrientation = c.orientation;
        const SIZEL size = DriverSurfaceSize(ppd, dm);
        EXPECT_EQ(size.cx, c.size.cx);
        EXPECT_EQ(size.cy, c.size.cy);
    }
}

TEST(DriverSurfaceSize, TakesTheDevmodesResolutionWithoutAResolutionFeature)
{
    PpdFile ppd;
    std::string error;
    ASSERT_TRUE(ParsePpd("*OpenUI *PageSize: PickOne\n*PageSize Letter: \"\"\n*CloseUI: *PageSize\n"
                         "*PaperDimension Letter: \"612 792\"\n",
                         ppd, error))
        << error;
    std::vector<BYTE> devmode = MakeDriverDevmode(ppd, u"P", 0);
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    dm->dmPrintQuality = 600;
    dm->dmYResolution = 600;
    // Letter's 612 points at 600 dpi come to 5100 pixels.
    EXPECT_EQ(DriverSurfaceSize(ppd, dm).cx, 5100);
    dm->dmPrintQuality = -3;  // a quality level, not a resolution
    dm->dmYResolution = 0;
    // Both fields are rejected, so 300 dpi applies to both sides: 792 * 300 / 72 = 3300.
    EXPECT_EQ(DriverSurfaceSize(ppd, dm).cy, 3300);
}

TEST(DriverSurfaceSize, IsTheCustomPageSizeTheDevmodeChooses)
{
    PpdFile ppd;
    std::string error;
    // Appending a *CustomPageSize line lets the DEVMODE choose a custom size.
    ASSERT_TRUE(ParsePpd(std::string(kPpd) + "*CustomPageSize True: \"pop pop pop pop pop\"\n", ppd, error)) << error;
    std::vector<BYTE> devmode = MakeDriverDevmode(ppd, u"P", 0);
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    const DWORD size[2] = {250000, 140000};  // 1/1000 mm: 708.66 x 396.85 points
    // Writes the custom width and height, in thousandths of a millimetre, into the driver's
    // private part of the DEVMODE.
    std::memcpy(DriverPrivatePart(dm) + kDriverCustomWidthOffset, size, sizeof(size));
    EXPECT_EQ(DriverSurfaceSize(ppd, dm).cx, 2479) << "without the custom paper code: the PageSize option";
    dm->dmPaperSize = kDriverCustomPaperSize;
    // 250 mm at 300 dpi is 250 / 25.4 * 300 = 2952.76, rounded to 2953; 140 mm gives 1653.54, so
    // 1654.
    EXPECT_EQ(DriverSurfaceSize(ppd, dm).cx, 2953);
    EXPECT_EQ(DriverSurfaceSize(ppd, dm).cy, 1654);
}

}  // namespace
