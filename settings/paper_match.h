// Finding a paper of the PaperTable by its name in any of the 13 languages,
// or by its size.  Names are matched exactly (case-sensitive), the user's
// language first.
#pragma once

#include "win32/types.h"

#include <vector>

// The paper whose label reads `name` in some language, or kCustomPaper.  An
// empty or null name matches nothing.
INT FindPaperByName(LPCWSTR name);

// The candidate whose label reads `name`, trying the candidates in list
// order (indexes above 28 are skipped); kCustomPaper when none does or the
// list is empty.  A null or empty name gives the first candidate.
INT FindPaperByNameIn(LPCWSTR name, const std::vector<INT>& candidates);

// The paper within one point of width x height (in 1/unitsPerMm mm) whose
// area is closest; among equally close papers the one named `name`, else the
// first.  kCustomPaper when no paper is that close.
INT FindNearestPaper(DWORD width, DWORD height, DWORD unitsPerMm, LPCWSTR name);
