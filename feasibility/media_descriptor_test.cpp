#include "feasibility/media_descriptor.h"

#include <gtest/gtest.h>

#include "settings/option_values.h"
#include "settings/settings_record.h"

namespace {

// The record's finishing fields with the paper given separately.
struct Finishing {
    BYTE imposition = Imposition::Simple;
    BYTE orientation = Orientation::Port;
    BYTE nup = NupPagesPerSheet::N2;
    BYTE side = FinishSide::Left;
    BYTE staple = StapleMode::NonStaple;
    int32_t edgeFlag = PunchMode::N2Holes;
};

MediaDescriptor Describe(const Finishing& f, BYTE pageSize = PageSize::A4, BYTE target = TargetPaperSize::Auto)
{
    return BuildMediaDescriptor(pageSize, 111000, 222000, target, 200000, 300000, f.imposition, f.orientation, f.nup,
                                f.side, f.staple, f.edgeFlag);
}

TEST(BuildMediaDescriptor, NamedEdges)
{
    Finishing f;
    f.side = FinishSide::Top;
    EXPECT_EQ(Describe(f).edge, kFinishingEdgeWidth);
    f.orientation = Orientation::Land;
    EXPECT_EQ(Describe(f).edge, kFinishingEdgeHeight);
    f.side = FinishSide::Left;
    EXPECT_EQ(Describe(f).edge, kFinishingEdgeWidth);
    // A booklet stands the other way.
    f.imposition = Imposition::Booklet;
    f.side = FinishSide::Top;
    EXPECT_EQ(Describe(f).edge, kFinishingEdgeWidth);
}

// The sheet stands upright for: Booklet in landscape; n-up of 4 or 16 in
// portrait, of 2, 8 or anything else in landscape; every other imposition in
// portrait.  Top finishes along the width edge of an upright sheet, the
// other sides along its height edge, and the other way round when it lies.
TEST(BuildMediaDescriptor, EdgeOverImpositionOrientationNupAndSide)
{
    const BYTE impositions[] = {Imposition::Simple,
                                Imposition::Booklet,
                                Imposition::Booklet2Fold,
                                Imposition::Nup,
                                Imposition::NupCopy,
                                5,
                                255};
    const BYTE nups[] = {NupPagesPerSheet::N2, NupPagesPerSheet::N4, NupPagesPerSheet::N8, NupPagesPerSheet::N16, 4};
    for (BYTE imposition : impositions) {
        for (BYTE nup : nups) {
            for (BYTE orientation : {Orientation::Port, Orientation::Land}) {
                bool uprightInPortrait = true;
                if (imposition == Imposition::Booklet) uprightInPortrait = false;
                if ((imposition == Imposition::Nup || imposition == Imposition::NupCopy) &&
                    nup != NupPagesPerSheet::N4 && nup != NupPagesPerSheet::N16) {
                    uprightInPortrait = false;
                }
                const bool upright = uprightInPortrait == (orientation == Orientation::Port);
                for (BYTE side : {BYTE{FinishSide::Left}, BYTE{FinishSide::Top}, BYTE{FinishSide::Right}, BYTE{7}}) {
                    Finishing f;
                    f.imposition = imposition;
                    f.nup = nup;
                    f.orientation = orientation;
                    f.side = side;
                    const int32_t expected =
                        upright == (side == FinishSide::Top) ? kFinishingEdgeWidth : kFinishingEdgeHeight;
                    EXPECT_EQ(Describe(f).edge, expected)
                        << "imposition " << int(imposition) << " nup " << int(nup) << " orientation "
                        << int(orientation) << " side " << int(side);
                }
            }
        }
    }
}

TEST(BuildMediaDescriptor, EdgeCountsForPunchingAndTwoStaples)
{
    Finishing f;
    f.side = FinishSide::Top;
    f.edgeFlag = 0;
    for (BYTE staple :
         {StapleMode::NonStaple, StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight}) {
        f.staple = staple;
        for (BYTE side : {FinishSide::Left, FinishSide::Top, FinishSide::Right}) {
            f.side = side;
            EXPECT_EQ(Describe(f).edge, kFinishingEdgeNone) << int(staple) << " " << int(side);
        }
    }
    f.staple = StapleMode::N2Staples;
    EXPECT_NE(Describe(f).edge, kFinishingEdgeNone);
    f.staple = 200;  // any value outside the named single staples counts
    EXPECT_NE(Describe(f).edge, kFinishingEdgeNone);
    f.staple = StapleMode::NonStaple;
    f.edgeFlag = -1;  // any non-zero flag counts
    EXPECT_NE(Describe(f).edge, kFinishingEdgeNone);
}

TEST(BuildMediaDescriptor, Paper)
{
    const Finishing f;
    // The page size alone.
    MediaDescriptor m = Describe(f, PageSize::Letter);
    EXPECT_EQ(m.paperIndex, PageSize::Letter);
    EXPECT_EQ(m.width, 215900u);
    EXPECT_EQ(m.height, 279400u);
    // The custom page size.
    m = Describe(f, PageSize::Custom);
    EXPECT_EQ(m.paperIndex, PageSize::Custom);
    EXPECT_EQ(m.width, 111000u);
    EXPECT_EQ(m.height, 222000u);
    // A target paper replaces the page.
    m = Describe(f, PageSize::Letter, TargetPaperSize::A3);
    EXPECT_EQ(m.paperIndex, PageSize::A3);
    EXPECT_EQ(m.width, 297000u);
    EXPECT_EQ(m.height, 420000u);
    m = Describe(f, PageSize::Letter, TargetPaperSize::Maximum);
    EXPECT_EQ(m.paperIndex, PageSize::Maximum);
    // The custom target, and any target value no paper has, use the custom target size.
    for (BYTE target : {BYTE{TargetPaperSize::Custom}, BYTE{31}, BYTE{255}}) {
        m = Describe(f, PageSize::Letter, target);
        EXPECT_EQ(m.paperIndex, PageSize::Custom) << int(target);
        EXPECT_EQ(m.width, 200000u);
        EXPECT_EQ(m.height, 300000u);
    }
}

// PageSize comes from outside: an index past the custom size selects no
// row and describes a 0 by 0 paper.
TEST(BuildMediaDescriptor, PageSizeOutsideTheTable)
{
    for (BYTE pageSize : {BYTE{30}, BYTE{128}, BYTE{255}}) {
        const MediaDescriptor m = Describe(Finishing{}, pageSize);
        EXPECT_EQ(m.paperIndex, pageSize);
        EXPECT_EQ(m.width, 0u);
        EXPECT_EQ(m.height, 0u);
    }
}

TEST(BuildMediaDescriptor, FromTheRecord)
{
    SettingsRecord record;
    record.SetIndex(FieldId::PageSize, PageSize::Letter);
    record.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Custom);
    record.SetU32(FieldId::CustomTargetPaperSizeWidth, 200000);
    record.SetU32(FieldId::CustomTargetPaperSizeHeight, 300000);
    record.SetIndex(FieldId::FinishSide, FinishSide::Top);
    record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);

    MediaDescriptor m = BuildRecordMediaDescriptor(record);
    EXPECT_EQ(m.paperIndex, PageSize::Custom);
    EXPECT_EQ(m.width, 200000u);
    EXPECT_EQ(m.height, 300000u);
    EXPECT_EQ(m.edge, kFinishingEdgeWidth);

    // With the target replaced, the custom target sizes count as 0.
    m = BuildMediaDescriptorWithTarget(record, TargetPaperSize::Custom);
    EXPECT_EQ(m.paperIndex, PageSize::Custom);
    EXPECT_EQ(m.width, 0u);
    EXPECT_EQ(m.height, 0u);
    m = BuildMediaDescriptorWithTarget(record, TargetPaperSize::Auto);
    EXPECT_EQ(m.paperIndex, PageSize::Letter);
    EXPECT_EQ(m.edge, kFinishingEdgeWidth);
    // PunchMode NonPunch without 2Staples: no edge.
    record.SetIndex(FieldId::PunchMode, PunchMode::NonPunch);
    EXPECT_EQ(BuildRecordMediaDescriptor(record).edge, kFinishingEdgeNone);
}

TEST(AlternativeFinishSide, Sides)
{
    EXPECT_EQ(AlternativeFinishSide(FinishSide::Top, StapleMode::N1StapleRight), FinishSide::Right);
    EXPECT_EQ(AlternativeFinishSide(FinishSide::Top, StapleMode::N2Staples), FinishSide::Left);
    EXPECT_EQ(AlternativeFinishSide(9, StapleMode::N1StapleRight), FinishSide::Right);
    EXPECT_EQ(AlternativeFinishSide(9, StapleMode::NonStaple), FinishSide::Left);
    for (BYTE staple = 0; staple < 6; ++staple) {
        EXPECT_EQ(AlternativeFinishSide(FinishSide::Left, staple), FinishSide::Top);
        EXPECT_EQ(AlternativeFinishSide(FinishSide::Right, staple), FinishSide::Top);
    }
}

}  // namespace
