/*
 * Reports WOW64 status by comparing the simulated word size with this build's pointer size.
 */
#include "win32/wow64.h"

#include "win32/errors.h"
#include "win32/handles.h"
#include "win32/simulation.h"

bool winsim::Is64BitSystem() { return SimulatedWordSize() == 64; }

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
