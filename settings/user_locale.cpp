#include "settings/user_locale.h"

#include "base/once_cache.h"
#include "settings/localized_text.h"
#include "settings/paper_table.h"

#include <algorithm>
#include <vector>

namespace {

OnceCache<DWORD> g_measureSystem;
OnceCache<INT> g_uiLanguage;
OnceCache<INT> g_localePaper;

bool HasSublanguage(const LanguageRow& row, INT sublanguage)
{
    for (INT s : row.sublanguages) {
        if (s == -1) break;
        if (s == sublanguage) return true;
    }
    return false;
}

INT LanguageIndexOf(LANGID id)
{
    const INT primary = PRIMARYLANGID(id);
    for (size_t i = 0; i < LanguageTable.size(); ++i) {
        const LanguageRow& row = LanguageTable[i];
        if (row.primaryLanguage != primary) continue;
        if (row.sublanguages[0] == kAnySublanguage || HasSublanguage(row, SUBLANGID(id))) return row.languageIndex;
        // The sublanguage is not listed: a later row of the same language
        // (the one for its other sublanguages) decides instead.
        const bool laterRow = std::any_of(LanguageTable.begin() + i + 1, LanguageTable.end(),
                                          [&](const LanguageRow& later) { return later.primaryLanguage == primary; });
        if (!laterRow) return row.languageIndex;
    }
    return kLangEnglish;
}

DWORD ReadMeasureSystem()
{
    WCHAR value[3] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, value, 3);
    return value[0] == u'0' ? kMeasureMetric : kMeasureUs;
}

INT ReadUiLanguage()
{
    LANGID id = GetUserDefaultLangID();
    const LANGID ui = GetUserDefaultUILanguage();
    // The UI language decides when it is another language than the locale's;
    // otherwise the locale's sublanguage (Chinese PRC or Taiwan) counts.
    if (PRIMARYLANGID(id) != PRIMARYLANGID(ui)) id = ui;
    return LanguageIndexOf(id);
}

// Only the first character of the locale's paper code counts.
INT ReadLocalePaper()
{
    const int size = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, nullptr, 0);
    if (size <= 0) return kPaperA4;
    std::vector<WCHAR> value(static_cast<size_t>(size) + 1, u'\0');
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IPAPERSIZE, value.data(), size);
    switch (value[0]) {
    case u'1':
        return kPaperLetter;
    case u'5':
        return kPaperLegal;
    case u'8':
        return kPaperA3;
    default:
        return kPaperA4;
    }
}

template <typename T, typename Read>
T Cached(OnceCache<T>& cache, Read read)
{
    return *FillOnce(cache, [&](T& value) {
        value = read();
        return true;
    });
}

}  // namespace

DWORD GetMeasureSystem() { return Cached(g_measureSystem, ReadMeasureSystem); }
INT GetUiLanguageIndex() { return Cached(g_uiLanguage, ReadUiLanguage); }
INT GetLocaleDefaultPaper() { return Cached(g_localePaper, ReadLocalePaper); }

void ResetUserLocaleCachesForTest()
{
    g_measureSystem.ready.store(false);
    g_uiLanguage.ready.store(false);
    g_localePaper.ready.store(false);
}
