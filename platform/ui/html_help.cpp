/*
 * Records each HtmlHelpW command in a mutex-guarded list and registers the function under
 * hhctrl.ocx while this unit's statics initialise, so callers can look it up by name.
 * HtmlHelpCalls returns a copy of the list under the lock, and ResetHtmlHelp empties it.
 */
#include "ui/html_help.h"

#include "win32/modules.h"

#include <mutex>

namespace {

std::mutex g_mutex;
DWORD_PTR g_nextCookie = 0x4848;

std::vector<winsim::HtmlHelpCall>& Calls()
{
    static std::vector<winsim::HtmlHelpCall> calls;
    return calls;
}

// HH_INITIALIZE writes a cookie through its data pointer; the others take
// their data as it is.
HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    winsim::HtmlHelpCall call{caller, file ? file : u"", command, data};
    if (command == HH_INITIALIZE && data) {
        // Each initialise with a data pointer receives the next cookie, so cookies differ from
        // call to call.
        call.data = g_nextCookie++;
        *reinterpret_cast<DWORD_PTR*>(data) = call.data;
    }
    Calls().push_back(call);
    // Only HH_DISPLAY_TOPIC returns a window, the caller itself; every other command returns null.
    return command == HH_DISPLAY_TOPIC ? caller : nullptr;
}

[[maybe_unused]] const bool g_moduleRegistered = [] {
    winsim::RegisterSystemModule(u"hhctrl.ocx", {{"HtmlHelpW", reinterpret_cast<void*>(&HtmlHelpW)}});
    return true;
}();

}  // namespace

namespace winsim {

std::vector<HtmlHelpCall> HtmlHelpCalls()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    return Calls();
}

void ResetHtmlHelp()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    Calls().clear();
}

}  // namespace winsim
