/*
 * Works out the driver's drawing surface size in device pixels from a parsed PPD and a DEVMODE.
 * DriverSurfaceSize chooses the paper in points, then the resolution, letting ReadResolution parse
 * the Resolution option's keyword, and Pixels converts each side after any landscape swap.
 */
#include "pssim/surface_size.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "pssim/driver_devmode.h"

namespace {

constexpr double kPointsPerInch = 72;
// A4's millimetres in points are 595.28 x 841.89, which at 300 dpi become 2480 x 3508 pixels.
constexpr double kA4Width = 210 / 25.4 * kPointsPerInch;
constexpr double kA4Height = 297 / 25.4 * kPointsPerInch;
constexpr double kDefaultDpi = 300;
// Resolutions a printer can have; anything else in a PPD is not one.
constexpr double kMaxDpi = 9600;

// "600dpi" or "600x300dpi" (horizontal, then vertical).
bool ReadResolution(std::string_view keyword, double& x, double& y)
{
    constexpr std::string_view kUnit = "dpi";
    if (keyword.size() <= kUnit.size() || keyword.substr(keyword.size() - kUnit.size()) != kUnit) return false;
    keyword.remove_suffix(kUnit.size());
    const char* end = keyword.data() + keyword.size();
    unsigned horizontal = 0;
    std::from_chars_result read = std::from_chars(keyword.data(), end, horizontal);
    if (read.ec != std::errc()) return false;
    unsigned vertical = horizontal;
    if (read.ptr != end) {
        if (*read.ptr != 'x') return false;
        read = std::from_chars(read.ptr + 1, end, vertical);
        if (read.ec != std::errc() || read.ptr != end) return false;
    }
    if (horizontal == 0 || vertical == 0 || horizontal > kMaxDpi || vertical > kMaxDpi) return false;
    // Writes only once every check passes, so a failed parse leaves the caller's resolution
    // unchanged.
    x = horizontal;
    y = vertical;
    return true;
}

LONG Pixels(double points, double dpi)
{
    // Letter's 612 points at 600 dpi give 612 * 600 / 72 = 5100; the result is clamped to
    // 1..INT32_MAX.
    const double pixels = std::round(points * dpi / kPointsPerInch);
    return pixels < 1 ? 1 : pixels > INT32_MAX ? INT32_MAX : static_cast<LONG>(pixels);
}

}  // namespace

SIZEL DriverSurfaceSize(const PpdFile& ppd, const DEVMODEW* dm)
{
    double width = kA4Width;
    double height = kA4Height;
    const int pageSize = ppd.FindFeature("PageSize");
    DWORD customWidth = 0;
    DWORD customHeight = 0;
    if (ChosenCustomPageSize(ppd, dm, customWidth, customHeight)) {
        width = customWidth * kPointsPerMicrometre;
        height = customHeight * kPointsPerMicrometre;
    } else if (pageSize >= 0) {
        const PpdFeature& feature = ppd.features[pageSize];
        const PpdOption& paper = feature.options[GetDriverOption(dm, ppd, static_cast<size_t>(pageSize))];
        if (const PpdPaperDimension* size = ppd.FindPaperDimension(paper.keyword)) {
            width = size->width;
            height = size->height;
        }
    }
    // Non-positive values, such as quality levels, and values over 9600 fall back to 300; an
    // unusable vertical value copies the horizontal one.
    double x = dm->dmPrintQuality > 0 && dm->dmPrintQuality <= kMaxDpi ? dm->dmPrintQuality : kDefaultDpi;
    double y = dm->dmYResolution > 0 && dm->dmYResolution <= kMaxDpi ? dm->dmYResolution : x;
    const int resolution = ppd.FindFeature("Resolution");
    if (resolution >= 0) {
        const PpdFeature& feature = ppd.features[resolution];
        // A Resolution keyword that parses overrides the DEVMODE's values.
        ReadResolution(feature.options[GetDriverOption(dm, ppd, static_cast<size_t>(resolution))].keyword, x, y);
    }
    // Swapping before conversion makes the horizontal dpi apply to the new width: Letter in
    // landscape at 1200x600 gives 792 * 1200 / 72 = 13200 by 612 * 600 / 72 = 5100.
    if (dm->dmOrientation == DMORIENT_LANDSCAPE) std::swap(width, height);
    return SIZEL{Pixels(width, x), Pixels(height, y)};
}
