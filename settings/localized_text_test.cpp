/*
 * Checks LocalizedTextTable cell by cell against a golden tab-separated file, and checks how
 * LookupLocalizedText handles ids and languages outside the table. The golden file lists only the
 * filled cells, so every other cell must be non-null and empty. The file's UTF-8 texts are decoded
 * to UTF-16 so they compare directly with the table's cells.
 */
#include "settings/localized_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

// The golden file is UTF-8 and well-formed; decode it to compare with the
// table's UTF-16 texts.
std::u16string FromUtf8(const std::string& s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        // The lead byte alone sets the count of continuation bytes. For example, é is C3 A9: C3
        // gives one extra byte and the bits 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += extra + 1;
        // Code points above 16 bits become a surrogate pair, high half first.
        if (c >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// (label text id, language) -> text, from the golden file.
std::map<std::pair<int, int>, std::u16string> ReadGoldenTexts()
{
    std::ifstream in(VESSA_TESTDATA_DIR "/localized_texts.tsv");
    std::map<std::pair<int, int>, std::u16string> texts;
    std::string line;
    // Blank lines and lines starting with # are skipped. Every other line is an id, a language and
    // a text separated by tabs, and the text takes the rest of the line. A repeated key keeps its
    // last text, and an unreadable file leaves the map empty, which the size assertion then
    // reports.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string id, language, text;
        std::getline(fields, id, '\t');
        std::getline(fields, language, '\t');
        std::getline(fields, text);
        texts[{std::stoi(id), std::stoi(language)}] = FromUtf8(text);
    }
    return texts;
}

TEST(LocalizedTextTable, HoldsTheListedTextsAndEmptyTextsElsewhere)
{
    const auto golden = ReadGoldenTexts();
    ASSERT_EQ(golden.size(), 36u * kLanguageCount);  // tag row, 29 papers, 6 trays

    ASSERT_EQ(LocalizedTextTable.size(), 782u);
    for (int id = 0; id < kLocalizedTextRowCount; ++id) {
        for (int language = 0; language < kLanguageCount; ++language) {
            LPCWSTR cell = LocalizedTextTable[id][language];
            ASSERT_NE(cell, nullptr) << "row " << id << " language " << language;
            auto expected = golden.find({id, language});
            std::u16string want = expected != golden.end() ? expected->second : u"";
            EXPECT_TRUE(std::u16string(cell) == want) << "row " << id << " language " << language;
        }
    }
}

TEST(LookupLocalizedText, ReadsTheCellOfTheLanguage)
{
    EXPECT_EQ(std::u16string(LookupLocalizedText(kLangJapanese, 588)), u"ハガキ");
    EXPECT_EQ(std::u16string(LookupLocalizedText(kLangFrench, 431)), u"Bac 1");
    // Row 781 is unlisted, so it is compared by pointer with the table's own cell.
    EXPECT_EQ(LookupLocalizedText(kLangFrench, 781), LocalizedTextTable[781][kLangFrench]);
}

TEST(LookupLocalizedText, IdsOutsideTheTableGiveTheEmptyText)
{
    for (LONGLONG id : {782LL, -1LL, -2LL, 1LL << 40, -(1LL << 40)}) {
        LPCWSTR text = LookupLocalizedText(kLangFrench, id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_EQ(text[0], u'\0') << id;
    }
}

TEST(LookupLocalizedText, LanguagesOutsideTheTableReadEnglish)
{
    for (INT language : {-1, 13, 1000}) {
        EXPECT_EQ(std::u16string(LookupLocalizedText(language, 0)), u"US - 1177") << language;
    }
}

}  // namespace
