/*
 * Builds the default paper record and maps paper indexes to Windows paper codes, falling back by
 * size and then by the locale's measurement system.
 */
#include "settings/paper_state.h"

#include "settings/devmode_paper.h"
#include "settings/paper_table.h"
#include "settings/user_locale.h"
#include "win32/devmode.h"

#include <cstring>

INT PaperCodeOf(INT paperIndex)
{
    if (paperIndex >= 0 && paperIndex < kPaperCount) {
        const PaperRow& row = PaperTable[paperIndex];
        if (row.dmPaper != 0) return row.dmPaper;
        PaperDimensions size{};
        // The point size in 0.1 mm; a row with no code whose size has no code either gets
        // DMPAPER_USER here and falls through.
        GetPaperDimensions(size, paperIndex, 10, PaperSizeSource::kPoints);
        const INT code = FindDmPaperBySize(size.width, size.height);
        if (code != DMPAPER_USER) return code;
    }
    return GetMeasureSystem() == kMeasureUs ? DMPAPER_LETTER : DMPAPER_A4;
}

void MakeDefaultPaperState(PaperState* state)
{
    // Zeroing leaves paperLength, paperWidth and formName empty and flags only the two fields set
    // below.
    std::memset(state, 0, sizeof *state);
    const INT paper = GetLocaleDefaultPaper();
    PaperDimensions size{};
    GetPaperDimensions(size, paper, 10, PaperSizeSource::kMicrons);
    state->fields = DM_PAPERSIZE | DM_DEFAULTSOURCE;
    state->paperSize = PaperCodeOf(paper);
    state->defaultSource = DMBIN_FORMSOURCE;
    state->customWidth = static_cast<LONG>(size.width);
    state->customHeight = static_cast<LONG>(size.height);
}
