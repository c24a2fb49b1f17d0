// The interior pages' header picture: a 49x49 picture of 24 bits per pixel
// whose teal pixels take the window colour of the current theme.
#pragma once

#include "win32/types.h"

#include <vector>

using COLORREF = DWORD;  // 0x00BBGGRR

constexpr LONG kHeaderBitmapSize = 49;

// Bottom-up rows of blue, green, red bytes, each row padded to 4 bytes.
struct DibPixels {
    LONG width = 0;
    LONG height = 0;
    std::vector<BYTE> bits;

    static size_t Stride(LONG width) { return (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3); }
};

// Every pixel whose bytes are 0x80, 0x80, 0x00 (blue, green, red) takes
// `colour`; the row padding is left alone.
void RecolourHeaderPixels(DibPixels& pixels, COLORREF colour);
