/*
 * Answers two locale queries and the user's language ids from the simulated settings, and keeps a
 * test switch that makes every locale query fail. GetLocaleInfoW turns the simulated number into
 * decimal UTF-16 text and follows the two-call pattern: ask with cchData 0 for the length, then
 * pass a buffer that holds it.
 */
#include "win32/locale.h"

#include "win32/errors.h"
#include "win32/simulation.h"

#include <atomic>
#include <string>

namespace {
std::atomic<bool> g_localeInfoFails{false};

// The digits are ASCII, so widening each char gives the same UTF-16 text.
std::u16string DecimalText(DWORD value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}
}  // namespace

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int cchData)
{
    // Argument checks run before the type is looked at, so an unknown type with a null buffer
    // reports ERROR_INVALID_PARAMETER, not ERROR_INVALID_FLAGS.
    if (g_localeInfoFails.load() || locale != LOCALE_USER_DEFAULT || cchData < 0 || (cchData > 0 && !data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string value;
    switch (type) {
    case LOCALE_IMEASURE:
        value = DecimalText(winsim::SimulatedMeasure());
        break;
    case LOCALE_IPAPERSIZE:
        value = DecimalText(winsim::SimulatedLocalePaper());
        break;
    default:
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    // Counts the terminator: paper 12 gives "12" and needed 3, so a buffer of 2 fails.
    const int needed = static_cast<int>(value.size()) + 1;
    if (cchData == 0) return needed;
    if (cchData < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    value.copy(data, value.size());
    data[value.size()] = u'\0';
    return needed;
}

LANGID GetUserDefaultLangID() { return winsim::SimulatedUserLanguage(); }
LANGID GetUserDefaultUILanguage() { return winsim::SimulatedUiLanguage(); }

void winsim::SetLocaleInfoFails(bool fail) { g_localeInfoFails.store(fail); }
