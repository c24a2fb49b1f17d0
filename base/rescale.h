// Conversion of lengths and other scaled numbers between scales (the record
// keeps 1/1000 mm, the public DEVMODE 0.1 mm): scaling down rounds to the
// nearest value, halves away from zero; scaling up truncates.
#pragma once

#include "win32/types.h"

// Euclid's algorithm; Gcd(0, b) = b and Gcd(a, 0) = a.
DWORD Gcd(DWORD a, DWORD b);

// value × to ÷ from, the fraction reduced first.  A scale `from` of 0 counts
// as 1; a scale `to` of 0 gives 0; equal scales return the value unchanged.
// The low 32 bits of the result are returned.
DWORD Rescale(DWORD value, DWORD from, DWORD to);
DWORD RescaleU16(WORD value, DWORD from, DWORD to);
LONG RescaleSigned(LONG value, DWORD from, DWORD to);
