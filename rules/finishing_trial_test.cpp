#include "rules/finishing_trial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "rules/rule_test_support.h"
#include "settings/option_values.h"
#include "settings/user_locale.h"
#include "win32/simulation.h"

namespace {

TEST(TextFieldEquals, ComparesUpToTheCommonNul)
{
    const char a[5] = {'a', 'b', '\0', 'x', 'y'};
    const char same[5] = {'a', 'b', '\0', 'p', 'q'};
    const char longer[5] = {'a', 'b', 'c', '\0', '\0'};
    const char full[4] = {'a', 'b', 'c', 'd'};
    const char fullToo[4] = {'a', 'b', 'c', 'd'};
    EXPECT_TRUE(TextFieldEquals(a, same, 5));
    EXPECT_FALSE(TextFieldEquals(a, longer, 5));
    // No NUL within the size: never equal, even byte for byte.
    EXPECT_FALSE(TextFieldEquals(full, fullToo, 4));
    EXPECT_FALSE(TextFieldEquals(a, same, 0));
    EXPECT_FALSE(TextFieldEquals(nullptr, a, 5));
    EXPECT_FALSE(TextFieldEquals(a, nullptr, 5));
    EXPECT_FALSE(TextFieldEquals(a, a, 5));
}

class FinishingTrialTest : public testing::Test {
protected:
    void SetUp() override { rule_test_support::SetNoFinishing(record); }
    void TearDown() override
    {
        winsim::ResetSimulation();
        ResetUserLocaleCachesForTest();
    }

    // The target paper chosen in a run whose caller locked the given fields.
    BYTE Choose(int mode, FinishingKind kind, std::initializer_list<FieldId> locks = {})
    {
        CorrectionContext context = CreateCorrectionContext(record, nullptr);
        for (FieldId field : locks) {
            AppendToLockList(context, field);
        }
        const SettingsRecord before = record;
        const BYTE chosen = ChooseTargetPaperSize(record, context, mode, kind);
        EXPECT_EQ(std::memcmp(before.bytes, record.bytes, kSettingsRecordSize), 0);
        DestroyCorrectionContext(context);
        return chosen;
    }

    // Punching along the long edge of an upright sheet: edge 2.
    void PunchAlongTheLongEdge()
    {
        record.SetIndex(FieldId::PunchMode, PunchMode::N2Holes);
        record.SetIndex(FieldId::FinishSide, FinishSide::Left);
    }

    SettingsRecord record = GetDefaultSettings();
};

TEST_F(FinishingTrialTest, TrySucceedsWhenOnlyTheSideChangesAndTheFinishingFits)
{
    record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);
    const SettingsRecord before = record;
    EXPECT_TRUE(TryFinishSide(FinishSide::Left, record, nullptr, FinishingKind::Punch3Holes));
    // Three holes along Letter's short edge do not fit.
    EXPECT_FALSE(TryFinishSide(FinishSide::Top, record, nullptr, FinishingKind::Punch3Holes));
    EXPECT_EQ(std::memcmp(before.bytes, record.bytes, kSettingsRecordSize), 0);
}

// Moving to the left turns one right staple into a plain one: the trial
// fails whatever the feasibility.
TEST_F(FinishingTrialTest, TryFailsWhenTheTrialChangesAnotherField)
{
    EXPECT_TRUE(TryFinishSide(FinishSide::Left, record, nullptr, FinishingKind::MassVolumeJog));
    record.SetIndex(FieldId::StapleMode, StapleMode::N1StapleRight);
    EXPECT_FALSE(TryFinishSide(FinishSide::Left, record, nullptr, FinishingKind::MassVolumeJog));
}

// A text field without a NUL counts as changed, even though the trial
// never touched it.
TEST_F(FinishingTrialTest, TryFailsOnATextFieldWithoutNul)
{
    const size_t length = SettingsRecord::FieldLength(FieldId::JobName);
    std::memset(record.FieldBytes(FieldId::JobName), 'j', length);
    EXPECT_FALSE(TryFinishSide(FinishSide::Left, record, nullptr, FinishingKind::MassVolumeJog));
    record.FieldBytes(FieldId::JobName)[length - 1] = '\0';
    EXPECT_TRUE(TryFinishSide(FinishSide::Left, record, nullptr, FinishingKind::MassVolumeJog));
}

TEST_F(FinishingTrialTest, NoTargetPaperWhenTheFinishingFits)
{
    record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);
    record.SetIndex(FieldId::FinishSide, FinishSide::Left);
    EXPECT_EQ(Choose(kTargetPaperModeFinishing, FinishingKind::Punch3Holes), TargetPaperSize::Auto);
    // Along the short edge it fits only after the move to the alternative side.
    record.SetIndex(FieldId::FinishSide, FinishSide::Top);
    EXPECT_EQ(Choose(kTargetPaperModeFinishing, FinishingKind::Punch3Holes), TargetPaperSize::Auto);
}

// With the side locked, three holes along the short edge need a paper that
// takes them there: the larger paper of the page's own unit system.
TEST_F(FinishingTrialTest, ModeOnePicksTheFirstFittingCandidate)
{
    record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);
    EXPECT_EQ(Choose(kTargetPaperModeFinishing, FinishingKind::Punch3Holes, {FieldId::FinishSide}),
              TargetPaperSize::Tabloid);
    record.SetIndex(FieldId::PageSize, PageSize::A4);
    EXPECT_EQ(Choose(kTargetPaperModeFinishing, FinishingKind::Punch3Holes, {FieldId::FinishSide}),
              TargetPaperSize::A3);
    // A target paper already set decides the unit system.
    record.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Letter);
    EXPECT_EQ(Choose(kTargetPaperModeFinishing, FinishingKind::Punch3Holes, {FieldId::FinishSide}),
              TargetPaperSize::Tabloid);
}

// When no candidate fits, the first one is the answer: the candidate lists
// show through.
TEST_F(FinishingTrialTest, NothingFitsGivesTheFirstCandidate)
{
    PunchAlongTheLongEdge();
    struct Case {
        const char* what;
        BYTE pageSize;
        int mode;
        BYTE expected;
    };
    const Case cases[] = {
        {"mode 1, inch", PageSize::Letter, kTargetPaperModeFinishing, TargetPaperSize::Letter},
        {"mode 1, metric", PageSize::A5, kTargetPaperModeFinishing, TargetPaperSize::A4},
        {"mode 3, inch", PageSize::Letter, kTargetPaperModeZFold, TargetPaperSize::Tabloid},
        {"mode 3, metric", PageSize::A5, kTargetPaperModeZFold, TargetPaperSize::A3},
        {"mode 3, B5 on metric", PageSize::B5, kTargetPaperModeZFold, TargetPaperSize::B4},
        {"mode 3, B6 on metric", PageSize::B6, kTargetPaperModeZFold, TargetPaperSize::B4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.SetIndex(FieldId::PageSize, c.pageSize);
        EXPECT_EQ(Choose(c.mode, FinishingKind::ZFold, {FieldId::FinishSide}), c.expected);
    }
}

TEST_F(FinishingTrialTest, ZFoldModeGivesAutoOnMixedSizesAndOtherModesGiveAuto)
{
    PunchAlongTheLongEdge();
    record.SetIndex(FieldId::MixedPageSize, MixedPageSize::True);
    EXPECT_EQ(Choose(kTargetPaperModeZFold, FinishingKind::ZFold, {FieldId::FinishSide}), TargetPaperSize::Auto);
    record.SetIndex(FieldId::MixedPageSize, 7);
    EXPECT_EQ(Choose(kTargetPaperModeZFold, FinishingKind::ZFold, {FieldId::FinishSide}), TargetPaperSize::Auto);
    record.SetIndex(FieldId::MixedPageSize, MixedPageSize::False);
    EXPECT_EQ(Choose(2, FinishingKind::ZFold, {FieldId::FinishSide}), TargetPaperSize::Auto);
    EXPECT_EQ(Choose(0, FinishingKind::ZFold, {FieldId::FinishSide}), TargetPaperSize::Auto);
}

// The Z-fold is refused on A4 but fits A3 along its short edge.
TEST_F(FinishingTrialTest, ZFoldOnA4GoesToA3)
{
    record.SetIndex(FieldId::PageSize, PageSize::A4);
    record.SetIndex(FieldId::FoldMode, FoldMode::Z_Fold);
    EXPECT_EQ(Choose(kTargetPaperModeZFold, FinishingKind::ZFold), TargetPaperSize::A3);
}

// A custom size and a Postcard have no unit system of their own: the
// locale's default paper decides.
TEST_F(FinishingTrialTest, PapersWithoutUnitSystemTakeTheLocales)
{
    PunchAlongTheLongEdge();
    for (BYTE pageSize : {BYTE{PageSize::Custom}, BYTE{PageSize::Postcard}}) {
        record.SetIndex(FieldId::PageSize, pageSize);
        record.SetU32(FieldId::CustomPageSizeWidth, 200000);
        record.SetU32(FieldId::CustomPageSizeHeight, 300000);

        winsim::SetSimulatedLocalePaper(1);  // Letter
        ResetUserLocaleCachesForTest();
        EXPECT_EQ(Choose(kTargetPaperModeZFold, FinishingKind::ZFold, {FieldId::FinishSide}), TargetPaperSize::Tabloid);

        winsim::SetSimulatedLocalePaper(9);  // A4
        ResetUserLocaleCachesForTest();
        EXPECT_EQ(Choose(kTargetPaperModeZFold, FinishingKind::ZFold, {FieldId::FinishSide}), TargetPaperSize::A3);
    }
}

}  // namespace
