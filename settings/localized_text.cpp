/*
 * Builds the LocalizedTextTable of 782 rows by 13 languages at compile time from a short list of
 * filled rows; every other row reads the empty text. BuildLocalizedTextTable checks each listed
 * row as it builds. Because the table is a constexpr variable, any failed check stops the build
 * instead of reaching run time. LookupLocalizedText then reads one cell, turning a bad id into the
 * empty text and a bad language into English.
 */
#include "settings/localized_text.h"

#include <initializer_list>

namespace {

struct LanguageText {
    INT language;
    LPCWSTR text;
};

// A text that reads the same in every language but those listed.
constexpr LocalizedTextRow Localized(LPCWSTR text, std::initializer_list<LanguageText> own = {})
{
    LocalizedTextRow row{};
    // Every cell starts as the shared text, and the listed pairs then overwrite their own
    // languages. For example, Post Card gets three cells of its own and the English text in the
    // other ten.
    for (auto& cell : row) cell = text;
    for (const LanguageText& t : own) row[t.language] = t.text;
    return row;
}

struct LocalizedTextEntry {
    INT labelTextId;
    LocalizedTextRow texts;
};

// Only the rows the drivers read carry texts: the table's tag row, the
// paper sizes and the input trays.  Every other row reads empty.
constexpr LocalizedTextEntry kLocalizedTexts[] = {
    {0,
     {u"US - 1177", u"JA - 1177", u"DE - 1177", u"FR - 1177", u"IT - 1177", u"ES - 1177", u"PT - 1177", u"TW - 1177",
      u"CN - 1177", u"RU - 1177", u"SV - 1177", u"KO - 1177", u"TH - 1177"}},

    // Paper sizes, in PageSize order.
    {118, Localized(u"Letter")},
    {115, Localized(u"Legal")},
    {124, Localized(u"Tabloid")},
    {113, Localized(u"Foolscap")},
    {122, Localized(u"Statement")},
    {498, Localized(u"A3W")},
    {79, Localized(u"A3")},
    {81, Localized(u"A4")},
    {85, Localized(u"A5")},
    {93, Localized(u"B4")},
    {95, Localized(u"B5")},
    {99, Localized(u"B6")},
    {588, Localized(u"Post Card", {{kLangJapanese, u"ハガキ"}, {kLangKorean, u"엽서"}, {kLangThai, u"โปสการ์ด"}})},
    {105, Localized(u"Kaku 0", {{kLangJapanese, u"角0"}})},
    {107, Localized(u"Kaku 1", {{kLangJapanese, u"角1"}})},
    {109, Localized(u"Kaku 2", {{kLangJapanese, u"角2"}})},
    {111, Localized(u"Kaku 3", {{kLangJapanese, u"角3"}})},
    {101, Localized(u"Naga 3", {{kLangJapanese, u"長3"}})},
    {103, Localized(u"Naga 4", {{kLangJapanese, u"長4"}})},
    {478, Localized(u"A6")},
    {480, Localized(u"C4")},
    {482, Localized(u"C5")},
    {484, Localized(u"C6")},
    {486, Localized(u"DL-R")},
    {488, Localized(u"Envelope1 9x12")},
    {505, Localized(u"Envelope2 10x13")},
    {507, Localized(u"No.10 envelope")},
    {126, Localized(u"Minimum")},
    {128, Localized(u"Maximum")},

    // Input trays, in InputSlot order.
    {342,
     {u"Auto", u"自動選択", u"Auto", u"Auto", u"Auto", u"Auto", u"Auto", u"自動", u"自动", u"Auto", u"Auto", u"자동",
      u"อัตโนมัติ"}},
    {297,
     {u"Standard tray", u"給紙台", u"Standardfach", u"Magasin standard", u"Vassoio standard", u"Bandeja de salida",
      u"Bandeja padrão", u"標準紙匣", u"标准进纸台", u"Стандарт. лоток", u"Standardfack", u"표준 트레이",
      u"ถาดมาตรฐาน"}},
    {458,
     {u"High capacity feeder", u"大容量給紙ユニット", u"Zufuhr mit hoher Kapazität", u"Alimentateur haute capacité",
      u"Vassoio alimentazione carta grandi volumi", u"Apilador de alta capacidad", u"Alimentador de alta capacidade",
      u"大容量進紙組件", u"大容量进纸机", u"Лотка массовой подачи бумаги", u"Matare med hög kapacitet",
      u"대용량 급지 유닛", u"ตัวป้อนความจุมาก"}},
    {431,
     {u"Tray 1", u"トレイ1", u"Tray 1", u"Bac 1", u"Vassoio 1", u"Bandeja 1", u"Bandeja 1", u"紙匣 1", u"进纸台 1",
      u"Лоток 1", u"Fack 1", u"급지 트레이1", u"ถาดป้อน1"}},
    {439,
     {u"Tray 2", u"トレイ2", u"Tray 2", u"Bac 2", u"Vassoio 2", u"Bandeja 2", u"Bandeja 2", u"紙匣 2", u"进纸台 2",
      u"Лоток 2", u"Fack 2", u"급지 트레이2", u"ถาดป้อน2"}},
    {447,
     {u"Tray 3", u"トレイ3", u"Tray 3", u"Bac 3", u"Vassoio 3", u"Bandeja 3", u"Bandeja 3", u"紙匣 3", u"进纸台 3",
      u"Лоток 3", u"Fack 3", u"급지 트레이3", u"ถาดป้อน3"}},
};

constexpr std::array<LocalizedTextRow, kLocalizedTextRowCount> BuildLocalizedTextTable()
{
    std::array<LocalizedTextRow, kLocalizedTextRowCount> table{};
    // Unlisted rows get the empty text in every language, so no cell is ever null.
    for (auto& row : table) row = Localized(u"");
    for (const LocalizedTextEntry& entry : kLocalizedTexts) {
        if (entry.labelTextId < 0 || entry.labelTextId >= kLocalizedTextRowCount) throw "label id outside the table";
        // A listed row's English cell is never empty, because the check below runs before each row
        // is written. A non-empty first cell therefore means an earlier entry already took this
        // id.
        if (table[entry.labelTextId][0][0] != u'\0') throw "label id given twice";
        for (LPCWSTR cell : entry.texts) {
            if (cell == nullptr || cell[0] == u'\0') throw "listed text missing";
        }
        table[entry.labelTextId] = entry.texts;
    }
    return table;
}

}  // namespace

// Being constexpr, the whole table is evaluated by the compiler, so a throw in
// BuildLocalizedTextTable becomes a build error.
constexpr std::array<LocalizedTextRow, kLocalizedTextRowCount> LocalizedTextTable = BuildLocalizedTextTable();

LPCWSTR LookupLocalizedText(INT language, LONGLONG labelTextId)
{
    // The id is checked as a 64-bit value before it is used as an index, so 2^40 and -1 both give
    // the empty text instead of wrapping into a row.
    if (labelTextId < 0 || labelTextId >= kLocalizedTextRowCount) return u"";
    // Only the language is corrected here; for example, language 13 with id 431 reads the English
    // Tray 1.
    if (language < 0 || language >= kLanguageCount) language = kLangEnglish;
    return LocalizedTextTable[labelTextId][language];
}
