/*
 * Reads the counter from the host's monotonic clock in nanoseconds against a fixed frequency of
 * 10^9, so count divided by frequency gives seconds. A null output pointer fails with
 * ERROR_INVALID_PARAMETER.
 */
#include "win32/performance_counter.h"

#include "win32/errors.h"

#include <ctime>

namespace {

LONGLONG MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The seconds are widened before multiplying, so multiplying them by 10^9 cannot overflow a
    // 32-bit type.
    return static_cast<LONGLONG>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    count->QuadPart = MonotonicNanoseconds();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    frequency->QuadPart = 1000000000;
    return TRUE;
}
