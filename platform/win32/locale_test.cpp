/*
 * Tests GetLocaleInfoW and the language-id calls against the simulated settings. They check the
 * length query, the copy into a buffer, and the error code of each way a locale query fails,
 * including the test switch that fails every call.
 */
#include "win32/locale.h"

#include "win32/errors.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Resets before and after each test, so a simulated value or the failure switch set here never
// leaks into another test.
class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        winsim::ResetSimulation();
        winsim::SetLocaleInfoFails(false);
    }
};

TEST_F(LocaleTest, AnswersTheSimulatedPaperAndMeasurementAsText)
{
    winsim::SetSimulatedLocalePaper(12);
    // The length query with cchData 0 gives "12" plus its terminator, which is 3.
    ASSERT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, nullptr, 0), 3);
    WCHAR value[8] = {};
    ASSERT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, value, 8), 3);
    EXPECT_EQ(std::u16string(value), u"12");

    winsim::SetSimulatedMeasure(1);
    // A buffer of exactly 2 holds "1" and its terminator, so the smallest size that fits succeeds.
    ASSERT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, value, 2), 2);
    EXPECT_EQ(std::u16string(value), u"1");
}

TEST_F(LocaleTest, FailuresReportTheirReason)
{
    WCHAR value[2] = {};
    winsim::SetSimulatedLocalePaper(12);
    // "12" needs 3 characters with its terminator, so 2 is one short.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, value, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, value, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, nullptr, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    winsim::SetLocaleInfoFails(true);
    // With the switch set, even the length query with a null buffer and 0 fails.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, nullptr, 0), 0);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, value, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // No failing call wrote into the buffer, so it still holds its zero start.
    EXPECT_EQ(value[0], u'\0');
}

TEST_F(LocaleTest, LanguageIdsAreTheSimulatedOnes)
{
    EXPECT_EQ(GetUserDefaultLangID(), winsim::SimulatedUserLanguage());
    winsim::SetSimulatedUserLanguage(0x0411);
    winsim::SetSimulatedUiLanguage(0x0407);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0411);
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0407);
}

}  // namespace
