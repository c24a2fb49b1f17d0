// Which finishing works on which paper: one constant table per kind of
// finishing, keyed by paper class, and the test that judges a
// MediaDescriptor against it.
#pragma once

#include "feasibility/media_descriptor.h"
#include "win32/types.h"

// The finishing whose feasibility is asked.  The order is fixed: the values
// are the table numbers, and rules name kinds by number.
enum class FinishingKind : int32_t {
    Punch2Holes = 0,        // PunchMode 2Holes
    Punch3Holes = 1,        // PunchMode 3Holes
    Punch4Holes = 2,        // PunchMode 4Holes
    StapleFinisher = 3,     // stapling in the finisher (Stacker, or Auto with a finisher)
    StapleOffsetTray = 4,   // stapling at the FaceDownOffsetStaple tray
    ZFold = 5,              // FoldMode Z_Fold
    TriFold = 6,            // FoldMode 3Outer or 3Inner
    HalfFold = 7,           // FoldMode Half, HalfStaple or 2Fold
    StackerTray = 8,        // OutputTray Stacker
    StackerJog = 9,         // Stacker with a JogMode offset
    TopTray = 10,           // OutputTray Top
    AutoStackerTray = 11,   // OutputTray AutoStacker
    WideStackerTray = 12,   // OutputTray WideStacker
    FaceDownTray = 13,      // OutputTray FaceDown
    OffsetStapleTray = 14,  // OutputTray FaceDownOffsetStaple
    OffsetStapleJog = 15,   // FaceDownOffsetStaple with an offset
    MassVolumeTray = 16,    // OutputTray MassVolume
    MassVolumeJog = 17,     // MassVolume with an offset
};

// One row of a finishing table.  A table ends with a row of class 0.
struct FinishingTableRow {
    int32_t paperClass;  // PageSize index + 1 for a table size; 30 for a custom size
    int32_t rule;        // kRefused, kRefusedAlongWidthEdge or kRefusedAlongHeightEdge
    // Class 30 only: the size ranges a custom size must fit, in 1/1000 mm.
    int32_t smallestFinishingEdge;
    int32_t smallestOtherSide;
    int32_t largestFinishingEdge;
    int32_t largestOtherSide;
};

// The rule column: refused on this paper, or refused along one edge only.
constexpr int32_t kRefused = 0;
constexpr int32_t kRefusedAlongWidthEdge = 1;
constexpr int32_t kRefusedAlongHeightEdge = 2;

// The paper class of custom sizes and of indexes outside the paper table.
constexpr int32_t kCustomPaperClass = 30;

// The kind's table, or null for a kind outside 0 to 17.
const FinishingTableRow* GetFinishingTable(FinishingKind kind);

// Whether the finishing of that kind works on the described paper along its
// edge.  A kind or a paper for which nothing is recorded is feasible.
bool IsFinishingFeasible(const MediaDescriptor& media, FinishingKind kind);

// Whether a width-by-height size fits the ranges for the given edge (edge 0:
// either way round).  A zero side never fits.
bool CustomSizeFits(DWORD smallestFinishingEdge, DWORD smallestOtherSide, DWORD largestFinishingEdge,
                    DWORD largestOtherSide, DWORD width, DWORD height, int32_t edge);
