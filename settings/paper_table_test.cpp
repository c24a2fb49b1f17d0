#include "settings/paper_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "spooler/builtin_forms.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

const DmPaperSizeRow& DmRow(INT code) { return DmPaperSizeTable[code - 1]; }

TEST(PaperTable, RowsAreIndexedAndTheirSizesAgree)
{
    ASSERT_EQ(PaperTable.size(), 29u);
    for (size_t i = 0; i < PaperTable.size(); ++i) {
        const PaperRow& row = PaperTable[i];
        EXPECT_EQ(row.paperIndex, static_cast<INT>(i));
        EXPECT_EQ(row.paperClass, row.paperIndex + 1);
        EXPECT_TRUE(row.unitSystem == kUnitNone || row.unitSystem == kUnitInch || row.unitSystem == kUnitMetric);
        // The point size is the metric size to within a point.
        EXPECT_NEAR(row.widthPoints, row.widthMicrons * 72.0 / 25400, 1.0) << i;
        EXPECT_NEAR(row.heightPoints, row.heightMicrons * 72.0 / 25400, 1.0) << i;
        // A paper's Windows code names a size within a millimetre of it.
        if (row.dmPaper != 0) {
            ASSERT_GE(row.dmPaper, kDmPaperFirst);
            ASSERT_LE(row.dmPaper, kDmPaperLast);
            EXPECT_LE(std::abs(DmRow(row.dmPaper).widthMicrons - row.widthMicrons), 1000) << i;
            EXPECT_LE(std::abs(DmRow(row.dmPaper).heightMicrons - row.heightMicrons), 1000) << i;
        }
    }
}

TEST(DmPaperSizeTable, HoldsEveryCodeInOrderWithASizeButTheReservedOnes)
{
    ASSERT_EQ(DmPaperSizeTable.size(), 118u);
    for (size_t r = 0; r < DmPaperSizeTable.size(); ++r) {
        const DmPaperSizeRow& row = DmPaperSizeTable[r];
        EXPECT_EQ(row.dmPaper, static_cast<INT>(r + 1));
        const bool reserved = row.dmPaper == 48 || row.dmPaper == 49;
        EXPECT_EQ(row.widthMicrons == 0, reserved) << row.dmPaper;
        EXPECT_EQ(row.heightMicrons == 0, reserved) << row.dmPaper;
    }
}

TEST(DmPaperSizeTable, RotatedCodesSwapTheSidesOfTheirPaper)
{
    const std::pair<INT, INT> rotated[] = {
        {75, 1},  {76, 8},  {77, 9},  {78, 11}, {79, 12}, {80, 13}, {81, 43}, {82, 69},
        {83, 70}, {84, 71}, {85, 72}, {86, 73}, {87, 74}, {89, 88}, {92, 91},
        {106, 93}, {107, 94}, {108, 95},
    };
    for (auto [turned, upright] : rotated) {
        EXPECT_EQ(DmRow(turned).widthMicrons, DmRow(upright).heightMicrons) << turned;
        EXPECT_EQ(DmRow(turned).heightMicrons, DmRow(upright).widthMicrons) << turned;
    }
    for (INT envelope = 96; envelope <= 105; ++envelope) {  // PRC envelopes #1 to #10
        EXPECT_EQ(DmRow(envelope + 13).widthMicrons, DmRow(envelope).heightMicrons) << envelope;
        EXPECT_EQ(DmRow(envelope + 13).heightMicrons, DmRow(envelope).widthMicrons) << envelope;
    }
}

TEST(DmPaperSizeTable, InchSizesAreExactAndThePrintersOwnSizesOverrideTheNominalOnes)
{
    const DmPaperSizeRow expected[] = {
        {19, 98425, 225425},   // 3 7/8 x 8 7/8 in, converted exactly
        {12, 257000, 364000},  // B4
        {52, 304800, 457200},  // Tabloid Extra
        {93, 188000, 260000},  // PRC 16K
        {94, 130000, 184000},  // PRC 32K
        {95, 140000, 203000},  // PRC 32K Big
    };
    for (const DmPaperSizeRow& e : expected) {
        EXPECT_EQ(DmRow(e.dmPaper).widthMicrons, e.widthMicrons) << e.dmPaper;
        EXPECT_EQ(DmRow(e.dmPaper).heightMicrons, e.heightMicrons) << e.dmPaper;
    }
}

// The settings model keeps its own table of the Windows paper codes; the
// spooler it runs on has a form of each code of the same size, which the
// PostScript driver numbers its papers by.
TEST(DmPaperSizeTable, EachCodesSizeIsThatOfTheSpoolersBuiltInForm)
{
    ASSERT_EQ(kBuiltInForms.size(), DmPaperSizeTable.size());
    for (size_t r = 0; r < DmPaperSizeTable.size(); ++r) {
        EXPECT_EQ(kBuiltInForms[r].paper, DmPaperSizeTable[r].dmPaper);
        EXPECT_EQ(kBuiltInForms[r].width, DmPaperSizeTable[r].widthMicrons) << DmPaperSizeTable[r].dmPaper;
        EXPECT_EQ(kBuiltInForms[r].height, DmPaperSizeTable[r].heightMicrons) << DmPaperSizeTable[r].dmPaper;
    }
}

TEST(ResolutionTable, RowsCarryTheirResolutionIndex)
{
    for (size_t i = 0; i < ResolutionTable.size(); ++i) EXPECT_EQ(ResolutionTable[i].resolution, static_cast<INT>(i));
}

struct DimensionsCase {
    INT paper;
    DWORD unitsPerMm;
    PaperSizeSource source;
    DWORD width, height;
};

TEST(GetPaperDimensions, ConvertsTheMetricOrThePointSize)
{
    const DimensionsCase cases[] = {
        {27, 10, PaperSizeSource::kPoints, 899, 1479},  // Minimum: truncated from the points
        {27, 10, PaperSizeSource::kMicrons, 900, 1480},
        {0, 10, PaperSizeSource::kPoints, 2159, 2794},  // Letter
        {7, 10, PaperSizeSource::kPoints, 2099, 2970},  // A4: 595 pt is short of 210 mm
        {7, 1000, PaperSizeSource::kMicrons, 210000, 297000},
        {26, 10, PaperSizeSource::kMicrons, 1048, 2413},  // Env10, rounded
    };
    for (const DimensionsCase& c : cases) {
        PaperDimensions size{0, 0};
        GetPaperDimensions(size, c.paper, c.unitsPerMm, c.source);
        EXPECT_EQ(size.width, c.width) << c.paper;
        EXPECT_EQ(size.height, c.height) << c.paper;
    }
}

TEST(GetPaperDimensions, AnIndexWithoutARowLeavesTheOutputAlone)
{
    for (INT paper : {29, -1, 1000}) {
        PaperDimensions size{11, 22};
        EXPECT_EQ(&GetPaperDimensions(size, paper, 10, PaperSizeSource::kMicrons), &size);
        EXPECT_EQ(size.width, 11u);
        EXPECT_EQ(size.height, 22u);
    }
}

TEST(GetPaperUnitSystem, IsTheRowsUnitSystemAndNoneWithoutARow)
{
    const std::pair<INT, INT> cases[] = {
        {0, kUnitInch}, {7, kUnitMetric}, {16, kUnitInch},  // EnvKaku3 counts as an inch size
        {12, kUnitNone},                                    // Postcard as neither
        {29, kUnitNone}, {-1, kUnitNone}, {30, kUnitNone},
    };
    for (auto [paper, unit] : cases) EXPECT_EQ(GetPaperUnitSystem(paper), unit) << paper;
}

}  // namespace
// clang-format on
