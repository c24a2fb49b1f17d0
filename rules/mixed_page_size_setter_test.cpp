/*
 * Tests for SetMixedPageSize. Each test starts from the same plain A4 record, puts in the fields
 * it needs, and runs the setter through RunSetter with a value. RunSetter can also take a list of
 * locked fields and a hardware description, which is what rules 33 and 34 depend on. The tests
 * then read the fields back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

// SetUp gives every test, and every loop case that calls it again, the same one-size, unfolded,
// simplex A4 record with the side on the left.
class MixedPageSizeSetterTest : public RuleTest {
protected:
    void SetUp() override
    {
        Put(record, {PageSize::A4, TargetPaperSize::Auto, Imposition::Simple, Orientation::Port, FinishSide::Left,
                     MixedPageSize::False, PunchMode::NonPunch, StapleMode::NonStaple, FoldMode::NonFold,
                     OutputTray::Auto, Duplex::Simplex});
    }
};

TEST_F(MixedPageSizeSetterTest, DuplexTakesTheMixedSizeFormAndBack)
{
    struct Case {
        BYTE mixed;
        BYTE duplex;
        BYTE expected;
    };
    const Case cases[] = {
        {MixedPageSize::True, Duplex::LongEdge, Duplex::MixedSizeL},
        {MixedPageSize::True, Duplex::ShortEdge, Duplex::MixedSizeS},
        {MixedPageSize::True, Duplex::Simplex, Duplex::Simplex},
        {MixedPageSize::True, Duplex::MixedSizeS, Duplex::MixedSizeS},
        {MixedPageSize::False, Duplex::MixedSizeL, Duplex::LongEdge},
        {MixedPageSize::False, Duplex::MixedSizeS, Duplex::ShortEdge},
        {MixedPageSize::False, Duplex::LongEdge, Duplex::LongEdge},
    };
    for (const Case& c : cases) {
        // Packs both bytes into one number, so a failing case can be told apart in the trace.
        SCOPED_TRACE(c.mixed * 10 + c.duplex);
        // Writes the duplex byte directly, without running a setter, so only SetMixedPageSize's
        // own rules act on it.
        record.SetIndex(FieldId::Duplex, c.duplex);
        RunSetter(record, &SetMixedPageSize, c.mixed);
        EXPECT_EQ(Get(record, FieldId::Duplex), c.expected);
    }
}

// Mixed sizes rule out the layout, form and most finishing settings.
TEST_F(MixedPageSizeSetterTest, MixedSizesClearLayoutFormsAndFolds)
{
    Put(record, {Imposition::NupCopy,
                 TargetPaperSize::A3,
                 {FieldId::Zoom, 150},
                 {FieldId::GutterDistance, 5000},
                 {FieldId::CreepCompensation, 300},
                 InputSlot::Tray2,
                 FoldMode::Half,
                 BookletSplitting::N7,
                 Form1::Dynamic,
                 Append::Custom3,
                 ImageRotation::N90,
                 PerfectBinding::PrePrinted});
    // One run with True reaches every rule from 6 to 32 that the put values trigger. Zoom 150
    // becomes 100, and the gutter of 5000 and creep of 300 become 0.
    RunSetter(record, &SetMixedPageSize, MixedPageSize::True);
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);
    EXPECT_EQ(Get(record, FieldId::TargetPaperSize), TargetPaperSize::Auto);
    EXPECT_EQ(record.GetU16(FieldId::Zoom), 100);
    EXPECT_EQ(record.GetU32(FieldId::GutterDistance), 0u);
    EXPECT_EQ(record.GetU32(FieldId::CreepCompensation), 0u);
    EXPECT_EQ(Get(record, FieldId::InputSlot), InputSlot::Auto);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::NonFold);
    EXPECT_EQ(Get(record, FieldId::BookletSplitting), BookletSplitting::Off);
    EXPECT_EQ(Get(record, FieldId::Form1), Form1::NoForm);
    EXPECT_EQ(Get(record, FieldId::Append), Append::Off);
    EXPECT_EQ(Get(record, FieldId::ImageRotation), ImageRotation::Auto);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
}

// The Z-fold survives mixed sizes; a locked half fold survives, but its
// covers go.
TEST_F(MixedPageSizeSetterTest, FoldsAndCovers)
{
    Put(record, {FoldMode::Z_Fold, FrontCover::Tray1});
    RunSetter(record, &SetMixedPageSize, MixedPageSize::True);
    // The Z-fold is outside rule 13's list, so neither the fold nor, through rule 17, the front
    // cover changes.
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Z_Fold);
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Tray1);

    // FrontCover is still Tray1 from the run above. With FoldMode locked the half fold stays, so
    // rules 17 and 18 clear both covers.
    Put(record, {FoldMode::Half, BackCover::MassFeedTray});
    RunSetter(record, &SetMixedPageSize, MixedPageSize::True, {FieldId::FoldMode});
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Half);
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Off);
    EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Off);
}

// Punching, stapling and the job splitting, continuous output and jogging
// of unfolded jobs go only with hardware bytes; with a tri-fold unit a
// folded job keeps its staples.
TEST_F(MixedPageSizeSetterTest, HardwareRulesNeedTheBytes)
{
    // The two descriptions differ only in TriFoldUnit; the OutputUnit value is the same in both.
    const Hardware triFold = Hardware().OutputUnit(3).TriFoldUnit(1);  // a finisher with a tri-fold unit
    const Hardware noTriFold = Hardware().OutputUnit(3);

    // Resets the five fields that rules 33 and 34 touch before each run, so runs do not see each
    // other's results.
    auto prepare = [this](FoldMode::Value fold) {
        Put(record, {fold, StapleMode::N2Staples, PunchMode::N4Holes, JobSplitting::ByPages, ContinuousOutput::True});
    };

    prepare(FoldMode::NonFold);
    // No hardware is passed, so everything stays set.
    RunSetter(record, &SetMixedPageSize, MixedPageSize::True);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::N2Staples);
    EXPECT_EQ(Get(record, FieldId::PunchMode), PunchMode::N4Holes);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::ByPages);
    EXPECT_EQ(Get(record, FieldId::ContinuousOutput), ContinuousOutput::True);

    prepare(FoldMode::NonFold);
    RunSetter(record, &SetMixedPageSize, MixedPageSize::True, {}, &triFold);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(record, FieldId::PunchMode), PunchMode::NonPunch);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::Off);
    EXPECT_EQ(Get(record, FieldId::ContinuousOutput), ContinuousOutput::False);

    prepare(FoldMode::Z_Fold);
    // A tri-fold unit with a folded job: staples and holes stay, and splitting stays because rule
    // 34 needs NonFold.
    RunSetter(record, &SetMixedPageSize, MixedPageSize::True, {}, &triFold);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::N2Staples);
    EXPECT_EQ(Get(record, FieldId::PunchMode), PunchMode::N4Holes);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::ByPages);

    prepare(FoldMode::Z_Fold);
    // Without a tri-fold unit, the Z-folded job loses staples and holes, but job splitting still
    // stays because the job is folded.
    RunSetter(record, &SetMixedPageSize, MixedPageSize::True, {}, &noTriFold);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(record, FieldId::PunchMode), PunchMode::NonPunch);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::ByPages);
}

// A Z-fold on A4 does not fit on any side: with the side locked the target
// paper becomes A3, unless the target paper or another paper field is
// locked.  The fold itself stays.
TEST_F(MixedPageSizeSetterTest, ZFoldRepairPicksATargetPaper)
{
    struct Case {
        const char* what;
        std::vector<FieldId> locks;
        BYTE expected;
    };
    const Case cases[] = {
        {"side locked", {FieldId::FinishSide}, TargetPaperSize::A3},
        {"side free", {}, TargetPaperSize::A3},
        {"target locked", {FieldId::FinishSide, FieldId::TargetPaperSize}, TargetPaperSize::Auto},
        {"page size locked", {FieldId::PageSize}, TargetPaperSize::Auto},
        {"orientation locked", {FieldId::Orientation}, TargetPaperSize::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the record so that the A3 written by an earlier case does not carry over into the
        // next one.
        SetUp();
        Put(record, {FoldMode::Z_Fold});
        // False keeps the job on one paper size, so rules 35a and 35b apply to the Z-fold.
        RunSetter(record, &SetMixedPageSize, MixedPageSize::False, c.locks);
        EXPECT_EQ(Get(record, FieldId::TargetPaperSize), c.expected);
        EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Z_Fold);
        // In every case the side stays Left: either it is locked, or moving it does not make the
        // A4 fold fit.
        EXPECT_EQ(Get(record, FieldId::FinishSide), FinishSide::Left);
    }
}

// With two holes the edge counts, and B4 refuses a Z-fold along its long
// edge only: moving the side to the top is enough, no target paper needed.
TEST_F(MixedPageSizeSetterTest, ZFoldRepairMovesTheSideWhenThatIsEnough)
{
    // B4 with two holes and a free side: rule 35a moves the side to the top, so rule 35b finds the
    // fold feasible and leaves the target paper at Auto.
    Put(record, {PageSize::B4, PunchMode::N2Holes, FoldMode::Z_Fold});
    RunSetter(record, &SetMixedPageSize, MixedPageSize::False);
    EXPECT_EQ(Get(record, FieldId::FinishSide), FinishSide::Top);
    EXPECT_EQ(Get(record, FieldId::TargetPaperSize), TargetPaperSize::Auto);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Z_Fold);
}

}  // namespace
