// What the settings model takes from the user's locale: the measurement
// system, the language of the localized texts and the default paper.  Each
// is read once per process and kept; a later change of the user's locale is
// not seen.
#pragma once

#include "win32/types.h"

#include <array>

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

struct LanguageRow {
    INT languageIndex;   // column of the LocalizedTextTable
    INT primaryLanguage; // primary language id
    // Up to three sublanguage ids ended by -1; -1 first means any sublanguage.
    INT sublanguages[3];
};

constexpr INT kAnySublanguage = -1;

// Searched in this order.  Simplified Chinese (PRC, Singapore) comes before
// Chinese of any other sublanguage.
inline constexpr std::array<LanguageRow, 13> LanguageTable = {{
    {0, 9, {kAnySublanguage, -1, -1}},   // English
    {1, 17, {kAnySublanguage, -1, -1}},  // Japanese
    {2, 7, {kAnySublanguage, -1, -1}},   // German
    {3, 12, {kAnySublanguage, -1, -1}},  // French
    {4, 16, {kAnySublanguage, -1, -1}},  // Italian
    {5, 10, {kAnySublanguage, -1, -1}},  // Spanish
    {6, 22, {kAnySublanguage, -1, -1}},  // Portuguese
    {9, 25, {kAnySublanguage, -1, -1}},  // Russian
    {10, 29, {kAnySublanguage, -1, -1}}, // Swedish
    {8, 4, {2, 4, -1}},                  // Simplified Chinese
    {7, 4, {kAnySublanguage, -1, -1}},   // Traditional Chinese
    {11, 18, {kAnySublanguage, -1, -1}}, // Korean
    {12, 30, {kAnySublanguage, -1, -1}}, // Thai
}};

constexpr DWORD kMeasureMetric = 0;
constexpr DWORD kMeasureUs = 1;

// The locale's measurement system: kMeasureMetric or kMeasureUs.
DWORD GetMeasureSystem();

// The language index (LanguageIndex) of the user's UI language; English
// when no row of the LanguageTable matches.
INT GetUiLanguageIndex();

// The paper index of the locale's default paper: Letter, Legal, A3 or A4.
INT GetLocaleDefaultPaper();

// Test only: forgets the three cached values, so that the next calls read
// the (simulated) locale again.
void ResetUserLocaleCachesForTest();
// clang-format on
