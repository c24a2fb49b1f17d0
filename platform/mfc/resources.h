// The program's own resources as the framework reads them: dialog
// templates (already parsed), the string table and icons.  The program
// registers them when it starts, and the framework finds them by id.
#pragma once

#include "ui/winuser.h"
#include "win32/resources.h"

#include <string>

constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

extern "C" {
// Copies the string and returns its length; 0 when there is none.
WINSIM_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
// A handle that stands for the icon of that id, null when there is none.
WINSIM_API HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
}

namespace winsim {
WINSIM_API void RegisterDialogResource(UINT id, const DialogTemplate& dialog);
// Null when the program has no dialog of that id.
WINSIM_API const DialogTemplate* FindDialogResource(UINT id);
WINSIM_API void RegisterStringResource(UINT id, const std::u16string& text);
WINSIM_API void RegisterIconResource(UINT id);
}  // namespace winsim
