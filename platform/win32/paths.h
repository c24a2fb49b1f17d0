// Windows paths over the host file system: a Windows path names the host
// path with its backslashes turned into slashes; a leading drive ("C:") is
// dropped.  Host paths are shown to Windows code with backslashes, so that
// code which splits a path at its last backslash works unchanged.
#pragma once

#include "win32/types.h"

#include <string>
#include <string_view>

namespace winsim {

WINSIM_API std::string HostPathFromWindows(const std::u16string& path);  // UTF-8
WINSIM_API std::u16string WindowsPathFromHost(const std::string& path);

// Whether Windows refuses the character in a file or folder name: a control
// character, a separator (\ /), the drive's ":", a wildcard (* ?) or one of
// " < > |.
WINSIM_API bool IsCharacterRefusedInName(char16_t c);

// One name of a file or folder, as an INF, a driver record or a driver's
// configuration file names a driver's file: no character Windows refuses in
// a name, and not only dots and blanks, which Windows drops at a name's end
// ("..." and ". " name a folder itself or its parent).
WINSIM_API bool IsPlainFileName(std::u16string_view name);

}  // namespace winsim
