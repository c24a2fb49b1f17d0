#include "feasibility/finishing_tables.h"

#include <iterator>

#include "settings/paper_table.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// PunchMode 2Holes.
constexpr FinishingTableRow kPunch2HolesTable[] = {
    {2, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Legal
    {3, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Tabloid
    {4, kRefused, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A3
    {10, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // B4
    {11, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefused, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefused, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefused, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefused, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefused, 0, 0, 0, 0},  // 9x12
    {26, kRefused, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefused, 0, 0, 0, 0},  // custom: no size fits
    {0, 0, 0, 0, 0, 0},
};

// PunchMode 3Holes.
constexpr FinishingTableRow kPunch3HolesTable[] = {
    {1, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // Letter
    {2, kRefused, 0, 0, 0, 0},  // Legal
    {3, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Tabloid
    {4, kRefused, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A3
    {8, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // A4
    {9, kRefused, 0, 0, 0, 0},  // A5
    {10, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // B4
    {11, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefused, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefused, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefused, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefused, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefused, 0, 0, 0, 0},  // 9x12
    {26, kRefused, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefused, 0, 0, 0, 0},  // custom: no size fits
    {0, 0, 0, 0, 0, 0},
};

// PunchMode 4Holes.
constexpr FinishingTableRow kPunch4HolesTable[] = {
    {1, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // Letter
    {2, kRefused, 0, 0, 0, 0},  // Legal
    {3, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Tabloid
    {4, kRefused, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A3
    {8, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // A4
    {9, kRefused, 0, 0, 0, 0},  // A5
    {10, kRefused, 0, 0, 0, 0},  // B4
    {11, kRefused, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefused, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefused, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefused, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefused, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefused, 0, 0, 0, 0},  // 9x12
    {26, kRefused, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefused, 0, 0, 0, 0},  // custom: no size fits
    {0, 0, 0, 0, 0, 0},
};

// Stapling in the finisher.
constexpr FinishingTableRow kStapleFinisherTable[] = {
    {2, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Legal
    {3, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Tabloid
    {4, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A3
    {9, kRefused, 0, 0, 0, 0},  // A5
    {10, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // B4
    {11, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefused, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefused, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefused, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefused, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefused, 0, 0, 0, 0},  // 9x12
    {26, kRefused, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefused, 203000, 182000, 297000, 432000},  // custom sizes in range
    {0, 0, 0, 0, 0, 0},
};

// Stapling at the offset-staple face-down tray.
constexpr FinishingTableRow kStapleOffsetTrayTable[] = {
    {2, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Legal
    {3, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Tabloid
    {4, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A3
    {9, kRefused, 0, 0, 0, 0},  // A5
    {10, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // B4
    {11, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefused, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefused, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefused, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefused, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefused, 0, 0, 0, 0},  // 9x12
    {26, kRefused, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {0, 0, 0, 0, 0, 0},
};

// FoldMode Z_Fold.
constexpr FinishingTableRow kZFoldTable[] = {
    {1, kRefused, 0, 0, 0, 0},  // Letter
    {2, kRefused, 0, 0, 0, 0},  // Legal
    {3, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Tabloid
    {4, kRefused, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A3
    {8, kRefused, 0, 0, 0, 0},  // A4
    {9, kRefused, 0, 0, 0, 0},  // A5
    {10, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // B4
    {11, kRefused, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefused, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefused, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefused, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefused, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefused, 0, 0, 0, 0},  // 9x12
    {26, kRefused, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefused, 0, 0, 0, 0},  // custom: no size fits
    {0, 0, 0, 0, 0, 0},
};

// FoldMode 3Outer and 3Inner.
constexpr FinishingTableRow kTriFoldTable[] = {
    {1, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Letter
    {2, kRefused, 0, 0, 0, 0},  // Legal
    {3, kRefused, 0, 0, 0, 0},  // Tabloid
    {4, kRefused, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefused, 0, 0, 0, 0},  // A3
    {8, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A4
    {9, kRefused, 0, 0, 0, 0},  // A5
    {10, kRefused, 0, 0, 0, 0},  // B4
    {11, kRefused, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefused, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefused, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefused, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefused, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefused, 0, 0, 0, 0},  // 9x12
    {26, kRefused, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefused, 0, 0, 0, 0},  // custom: no size fits
    {0, 0, 0, 0, 0, 0},
};

// FoldMode Half, HalfStaple and 2Fold.
constexpr FinishingTableRow kHalfFoldTable[] = {
    {1, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Letter
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {8, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A4
    {9, kRefused, 0, 0, 0, 0},  // A5
    {11, kRefused, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // 9x12
    {26, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefusedAlongHeightEdge, 210000, 280000, 330000, 457000},  // custom sizes in range
    {0, 0, 0, 0, 0, 0},
};

// OutputTray Stacker.
constexpr FinishingTableRow kStackerTrayTable[] = {
    {30, kRefused, 182000, 182000, 330000, 488000},  // custom sizes in range
    {0, 0, 0, 0, 0, 0},
};

// Offset (JogMode) into the Stacker.
constexpr FinishingTableRow kStackerJogTable[] = {
    {2, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Legal
    {3, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Tabloid
    {4, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A3
    {9, kRefused, 0, 0, 0, 0},  // A5
    {10, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // B4
    {11, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefused, 203000, 182000, 297000, 488000},  // custom sizes in range
    {0, 0, 0, 0, 0, 0},
};

// OutputTray Top.
constexpr FinishingTableRow kTopTrayTable[] = {
    {30, kRefused, 100000, 148000, 330000, 488000},  // custom sizes in range
    {0, 0, 0, 0, 0, 0},
};

// OutputTray AutoStacker, WideStacker, FaceDown and FaceDownOffsetStaple.
constexpr FinishingTableRow kFaceDownTraysTable[] = {
    {30, kRefused, 90000, 148000, 340000, 550000},  // custom sizes in range
    {0, 0, 0, 0, 0, 0},
};

// Offset into the FaceDownOffsetStaple tray.
constexpr FinishingTableRow kOffsetStapleJogTable[] = {
    {2, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Legal
    {3, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Tabloid
    {4, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // Foolscap
    {5, kRefused, 0, 0, 0, 0},  // Statement
    {6, kRefused, 0, 0, 0, 0},  // TARQA3W
    {7, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // A3
    {9, kRefused, 0, 0, 0, 0},  // A5
    {10, kRefusedAlongHeightEdge, 0, 0, 0, 0},  // B4
    {11, kRefusedAlongWidthEdge, 0, 0, 0, 0},  // B5
    {12, kRefused, 0, 0, 0, 0},  // B6
    {13, kRefused, 0, 0, 0, 0},  // Postcard
    {14, kRefused, 0, 0, 0, 0},  // EnvKaku0
    {15, kRefused, 0, 0, 0, 0},  // EnvKaku1
    {16, kRefused, 0, 0, 0, 0},  // EnvKaku2
    {17, kRefused, 0, 0, 0, 0},  // EnvKaku3
    {18, kRefused, 0, 0, 0, 0},  // EnvChou3
    {19, kRefused, 0, 0, 0, 0},  // EnvChou4
    {20, kRefused, 0, 0, 0, 0},  // A6
    {21, kRefused, 0, 0, 0, 0},  // EnvC4
    {22, kRefused, 0, 0, 0, 0},  // EnvC5
    {23, kRefused, 0, 0, 0, 0},  // EnvC6
    {24, kRefused, 0, 0, 0, 0},  // EnvDL
    {25, kRefused, 0, 0, 0, 0},  // 9x12
    {26, kRefused, 0, 0, 0, 0},  // 10x13
    {27, kRefused, 0, 0, 0, 0},  // Env10
    {28, kRefused, 0, 0, 0, 0},  // Minimum
    {29, kRefused, 0, 0, 0, 0},  // Maximum
    {30, kRefused, 131000, 148000, 305000, 550000},  // custom sizes in range
    {0, 0, 0, 0, 0, 0},
};

// OutputTray MassVolume, with or without offset: no restriction.
constexpr FinishingTableRow kMassVolumeTable[] = {
    {0, 0, 0, 0, 0, 0},
};

// Indexed by FinishingKind; AutoStacker, WideStacker, FaceDown and
// FaceDownOffsetStaple share one table, MassVolume with and without offset
// another.
constexpr const FinishingTableRow* kFinishingTables[] = {
    kPunch2HolesTable,     kPunch3HolesTable,   kPunch4HolesTable,   kStapleFinisherTable, kStapleOffsetTrayTable,
    kZFoldTable,           kTriFoldTable,       kHalfFoldTable,      kStackerTrayTable,    kStackerJogTable,
    kTopTrayTable,         kFaceDownTraysTable, kFaceDownTraysTable, kFaceDownTraysTable,  kFaceDownTraysTable,
    kOffsetStapleJogTable, kMassVolumeTable,    kMassVolumeTable,
};
static_assert(std::size(kFinishingTables) == 18, "one table per finishing kind");

int32_t PaperClassOf(int32_t paperIndex)
{
    if (paperIndex >= 0 && paperIndex < kPaperCount) {
        return paperIndex + 1;
    }
    return kCustomPaperClass;
}

}  // namespace

const FinishingTableRow* GetFinishingTable(FinishingKind kind)
{
    const auto index = static_cast<int32_t>(kind);
    if (index < 0 || index >= static_cast<int32_t>(std::size(kFinishingTables))) {
        return nullptr;
    }
    return kFinishingTables[index];
}

bool IsFinishingFeasible(const MediaDescriptor& media, FinishingKind kind)
{
    const FinishingTableRow* row = GetFinishingTable(kind);
    if (row == nullptr) {
        return true;
    }
    const int32_t paperClass = PaperClassOf(media.paperIndex);
    for (; row->paperClass != 0; ++row) {
        if (row->paperClass != paperClass) {
            continue;
        }
        if (paperClass == kCustomPaperClass) {
            return CustomSizeFits(static_cast<DWORD>(row->smallestFinishingEdge),
                                  static_cast<DWORD>(row->smallestOtherSide),
                                  static_cast<DWORD>(row->largestFinishingEdge),
                                  static_cast<DWORD>(row->largestOtherSide), media.width, media.height, media.edge);
        }
        if (row->rule == kRefused) {
            return false;
        }
        return media.edge == kFinishingEdgeNone || media.edge != row->rule;
    }
    return true;
}

bool CustomSizeFits(DWORD smallestFinishingEdge, DWORD smallestOtherSide, DWORD largestFinishingEdge,
                    DWORD largestOtherSide, DWORD width, DWORD height, int32_t edge) {
    if (width == 0 || height == 0) {
        return false;
    }
    if (edge == kFinishingEdgeNone) {
        return CustomSizeFits(smallestFinishingEdge, smallestOtherSide, largestFinishingEdge, largestOtherSide, width,
                              height, kFinishingEdgeWidth) ||
               CustomSizeFits(smallestFinishingEdge, smallestOtherSide, largestFinishingEdge, largestOtherSide, width,
                              height, kFinishingEdgeHeight);
    }
    DWORD finishingEdge = width;
    DWORD otherSide = height;
    if (edge == kFinishingEdgeHeight) {
        finishingEdge = height;
        otherSide = width;
    }
    return smallestFinishingEdge <= finishingEdge && finishingEdge <= largestFinishingEdge &&
           smallestOtherSide <= otherSide && otherSide <= largestOtherSide;
}
// clang-format on
