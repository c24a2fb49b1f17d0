// Copying one file between Windows paths on the host, creating the
// target's folders, with the Win32 error of a failure.
#pragma once

#include "win32/types.h"

#include <string>

namespace winsim {

DWORD CopyWindowsFile(const std::u16string& source, const std::u16string& target);

// A file name an INF may give: not empty, no folder, not "." or "..".
bool IsPlainFileName(const std::u16string& name);

}  // namespace winsim
