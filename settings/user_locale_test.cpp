/*
 * Checks the user-locale readers against the simulated Win32 locale: each case sets the simulated
 * user language, UI language, paper code or measurement system, clears the once-caches and
 * compares what the cached getter returns. The fixture resets the simulation, the failure switch
 * and the caches both before and after every test, so no value read in one test can be returned in
 * the next.
 */
#include "settings/user_locale.h"

#include "settings/localized_text.h"
#include "settings/paper_table.h"
#include "win32/simulation.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

class UserLocaleTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        winsim::ResetSimulation();
        winsim::SetLocaleInfoFails(false);
        ResetUserLocaleCachesForTest();
    }
};

struct LanguageCase {
    LANGID user;
    LANGID ui;
    INT expected;
};

TEST_F(UserLocaleTest, UiLanguageFollowsTheLanguageTable)
{
    // Traced through ReadUiLanguage and LanguageIndexOf: {0x1004, 0x0404} shares primary language
    // 4, so the locale id stays and its sublanguage 4 is listed in the Simplified Chinese row;
    // 0x0404 has sublanguage 1, not in {2, 4}, and a later Chinese row exists, so the search goes
    // on to Traditional Chinese; {0x0409, 0x0804} differ in primary language, so the UI id 0x0804
    // decides; Dutch, primary 0x13, has no row and falls back to English.
    const LanguageCase cases[] = {
        {0x0409, 0x0409, kLangEnglish},
        {0x0809, 0x0409, kLangEnglish},             // English of any sublanguage
        {0x0409, 0x0407, kLangGerman},              // German UI on an English locale
        {0x0407, 0x0409, kLangEnglish},             // English UI on a German locale
        {0x0404, 0x0404, kLangTraditionalChinese},  // Taiwan
        {0x0C04, 0x0C04, kLangTraditionalChinese},  // Hong Kong
        {0x0804, 0x0804, kLangSimplifiedChinese},   // PRC
        {0x1004, 0x1004, kLangSimplifiedChinese},   // Singapore
        {0x1004, 0x0404, kLangSimplifiedChinese},   // same language: the locale's sublanguage counts
        {0x0409, 0x0804, kLangSimplifiedChinese},
        {0x0413, 0x0413, kLangEnglish},             // Dutch is not listed
        {0x0411, 0x0411, kLangJapanese},
        {0x0416, 0x0416, kLangPortuguese},
        {0x0419, 0x0419, kLangRussian},
        {0x041D, 0x041D, kLangSwedish},
        {0x0412, 0x0412, kLangKorean},
        {0x041E, 0x041E, kLangThai},
    };
    for (const LanguageCase& c : cases) {
        // Without this the getter would return the first case's value for every later case.
        ResetUserLocaleCachesForTest();
        winsim::SetSimulatedUserLanguage(c.user);
        winsim::SetSimulatedUiLanguage(c.ui);
        EXPECT_EQ(GetUiLanguageIndex(), c.expected) << std::hex << c.user << " / " << c.ui;
    }
}

TEST_F(UserLocaleTest, LanguageTableRowsAreWellFormed)
{
    // One flag per column, so two rows naming the same LocalizedTextTable column fail the test.
    bool seen[kLanguageCount] = {};
    for (const LanguageRow& row : LanguageTable) {
        // The range is asserted before seen is indexed, so a bad row stops the test instead of
        // writing outside the array.
        ASSERT_GE(row.languageIndex, 0);
        ASSERT_LT(row.languageIndex, kLanguageCount);
        EXPECT_FALSE(seen[row.languageIndex]) << row.languageIndex;
        seen[row.languageIndex] = true;
        // PRIMARYLANGID keeps only the low ten bits, so a primary id that changes under it could
        // never match a real LANGID.
        EXPECT_EQ(row.primaryLanguage, PRIMARYLANGID(static_cast<LANGID>(row.primaryLanguage)));
    }
}

struct PaperCase {
    DWORD localePaper;
    INT expected;
};

TEST_F(UserLocaleTest, LocaleDefaultPaperReadsTheFirstCharacterOfTheCode)
{
    // ReadLocalePaper looks only at the first character of the code, so 12 gives Letter as 1 does,
    // 88 gives A3 as 8 does, and 0, 2 and 9 fall to the A4 default.
    const PaperCase cases[] = {
        {1, kPaperLetter}, {5, kPaperLegal}, {8, kPaperA3}, {9, kPaperA4},
        {2, kPaperA4},      // none of the four: A4
        {12, kPaperLetter}, // only the first character counts
        {88, kPaperA3},
        {0, kPaperA4},
    };
    for (const PaperCase& c : cases) {
        ResetUserLocaleCachesForTest();
        winsim::SetSimulatedLocalePaper(c.localePaper);
        EXPECT_EQ(GetLocaleDefaultPaper(), c.expected) << c.localePaper;
    }
}

TEST_F(UserLocaleTest, FailingLocaleCallsGiveA4AndTheUsMeasurementSystem)
{
    winsim::SetSimulatedLocalePaper(1);
    winsim::SetSimulatedMeasure(kMeasureMetric);
    // With the calls failing, the paper-size query returns no length, so A4 comes back; the
    // measure buffer stays zeroed, its first character is not '0', so the US system comes back
    // although metric was set.
    winsim::SetLocaleInfoFails(true);
    EXPECT_EQ(GetLocaleDefaultPaper(), kPaperA4);
    EXPECT_EQ(GetMeasureSystem(), kMeasureUs);
}

TEST_F(UserLocaleTest, MeasurementSystemOfTheLocale)
{
    winsim::SetSimulatedMeasure(kMeasureMetric);
    EXPECT_EQ(GetMeasureSystem(), kMeasureMetric);
    // The cache must be cleared, or the second read would return the metric value kept from the
    // first.
    ResetUserLocaleCachesForTest();
    winsim::SetSimulatedMeasure(kMeasureUs);
    EXPECT_EQ(GetMeasureSystem(), kMeasureUs);
}

TEST_F(UserLocaleTest, ValuesAreReadOnceAndKept)
{
    winsim::SetSimulatedLocalePaper(8);
    winsim::SetSimulatedMeasure(kMeasureUs);
    winsim::SetSimulatedUiLanguage(0x0407);
    EXPECT_EQ(GetLocaleDefaultPaper(), kPaperA3);
    EXPECT_EQ(GetMeasureSystem(), kMeasureUs);
    EXPECT_EQ(GetUiLanguageIndex(), kLangGerman);

    // A later change of the user's locale is not seen.
    winsim::SetSimulatedLocalePaper(1);
    winsim::SetSimulatedMeasure(kMeasureMetric);
    winsim::SetSimulatedUiLanguage(0x0411);
    // Any new read would now give A4 for the paper, so getting A3, the US system and German back
    // shows that the kept values are returned without calling the locale again.
    winsim::SetLocaleInfoFails(true);
    EXPECT_EQ(GetLocaleDefaultPaper(), kPaperA3);
    EXPECT_EQ(GetMeasureSystem(), kMeasureUs);
    EXPECT_EQ(GetUiLanguageIndex(), kLangGerman);
}

}  // namespace
// clang-format on
