/*
 * Tests the default paper record and the paper-code fallbacks against a simulated Windows locale,
 * resetting the simulation and the locale caches around every case so no earlier setting leaks in.
 */
#include "settings/paper_state.h"

#include "settings/option_values.h"
#include "settings/paper_table.h"
#include "settings/user_locale.h"
#include "win32/devmode.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PaperStateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        winsim::ResetSimulation();
        ResetUserLocaleCachesForTest();
    }
};

TEST_F(PaperStateTest, DefaultIsTheLocalePaperFromTheFormSource)
{
    struct {
        DWORD localePaper;
        LONG code, width, height;
    } cases[] = {
        {9, DMPAPER_A4, 2100, 2970},
        {1, DMPAPER_LETTER, 2159, 2794},
        {5, DMPAPER_LEGAL, 2159, 3556},
        {8, DMPAPER_A3, 2970, 4200},
    };
    for (const auto& c : cases) {
        // Reset clears the cached locale values too, so the newly simulated paper is the one read.
        Reset();
        winsim::SetSimulatedLocalePaper(c.localePaper);
        PaperState state;
        // A filler byte pattern shows that every byte of the record is written, not just the set
        // fields.
        std::memset(&state, 0xAB, sizeof state);
        MakeDefaultPaperState(&state);
        // Braced copies take the packed members by value, since EXPECT_EQ binds its arguments by
        // reference.
        EXPECT_EQ(DWORD{state.fields}, DM_PAPERSIZE | DM_DEFAULTSOURCE);
        EXPECT_EQ(LONG{state.paperSize}, c.code);
        EXPECT_EQ(LONG{state.defaultSource}, DMBIN_FORMSOURCE);
        EXPECT_EQ(LONG{state.customWidth}, c.width);
        EXPECT_EQ(LONG{state.customHeight}, c.height);
        EXPECT_EQ(LONG{state.paperLength}, 0);
        EXPECT_EQ(LONG{state.paperWidth}, 0);
        const PaperState zero{};
        // formName is compared byte by byte at its offset with a zeroed record.
        EXPECT_EQ(std::memcmp(reinterpret_cast<const BYTE*>(&state) + offsetof(PaperState, formName),
                              reinterpret_cast<const BYTE*>(&zero) + offsetof(PaperState, formName),
                              sizeof state.formName),
                  0);
    }
}

TEST_F(PaperStateTest, PaperCodeOfAPaperWithoutOne)
{
    // These rows carry their own codes, 88 and 72, so the table answers directly.
    EXPECT_EQ(PaperCodeOf(PageSize::B6), 88);
    EXPECT_EQ(PaperCodeOf(PageSize::EnvKaku3), 72);
    // Foolscap's size has no Windows code: the code of the measurement system.
    for (DWORD measure : {kMeasureMetric, kMeasureUs}) {
        Reset();
        winsim::SetSimulatedMeasure(measure);
        const INT fallback = measure == kMeasureUs ? DMPAPER_LETTER : DMPAPER_A4;
        EXPECT_EQ(PaperCodeOf(PageSize::Foolscap), fallback);
        EXPECT_EQ(PaperCodeOf(PageSize::TARQA3W), fallback);
        // kCustomPaper has no row and goes straight to the fallback.
        EXPECT_EQ(PaperCodeOf(kCustomPaper), fallback);
    }
}

}  // namespace
