// Colour management (mscms.dll): the colour directory and the association
// of installed colour profiles with printers, kept by the spooler.
#pragma once

#include "win32/errors.h"
#include "win32/types.h"

extern "C" {
// The size in bytes, terminator included.  A null buffer or one too small
// fails with ERROR_INSUFFICIENT_BUFFER and the size needed (see
// SetColorDirectorySizeQuerySucceeds).  Only this machine (a null name).
WINSIM_API BOOL GetColorDirectoryW(PCWSTR pMachineName, PWSTR pBuffer, PDWORD pdwSize);
// The profile is a file of the colour directory, named bare or with that
// directory's path; the device a local printer.  Associating it twice keeps
// one association.
WINSIM_API BOOL AssociateColorProfileWithDeviceW(PCWSTR pMachineName, PCWSTR pProfileName, PCWSTR pDeviceName);
}

namespace winsim {

// Makes the size query (a null buffer) succeed with the size, as some
// Windows versions answer it; false restores the failing answer.
WINSIM_API void SetColorDirectorySizeQuerySucceeds(bool succeeds);

}  // namespace winsim
