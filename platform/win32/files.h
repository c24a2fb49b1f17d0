// Files over the host file system, as far as the system uses them: creating
// a file (also one that goes when its handle is closed), copying, deleting,
// temporary names and folders, attributes and sizes.  Paths are Windows
// paths (win32/paths.h).  Tests can deny writes in a folder, which the host
// cannot do for root.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <string>

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_WRITE_DATA = 0x0002;
constexpr DWORD FILE_EXECUTE = 0x0020;
constexpr DWORD DELETE = 0x00010000;

constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD FILE_SHARE_DELETE = 0x00000004;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x00000100;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_FLAG_DELETE_ON_CLOSE = 0x04000000;

constexpr DWORD COPY_FILE_FAIL_IF_EXISTS = 0x00000001;
constexpr DWORD COPY_FILE_COPY_SYMLINK = 0x00000800;

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using LPPROGRESS_ROUTINE = DWORD (*)(LONGLONG, LONGLONG, LONGLONG, LONGLONG, DWORD, DWORD, HANDLE, HANDLE, LPVOID);
using LPBOOL = BOOL*;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard };

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
static_assert(sizeof(WIN32_FILE_ATTRIBUTE_DATA) == 36);

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
static_assert(sizeof(WIN32_FIND_DATAW) == 592 && offsetof(WIN32_FIND_DATAW, cFileName) == 44);

extern "C" {
// The dispositions above; the handle is closed with CloseHandle, which
// deletes a file opened with FILE_FLAG_DELETE_ON_CLOSE.  Sharing, security
// descriptors and templates are not simulated: a file this call creates is
// readable by everyone, except one created with FILE_EXECUTE access, a
// program written to be run, which only its owner may read, write or run.
WINSIM_API HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                              DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Writes at the file's position; *written tells how many bytes were
// written.  Overlapped writes do not exist here (null).
WINSIM_API BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPVOID overlapped);
// A second handle on the same open file, with its own access: never a file
// that another has put under the name since.  Sharing is not simulated;
// flags must be 0.
WINSIM_API HANDLE ReOpenFile(HANDLE original, DWORD access, DWORD shareMode, DWORD flags);
WINSIM_API BOOL DeleteFileW(LPCWSTR fileName);
// Progress routines and cancelling are not simulated (they must be null).
// With COPY_FILE_COPY_SYMLINK a symbolic link is copied as a link.  The
// copy is made under a new name beside the target and then takes the
// target's name, so that a process using the old file (a loaded module)
// keeps it and a reader finds the old file or the new one whole; a link in
// the target's place is refused (ERROR_ACCESS_DENIED).
WINSIM_API BOOL CopyFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, LPPROGRESS_ROUTINE progress, LPVOID data,
                            LPBOOL cancel, DWORD copyFlags);
// Creates the file, named prefix (3 characters at most) and a hexadecimal
// number with ".TMP", exclusively; returns the number, 0 on failure.  The
// buffer holds MAX_PATH characters.
WINSIM_API UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
// The temporary folder, ending in "\"; the needed size (with the
// terminator) when the buffer is too small.
WINSIM_API DWORD GetTempPathW(DWORD size, LPWSTR buffer);
// No short names exist here: the path itself when the file exists.
WINSIM_API DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD size);
WINSIM_API DWORD GetFileAttributesW(LPCWSTR fileName);
WINSIM_API BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID information);
// Overlapped reads are not simulated (it must be null).  At the end of the
// file it succeeds with 0 bytes read.
WINSIM_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPVOID overlapped);
// Wildcards (* and ?, matched ignoring case) only in the last part of the
// pattern; the matches come in name order, as NTFS gives them.  No match:
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND.
WINSIM_API HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found);
// False with ERROR_NO_MORE_FILES after the last match.
WINSIM_API BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* found);
WINSIM_API BOOL FindClose(HANDLE find);
}

namespace winsim {

// The host descriptor of an open file handle, for the platform's own calls
// that act on the open file, valid while the handle is open; -1
// (ERROR_INVALID_HANDLE) for any other handle.
WINSIM_API int HostFileDescriptor(HANDLE file);

// Test controls, undone by ResetFileSimulation.
// GetTempPathW's folder (default: the host's TMPDIR or /tmp).
WINSIM_API void SetSimulatedTempPath(const std::u16string& folder);
// Creating, copying to and deleting files right inside the folder fail with
// ERROR_ACCESS_DENIED.
WINSIM_API void DenyWritesIn(const std::u16string& folder);
WINSIM_API void ResetFileSimulation();

}  // namespace winsim
