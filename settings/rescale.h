// Conversion of scaled numbers (lengths in 1/1000 mm, 0.1 mm, ...) from one
// scale to another with the model's fixed rounding.
#pragma once

#include "win32/types.h"

// Greatest common divisor; Gcd(0, b) = b and Gcd(a, 0) = a.
DWORD Gcd(DWORD a, DWORD b);

// `value` at scale `from` converted to scale `to`: scaling down rounds to
// the nearest (halves up), scaling up truncates.  A scale `from` of 0 counts
// as 1; a scale `to` of 0 gives 0; equal scales return the value unchanged.
// The low 32 bits of the result are returned.
DWORD Rescale(DWORD value, DWORD from, DWORD to);
