// What the model page reads of a driver INF: its manufacturers with the
// models section of each, and the models of one section.
#pragma once

#include <string>
#include <vector>

// The decoration of the models sections for 64-bit Windows.
constexpr char16_t kAmd64Decoration[] = u"NTamd64";

struct InfManufacturer {
    std::u16string name;           // the line's key, string tokens resolved
    std::u16string modelsSection;  // with its decoration where this build uses it
};

// True when this build installs from the NTamd64-decorated sections: the
// 64-bit build, or the 32-bit one under WOW64.
bool UsesAmd64Sections();

// The lines of section "Manufacturer" in order; a line with an empty key
// gives none.  The models section is the line's first field (its key when
// that is empty), followed by ".NTamd64" when a field from the first on is
// "NTamd64" (ignoring case) and UsesAmd64Sections.  False when the INF
// cannot be opened.
bool ReadInfManufacturers(const std::u16string& infPath, std::vector<InfManufacturer>* manufacturers);
// The keys of the section's lines in order, each once (case-sensitive),
// empty keys left out; a missing section has none.  False when the INF
// cannot be opened.
bool ReadInfModels(const std::u16string& infPath, const std::u16string& section, std::vector<std::u16string>* models);

// The section without a trailing ".NTamd64" (ignoring case).
std::u16string WithoutAmd64Decoration(const std::u16string& section);
