// The four exports of the settings library vessa.dll, as its host looks
// them up by name with GetProcAddress.  Sizes are passed so that the
// library can refuse buffers of another layout: the settings record
// (5154 bytes) and the paper state (158 bytes).
#pragma once

#include "ui/winuser.h"
#include "win32/types.h"

extern "C" {
// Fills the page window with the library's controls, from copies of the
// record and the paper state (the pointers are not kept).  interfaceVersion
// is 2.  readOnly is non-zero when the user may not change settings.
// Non-zero when the page was filled.
using PFN_EmbedExtern = BYTE (*)(HWND page, LPCWSTR ppdFileName, LPCWSTR printerName, DWORD interfaceVersion,
                                 DWORD recordSize, BYTE* record, DWORD paperStateSize, BYTE* paperState, BYTE readOnly);
// 0 accepts, and then both buffers hold the settings to apply; any other
// value refuses.
using PFN_ExternalApply = LONG (*)(DWORD recordSize, BYTE* record, DWORD paperStateSize, BYTE* paperState);
// Called before the library is freed.
using PFN_UnembedExternal = void (*)();
// -1 when there is no current topic; otherwise the length of the current
// topic's identifier, which is written into the buffer (with its
// terminator) when it fits in size characters.
using PFN_GetCurrentHelpIdentifier = LONG (*)(LPWSTR buffer, DWORD size);
}
