/*
 * Maps the errno a host file call left to the Win32 error Windows would report, and falls back to
 * the caller's choice for any other errno.
 */
#include "win32/errno_errors.h"

#include "win32/errors.h"

#include <cerrno>

namespace winsim {

DWORD Win32ErrorFromErrno(int error, DWORD otherwise)
{
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    // Every permission-style failure, including a write to a folder (EISDIR), reports access
    // denied.
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
        return ERROR_INVALID_NAME;
    case ELOOP:  // links that lead round to themselves
        return ERROR_CANT_RESOLVE_FILENAME;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return otherwise;
    }
}

}  // namespace winsim
