// A settings record as PPD feature and option pairs, and the catalogue of
// every feature and option the plug-ins know.
#pragma once

#include <string>
#include <vector>

#include "settings/option_catalogue.h"
#include "settings/settings_record.h"

struct PpdOptionPair {
    std::string keyword;  // PPD feature keyword
    std::string option;   // PPD option keyword
};

// Ordered pairs, each feature at most once.
using PpdOptionList = std::vector<PpdOptionPair>;

struct CatalogFeature {
    std::string keyword;
    std::vector<PpdOptionPair> options;  // every option of the feature, in table order
};

using FeatureCatalog = std::vector<CatalogFeature>;

// Replaces `list` by the pairs of a validated record, in record order, closed
// by the five page-level pairs.  Paper size and input tray are not listed:
// the public DEVMODE carries them.
void BuildPpdOptionList(const SettingsRecord& record, PpdOptionList& list);

// Replaces `catalog` by every PPD feature of the option catalogue with all its
// options, in record order, then the six page-level features.
void BuildFeatureCatalog(FeatureCatalog& catalog);

// The listed value nearest to `value`: the first for values below the list,
// the last for values above it, the upper one on a tie.  "" when the list has
// fewer than two values or a listed text is not a number.
std::string NearestListedValue(const char* const (&values)[kNumericSlots], DWORD value);
std::string NearestListedValue(const char* const (&values)[kNumericSlots], WORD value);
std::string NearestListedValue(const char* const (&values)[kNumericSlots], LONG value);

// The option text of a colour-profile field and whether it was given: none
// for a table without a name; the given text; else the default entry's
// option (none when the default is not in the table).
struct ProfileOption {
    const char* option;
    bool given;
};
ProfileOption ResolveProfileOption(const OptionTable& table, const char* text);
