/*
 * Reads the fixed file version of the running program through the version API, and formats the
 * welcome page's version line from it.
 */
#include "setup/wizard/file_version_line.h"

#include "win32/file_version.h"
#include "win32/modules.h"

#include <cstdio>
#include <vector>

void ReadFileVersion(DWORD* major, DWORD* minor, DWORD* build)
{
    std::vector<WCHAR> path(4096, u'\0');
    DWORD n = GetModuleFileNameW(nullptr, path.data(), 4095);
    // A result of 4095 may be a cut-off path, so it is treated as a failure and the outputs stay
    // as they were.
    if (n == 0 || n >= 4095) return;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.data(), &handle);
    if (size == 0) return;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.data(), handle, size, block.data())) return;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), u"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) return;
    // Example: the words 0x01010002 and 0x00030004 give major 1 (0x0101 masked to its low byte),
    // minor 2 and build 3.
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
    *major = HIWORD(info->dwFileVersionMS) & 0xFF;
    *minor = LOWORD(info->dwFileVersionMS) & 0xFF;
    *build = HIWORD(info->dwFileVersionLS);
}

std::u16string FormatVersionLine(DWORD major, DWORD minor, DWORD build, const std::u16string& local)
{
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "v%u.%u.%u - ", static_cast<unsigned>(major), static_cast<unsigned>(minor),
                  static_cast<unsigned>(build));
    std::u16string line(numbers, numbers + std::char_traits<char>::length(numbers));
    return line + local;
}
