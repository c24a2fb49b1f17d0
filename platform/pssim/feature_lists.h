// What both halves of the driver hand their plug-ins about the PPD: the
// features, a feature's options and the current selections, as lists of
// zero-terminated texts ended by an empty text, copied out with the
// helpers' buffer rule.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pssim/ppd.h"
#include "win32/devmode.h"
#include "win32/errors.h"
#include "win32/types.h"

// Copies an answer into the caller's buffer: too small (or none) gives
// E_OUTOFMEMORY, the needed size always.
HRESULT CopyHelperAnswer(std::string_view data, void* buffer, DWORD size, PDWORD needed);

// Every feature keyword, in the PPD's order.
std::string FeatureKeywordList(const PpdFile& ppd);

// The feature's option keywords in the PPD's order; false for a feature the
// PPD lacks.
bool OptionKeywordList(const PpdFile& ppd, std::string_view feature, std::string& list);

// The (feature, option) pairs of the selections (an option index per PPD
// feature) for the requested features (all of them when the request is
// null), in request order; features the PPD lacks are left out.  False when
// the request does not end with its empty text within cbIn bytes.
bool SelectedOptionPairs(const PpdFile& ppd, const std::vector<size_t>& selections, PCSTR request, DWORD cbIn,
                         std::string& pairs);

// Reads alternating (feature, option) texts ended by an empty text within
// cbIn bytes into (feature index, option index) pairs; false for a list
// that runs past cbIn, lacks an option text, or names a feature or option
// the PPD lacks.
bool ReadOptionPairs(const PpdFile& ppd, PCSTR list, DWORD cbIn, std::vector<std::pair<size_t, size_t>>& picks);
