#include "win32/standard_output.h"

#include "win32/errno_errors.h"
#include "win32/errors.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace winsim {

DWORD FlushStandardOutput()
{
    // A stream's error stays set after the write that failed; errno holds
    // the reason only when this flush failed too.
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && std::cout && !std::ferror(stdout)) return ERROR_SUCCESS;
    return Win32ErrorFromErrno(error, ERROR_WRITE_FAULT);
}

}  // namespace winsim
