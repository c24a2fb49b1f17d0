/*
 * Answers GetVersionExW from winsim::SimulatedOsVersion, after letting winsim::CallFails force a
 * failure for this call name.
 */
#include "win32/version.h"

#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/simulation.h"

#include <cstring>

BOOL GetVersionExW(LPOSVERSIONINFOW info)
{
    if (winsim::CallFails("GetVersionExW")) return FALSE;
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DWORD size = info->dwOSVersionInfoSize;
    // Only the two record sizes are accepted; the extended record's fields other than product type
    // stay zero from the memset.
    if (size != sizeof(OSVERSIONINFOW) && size != sizeof(OSVERSIONINFOEXW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    winsim::OsVersion os = winsim::SimulatedOsVersion();
    // Clearing wipes the size field too, so it is written back.
    std::memset(info, 0, size);
    info->dwOSVersionInfoSize = size;
    info->dwMajorVersion = os.major;
    info->dwMinorVersion = os.minor;
    info->dwBuildNumber = os.build;
    info->dwPlatformId = os.platformId;
    if (size == sizeof(OSVERSIONINFOEXW)) {
        reinterpret_cast<OSVERSIONINFOEXW*>(info)->wProductType = VER_NT_WORKSTATION;
    }
    return TRUE;
}
