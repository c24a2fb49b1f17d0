// Fonts and system colours, headless: a font is its description, kept until
// DeleteObject; nothing is drawn with it.
#pragma once

#include "ui/controls.h"

#include <cstddef>

using COLORREF = DWORD;  // 0x00BBGGRR
using HGDIOBJ = void*;

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW layout");
static_assert(offsetof(LOGFONTW, lfFaceName) == 28, "LOGFONTW layout");

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_BTNFACE = 15;

extern "C" {
WINSIM_API HFONT CreateFontIndirectW(const LOGFONTW* description);
// Fonts only here; false for anything else.
WINSIM_API BOOL DeleteObject(HGDIOBJ object);
// A font's description: returns the bytes copied, 0 for an unknown object.
WINSIM_API int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
WINSIM_API COLORREF GetSysColor(int index);
}

namespace winsim {
// Fonts made and not yet deleted.
WINSIM_API size_t LiveFontCount();
// Test control: the colour GetSysColor gives for index until ResetSysColors.
WINSIM_API void SetSysColor(int index, COLORREF colour);
WINSIM_API void ResetSysColors();
}  // namespace winsim
