/*
 * Turns each pixel stored as bytes 0x80, 0x80, 0x00 (blue, green, red) into the given colour,
 * walking whole rows by stride so row padding is never treated as a pixel.
 */
#include "setup/wizard/header_bitmap.h"

void RecolourHeaderPixels(DibPixels& pixels, COLORREF colour)
{
    const size_t stride = DibPixels::Stride(pixels.width);
    // A non-positive size or a buffer shorter than height full strides leaves every byte
    // unchanged.
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.bits.size() < stride * static_cast<size_t>(pixels.height)) {
        return;
    }
    for (LONG y = 0; y < pixels.height; ++y) {
        BYTE* row = pixels.bits.data() + stride * static_cast<size_t>(y);
        for (LONG x = 0; x < pixels.width; ++x) {
            BYTE* p = row + 3 * static_cast<size_t>(x);
            if (p[0] == 0x80 && p[1] == 0x80 && p[2] == 0x00) {
                // COLORREF keeps red in its low byte, so blue comes from bits 16 to 23.
                p[0] = static_cast<BYTE>((colour >> 16) & 0xFF);
                p[1] = static_cast<BYTE>((colour >> 8) & 0xFF);
                p[2] = static_cast<BYTE>(colour & 0xFF);
            }
        }
    }
}
