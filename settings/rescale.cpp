/*
 * Euclid's greatest common divisor, and a scale conversion that cancels the scales' common factor
 * before multiplying in 64 bits.
 */
#include "settings/rescale.h"

DWORD Gcd(DWORD a, DWORD b)
{
    while (b != 0) {
        const DWORD r = a % b;
        a = b;
        b = r;
    }
    return a;
}

DWORD Rescale(DWORD value, DWORD from, DWORD to)
{
    if (from == to) return value;
    const DWORD d = from == 0 ? 1 : from;
    if (to == 0) return 0;
    const DWORD g = Gcd(d, to);
    const ULONGLONG p = to / g;
    const ULONGLONG q = d / g;
    if (p < q) return static_cast<DWORD>((value * p + q / 2) / q);
    return static_cast<DWORD>(value * p / q);
}
