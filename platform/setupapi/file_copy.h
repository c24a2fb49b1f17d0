// Copying one file between Windows paths on the host, creating the
// target's folders, with the Win32 error of a failure; the spooler's own
// files are never a target (ERROR_ACCESS_DENIED).  The copy replaces the
// target as CopyFileExW does, so that a driver file in use stays whole.
#pragma once

#include "win32/types.h"

#include <string>

namespace winsim {

DWORD CopyWindowsFile(const std::u16string& source, const std::u16string& target);

}  // namespace winsim
