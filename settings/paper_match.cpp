/*
 * Resolves a paper index from a label text or from a size. Names go through MatchName, which
 * compares the text with the candidates' localized labels, in the user's UI language before the
 * others; FindPaperByName offers every paper, FindPaperByNameIn a given list. FindNearestPaper
 * keeps the table rows within a point of a size and hands any tie in area to FindPaperByNameIn.
 */
#include "settings/paper_match.h"

#include "base/rescale.h"
#include "settings/localized_text.h"
#include "settings/paper_table.h"
#include "settings/user_locale.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// The label text ids of the PageSize values, in PageSize order.
constexpr LONGLONG kPageSizeLabelTextIds[kPaperCount] = {
    118, 115, 124, 113, 122, 498, 79,  81,  85,  93,  95,  99,  588, 105, 107,
    109, 111, 101, 103, 478, 480, 482, 484, 486, 488, 505, 507, 126, 128,
};

// Guards the label-id lookup, whose array has kPaperCount entries; kCustomPaper (29) fails it.
bool IsPaper(INT index) { return index >= 0 && index < kPaperCount; }

// Equal UTF-16 texts are equal in their UTF-8 forms and the other way round,
// so the texts are compared as they are.
bool LabelReads(INT paper, INT language, std::u16string_view name)
{
    return name == LookupLocalizedText(language, kPageSizeLabelTextIds[paper]);
}

// The user's language over all candidates first, then every other language
// candidate by candidate.
template <typename Candidates>
INT MatchName(std::u16string_view name, const Candidates& candidates)
{
    const INT userLanguage = GetUiLanguageIndex();
    for (INT paper : candidates) {
        // Candidate order decides among papers that share a label in the user's language.
        if (IsPaper(paper) && LabelReads(paper, userLanguage, name)) return paper;
    }
    for (INT paper : candidates) {
        if (!IsPaper(paper)) continue;
        for (INT language = 0; language < kLanguageCount; ++language) {
            // The user's language was already tried over all candidates in the first pass.
            if (language != userLanguage && LabelReads(paper, language, name)) return paper;
        }
    }
    return kCustomPaper;
}

constexpr std::array<INT, kPaperCount> AllPapers()
{
    std::array<INT, kPaperCount> papers{};
    for (INT i = 0; i < kPaperCount; ++i) papers[i] = i;
    return papers;
}

LONGLONG RoundPoints(double points) { return static_cast<LONGLONG>(std::round(points)); }

}  // namespace

INT FindPaperByName(LPCWSTR name)
{
    if (!name || !*name) return kCustomPaper;
    return MatchName(name, AllPapers());
}

INT FindPaperByNameIn(LPCWSTR name, const std::vector<INT>& candidates)
{
    if (candidates.empty()) return kCustomPaper;
    if (!name || !*name) return candidates.front();
    return MatchName(name, candidates);
}

INT FindNearestPaper(DWORD width, DWORD height, DWORD unitsPerMm, LPCWSTR name)
{
    // Rescale brings the size to micrometres, then 72 points per 25.4 mm: A4 as 2100 x 2970 at 10
    // units/mm gives 210000 µm and 595.28 points, so 595 by 842, the A4 row's rounded figures.
    const LONGLONG widthPoints = RoundPoints(Rescale(width, unitsPerMm, 1000) * 72.0 / 25400);
    const LONGLONG heightPoints = RoundPoints(Rescale(height, unitsPerMm, 1000) * 72.0 / 25400);
    const LONGLONG area = widthPoints * heightPoints;

    INT nearest = kCustomPaper;
    LONGLONG smallestDifference = 0;
    std::vector<INT> equallyNear;
    for (const PaperRow& row : PaperTable) {
        const LONGLONG rowWidth = RoundPoints(row.widthPoints);
        const LONGLONG rowHeight = RoundPoints(row.heightPoints);
        // Each side is checked separately within one point, so a size given in landscape does not
        // match its portrait row.
        if (std::llabs(rowWidth - widthPoints) > 1 || std::llabs(rowHeight - heightPoints) > 1) continue;
        const LONGLONG difference = std::llabs(rowWidth * rowHeight - area);
        // The first row in tolerance is taken whatever its difference; a strictly smaller
        // difference restarts the tie list.
        if (nearest == kCustomPaper || difference < smallestDifference) {
            nearest = row.paperIndex;
            smallestDifference = difference;
            equallyNear.assign(1, row.paperIndex);
        } else if (difference == smallestDifference) {
            equallyNear.push_back(row.paperIndex);
        }
    }
    if (equallyNear.empty()) return kCustomPaper;
    const INT named = FindPaperByNameIn(name, equallyNear);
    // nearest is always the first tied row, so a name that fits none of the ties leaves the first.
    return named != kCustomPaper ? named : nearest;
}
