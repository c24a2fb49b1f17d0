/*
 * Exercises RuleScope on a default record, with a fold, a booklet split, Zoom and creep
 * compensation written in, and a context without hardware. Conditions are read back, actions are
 * checked against the locks that each test appends by hand, and feasibility and hardware are read
 * from the record and context as they stand at each call.
 */
#include "rules/rule_scope.h"

#include <gtest/gtest.h>

#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

class RuleScopeTest : public testing::Test {
protected:
    void SetUp() override
    {
        record.SetIndex(FieldId::FoldMode, FoldMode::HalfStaple);
        record.SetIndex(FieldId::BookletSplitting, BookletSplitting::N15);
        record.SetU16(FieldId::Zoom, 150);
        record.SetU32(FieldId::CreepCompensation, 400);
    }

    // Declared in this order so that record exists before the context built from it and before r
    // binds to both; r holds references, so later writes to record, as in SetUp, are what its
    // conditions read.
    SettingsRecord record = GetDefaultSettings();
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    RuleScope r{record, context};
};

TEST_F(RuleScopeTest, ConditionsReadTheValuesOwnField)
{
    EXPECT_TRUE(r.Is(FoldMode::HalfStaple));
    EXPECT_FALSE(r.Is(FoldMode::Half));
    EXPECT_TRUE(r.IsNot(FoldMode::Half));
    EXPECT_TRUE(r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N2Fold));
    EXPECT_FALSE(r.In(FoldMode::Half, FoldMode::N2Fold));
    EXPECT_TRUE(r.NotIn(FoldMode::Half, FoldMode::N2Fold));
    EXPECT_TRUE(r.Between(BookletSplitting::Auto, BookletSplitting::N15));
    EXPECT_FALSE(r.Between(BookletSplitting::Off, BookletSplitting::N14));
    EXPECT_EQ(r.Index(FieldId::FoldMode), FoldMode::HalfStaple);
    EXPECT_EQ(r.Number(FieldId::Zoom), 150u);
    EXPECT_EQ(r.Number(FieldId::CreepCompensation), 400u);
    EXPECT_EQ(r.Hardware(), nullptr);
}

// An index no value names matches none of the named values.
TEST_F(RuleScopeTest, UnnamedIndexesMatchNoValue)
{
    // The index is written straight into the record; In compares the raw index with each named
    // value, so none matches.
    record.SetIndex(FieldId::FoldMode, 200);
    EXPECT_FALSE(r.In(FoldMode::NonFold, FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner,
                      FoldMode::Z_Fold, FoldMode::N2Fold));
    EXPECT_TRUE(r.IsNot(FoldMode::NonFold));
}

TEST_F(RuleScopeTest, ActionsTestTheTargetsLock)
{
    r.Set(FoldMode::N3Inner);  // a fold whose rules keep the creep compensation
    EXPECT_TRUE(r.Is(FoldMode::N3Inner));
    r.SetNumber<FieldId::Zoom>(100);
    EXPECT_EQ(r.Number(FieldId::Zoom), 100u);

    AppendToLockList(context, FieldId::FoldMode);
    AppendToLockList(context, FieldId::CreepCompensation);
    // Both actions make the lock test and skip their targets, now locked, so FoldMode stays
    // N3Inner and creep stays at 400.
    r.Set(FoldMode::Z_Fold);
    r.SetNumber<FieldId::CreepCompensation>(0);
    EXPECT_TRUE(r.Is(FoldMode::N3Inner));
    EXPECT_EQ(r.Number(FieldId::CreepCompensation), 400u);
    EXPECT_TRUE(r.Locked(FieldId::FoldMode));
    EXPECT_FALSE(r.Locked(FieldId::Zoom));
    // Every action leaves the lock list as it found it.
    EXPECT_EQ(context.lockList.entries, (std::vector<FieldId>{FieldId::FoldMode, FieldId::CreepCompensation}));
}

TEST_F(RuleScopeTest, OutputTrayAndFaceCanBeSetEvenWhenLocked)
{
    AppendToLockList(context, FieldId::OutputFace);
    AppendToLockList(context, FieldId::OutputTray);
    // Set skips the locked face, so Down stays; SetEvenWhenLocked then writes both fields past
    // their locks.
    r.Set(OutputFace::Up);
    EXPECT_TRUE(r.Is(OutputFace::Down));
    r.SetEvenWhenLocked(OutputFace::Up);
    r.SetEvenWhenLocked(OutputTray::MassVolume);
    EXPECT_TRUE(r.Is(OutputFace::Up));
    EXPECT_TRUE(r.Is(OutputTray::MassVolume));
    EXPECT_EQ(context.lockList.entries, (std::vector<FieldId>{FieldId::OutputFace, FieldId::OutputTray}));
}

TEST_F(RuleScopeTest, AlternativeSide)
{
    record.SetIndex(FieldId::FinishSide, FinishSide::Left);
    AppendToLockList(context, FieldId::FinishSide);
    // While FinishSide is locked this does nothing. After RemoveLastLock drops that lock, the
    // alternative of Left with the default staple mode is Top, and the alternative of Top with
    // N1StapleRight is Right.
    r.SetAlternativeSide();
    EXPECT_TRUE(r.Is(FinishSide::Left));
    RemoveLastLock(context);
    r.SetAlternativeSide();
    EXPECT_TRUE(r.Is(FinishSide::Top));
    record.SetIndex(FieldId::StapleMode, StapleMode::N1StapleRight);
    r.SetAlternativeSide();
    EXPECT_TRUE(r.Is(FinishSide::Right));
}

TEST_F(RuleScopeTest, FeasibilityOnTheRecordAsItStands)
{
    record.SetIndex(FieldId::PageSize, PageSize::Letter);
    record.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Auto);
    record.SetIndex(FieldId::Imposition, Imposition::Simple);
    record.SetIndex(FieldId::Orientation, Orientation::Port);
    record.SetIndex(FieldId::FinishSide, FinishSide::Top);
    record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);
    // Feasible builds the media descriptor from the record at each call, so with Letter, portrait
    // and three holes, changing only FinishSide from Top to Left turns the answer from false to
    // true.
    EXPECT_FALSE(r.Feasible(FinishingKind::Punch3Holes));
    record.SetIndex(FieldId::FinishSide, FinishSide::Left);
    EXPECT_TRUE(r.Feasible(FinishingKind::Punch3Holes));
}

TEST_F(RuleScopeTest, HardwareOfTheRun)
{
    InstallableOptionsRecord io{};
    // Byte 1 is the byte Hardware::OutputUnit writes in the test support; with this value the
    // mass-volume tray counts as available.
    io.bytes[1] = 6;
    CorrectionContext withHardware = CreateCorrectionContext(record, &io);
    RuleScope h(record, withHardware);
    ASSERT_NE(h.Hardware(), nullptr);
    EXPECT_FALSE(IsOutputTrayUnavailable(OutputTray::MassVolume, *h.Hardware()));
}

}  // namespace
