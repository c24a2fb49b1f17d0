// The Win32 error that Windows reports where the host's file calls set
// errno.
#pragma once

#include "win32/types.h"

namespace winsim {

// The Win32 error a Windows file call reports where the host call set errno;
// `otherwise` for an errno without a Windows counterpart (ERROR_READ_FAULT
// or ERROR_WRITE_FAULT, by what the call did).  A missing name (ENOENT) is
// ERROR_FILE_NOT_FOUND: a call that creates a file or folder, where it means
// a missing folder on the way, says ERROR_PATH_NOT_FOUND itself.
WINSIM_API DWORD Win32ErrorFromErrno(int error, DWORD otherwise);

}  // namespace winsim
