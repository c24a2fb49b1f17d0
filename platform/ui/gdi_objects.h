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

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
static_assert(sizeof(TEXTMETRICW) == 60 && offsetof(TEXTMETRICW, tmAveCharWidth) == 20 &&
                  offsetof(TEXTMETRICW, tmFirstChar) == 44 && offsetof(TEXTMETRICW, tmItalic) == 52,
              "TEXTMETRICW layout");

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_BTNFACE = 15;

extern "C" {
WINSIM_API HFONT CreateFontIndirectW(const LOGFONTW* description);
// Fonts only here; false for anything else.
WINSIM_API BOOL DeleteObject(HGDIOBJ object);
// A font's description: returns the bytes copied, 0 for an unknown object.
WINSIM_API int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
WINSIM_API COLORREF GetSysColor(int index);

// Text is measured, never drawn: every font here is of fixed pitch, each
// UTF-16 unit its average width wide (the font's lfWidth, else half its
// height, else the system font's 7 by 16 pixels).  A device context is
// only the font selected into it.
WINSIM_API HDC GetDC(HWND window);
WINSIM_API int ReleaseDC(HWND window, HDC dc);
// The object selected before; fonts only here, null for anything else.
WINSIM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
WINSIM_API BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
WINSIM_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size);
}

namespace winsim {
// Fonts made and not yet deleted.
WINSIM_API size_t LiveFontCount();
// Test control: the colour GetSysColor gives for index until ResetSysColors.
WINSIM_API void SetSysColor(int index, COLORREF colour);
WINSIM_API void ResetSysColors();
}  // namespace winsim
