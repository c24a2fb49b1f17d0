// The paper record exchanged with the settings library: the public
// DEVMODE's paper fields as the library reads and writes them.  158 bytes,
// packed, little-endian.
#pragma once

#include <cstddef>

#include "win32/types.h"

constexpr size_t kPaperStateFormNameChars = 65;  // 64 characters and a NUL

#pragma pack(push, 1)
struct PaperState {
    DWORD fields;                              // DM_* bits of the members that hold a value
    LONG paperSize;                            // Windows paper code; DMPAPER_USER when the DEVMODE named none
    LONG paperLength;                          // 0.1 mm
    LONG paperWidth;                           // 0.1 mm
    WCHAR formName[kPaperStateFormNameChars];  // form or paper name, NUL-padded
    LONG defaultSource;                        // DMBIN_* code
    LONG customWidth;                          // the driver's custom size, 0.1 mm
    LONG customHeight;
};
#pragma pack(pop)

static_assert(sizeof(PaperState) == 158, "PaperState layout");
static_assert(offsetof(PaperState, paperSize) == 4 && offsetof(PaperState, paperLength) == 8 &&
                  offsetof(PaperState, paperWidth) == 12 && offsetof(PaperState, formName) == 16 &&
                  offsetof(PaperState, defaultSource) == 146 && offsetof(PaperState, customWidth) == 150 &&
                  offsetof(PaperState, customHeight) == 154,
              "PaperState layout");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the record is exchanged in the machine's byte order");

// The paper state of the locale's default paper: its paper code and the
// form source, and its size as the custom size.
void MakeDefaultPaperState(PaperState* state);

// The Windows paper code of a paper index: the paper's own code, else the
// code of its size, else Letter or A4 by the locale's measurement system.
INT PaperCodeOf(INT paperIndex);
