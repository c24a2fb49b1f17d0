// Windows paths over the host file system: a Windows path names the host
// path with its backslashes turned into slashes; a leading drive ("C:") is
// dropped.  Host paths are shown to Windows code with backslashes, so that
// code which splits a path at its last backslash works unchanged.
#pragma once

#include "win32/types.h"

#include <string>

namespace winsim {

WINSIM_API std::string HostPathFromWindows(const std::u16string& path);  // UTF-8
WINSIM_API std::u16string WindowsPathFromHost(const std::string& path);

}  // namespace winsim
