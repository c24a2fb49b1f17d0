// Critical sections (recursive, as on Windows) and the Interlocked calls.
#pragma once

#include "win32/types.h"

struct CRITICAL_SECTION {
    // Opaque storage for a recursive mutex; sized for glibc's pthread mutex.
    alignas(8) unsigned char storage[48];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

extern "C" {
WINSIM_API void InitializeCriticalSection(LPCRITICAL_SECTION cs);
WINSIM_API void DeleteCriticalSection(LPCRITICAL_SECTION cs);
WINSIM_API void EnterCriticalSection(LPCRITICAL_SECTION cs);
WINSIM_API void LeaveCriticalSection(LPCRITICAL_SECTION cs);
}

inline LONG InterlockedIncrement(LONG volatile* v) { return __atomic_add_fetch(v, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(LONG volatile* v) { return __atomic_sub_fetch(v, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchange(LONG volatile* v, LONG value)
{
    return __atomic_exchange_n(v, value, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedCompareExchange(LONG volatile* v, LONG exchange, LONG comparand)
{
    __atomic_compare_exchange_n(v, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
