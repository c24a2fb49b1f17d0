/*
 * Builds the path of a file that lies beside the loaded plug-in module, and reads a file's size.
 * GetSiblingFilePath fills the caller's buffer with the module's own path, checks that it ends in
 * "dll", cuts it to a base name and appends the suffix chosen by kind, all within the same buffer
 * size.
 */
#include "uiplugin/sibling_files.h"

#include <string>

#include "uiplugin/module_handle.h"
#include "win32/files.h"

namespace {

// Indexed by kind, so the order must match the kind values.
constexpr const char16_t* kSiblingSuffixes[] = {
    u"_ui.dll", u".chm", u"_ps.dll", u"_umpd.dll", u".dll", u"_pcl.dll", u".lng",
};

// Matches either case of a lower-case letter by subtracting the case distance, e.g. 'd' or 'D'.
bool IsLetter(char16_t c, char16_t lower) { return c == lower || c == lower - (u'a' - u'A'); }

}  // namespace

bool GetSiblingFilePath(int kind, LPWSTR buffer, DWORD size)
{
    if (!buffer || size == 0 || size == 0xFFFFFFFF) return false;
    // A return equal to size means the path was cut to fit.
    const DWORD length = GetModuleFileNameW(ModuleHandle, buffer, size);
    // A path cut to the buffer is not the module's.
    if (length == 0 || length >= size) return false;
    if (length < 5 || !IsLetter(buffer[length - 3], u'd') || !IsLetter(buffer[length - 2], u'l') ||
        !IsLetter(buffer[length - 1], u'l'))
        return false;
    // Its result is unused; on failure the buffer keeps the module path as read.
    GetLongPathNameW(buffer, buffer, size);
    std::u16string path(buffer);
    const size_t separator = path.find_last_of(u"\\/");
    const size_t nameStart = separator == std::u16string::npos ? 0 : separator + 1;
    const size_t underscore = path.rfind(u'_');
    // An underscore in a folder name lies before nameStart and is ignored: "my_dir\plugin.dll"
    // loses only ".dll" and gives "my_dir\plugin".
    if (underscore != std::u16string::npos && underscore >= nameStart)
        path.resize(underscore);
    else
        path.resize(path.size() - 4);
    if (kind < 0 || kind >= static_cast<int>(std::size(kSiblingSuffixes))) return false;
    path += kSiblingSuffixes[kind];
    // The result needs one more character for its terminator.
    if (path.size() >= size) return false;
    path.copy(buffer, path.size());
    buffer[path.size()] = u'\0';
    return true;
}

ULONGLONG GetFileSizeOrZero(LPCWSTR path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!path || !GetFileAttributesExW(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    // Joins the two halves, e.g. high 1 and low 0 give 4294967296.
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}
