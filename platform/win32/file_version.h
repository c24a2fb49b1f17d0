// Version resources.  Files here carry no resources of their own: a program
// registers the version of its file (the stamp a Windows build puts in),
// and the version calls answer from that registration.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <string>

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;  // 0xFEEF04BD
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "VS_FIXEDFILEINFO layout");
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileVersionMS) == 8, "VS_FIXEDFILEINFO layout");

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

extern "C" {
// The size of the file's version block; 0 with ERROR_RESOURCE_TYPE_NOT_FOUND
// when the file has none.
WINSIM_API DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
WINSIM_API BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data);
// Only the root block "\" exists: it answers the fixed file information.
WINSIM_API BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* value, UINT* length);
}

namespace winsim {
// Gives the file (a Windows path, compared without case) a version block
// with these version words; words 0 and 0 remove it.
WINSIM_API void SetFileVersion(const std::u16string& fileName, DWORD versionMS, DWORD versionLS);
}  // namespace winsim
