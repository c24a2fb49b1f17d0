// The coarse Windows version that version-dependent code asks for: 0 the
// Windows 9x family, 1 NT 4 and older, 2 Windows 2000, 3 XP and Server 2003,
// 4 Vista, 5 Windows 7, 6 Windows 8, 7 anything later or unknown.
#pragma once

#include "base/once_cache.h"
#include "win32/win32.h"

using WindowsVersionCache = OnceCache<OSVERSIONINFOEXW>;

// The class from the process-wide version record, queried once through
// kernel32's GetVersionExW.  When kernel32 or the function is missing the
// answer is 7 and nothing is cached, so the next call tries again.
int GetWindowsClass();
// The same over a given cache.
int GetWindowsClass(WindowsVersionCache& cache);

int ClassifyWindowsVersion(DWORD platformId, DWORD major, DWORD minor);

// Test only: forgets the process-wide version record, so that the next call
// reads the (simulated) version again.
void ResetWindowsClassCacheForTest();
