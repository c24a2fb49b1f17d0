#include "settings/paper_table.h"

#include "base/rescale.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// Nominal sizes published in inches convert exactly at 25.4 mm per inch;
// every one of them is a whole number of thousandths of an inch divisible
// by 5, so the micrometres come out whole.
constexpr INT In(INT thousandths)
{
    return thousandths % 5 == 0 ? thousandths * 254 / 10 : throw "inch size not exact in micrometres";
}

constexpr INT Mm(INT millimetres) { return millimetres * 1000; }

const PaperRow* FindPaperRow(INT paperIndex)
{
    for (const PaperRow& row : PaperTable) {
        if (row.paperIndex == paperIndex) return &row;
    }
    return nullptr;
}

// A point size in 1/unitsPerMm mm, truncated toward zero; a size beyond the
// 32-bit range saturates rather than wrapping.
DWORD PointsToUnits(double points, DWORD unitsPerMm)
{
    const double units = unitsPerMm * 25.4 * points / 72;
    return units >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<DWORD>(units);
}

}  // namespace

// The nominal sizes published with the Windows paper codes, but for the
// rows the system takes at other sizes: B4 (12) at the JIS size of its
// rotated form (79), Tabloid Extra (52) at 12 x 18 in, and PRC 16K, 32K and
// 32K Big (93 to 95, rotated 106 to 108) at 188 x 260, 130 x 184 and
// 140 x 203 mm.
constexpr std::array<DmPaperSizeRow, kDmPaperLast> DmPaperSizeTable = {{
    {1, In(8500), In(11000)},     // Letter
    {2, In(8500), In(11000)},     // Letter Small
    {3, In(11000), In(17000)},    // Tabloid
    {4, In(17000), In(11000)},    // Ledger
    {5, In(8500), In(14000)},     // Legal
    {6, In(5500), In(8500)},      // Statement
    {7, In(7250), In(10500)},     // Executive
    {8, Mm(297), Mm(420)},        // A3
    {9, Mm(210), Mm(297)},        // A4
    {10, Mm(210), Mm(297)},       // A4 Small
    {11, Mm(148), Mm(210)},       // A5
    {12, Mm(257), Mm(364)},       // B4 (JIS)
    {13, Mm(182), Mm(257)},       // B5 (JIS)
    {14, In(8500), In(13000)},    // Folio
    {15, Mm(215), Mm(275)},       // Quarto
    {16, In(10000), In(14000)},   // 10 x 14 in
    {17, In(11000), In(17000)},   // 11 x 17 in
    {18, In(8500), In(11000)},    // Note
    {19, In(3875), In(8875)},     // Envelope #9
    {20, In(4125), In(9500)},     // Envelope #10
    {21, In(4500), In(10375)},    // Envelope #11
    {22, In(4750), In(11000)},    // Envelope #12
    {23, In(5000), In(11500)},    // Envelope #14
    {24, In(17000), In(22000)},   // C size sheet
    {25, In(22000), In(34000)},   // D size sheet
    {26, In(34000), In(44000)},   // E size sheet
    {27, Mm(110), Mm(220)},       // Envelope DL
    {28, Mm(162), Mm(229)},       // Envelope C5
    {29, Mm(324), Mm(458)},       // Envelope C3
    {30, Mm(229), Mm(324)},       // Envelope C4
    {31, Mm(114), Mm(162)},       // Envelope C6
    {32, Mm(114), Mm(229)},       // Envelope C65
    {33, Mm(250), Mm(353)},       // Envelope B4
    {34, Mm(176), Mm(250)},       // Envelope B5
    {35, Mm(176), Mm(125)},       // Envelope B6
    {36, Mm(110), Mm(230)},       // Envelope Italy
    {37, In(3875), In(7500)},     // Envelope Monarch
    {38, In(3625), In(6500)},     // 6 3/4 Envelope
    {39, In(14875), In(11000)},   // US Std Fanfold
    {40, In(8500), In(12000)},    // German Std Fanfold
    {41, In(8500), In(13000)},    // German Legal Fanfold
    {42, Mm(250), Mm(353)},       // B4 (ISO)
    {43, Mm(100), Mm(148)},       // Japanese Postcard
    {44, In(9000), In(11000)},    // 9 x 11 in
    {45, In(10000), In(11000)},   // 10 x 11 in
    {46, In(15000), In(11000)},   // 15 x 11 in
    {47, Mm(220), Mm(220)},       // Envelope Invite
    {48, 0, 0},                   // reserved
    {49, 0, 0},                   // reserved
    {50, In(9500), In(12000)},    // Letter Extra
    {51, In(9500), In(15000)},    // Legal Extra
    {52, In(12000), In(18000)},   // Tabloid Extra
    {53, In(9270), In(12690)},    // A4 Extra
    {54, In(8500), In(11000)},    // Letter Transverse
    {55, Mm(210), Mm(297)},       // A4 Transverse
    {56, In(9500), In(12000)},    // Letter Extra Transverse
    {57, Mm(227), Mm(356)},       // SuperA / A4
    {58, Mm(305), Mm(487)},       // SuperB / A3
    {59, In(8500), In(12690)},    // Letter Plus
    {60, Mm(210), Mm(330)},       // A4 Plus
    {61, Mm(148), Mm(210)},       // A5 Transverse
    {62, Mm(182), Mm(257)},       // B5 (JIS) Transverse
    {63, Mm(322), Mm(445)},       // A3 Extra
    {64, Mm(174), Mm(235)},       // A5 Extra
    {65, Mm(201), Mm(276)},       // B5 (ISO) Extra
    {66, Mm(420), Mm(594)},       // A2
    {67, Mm(297), Mm(420)},       // A3 Transverse
    {68, Mm(322), Mm(445)},       // A3 Extra Transverse
    {69, Mm(200), Mm(148)},       // Japanese Double Postcard
    {70, Mm(105), Mm(148)},       // A6
    {71, Mm(240), Mm(332)},       // Japanese Envelope Kaku #2
    {72, Mm(216), Mm(277)},       // Japanese Envelope Kaku #3
    {73, Mm(120), Mm(235)},       // Japanese Envelope Chou #3
    {74, Mm(90), Mm(205)},        // Japanese Envelope Chou #4
    {75, In(11000), In(8500)},    // Letter Rotated
    {76, Mm(420), Mm(297)},       // A3 Rotated
    {77, Mm(297), Mm(210)},       // A4 Rotated
    {78, Mm(210), Mm(148)},       // A5 Rotated
    {79, Mm(364), Mm(257)},       // B4 (JIS) Rotated
    {80, Mm(257), Mm(182)},       // B5 (JIS) Rotated
    {81, Mm(148), Mm(100)},       // Japanese Postcard Rotated
    {82, Mm(148), Mm(200)},       // Double Japanese Postcard Rotated
    {83, Mm(148), Mm(105)},       // A6 Rotated
    {84, Mm(332), Mm(240)},       // Japanese Envelope Kaku #2 Rotated
    {85, Mm(277), Mm(216)},       // Japanese Envelope Kaku #3 Rotated
    {86, Mm(235), Mm(120)},       // Japanese Envelope Chou #3 Rotated
    {87, Mm(205), Mm(90)},        // Japanese Envelope Chou #4 Rotated
    {88, Mm(128), Mm(182)},       // B6 (JIS)
    {89, Mm(182), Mm(128)},       // B6 (JIS) Rotated
    {90, In(12000), In(11000)},   // 12 x 11 in
    {91, Mm(105), Mm(235)},       // Japanese Envelope You #4
    {92, Mm(235), Mm(105)},       // Japanese Envelope You #4 Rotated
    {93, Mm(188), Mm(260)},       // PRC 16K
    {94, Mm(130), Mm(184)},       // PRC 32K
    {95, Mm(140), Mm(203)},       // PRC 32K (Big)
    {96, Mm(102), Mm(165)},       // PRC Envelope #1
    {97, Mm(102), Mm(176)},       // PRC Envelope #2
    {98, Mm(125), Mm(176)},       // PRC Envelope #3
    {99, Mm(110), Mm(208)},       // PRC Envelope #4
    {100, Mm(110), Mm(220)},      // PRC Envelope #5
    {101, Mm(120), Mm(230)},      // PRC Envelope #6
    {102, Mm(160), Mm(230)},      // PRC Envelope #7
    {103, Mm(120), Mm(309)},      // PRC Envelope #8
    {104, Mm(229), Mm(324)},      // PRC Envelope #9
    {105, Mm(324), Mm(458)},      // PRC Envelope #10
    {106, Mm(260), Mm(188)},      // PRC 16K Rotated
    {107, Mm(184), Mm(130)},      // PRC 32K Rotated
    {108, Mm(203), Mm(140)},      // PRC 32K (Big) Rotated
    {109, Mm(165), Mm(102)},      // PRC Envelope #1 Rotated
    {110, Mm(176), Mm(102)},      // PRC Envelope #2 Rotated
    {111, Mm(176), Mm(125)},      // PRC Envelope #3 Rotated
    {112, Mm(208), Mm(110)},      // PRC Envelope #4 Rotated
    {113, Mm(220), Mm(110)},      // PRC Envelope #5 Rotated
    {114, Mm(230), Mm(120)},      // PRC Envelope #6 Rotated
    {115, Mm(230), Mm(160)},      // PRC Envelope #7 Rotated
    {116, Mm(309), Mm(120)},      // PRC Envelope #8 Rotated
    {117, Mm(324), Mm(229)},      // PRC Envelope #9 Rotated
    {118, Mm(458), Mm(324)},      // PRC Envelope #10 Rotated
}};

PaperDimensions& GetPaperDimensions(PaperDimensions& out, INT paperIndex, DWORD unitsPerMm, PaperSizeSource source)
{
    const PaperRow* row = FindPaperRow(paperIndex);
    if (!row) return out;
    if (source == PaperSizeSource::kPoints) {
        out.width = PointsToUnits(row->widthPoints, unitsPerMm);
        out.height = PointsToUnits(row->heightPoints, unitsPerMm);
    } else {
        out.width = Rescale(static_cast<DWORD>(row->widthMicrons), 1000, unitsPerMm);
        out.height = Rescale(static_cast<DWORD>(row->heightMicrons), 1000, unitsPerMm);
    }
    return out;
}

INT GetPaperUnitSystem(INT paperIndex)
{
    const PaperRow* row = FindPaperRow(paperIndex);
    return row ? row->unitSystem : kUnitNone;
}

bool IsBigPaper(INT paperIndex)
{
    return paperIndex == kPaperTabloid || paperIndex == kPaperA3 || paperIndex == kPaperB4;
}
// clang-format on
