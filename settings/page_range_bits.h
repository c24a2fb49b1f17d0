// The flag bits of the page-range words in PerPageSettings: the smallest
// powers of two above the highest page number, so that no page number
// carries them.
#pragma once

#include "win32/types.h"

constexpr WORD kHighestPageNumber = 9999;
constexpr WORD SinglePageBit = 0x4000;
constexpr WORD OneRangeBit = 0x8000;

static_assert(SinglePageBit > kHighestPageNumber && SinglePageBit / 2 <= kHighestPageNumber,
              "the single-page bit is the smallest power of two above every page number");
static_assert(OneRangeBit == 2 * SinglePageBit, "the one-range bit is the next power of two");
