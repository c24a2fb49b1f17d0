#include "setup/services/driver_directories.h"

#include "base/system_library.h"
#include "base/windows_class.h"
#include "setup/services/is_wow64.h"
#include "setup/services/system_helpers.h"
#include "setupapi/icm.h"
#include "spooler/winspool.h"

namespace {

// A spooler directory query: the size in bytes first, then the path into a
// buffer of that many characters plus one.
std::u16string QuerySpoolerDirectory(BOOL (*query)(LPWSTR, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD))
{
    DWORD needed = 0;
    query(nullptr, nullptr, 1, nullptr, 0, &needed);
    OwnedBuffer<WCHAR> buffer = WideBuffer(needed + size_t{1});
    if (!query(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(buffer.data), needed, &needed)) return {};
    return buffer.data;
}

std::u16string QuerySystemDirectory()
{
    UINT needed = GetSystemDirectoryW(nullptr, 0);
    OwnedBuffer<WCHAR> buffer = WideBuffer(needed + size_t{1});
    UINT length = GetSystemDirectoryW(buffer.data, needed);
    if (length == 0 || length >= needed) return {};
    return buffer.data;
}

using GetColorDirectoryProc = BOOL(PCWSTR, PWSTR, PDWORD);

}  // namespace

std::u16string GetDirIdPath(DWORD id)
{
    switch (id) {
    case kDirIdPrintProcessors:
        return QuerySpoolerDirectory(GetPrintProcessorDirectoryW);
    case kDirIdSystem:
        return QuerySystemDirectory();
    case kDirIdColor:
        return GetColorDirectory();
    default:
        return QuerySpoolerDirectory(GetPrinterDriverDirectoryW);
    }
}

std::u16string GetColorDirectory()
{
    DWORD size = 0;
    {
        LibraryHolder mscms(LoadSystemLibrary(u"mscms.dll", 0));
        auto getColorDirectory = mscms.Find<GetColorDirectoryProc>("GetColorDirectoryW");
        // The size query answers either way: success with the size, or a
        // buffer too small with the size.  Only no size at all is a failure.
        SetLastError(ERROR_SUCCESS);
        bool answered =
            getColorDirectory && (getColorDirectory(nullptr, nullptr, &size) ||
                                  GetLastError() == ERROR_INSUFFICIENT_BUFFER || GetLastError() == ERROR_MORE_DATA);
        if (!answered || size == 0) return GetDirIdPath(kDirIdPrinterDrivers);
    }
    LibraryHolder mscms(LoadSystemLibrary(u"mscms.dll", 0));
    auto getColorDirectory = mscms.Find<GetColorDirectoryProc>("GetColorDirectoryW");
    if (!getColorDirectory) return {};
    // The size is in bytes; a buffer of that many characters holds it.
    OwnedBuffer<WCHAR> buffer = WideBuffer(size + size_t{1});
    DWORD bytes = size;
    if (!getColorDirectory(nullptr, buffer.data, &bytes)) return {};
    return buffer.data;
}

std::u16string GetDriverEnvironment()
{
    if (GetWindowsClass() == 0) return u"Windows 4.0";
    constexpr bool k32BitBuild = sizeof(void*) == 4;
    return k32BitBuild && !IsWow64() ? u"Windows NT x86" : u"Windows x64";
}
