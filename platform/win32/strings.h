// Kernel32's string comparison.  Letter case is folded by simple one-to-one
// case pairs of the Latin, Greek and Cyrillic letters (the forms and names a
// printer carries); the folded texts are compared unit by unit.
#pragma once

#include "win32/types.h"

extern "C" {
// Negative, 0 or positive as the first text sorts before, equal to or after
// the second, ignoring case; a null text counts as the empty text.
WINSIM_API int lstrcmpiW(LPCWSTR first, LPCWSTR second);
}
