#include "base/system_library.h"

#include <string>

namespace {

// The directory a system call reports, asked first into 255 characters and
// again with the size it reports when it is longer.
std::u16string QueryDirectory(UINT (*query)(LPWSTR, UINT))
{
    std::u16string buffer(256, u'\0');
    UINT answer = query(buffer.data(), 255);
    if (answer > 254) {
        buffer.assign(static_cast<size_t>(answer) + 1, u'\0');
        query(buffer.data(), answer + 1);
    }
    return buffer.c_str();
}

HMODULE LoadFrom(UINT (*query)(LPWSTR, UINT), LPCWSTR fileName, DWORD flags)
{
    std::u16string path = QueryDirectory(query);
    if (!path.empty()) path += u'\\';
    path += fileName;
    return LoadLibraryExW(path.c_str(), nullptr, flags);
}

}  // namespace

HMODULE LoadSystemLibrary(LPCWSTR fileName, DWORD flags)
{
    if (!fileName) return nullptr;
    HMODULE module = LoadFrom(GetSystemDirectoryW, fileName, flags);
    if (!module) module = LoadFrom(GetWindowsDirectoryW, fileName, flags);
    return module;
}

void FreeSystemLibrary(HMODULE module)
{
    if (module) FreeLibrary(module);
}
