// Standard output as the host's programs write it (the commands, the
// wizard's text screen): whether what they wrote there went out.
#pragma once

#include "win32/types.h"

namespace winsim {

// Flushes standard output (std::cout, and the C stream it writes through):
// ERROR_SUCCESS when everything written to it went out, else the Win32
// error of this flush (ERROR_DISK_FULL on a full device), or
// ERROR_WRITE_FAULT when only an earlier write failed (the streams keep no
// reason, and drop what they could not write).
WINSIM_API DWORD FlushStandardOutput();

}  // namespace winsim
