// The fixed paper data of the settings model: the 29 paper sizes of the
// PageSize option, the Windows paper codes with their sizes, and the
// resolutions the printer offers.
#pragma once

#include "win32/types.h"

#include <array>

// A PageSize value 0..28 names a row of the PaperTable; 29 is a custom size.
constexpr INT kPaperCount = 29;
constexpr INT kCustomPaper = 29;

// Paper indexes that other code names directly.
constexpr INT kPaperLetter = 0;
constexpr INT kPaperLegal = 1;
constexpr INT kPaperTabloid = 2;
constexpr INT kPaperA3 = 6;
constexpr INT kPaperA4 = 7;
constexpr INT kPaperB4 = 9;

enum PaperUnitSystem : INT {
    kUnitNone = 0,
    kUnitInch = 1,
    kUnitMetric = 2,
};

struct PaperRow {
    INT paperIndex;
    INT paperClass;  // the TargetPaperSize value of the paper: index + 1
    INT unitSystem;  // PaperUnitSystem
    INT widthMicrons;
    INT heightMicrons;
    double widthPoints;
    double heightPoints;
    INT dmPaper;  // Windows paper code, 0 when there is none
};

// The point sizes are the printer's own figures, not recomputed from the
// metric sizes.
inline constexpr std::array<PaperRow, kPaperCount> PaperTable = {{
    {0, 1, kUnitInch, 215900, 279400, 612, 792, 1},             // Letter
    {1, 2, kUnitInch, 215900, 355600, 612, 1008, 5},            // Legal
    {2, 3, kUnitInch, 279400, 431800, 792, 1224, 3},            // Tabloid
    {3, 4, kUnitInch, 215900, 340100, 612, 964, 0},             // Foolscap
    {4, 5, kUnitInch, 139700, 215900, 396, 612, 6},             // Statement
    {5, 6, kUnitMetric, 316000, 460000, 896, 1304, 0},          // TARQA3W
    {6, 7, kUnitMetric, 297000, 420000, 842, 1191, 8},          // A3
    {7, 8, kUnitMetric, 210000, 297000, 595, 842, 9},           // A4
    {8, 9, kUnitMetric, 148000, 210000, 420, 595, 11},          // A5
    {9, 10, kUnitMetric, 257000, 364000, 729, 1032, 12},        // B4
    {10, 11, kUnitMetric, 182000, 257000, 516, 729, 13},        // B5
    {11, 12, kUnitMetric, 128000, 182000, 363, 516, 88},        // B6
    {12, 13, kUnitNone, 100000, 148000, 284, 419, 43},          // Postcard
    {13, 14, kUnitMetric, 287000, 382000, 814, 1083, 0},        // EnvKaku0
    {14, 15, kUnitMetric, 270000, 382000, 765, 1083, 0},        // EnvKaku1
    {15, 16, kUnitMetric, 240000, 332000, 680, 941, 71},        // EnvKaku2
    {16, 17, kUnitInch, 216000, 277000, 612, 785, 72},          // EnvKaku3
    {17, 18, kUnitMetric, 120000, 235000, 340, 666, 73},        // EnvChou3
    {18, 19, kUnitMetric, 90000, 205000, 255, 581, 74},         // EnvChou4
    {19, 20, kUnitMetric, 105000, 148000, 297, 420, 70},        // A6
    {20, 21, kUnitMetric, 229000, 324000, 649, 918, 30},        // EnvC4
    {21, 22, kUnitMetric, 162000, 229000, 459, 649, 28},        // EnvC5
    {22, 23, kUnitMetric, 114000, 162000, 323, 459, 31},        // EnvC6
    {23, 24, kUnitMetric, 110000, 220000, 312, 624, 27},        // EnvDL
    {24, 25, kUnitInch, 228600, 304800, 648, 864, 0},           // 9x12
    {25, 26, kUnitInch, 254000, 330200, 720, 936, 0},           // 10x13
    {26, 27, kUnitInch, 104800, 241300, 297, 684, 20},          // Env10
    {27, 28, kUnitMetric, 90000, 148000, 255.11, 419.52, 0},    // Minimum
    {28, 29, kUnitMetric, 340000, 550000, 963.78, 1559.06, 0},  // Maximum
}};

// Windows paper codes DMPAPER_LETTER (1) to DMPAPER_LAST (118).
constexpr INT kDmPaperFirst = 1;
constexpr INT kDmPaperLast = 118;

struct DmPaperSizeRow {
    INT dmPaper;
    INT widthMicrons;
    INT heightMicrons;
};

// Row r holds code r + 1.  The reserved codes 48 and 49 have no size.
extern const std::array<DmPaperSizeRow, kDmPaperLast> DmPaperSizeTable;

struct ResolutionRow {
    SHORT xDpi;
    SHORT yDpi;
    INT resolution;  // the Resolution option's index
};

inline constexpr std::array<ResolutionRow, 2> ResolutionTable = {{
    {300, 300, 0},  // 300x300dpi
    {300, 600, 1},  // 300x600dpi
}};

struct PaperDimensions {
    DWORD width;
    DWORD height;
};

enum class PaperSizeSource {
    kMicrons = 0,  // the exact size in 1/1000 mm
    kPoints = 1,   // the point size
};

// Width and height of a paper in units of 1/unitsPerMm mm.  An index
// without a row leaves `out` as it was, so callers zero it first.
PaperDimensions& GetPaperDimensions(PaperDimensions& out, INT paperIndex, DWORD unitsPerMm, PaperSizeSource source);

// The paper's unit system; kUnitNone for the custom size and unknown indexes.
INT GetPaperUnitSystem(INT paperIndex);

// Tabloid, A3 and B4: the papers whose duplex edge is DuplexBigPages.
bool IsBigPaper(INT paperIndex);
