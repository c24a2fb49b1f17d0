#include "win32/wow64.h"

#include "win32/errors.h"
#include "win32/handles.h"

#include <sys/utsname.h>

#include <cstring>

bool winsim::Is64BitSystem()
{
    utsname kernel;
    return uname(&kernel) == 0 &&
           (std::strcmp(kernel.machine, "x86_64") == 0 || std::strcmp(kernel.machine, "aarch64") == 0);
}

BOOL IsWow64Process(HANDLE process, PBOOL wow64)
{
    if (process != GetCurrentProcess()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!wow64) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *wow64 = sizeof(void*) == 4 && winsim::Is64BitSystem() ? TRUE : FALSE;
    return TRUE;
}

BOOL Wow64DisableWow64FsRedirection(PVOID* oldValue)
{
    if (oldValue) *oldValue = nullptr;
    return TRUE;
}
