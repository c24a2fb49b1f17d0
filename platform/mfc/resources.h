// A program's resources.  Nothing is linked into files here: the program
// registers its dialog templates, string table and icons when it starts,
// and the framework finds them by id.
#pragma once

#include "ui/winuser.h"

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

constexpr LPCWSTR MAKEINTRESOURCEW(UINT id) { return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(id)); }
