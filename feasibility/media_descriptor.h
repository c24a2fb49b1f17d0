// The paper as the finishing sees it: which paper leaves the printer, its
// size, and the sheet edge along which a finishing runs.
#pragma once

#include "win32/types.h"

struct SettingsRecord;

// The edge a finishing runs along: none in particular, the edge whose length
// is the paper's width (the short edge of every table size), or the edge
// whose length is its height.
enum FinishingEdge : int32_t {
    kFinishingEdgeNone = 0,
    kFinishingEdgeWidth = 1,
    kFinishingEdgeHeight = 2,
};

struct MediaDescriptor {
    int32_t edge;        // a FinishingEdge
    int32_t paperIndex;  // a PageSize index; 29 for a custom size
    DWORD width;         // 1/1000 mm
    DWORD height;        // 1/1000 mm
};

// Describes the paper that leaves the printer (the target paper when one is
// set, else the page size) and the finishing edge that the finishing side and
// the sheet's standing give.  Lengths are host-order numbers in 1/1000 mm; the
// other arguments are option indexes; the edge flag is non-zero when punching
// is involved.
MediaDescriptor BuildMediaDescriptor(BYTE pageSize, DWORD customPageWidth, DWORD customPageHeight, BYTE targetPaperSize,
                                     DWORD customTargetWidth, DWORD customTargetHeight, BYTE imposition,
                                     BYTE orientation, BYTE nupPagesPerSheet, BYTE finishSide, BYTE stapleMode,
                                     int32_t edgeFlag);

// The descriptor of the record as it stands, with PunchMode as the edge flag:
// what every feasibility condition of the rules is judged on.
MediaDescriptor BuildRecordMediaDescriptor(const SettingsRecord& record);

// The descriptor of the record with TargetPaperSize replaced by the target
// value and both custom target sizes taken as 0.
MediaDescriptor BuildMediaDescriptorWithTarget(const SettingsRecord& record, BYTE targetPaperSize);

// The finishing side to try when the current one does not fit: Left and
// Right give Top; Top (or any other value) gives Right for 1StapleRight, else
// Left.
BYTE AlternativeFinishSide(BYTE finishSide, BYTE stapleMode);
