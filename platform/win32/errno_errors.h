// The Win32 error that Windows reports where the host's file calls set
// errno.
#pragma once

#include "win32/types.h"

namespace winsim {

WINSIM_API DWORD Win32ErrorFromErrno(int error);

}  // namespace winsim
