/*
 * Scales a number by to/from after reducing that fraction by its greatest common divisor, and
 * forms the product in 64 bits. When the reduced multiplier is smaller than the divisor (scaling
 * down), half the divisor is added first, so the result rounds to nearest instead of truncating.
 */
#include "base/rescale.h"

namespace {

struct Ratio {
    ULONGLONG p;  // multiplier
    ULONGLONG q;  // divisor
};

Ratio Reduce(DWORD from, DWORD to)
{
    DWORD d = from == 0 ? 1 : from;
    DWORD g = Gcd(d, to);
    return {to / g, d / g};
}

}  // namespace

DWORD Gcd(DWORD a, DWORD b)
{
    while (b != 0) {
        DWORD r = a % b;
        a = b;
        b = r;
    }
    return a;
}

DWORD Rescale(DWORD value, DWORD from, DWORD to)
{
    if (from == to) return value;
    if (to == 0) return 0;
    Ratio r = Reduce(from, to);
    ULONGLONG product = static_cast<ULONGLONG>(value) * r.p;
    // Example: 12350 from 1000 to 10 reduces to 1/100; 12350 + 50 = 12400, and 12400 / 100 = 124.
    if (r.p < r.q) product += r.q / 2;
    return static_cast<DWORD>(product / r.q);
}

DWORD RescaleU16(WORD value, DWORD from, DWORD to) { return Rescale(value, from, to); }

LONG RescaleSigned(LONG value, DWORD from, DWORD to)
{
    if (from == to) return value;
    if (to == 0) return 0;
    Ratio r = Reduce(from, to);
    LONGLONG product = static_cast<LONGLONG>(value) * static_cast<LONGLONG>(r.p);
    LONGLONG q = static_cast<LONGLONG>(r.q);
    if (r.p < r.q) product += value < 0 ? -(q / 2) : q / 2;
    return static_cast<LONG>(static_cast<DWORD>(product / q));
}
