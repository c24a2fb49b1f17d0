/*
 * Copies one file between Windows paths: both map to host paths, a source that is not a regular
 * file or a spooler store target is refused, the target's folders are made, then CopyFileExW
 * copies.
 */
#include "setupapi/file_copy.h"

#include "spooler/spooler_store.h"
#include "win32/errno_errors.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/paths.h"

#include <filesystem>
#include <system_error>

namespace winsim {

DWORD CopyWindowsFile(const std::u16string& source, const std::u16string& target)
{
    std::filesystem::path from = HostPathFromWindows(source);
    std::filesystem::path to = HostPathFromWindows(target);
    std::error_code error;
    if (!std::filesystem::is_regular_file(from, error)) return ERROR_FILE_NOT_FOUND;
    if (IsSpoolerStoreFile(to)) return ERROR_ACCESS_DENIED;
    if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path(), error);
    // A parent folder that could not be made returns its error value mapped by
    // Win32ErrorFromErrno, with ERROR_WRITE_FAULT given as the second argument.
    if (error) return Win32ErrorFromErrno(error.value(), ERROR_WRITE_FAULT);
    return CopyFileExW(source.c_str(), target.c_str(), nullptr, nullptr, nullptr, 0) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace winsim
