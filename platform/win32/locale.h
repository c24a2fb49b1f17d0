// The user's locale and languages: the locale values the system reads
// (measurement system, default paper) and the user's language ids.  They
// answer from the simulated settings (win32/simulation.h).
#pragma once

#include "win32/types.h"

using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

constexpr LCTYPE LOCALE_IMEASURE = 0x0000000D;    // "0" metric, "1" US
constexpr LCTYPE LOCALE_IPAPERSIZE = 0x0000100A;  // the default paper's Windows paper code

extern "C" {
// Writes the value as text with its terminator and returns its length in
// characters, terminator included; with cchData 0 only returns that length.
// 0 on failure, with the reason in GetLastError.
WINSIM_API int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int cchData);
WINSIM_API LANGID GetUserDefaultLangID();
WINSIM_API LANGID GetUserDefaultUILanguage();
}

namespace winsim {
// Test control: while set, every GetLocaleInfoW call fails.
WINSIM_API void SetLocaleInfoFails(bool fail);
}  // namespace winsim
