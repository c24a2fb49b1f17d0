// The code an installation step reports when it fails.
#pragma once

#include "win32/win32.h"

// The thread's last error, and never 0: a failure must not read as success.
inline DWORD FailureCode()
{
    DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_INVALID_DATA;
}
