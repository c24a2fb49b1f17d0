// HTML Help as the virtual system module "hhctrl.ocx": its HtmlHelpW shows
// nothing and records every command, so that tests read what help was
// asked for.
#pragma once

#include "ui/winuser.h"

#include <string>
#include <vector>

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_CLOSE_ALL = 0x0012;
constexpr UINT HH_INITIALIZE = 0x001C;
constexpr UINT HH_UNINITIALIZE = 0x001D;

using HTMLHELPW = HWND (*)(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);

namespace winsim {

struct HtmlHelpCall {
    HWND caller;
    std::u16string file;  // empty for none
    UINT command;
    DWORD_PTR data;  // for HH_INITIALIZE the cookie it gave
};

// Commands since the last ResetHtmlHelp, in order.
WINSIM_API std::vector<HtmlHelpCall> HtmlHelpCalls();
WINSIM_API void ResetHtmlHelp();

}  // namespace winsim
