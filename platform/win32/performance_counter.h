// The monotonic high-resolution clock: QueryPerformanceCounter counts
// nanoseconds of the host's monotonic clock, so the frequency is 10^9.
#pragma once

#include "win32/types.h"

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    LONGLONG QuadPart;
};
static_assert(sizeof(LARGE_INTEGER) == 8, "LARGE_INTEGER is 8 bytes");

extern "C" {
WINSIM_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
WINSIM_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
}
