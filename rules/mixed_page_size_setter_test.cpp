#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "rules/correction_context.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

class MixedPageSizeSetterTest : public testing::Test {
protected:
    void SetUp() override {
        record.SetIndex(FieldId::PageSize, PageSize::A4);
        record.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Auto);
        record.SetIndex(FieldId::Imposition, Imposition::Simple);
        record.SetIndex(FieldId::Orientation, Orientation::Port);
        record.SetIndex(FieldId::FinishSide, FinishSide::Left);
        record.SetIndex(FieldId::MixedPageSize, MixedPageSize::False);
        record.SetIndex(FieldId::PunchMode, PunchMode::NonPunch);
        record.SetIndex(FieldId::StapleMode, StapleMode::NonStaple);
        record.SetIndex(FieldId::FoldMode, FoldMode::NonFold);
        record.SetIndex(FieldId::OutputTray, OutputTray::Auto);
        record.SetIndex(FieldId::Duplex, Duplex::Simplex);
    }

    void Run(BYTE value, std::initializer_list<FieldId> locks = {}, const InstallableOptionsRecord* io = nullptr) {
        CorrectionContext context = CreateCorrectionContext(record, io);
        for (FieldId field : locks) {
            AppendToLockList(context, field);
        }
        const std::vector<FieldId> before = context.lockList.entries;
        SetMixedPageSize(record, value, context);
        EXPECT_EQ(context.lockList.entries, before);
        DestroyCorrectionContext(context);
    }

    BYTE Get(FieldId field) const { return record.GetIndex(field); }

    SettingsRecord record = GetDefaultSettings();
};

TEST_F(MixedPageSizeSetterTest, DuplexTakesTheMixedSizeFormAndBack) {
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
        SCOPED_TRACE(c.mixed * 10 + c.duplex);
        record.SetIndex(FieldId::Duplex, c.duplex);
        Run(c.mixed);
        EXPECT_EQ(Get(FieldId::Duplex), c.expected);
    }
}

// Mixed sizes rule out the layout, form and most finishing settings.
TEST_F(MixedPageSizeSetterTest, MixedSizesClearLayoutFormsAndFolds) {
    record.SetIndex(FieldId::Imposition, Imposition::NupCopy);
    record.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::A3);
    record.SetU16(FieldId::Zoom, 150);
    record.SetU32(FieldId::GutterDistance, 5000);
    record.SetU32(FieldId::CreepCompensation, 300);
    record.SetIndex(FieldId::InputSlot, InputSlot::Tray2);
    record.SetIndex(FieldId::FoldMode, FoldMode::Half);
    record.SetIndex(FieldId::BookletSplitting, BookletSplitting::N7);
    record.SetIndex(FieldId::Form1, Form1::Dynamic);
    record.SetIndex(FieldId::Append, Append::Custom3);
    record.SetIndex(FieldId::ImageRotation, ImageRotation::N90);
    record.SetIndex(FieldId::PerfectBinding, PerfectBinding::PrePrinted);
    Run(MixedPageSize::True);
    EXPECT_EQ(Get(FieldId::Imposition), Imposition::Simple);
    EXPECT_EQ(Get(FieldId::TargetPaperSize), TargetPaperSize::Auto);
    EXPECT_EQ(record.GetU16(FieldId::Zoom), 100);
    EXPECT_EQ(record.GetU32(FieldId::GutterDistance), 0u);
    EXPECT_EQ(record.GetU32(FieldId::CreepCompensation), 0u);
    EXPECT_EQ(Get(FieldId::InputSlot), InputSlot::Auto);
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::NonFold);
    EXPECT_EQ(Get(FieldId::BookletSplitting), BookletSplitting::Off);
    EXPECT_EQ(Get(FieldId::Form1), Form1::NoForm);
    EXPECT_EQ(Get(FieldId::Append), Append::Off);
    EXPECT_EQ(Get(FieldId::ImageRotation), ImageRotation::Auto);
    EXPECT_EQ(Get(FieldId::PerfectBinding), PerfectBinding::Off);
}

// The Z-fold survives mixed sizes; a locked half fold survives, but its
// covers go.
TEST_F(MixedPageSizeSetterTest, FoldsAndCovers) {
    record.SetIndex(FieldId::FoldMode, FoldMode::Z_Fold);
    record.SetIndex(FieldId::FrontCover, FrontCover::Tray1);
    Run(MixedPageSize::True);
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::Z_Fold);
    EXPECT_EQ(Get(FieldId::FrontCover), FrontCover::Tray1);

    record.SetIndex(FieldId::FoldMode, FoldMode::Half);
    record.SetIndex(FieldId::BackCover, BackCover::MassFeedTray);
    Run(MixedPageSize::True, {FieldId::FoldMode});
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::Half);
    EXPECT_EQ(Get(FieldId::FrontCover), FrontCover::Off);
    EXPECT_EQ(Get(FieldId::BackCover), BackCover::Off);
}

// Punching, stapling and the job splitting, continuous output and jogging
// of unfolded jobs go only with hardware bytes; with a tri-fold unit a
// folded job keeps its staples.
TEST_F(MixedPageSizeSetterTest, HardwareRulesNeedTheBytes) {
    InstallableOptionsRecord triFold{};
    triFold.bytes[1] = 3;  // a finisher
    triFold.bytes[3] = 1;  // with a tri-fold unit
    InstallableOptionsRecord noTriFold{};
    noTriFold.bytes[1] = 3;

    auto prepare = [this](BYTE fold) {
        record.SetIndex(FieldId::FoldMode, fold);
        record.SetIndex(FieldId::StapleMode, StapleMode::N2Staples);
        record.SetIndex(FieldId::PunchMode, PunchMode::N4Holes);
        record.SetIndex(FieldId::JobSplitting, JobSplitting::ByPages);
        record.SetIndex(FieldId::ContinuousOutput, ContinuousOutput::True);
    };

    prepare(FoldMode::NonFold);
    Run(MixedPageSize::True);
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::N2Staples);
    EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::N4Holes);
    EXPECT_EQ(Get(FieldId::JobSplitting), JobSplitting::ByPages);
    EXPECT_EQ(Get(FieldId::ContinuousOutput), ContinuousOutput::True);

    prepare(FoldMode::NonFold);
    Run(MixedPageSize::True, {}, &triFold);
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::NonPunch);
    EXPECT_EQ(Get(FieldId::JobSplitting), JobSplitting::Off);
    EXPECT_EQ(Get(FieldId::ContinuousOutput), ContinuousOutput::False);

    prepare(FoldMode::Z_Fold);
    Run(MixedPageSize::True, {}, &triFold);
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::N2Staples);
    EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::N4Holes);
    EXPECT_EQ(Get(FieldId::JobSplitting), JobSplitting::ByPages);

    prepare(FoldMode::Z_Fold);
    Run(MixedPageSize::True, {}, &noTriFold);
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::NonPunch);
    EXPECT_EQ(Get(FieldId::JobSplitting), JobSplitting::ByPages);
}

// A Z-fold on A4 does not fit on any side: with the side locked the target
// paper becomes A3, unless the target paper or another paper field is
// locked.  The fold itself stays.
TEST_F(MixedPageSizeSetterTest, ZFoldRepairPicksATargetPaper) {
    struct Case {
        const char* what;
        std::initializer_list<FieldId> locks;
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
        SetUp();
        record.SetIndex(FieldId::FoldMode, FoldMode::Z_Fold);
        Run(MixedPageSize::False, c.locks);
        EXPECT_EQ(Get(FieldId::TargetPaperSize), c.expected);
        EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::Z_Fold);
        EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Left);
    }
}

// With two holes the edge counts, and B4 refuses a Z-fold along its long
// edge only: moving the side to the top is enough, no target paper needed.
TEST_F(MixedPageSizeSetterTest, ZFoldRepairMovesTheSideWhenThatIsEnough) {
    record.SetIndex(FieldId::PageSize, PageSize::B4);
    record.SetIndex(FieldId::PunchMode, PunchMode::N2Holes);
    record.SetIndex(FieldId::FoldMode, FoldMode::Z_Fold);
    Run(MixedPageSize::False);
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Top);
    EXPECT_EQ(Get(FieldId::TargetPaperSize), TargetPaperSize::Auto);
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::Z_Fold);
}

}  // namespace
