// Code-page conversions between UTF-8 and UTF-16, with Windows' results:
// invalid input becomes U+FFFD (or fails with the error flag), a length of
// -1 converts through the terminator and counts it, an output size of 0
// asks for the size needed, and a buffer too small gives 0 with
// ERROR_INSUFFICIENT_BUFFER.  Only CP_UTF8 exists on this system.
#pragma once

#include "win32/types.h"

constexpr UINT CP_UTF8 = 65001;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;

extern "C" {
WINSIM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount, LPWSTR wide,
                                   int wideCount);
WINSIM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR multiByte,
                                   int multiByteCount, LPCSTR defaultChar, BOOL* usedDefaultChar);
}
