// A Windows paper as the public DEVMODE names it (paper code, form name and
// size) turned into a paper index of the PaperTable, and a size turned into
// a Windows paper code.
#pragma once

#include "win32/types.h"

// The paper index (0..28) of a DEVMODE's paper, or kCustomPaper (29).  A
// known paper code decides first; otherwise the size of the code (when it
// has one) or the given size is matched exactly, then within one unit of
// the finer of the given scale and 1/1000 mm, then within a point, the name
// choosing among papers of equal size.  Width and length are in
// 1/unitsPerMm mm; 0 x 0 means no size.
INT ResolvePaperIndex(INT dmPaper, LPCWSTR name, DWORD width, DWORD length, DWORD unitsPerMm);

// The paper whose PaperTable code is dmPaper; otherwise the paper named
// `name` when that is also the paper nearest to the size; else kCustomPaper.
INT MatchPaperByDmPaper(INT dmPaper, LPCWSTR name, DWORD width, DWORD length, DWORD unitsPerMm);

// The Windows paper code of a size in 0.1 mm: the first code of that size
// (within 1/1000 mm), else the code within 1 mm whose area is closest, else
// DMPAPER_USER.
INT FindDmPaperBySize(DWORD width, DWORD length);
