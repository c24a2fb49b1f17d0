/*
 * Checks FindDmPaperBySize, MatchPaperByDmPaper and ResolvePaperIndex against hand-written tables
 * of codes, names and sizes, each row naming the expected Windows code or PaperTable index. The
 * fixture resets the Windows simulation and the user-locale caches before and after every test.
 * Name lookups therefore start from the same state in each test and leave nothing behind.
 */
#include "settings/devmode_paper.h"

#include "settings/option_values.h"
#include "settings/paper_table.h"
#include "settings/user_locale.h"
#include "win32/devmode.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

class DevmodePaperTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        winsim::ResetSimulation();
        ResetUserLocaleCachesForTest();
    }
};

// 2100 x 2975 is 0.5 mm off A4's length, so only the area pass finds it. A 100 mm square is within
// 1 mm of no row.
TEST_F(DevmodePaperTest, FindDmPaperBySize)
{
    struct {
        DWORD width, length;  // 0.1 mm
        INT code;
    } cases[] = {
        {2159, 2794, DMPAPER_LETTER},  // before Letter Small (2), Note (18) and others of that size
        {2100, 2970, DMPAPER_A4},
        {2100, 2975, DMPAPER_A4},      // within 1 mm, the first of the closest areas
        {2970, 4200, DMPAPER_A3},
        {1000, 1000, DMPAPER_USER},
        {0, 0, DMPAPER_USER},          // the reserved codes have no size to match
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindDmPaperBySize(c.width, c.length), c.code) << c.width << " x " << c.length;
    }
}

// Sizes are in 0.1 mm, since unitsPerMm is 10. Code 9 gives A4 whatever name comes with it. Code 7
// has no table row, so the name must agree with the nearest size. The code 0 row shows that 0
// matches no row, even though rows without a code hold it.
TEST_F(DevmodePaperTest, MatchPaperByDmPaper)
{
    struct {
        const char* what;
        INT code;
        LPCWSTR name;
        DWORD width, length;  // 0.1 mm
        INT paper;
    } cases[] = {
        {"a code of the table", 9, u"Letter", 0, 0, PageSize::A4},
        {"a code of the table, last row with one", 88, nullptr, 0, 0, PageSize::B6},
        {"no code: the name that is also the nearest size", 7, u"A4", 2100, 2970, PageSize::A4},
        {"no code: a name of another size", 7, u"A4", 2159, 2794, kCustomPaper},
        {"no code: an unknown name", 7, u"Executive", 1842, 2667, kCustomPaper},
        {"no code, no name", 7, u"", 2100, 2970, kCustomPaper},
        {"0 names no paper, though papers without a code hold it", 0, nullptr, 0, 0, kCustomPaper},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchPaperByDmPaper(c.code, c.name, c.width, c.length, 10), c.paper) << c.what;
    }
}

// Covers each branch: a table code, a code's own size (2 gives Letter), a reserved code falling
// back to the caller's size, and user sizes judged by name. It also covers exact and near sizes at
// scales 10, 1000 and 10000, name-only lookups at 0 x 0, and a negative code skipping the code
// table.
TEST_F(DevmodePaperTest, ResolvePaperIndex)
{
    struct {
        const char* what;
        INT code;
        LPCWSTR name;
        DWORD width, length, units;
        INT paper;
    } cases[] = {
        {"the code decides over another name", 9, u"Letter", 2159, 2794, 10, PageSize::A4},
        {"a code outside the table by the size of the code", 2, nullptr, 0, 0, 10, PageSize::Letter},
        {"a code without a size of the table", 4, nullptr, 0, 0, 10, kCustomPaper},  // Ledger, 17 x 11 in
        {"a reserved code has no size of its own", 48, nullptr, 2100, 2970, 10, PageSize::A4},
        {"a user size without a name", DMPAPER_USER, nullptr, 2100, 2970, 10, PageSize::A4},
        {"a user size with the paper's name", DMPAPER_USER, u"A4", 2100, 2970, 10, PageSize::A4},
        {"a user size with another known name", DMPAPER_USER, u"A3", 2100, 2970, 10, kCustomPaper},
        {"a user size with an unknown name", DMPAPER_USER, u"Office Special", 2100, 2970, 10, kCustomPaper},
        {"within one unit of 1/1000 mm", DMPAPER_USER, nullptr, 210001, 296999, 1000, PageSize::A4},
        {"within a point", DMPAPER_USER, nullptr, 2101, 2975, 10, PageSize::A4},
        {"within a point, an unknown name", DMPAPER_USER, u"Special", 2101, 2975, 10, PageSize::A4},
        {"a finer scale than 1/1000 mm", DMPAPER_USER, nullptr, 2100000, 2970000, 10000, PageSize::A4},
        {"no size, a known name", DMPAPER_USER, u"B5", 0, 0, 10, PageSize::B5},
        {"no size, the name in another language", DMPAPER_USER, u"ハガキ", 0, 0, 10, PageSize::Postcard},
        {"no size, no name", DMPAPER_USER, nullptr, 0, 0, 10, kCustomPaper},
        {"a size of no paper", DMPAPER_USER, u"A4", 2000, 2000, 10, kCustomPaper},
        {"a negative code", -3, nullptr, 2970, 4200, 10, PageSize::A3},
    };
    // At 1000 units per mm, 210001 x 296999 is one unit off A4 on each side, so it matches in the
    // one-unit pass.
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePaperIndex(c.code, c.name, c.width, c.length, c.units), c.paper) << c.what;
    }
}

}  // namespace
// clang-format on
