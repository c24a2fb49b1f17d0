/*
 * Loads the sample PPD and checks the driver's DC_PAPERS, DC_PAPERSIZE and DC_PAPERNAMES answers
 * against a table, one row per PageSize option in the PPD's order. The count comes from a call
 * with no output buffer, then each capability fills its own array and all three must report that
 * same count. The driver's own numbers follow DMPAPER_USER (256) plus the option index: Foolscap
 * is option 3 and so 259, and 9x12 is option 24 and so 280.
 */
#include "pssim/driver_capabilities.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "spooler/winspool.h"
#include "win32/devmode.h"

namespace {

// The driver numbers and names a paper of the sample PPD by the built-in
// form of its size, as the PostScript driver does; a paper of no form
// keeps its own number and name.
TEST(DriverCapabilities, PapersOfTheSamplePpdAreTheBuiltInFormsOfTheirSizes)
{
    PpdFile ppd;
    std::string error;
    ASSERT_TRUE(LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", ppd, error)) << error;
    struct Paper {
        WORD number;
        const char16_t* name;
        POINT size;  // 0.1 mm
    };
    // clang-format off
    const Paper expected[] = {
        {1, u"Letter", {2159, 2794}},           {5, u"Legal", {2159, 3556}},
        {3, u"Tabloid", {2794, 4318}},          {259, u"Foolscap", {2159, 3401}},
        {6, u"Statement", {1397, 2159}},        {261, u"TARQA3W", {3161, 4600}},
        {8, u"A3", {2970, 4200}},               {9, u"A4", {2100, 2970}},
        {11, u"A5", {1480, 2100}},              {12, u"B4 (JIS)", {2570, 3640}},
        {13, u"B5 (JIS)", {1820, 2570}},        {88, u"B6 (JIS)", {1280, 1820}},
        {43, u"Japanese Postcard", {1000, 1480}}, {269, u"EnvKaku0", {2872, 3821}},
        {270, u"EnvKaku1", {2699, 3821}},       {71, u"Japanese Envelope Kaku #2", {2400, 3320}},
        {72, u"Japanese Envelope Kaku #3", {2160, 2770}}, {73, u"Japanese Envelope Chou #3", {1200, 2350}},
        {74, u"Japanese Envelope Chou #4", {900, 2050}}, {70, u"A6", {1050, 1480}},
        {30, u"Envelope C4", {2290, 3240}},     {28, u"Envelope C5", {1620, 2290}},
        {31, u"Envelope C6", {1140, 1620}},     {27, u"Envelope DL", {1100, 2200}},
        {280, u"9x12", {2286, 3048}},           {281, u"10x13", {2540, 3302}},
        {20, u"Envelope #10", {1048, 2413}},    {283, u"Minimum", {900, 1480}},
        {284, u"Maximum", {3400, 5500}},
    };
    // clang-format on
    const DWORD count = DriverDeviceCapabilities(ppd, DC_PAPERS, nullptr);
    // A row per PageSize option, so the table's order must follow the PPD's options exactly.
    ASSERT_EQ(count, std::size(expected));
    std::vector<WORD> numbers(count);
    std::vector<POINT> sizes(count);
    // DC_PAPERNAMES writes a fixed slot of CCHPAPERNAME characters per paper, so the buffer holds
    // count whole slots.
    std::vector<WCHAR> names(count * CCHPAPERNAME);
    // The output parameter is typed LPWSTR, but DC_PAPERS writes a WORD per paper and DC_PAPERSIZE
    // a POINT, so typed arrays are passed through a cast.
    ASSERT_EQ(DriverDeviceCapabilities(ppd, DC_PAPERS, reinterpret_cast<LPWSTR>(numbers.data())), count);
    ASSERT_EQ(DriverDeviceCapabilities(ppd, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data())), count);
    ASSERT_EQ(DriverDeviceCapabilities(ppd, DC_PAPERNAMES, names.data()), count);
    for (size_t i = 0; i < count; ++i) {
        // Tags any failure with the option's keyword, since row i is PageSize option i.
        SCOPED_TRACE(ppd.features[ppd.FindFeature("PageSize")].options[i].keyword);
        EXPECT_EQ(numbers[i], expected[i].number);
        // Reads the slot up to its first zero; every expected name is shorter than the slot, so
        // the zero fill ends it.
        EXPECT_EQ(std::u16string(names.data() + i * CCHPAPERNAME), expected[i].name);
        EXPECT_EQ(sizes[i].x, expected[i].size.x);
        EXPECT_EQ(sizes[i].y, expected[i].size.y);
    }
}

}  // namespace
