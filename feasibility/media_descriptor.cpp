/*
 * Builds the paper-and-edge description that feasibility checks are judged on, plus a fallback
 * finishing side. BuildMediaDescriptor first asks EdgeCounts whether an edge matters at all. If it
 * does, it compares IsSheetUpright with a Top finish side to choose the width or height edge. It
 * then picks the paper: the target paper when one is set (looked up by paper class), otherwise the
 * page size. The size comes from the table row or from the custom lengths. The two record wrappers
 * only read record fields into that call; AlternativeFinishSide stands apart.
 */
#include "feasibility/media_descriptor.h"

#include "settings/option_values.h"
#include "settings/paper_table.h"
#include "settings/settings_record.h"

namespace {

// Whether the sheet stands upright for the finishing.  A booklet is printed
// two pages to a landscape sheet, and so is an n-up of 2 or 8 pages.
bool IsSheetUpright(BYTE imposition, BYTE orientation, BYTE nupPagesPerSheet)
{
    // Booklet2Fold is not Booklet, so it falls to the default and stands upright in portrait, like
    // any unnamed imposition value.
    switch (imposition) {
    case Imposition::Booklet:
        return orientation == Orientation::Land;
    case Imposition::Nup:
    case Imposition::NupCopy:
        // Any nup count other than N4 and N16, unnamed values included, takes the landscape
        // branch.
        if (nupPagesPerSheet == NupPagesPerSheet::N4 || nupPagesPerSheet == NupPagesPerSheet::N16) {
            return orientation == Orientation::Port;
        }
        return orientation == Orientation::Land;
    default:
        return orientation == Orientation::Port;
    }
}

// The edge only counts for punching and for stapling with two staples.
bool EdgeCounts(BYTE stapleMode, int32_t edgeFlag)
{
    // Any non-zero flag counts, negative ones included.
    if (edgeFlag != 0) {
        return true;
    }
    // N2Staples and any unnamed staple value pass this test; only the four listed modes suppress
    // the edge.
    return stapleMode != StapleMode::NonStaple && stapleMode != StapleMode::N1Staple &&
           stapleMode != StapleMode::N1StapleLeft && stapleMode != StapleMode::N1StapleRight;
}

// The paper index of a TargetPaperSize value: the row whose paper class it
// is; the custom target and any value no row has give the custom index.
int32_t PaperIndexOfTarget(BYTE targetPaperSize)
{
    // First match wins, so a paper class present in two rows resolves to the earlier row.
    for (const PaperRow& row : PaperTable) {
        if (row.paperClass == targetPaperSize) {
            return row.paperIndex;
        }
    }
    return kCustomPaper;
}

}  // namespace

MediaDescriptor BuildMediaDescriptor(BYTE pageSize, DWORD customPageWidth, DWORD customPageHeight, BYTE targetPaperSize,
                                     DWORD customTargetWidth, DWORD customTargetHeight, BYTE imposition,
                                     BYTE orientation, BYTE nupPagesPerSheet, BYTE finishSide, BYTE stapleMode,
                                     int32_t edgeFlag)
{
    // Width and height stay 0 when the paper index selects nothing, so a page size of 30 yields a
    // 0 by 0 paper.
    MediaDescriptor media{kFinishingEdgeNone, pageSize, 0, 0};

    if (EdgeCounts(stapleMode, edgeFlag)) {
        const bool upright = IsSheetUpright(imposition, orientation, nupPagesPerSheet);
        const bool top = finishSide == FinishSide::Top;
        // Portrait Simple with Top gives upright == top, hence the width edge. Landscape with Top
        // gives height. Landscape with Left gives false == false, hence width again.
        media.edge = upright == top ? kFinishingEdgeWidth : kFinishingEdgeHeight;
    }

    DWORD customWidth = customPageWidth;
    DWORD customHeight = customPageHeight;
    // The lengths switch to the target's even when the target names a table paper; they are then
    // simply unused.
    if (targetPaperSize != TargetPaperSize::Auto) {
        media.paperIndex = PaperIndexOfTarget(targetPaperSize);
        customWidth = customTargetWidth;
        customHeight = customTargetHeight;
    }

    // PageSize comes from outside (a DEVMODE): only an index the table holds
    // selects a row.
    if (media.paperIndex == kCustomPaper) {
        // These are the page's or the target's custom lengths, depending on the target step above.
        media.width = customWidth;
        media.height = customHeight;
    } else if (media.paperIndex >= 0 && media.paperIndex < kPaperCount) {
        // Table lengths are in microns, matching the 1/1000 mm fields; for Letter this gives
        // 215900 by 279400.
        const PaperRow& row = PaperTable[static_cast<size_t>(media.paperIndex)];
        media.width = static_cast<DWORD>(row.widthMicrons);
        media.height = static_cast<DWORD>(row.heightMicrons);
    }
    return media;
}

MediaDescriptor BuildRecordMediaDescriptor(const SettingsRecord& record)
{
    // The PunchMode index serves as the edge flag, so any punch index other than zero makes the
    // edge count regardless of staples.
    return BuildMediaDescriptor(record.GetIndex(FieldId::PageSize), record.GetU32(FieldId::CustomPageSizeWidth),
                                record.GetU32(FieldId::CustomPageSizeHeight), record.GetIndex(FieldId::TargetPaperSize),
                                record.GetU32(FieldId::CustomTargetPaperSizeWidth),
                                record.GetU32(FieldId::CustomTargetPaperSizeHeight),
                                record.GetIndex(FieldId::Imposition), record.GetIndex(FieldId::Orientation),
                                record.GetIndex(FieldId::NupPagesPerSheet), record.GetIndex(FieldId::FinishSide),
                                record.GetIndex(FieldId::StapleMode), record.GetIndex(FieldId::PunchMode));
}

MediaDescriptor BuildMediaDescriptorWithTarget(const SettingsRecord& record, BYTE targetPaperSize)
{
    // With zero target lengths, a custom or unknown target describes a 0 by 0 paper, while a table
    // target ignores them.
    return BuildMediaDescriptor(record.GetIndex(FieldId::PageSize), record.GetU32(FieldId::CustomPageSizeWidth),
                                record.GetU32(FieldId::CustomPageSizeHeight), targetPaperSize, 0, 0,
                                record.GetIndex(FieldId::Imposition), record.GetIndex(FieldId::Orientation),
                                record.GetIndex(FieldId::NupPagesPerSheet), record.GetIndex(FieldId::FinishSide),
                                record.GetIndex(FieldId::StapleMode), record.GetIndex(FieldId::PunchMode));
}

BYTE AlternativeFinishSide(BYTE finishSide, BYTE stapleMode)
{
    if (finishSide == FinishSide::Left || finishSide == FinishSide::Right) {
        return FinishSide::Top;
    }
    return stapleMode == StapleMode::N1StapleRight ? FinishSide::Right : FinishSide::Left;
}
