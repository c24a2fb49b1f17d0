#include "feasibility/finishing_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int32_t kLetter = 0;
constexpr int32_t kA4 = 7;
constexpr int32_t kA5 = 8;
constexpr int32_t kMinimum = 27;
constexpr int32_t kMaximum = 28;
constexpr int32_t kCustom = 29;

MediaDescriptor Paper(int32_t paperIndex, int32_t edge, DWORD width = 0, DWORD height = 0)
{
    return MediaDescriptor{edge, paperIndex, width, height};
}

FinishingKind Kind(int32_t number) { return static_cast<FinishingKind>(number); }

TEST(FinishingTables, EveryKindHasAWellFormedTable)
{
    for (int32_t kind = 0; kind < 18; ++kind) {
        const FinishingTableRow* row = GetFinishingTable(Kind(kind));
        ASSERT_NE(row, nullptr) << kind;
        std::set<int32_t> classes;
        for (; row->paperClass != 0; ++row) {
            EXPECT_GE(row->paperClass, 1) << kind;
            EXPECT_LE(row->paperClass, kCustomPaperClass) << kind;
            EXPECT_TRUE(classes.insert(row->paperClass).second) << "class listed twice in kind " << kind;
            EXPECT_GE(row->rule, kRefused);
            EXPECT_LE(row->rule, kRefusedAlongHeightEdge);
            if (row->paperClass != kCustomPaperClass) {
                EXPECT_EQ(row->smallestFinishingEdge | row->smallestOtherSide | row->largestFinishingEdge |
                              row->largestOtherSide,
                          0);
            } else {
                EXPECT_LE(row->smallestFinishingEdge, row->largestFinishingEdge);
                EXPECT_LE(row->smallestOtherSide, row->largestOtherSide);
            }
        }
    }
}

TEST(FinishingTables, KindsOutsideTheListHaveNoTableAndAreFeasible)
{
    for (int32_t kind : {-1, 18, 1000}) {
        EXPECT_EQ(GetFinishingTable(Kind(kind)), nullptr);
        EXPECT_TRUE(IsFinishingFeasible(Paper(kA5, kFinishingEdgeWidth), Kind(kind)));
    }
}

// The face-down trays share one table and MassVolume with and without offset
// another: the rules rely on FaceDownTray and OffsetStapleTray answering alike.
TEST(FinishingTables, SharedTablesAnswerAlike)
{
    EXPECT_EQ(GetFinishingTable(FinishingKind::AutoStackerTray), GetFinishingTable(FinishingKind::FaceDownTray));
    EXPECT_EQ(GetFinishingTable(FinishingKind::WideStackerTray), GetFinishingTable(FinishingKind::FaceDownTray));
    EXPECT_EQ(GetFinishingTable(FinishingKind::OffsetStapleTray), GetFinishingTable(FinishingKind::FaceDownTray));
    EXPECT_EQ(GetFinishingTable(FinishingKind::MassVolumeTray), GetFinishingTable(FinishingKind::MassVolumeJog));
}

TEST(IsFinishingFeasible, TableSizes)
{
    struct Case {
        int32_t paperIndex;
        FinishingKind kind;
        int32_t edge;
        bool feasible;
    };
    const Case cases[] = {
        // Letter refuses 3 holes along its width edge only.
        {kLetter, FinishingKind::Punch3Holes, kFinishingEdgeWidth, false},
        {kLetter, FinishingKind::Punch3Holes, kFinishingEdgeHeight, true},
        {kLetter, FinishingKind::Punch3Holes, kFinishingEdgeNone, true},
        // A4 is not listed for 2 holes.
        {kA4, FinishingKind::Punch2Holes, kFinishingEdgeNone, true},
        {kA4, FinishingKind::Punch2Holes, kFinishingEdgeWidth, true},
        {kA4, FinishingKind::Punch2Holes, kFinishingEdgeHeight, true},
        // A5 is refused outright for stapling in the finisher.
        {kA5, FinishingKind::StapleFinisher, kFinishingEdgeNone, false},
        {kA5, FinishingKind::StapleFinisher, kFinishingEdgeWidth, false},
        {kA5, FinishingKind::StapleFinisher, kFinishingEdgeHeight, false},
        // Minimum and Maximum: not listed for the offset-staple tray, refused in the finisher.
        {kMinimum, FinishingKind::StapleOffsetTray, kFinishingEdgeWidth, true},
        {kMaximum, FinishingKind::StapleOffsetTray, kFinishingEdgeHeight, true},
        {kMinimum, FinishingKind::StapleFinisher, kFinishingEdgeNone, false},
        {kMaximum, FinishingKind::StapleFinisher, kFinishingEdgeNone, false},
        // MassVolume restricts nothing.
        {kA5, FinishingKind::MassVolumeTray, kFinishingEdgeWidth, true},
        {kMaximum, FinishingKind::MassVolumeJog, kFinishingEdgeHeight, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFinishingFeasible(Paper(c.paperIndex, c.edge), c.kind), c.feasible)
            << "paper " << c.paperIndex << " kind " << static_cast<int>(c.kind) << " edge " << c.edge;
    }
}

TEST(IsFinishingFeasible, CustomSizes)
{
    // 250 x 300 mm against the finisher's staple range (203-297 by 182-432).
    EXPECT_TRUE(
        IsFinishingFeasible(Paper(kCustom, kFinishingEdgeWidth, 250000, 300000), FinishingKind::StapleFinisher));
    EXPECT_FALSE(
        IsFinishingFeasible(Paper(kCustom, kFinishingEdgeHeight, 250000, 300000), FinishingKind::StapleFinisher));
    EXPECT_TRUE(IsFinishingFeasible(Paper(kCustom, kFinishingEdgeNone, 250000, 300000), FinishingKind::StapleFinisher));
    // A zero side fits no range; kinds without a custom row accept it.
    for (int32_t kind = 0; kind < 18; ++kind) {
        const bool hasCustomRow = kind != 4 && kind != 16 && kind != 17;
        EXPECT_EQ(IsFinishingFeasible(Paper(kCustom, kFinishingEdgeNone, 0, 300000), Kind(kind)), !hasCustomRow)
            << kind;
        EXPECT_EQ(IsFinishingFeasible(Paper(kCustom, kFinishingEdgeWidth, 250000, 0), Kind(kind)), !hasCustomRow)
            << kind;
    }
    // Refused custom rows have all-zero ranges: no size fits them.
    EXPECT_FALSE(IsFinishingFeasible(Paper(kCustom, kFinishingEdgeNone, 210000, 297000), FinishingKind::Punch2Holes));
}

// A paper index from outside (a DEVMODE) that the paper table does not hold
// is judged as a custom size; with the 0 by 0 size it then carries, it fits
// no range.
TEST(IsFinishingFeasible, IndexOutsideThePaperTableCountsAsCustom)
{
    for (int32_t index : {-1, 29, 30, 200, 0x7FFFFFFF}) {
        EXPECT_FALSE(IsFinishingFeasible(Paper(index, kFinishingEdgeNone), FinishingKind::TopTray)) << index;
        EXPECT_TRUE(IsFinishingFeasible(Paper(index, kFinishingEdgeNone, 200000, 300000), FinishingKind::TopTray))
            << index;
        EXPECT_TRUE(IsFinishingFeasible(Paper(index, kFinishingEdgeNone), FinishingKind::StapleOffsetTray)) << index;
    }
}

// Every bound is inclusive: one unit inside fits, one unit outside does not.
TEST(CustomSizeFits, BoundsAtPlusAndMinusOne)
{
    struct Range {
        FinishingKind kind;
        DWORD minEdge, minOther, maxEdge, maxOther;
    };
    const Range ranges[] = {
        {FinishingKind::StapleFinisher, 203000, 182000, 297000, 432000},
        {FinishingKind::HalfFold, 210000, 280000, 330000, 457000},
        {FinishingKind::StackerTray, 182000, 182000, 330000, 488000},
        {FinishingKind::StackerJog, 203000, 182000, 297000, 488000},
        {FinishingKind::TopTray, 100000, 148000, 330000, 488000},
        {FinishingKind::AutoStackerTray, 90000, 148000, 340000, 550000},
        {FinishingKind::OffsetStapleJog, 131000, 148000, 305000, 550000},
    };
    for (const Range& r : ranges) {
        const DWORD midEdge = (r.minEdge + r.maxEdge) / 2;
        const DWORD midOther = (r.minOther + r.maxOther) / 2;
        struct Probe {
            DWORD edge, other;
            bool fits;
        };
        const Probe probes[] = {
            {r.minEdge, midOther, true},      {r.minEdge - 1, midOther, false}, {r.maxEdge, midOther, true},
            {r.maxEdge + 1, midOther, false}, {midEdge, r.minOther, true},      {midEdge, r.minOther - 1, false},
            {midEdge, r.maxOther, true},      {midEdge, r.maxOther + 1, false},
        };
        for (const Probe& p : probes) {
            // Along the width edge the width is the finishing edge ...
            EXPECT_EQ(IsFinishingFeasible(Paper(kCustom, kFinishingEdgeWidth, p.edge, p.other), r.kind), p.fits)
                << static_cast<int>(r.kind) << " " << p.edge << "x" << p.other;
            // ... along the height edge the height is.
            EXPECT_EQ(IsFinishingFeasible(Paper(kCustom, kFinishingEdgeHeight, p.other, p.edge), r.kind), p.fits)
                << static_cast<int>(r.kind) << " " << p.other << "x" << p.edge;
            EXPECT_EQ(
                CustomSizeFits(r.minEdge, r.minOther, r.maxEdge, r.maxOther, p.edge, p.other, kFinishingEdgeWidth),
                p.fits);
        }
    }
}

TEST(CustomSizeFits, EdgeNoneTriesBothWaysRound)
{
    // 100 x 300 fits 90-110 by 250-350 as it stands, 300 x 100 only turned.
    EXPECT_TRUE(CustomSizeFits(90, 250, 110, 350, 100, 300, kFinishingEdgeNone));
    EXPECT_TRUE(CustomSizeFits(90, 250, 110, 350, 300, 100, kFinishingEdgeNone));
    EXPECT_FALSE(CustomSizeFits(90, 250, 110, 350, 300, 100, kFinishingEdgeWidth));
    EXPECT_TRUE(CustomSizeFits(90, 250, 110, 350, 300, 100, kFinishingEdgeHeight));
    // Any other edge value keeps the sides as they are.
    EXPECT_TRUE(CustomSizeFits(90, 250, 110, 350, 100, 300, 7));
    EXPECT_FALSE(CustomSizeFits(90, 250, 110, 350, 300, 100, -1));
    // The comparisons are unsigned: huge sizes do not wrap into range.
    EXPECT_FALSE(CustomSizeFits(90, 250, 110, 350, 0xFFFFFFFF, 300, kFinishingEdgeNone));
}

// The 90 x 148 mm custom size fits the Top range in neither orientation.
TEST(IsFinishingFeasible, SmallestSizeOutsideTopRange)
{
    EXPECT_FALSE(IsFinishingFeasible(Paper(kCustom, kFinishingEdgeNone, 90000, 148000), FinishingKind::TopTray));
    EXPECT_TRUE(IsFinishingFeasible(Paper(kCustom, kFinishingEdgeNone, 90000, 148000), FinishingKind::FaceDownTray));
}

}  // namespace
