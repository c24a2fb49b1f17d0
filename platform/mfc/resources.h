// The string table and icons of a module, read from its resources
// (win32/resources.h).
#pragma once

#include "ui/winuser.h"
#include "win32/resources.h"

constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

extern "C" {
// Copies the string and returns its length; 0 when there is none.
WINSIM_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
// A handle that stands for the module's icon group of that id, null when
// there is none.
WINSIM_API HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
}
