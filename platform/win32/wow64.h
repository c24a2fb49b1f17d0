// Whether a process is a 32-bit process on 64-bit Windows.  This system is
// built for 64 bits only, so no process is.
#pragma once

#include "win32/types.h"

extern "C" {
WINSIM_API BOOL IsWow64Process(HANDLE hProcess, BOOL* Wow64Process);
}
