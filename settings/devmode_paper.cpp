/*
 * Maps a Windows paper, given as a DEVMODE paper code with an optional form name and size, to an
 * index of PaperTable, and maps a size back to a Windows paper code. ResolvePaperIndex first tries
 * MatchPaperByDmPaper for codes in the DmPaperSizeTable range. When that fails, it matches by
 * size: the code's own size if the code has one, else the caller's, first exactly, then within one
 * unit, then through FindNearestPaper. FindDmPaperBySize uses DmPaperSizeTable alone, by
 * near-exact size first and then by closest area.
 */
#include "settings/devmode_paper.h"

#include "base/rescale.h"
#include "settings/paper_match.h"
#include "settings/paper_table.h"
#include "win32/devmode.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Taking LONGLONG lets DWORD sizes be subtracted without wrapping.
LONGLONG Distance(LONGLONG a, LONGLONG b) { return std::llabs(a - b); }

// The papers whose size in 1/unitsPerMm mm lies within `tolerance` of
// width x length on both sides, in table order.
std::vector<INT> PapersOfSize(DWORD width, DWORD length, DWORD unitsPerMm, LONGLONG tolerance)
{
    std::vector<INT> papers;
    for (const PaperRow& row : PaperTable) {
        PaperDimensions size{};
        // Each paper's size is requested in the caller's scale, so it compares directly with width
        // and length.
        GetPaperDimensions(size, row.paperIndex, unitsPerMm, PaperSizeSource::kMicrons);
        // Rows with no size are skipped, so a 0 x 0 request never matches them.
        if (size.width == 0 || size.height == 0) continue;
        if (Distance(size.width, width) <= tolerance && Distance(size.height, length) <= tolerance) {
            papers.push_back(row.paperIndex);
        }
    }
    return papers;
}

bool IsEmpty(LPCWSTR name) { return name == nullptr || *name == 0; }

}  // namespace

INT MatchPaperByDmPaper(INT dmPaper, LPCWSTR name, DWORD width, DWORD length, DWORD unitsPerMm)
{
    // Papers without a Windows code hold 0 there, which names no paper.
    if (dmPaper != 0) {
        // The first row carrying the code wins, so table order settles duplicates.
        for (const PaperRow& row : PaperTable) {
            if (row.dmPaper == dmPaper) return row.paperIndex;
        }
    }
    if (IsEmpty(name)) return kCustomPaper;
    const INT named = FindPaperByName(name);
    // The name counts only when FindNearestPaper, given the same size and name, picks that very
    // paper; A4 with Letter's size gives kCustomPaper.
    return named != kCustomPaper && named == FindNearestPaper(width, length, unitsPerMm, name) ? named : kCustomPaper;
}

INT ResolvePaperIndex(INT dmPaper, LPCWSTR name, DWORD width, DWORD length, DWORD unitsPerMm)
{
    // Only codes inside the table's range may index DmPaperSizeTable; others, negative ones
    // included, go straight to the size search.
    if (dmPaper >= kDmPaperFirst && dmPaper <= kDmPaperLast) {
        const INT matched = MatchPaperByDmPaper(dmPaper, name, width, length, unitsPerMm);
        if (matched != kCustomPaper) return matched;
        // When the code names no PaperTable paper, its own size in 1/1000 mm replaces the
        // caller's; codes whose row holds 0 keep the caller's size.
        const DmPaperSizeRow& row = DmPaperSizeTable[dmPaper - kDmPaperFirst];
        if (row.widthMicrons != 0 && row.heightMicrons != 0) {
            width = static_cast<DWORD>(row.widthMicrons);
            length = static_cast<DWORD>(row.heightMicrons);
            unitsPerMm = 1000;
        }
    }
    // Sizes are compared at 1/1000 mm, or at the caller's scale when that is finer.
    const DWORD scale = std::max<DWORD>(unitsPerMm, 1000);
    width = Rescale(width, unitsPerMm, scale);
    length = Rescale(length, unitsPerMm, scale);

    // Exact match first, then one unit either way; several papers of one size go to
    // FindPaperByNameIn, so the name chooses among them.
    for (LONGLONG tolerance : {0, 1}) {
        const std::vector<INT> candidates = PapersOfSize(width, length, scale, tolerance);
        if (!candidates.empty()) return FindPaperByNameIn(name, candidates);
    }
    const INT nearest = FindNearestPaper(width, length, scale, name);
    // With no size at all, a known name can still pick the paper, as B5 does at 0 x 0.
    if (nearest == kCustomPaper && width == 0 && length == 0 && !IsEmpty(name)) return FindPaperByName(name);
    return nearest;
}

INT FindDmPaperBySize(DWORD width, DWORD length)
{
    // From the 0.1 mm input to the table's 1/1000 mm.
    const LONGLONG w = Rescale(width, 10, 1000);
    const LONGLONG h = Rescale(length, 10, 1000);
    // The reserved codes have no size, so no size fits them.
    auto hasSize = [](const DmPaperSizeRow& row) { return row.widthMicrons != 0 && row.heightMicrons != 0; };
    for (const DmPaperSizeRow& row : DmPaperSizeTable) {
        // First pass: the first row within one unit on both sides.
        if (hasSize(row) && Distance(row.widthMicrons, w) <= 1 && Distance(row.heightMicrons, h) <= 1) {
            return row.dmPaper;
        }
    }
    const DmPaperSizeRow* closest = nullptr;
    LONGLONG smallestDifference = 0;
    for (const DmPaperSizeRow& row : DmPaperSizeTable) {
        // Second pass: rows within 1000 units on both sides, ranked by area difference; the strict
        // < keeps the earliest row on a tie.
        if (!hasSize(row) || Distance(row.widthMicrons, w) > 1000 || Distance(row.heightMicrons, h) > 1000) continue;
        const LONGLONG difference = Distance(LONGLONG{row.widthMicrons} * row.heightMicrons, w * h);
        if (closest == nullptr || difference < smallestDifference) {
            closest = &row;
            smallestDifference = difference;
        }
    }
    return closest != nullptr ? closest->dmPaper : DMPAPER_USER;
}
