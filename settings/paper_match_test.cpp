#include "settings/paper_match.h"

#include "settings/localized_text.h"
#include "settings/paper_table.h"
#include "settings/user_locale.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

constexpr LANGID kEnglishUs = 0x0409;
constexpr LANGID kJapanese = 0x0411;
constexpr LANGID kKorean = 0x0412;
constexpr LANGID kFrench = 0x040C;

class PaperMatchTest : public ::testing::Test {
protected:
    void SetUp() override { UseUiLanguage(kEnglishUs); }
    void TearDown() override
    {
        winsim::ResetSimulation();
        ResetUserLocaleCachesForTest();
    }

    static void UseUiLanguage(LANGID language)
    {
        winsim::ResetSimulation();
        winsim::SetSimulatedUserLanguage(language);
        winsim::SetSimulatedUiLanguage(language);
        ResetUserLocaleCachesForTest();
    }
};

struct NameCase {
    LPCWSTR name;
    INT expected;
};

TEST_F(PaperMatchTest, FindsPapersByTheirNameInAnyLanguage)
{
    const NameCase cases[] = {
        {u"A3W", 5},
        {u"Letter", 0},
        {u"Post Card", 12},
        {u"ハガキ", 12},          // Japanese
        {u"엽서", 12},            // Korean
        {u"โปสการ์ด", 12},        // Thai
        {u"角2", 15},
        {u"長4", 18},
        {u"No.10 envelope", 26},
        {u"Maximum", 28},
        {u"post card", kCustomPaper},  // exact: case counts
        {u"A4 ", kCustomPaper},
        {u"Tray 1", kCustomPaper},     // a tray, not a paper
        {u"", kCustomPaper},
        {nullptr, kCustomPaper},
    };
    for (LANGID ui : {kEnglishUs, kJapanese, kKorean, kFrench}) {
        UseUiLanguage(ui);
        for (const NameCase& c : cases) {
            EXPECT_EQ(FindPaperByName(c.name), c.expected) << "UI " << std::hex << ui << " case " << (&c - cases);
        }
    }
}

TEST_F(PaperMatchTest, FindPaperByNameInChoosesAmongTheCandidates)
{
    EXPECT_EQ(FindPaperByNameIn(u"A4", {}), kCustomPaper);
    EXPECT_EQ(FindPaperByNameIn(nullptr, {9, 7}), 9);  // no name: the first candidate
    EXPECT_EQ(FindPaperByNameIn(u"", {9, 7}), 9);
    EXPECT_EQ(FindPaperByNameIn(u"A4", {9, 7}), 7);
    EXPECT_EQ(FindPaperByNameIn(u"A4", {9, 6}), kCustomPaper);   // the name belongs to none of them
    EXPECT_EQ(FindPaperByNameIn(u"A4", {29, 30, -1, 7}), 7);     // no paper rows: skipped
    EXPECT_EQ(FindPaperByNameIn(u"角0", {12, 13}), 13);           // another language than the user's
}

struct SizeCase {
    DWORD width, height, unitsPerMm;
    LPCWSTR name;
    INT expected;
};

TEST_F(PaperMatchTest, FindNearestPaperWithinAPoint)
{
    const SizeCase cases[] = {
        {2100, 2970, 10, nullptr, 7},         // A4 in 0.1 mm
        {2101, 2975, 10, nullptr, 7},         // within a point of A4
        {210000, 297000, 1000, nullptr, 7},   // A4 in 1/1000 mm
        {2159, 2794, 10, nullptr, 0},         // Letter
        {900, 1480, 10, nullptr, 27},         // Minimum, from its fractional point size
        {1048, 2413, 10, nullptr, 26},        // Env10
        {2100, 2970, 10, u"Letter", 7},       // a name of no close paper does not matter
        {2000, 2000, 10, nullptr, kCustomPaper},
        {2970, 2100, 10, nullptr, kCustomPaper},  // sides are not swapped
        {0, 0, 10, u"A4", kCustomPaper},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(FindNearestPaper(c.width, c.height, c.unitsPerMm, c.name), c.expected)
            << c.width << " x " << c.height << " / " << c.unitsPerMm;
    }
}

}  // namespace
// clang-format on
