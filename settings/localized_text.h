// The localized texts of the option catalogue in 13 languages, by which
// paper-size and input-tray names are recognised in any of them.
#pragma once

#include "win32/types.h"

#include <array>

// Column order of the LocalizedTextTable.
enum LanguageIndex : INT {
    kLangEnglish = 0,
    kLangJapanese = 1,
    kLangGerman = 2,
    kLangFrench = 3,
    kLangItalian = 4,
    kLangSpanish = 5,
    kLangPortuguese = 6,
    kLangTraditionalChinese = 7,
    kLangSimplifiedChinese = 8,
    kLangRussian = 9,
    kLangSwedish = 10,
    kLangKorean = 11,
    kLangThai = 12,
};
constexpr INT kLanguageCount = 13;

// One row per labelTextId of the option catalogue, one text per language;
// no cell is null.
constexpr INT kLocalizedTextRowCount = 782;
using LocalizedTextRow = std::array<LPCWSTR, kLanguageCount>;
extern const std::array<LocalizedTextRow, kLocalizedTextRowCount> LocalizedTextTable;

// The text of a label in a language, never null: an id outside the table
// gives the empty text, a language outside 0..12 reads English.
LPCWSTR LookupLocalizedText(INT language, LONGLONG labelTextId);
