/*
 * Maps Windows paths to host paths and back by dropping a leading drive, swapping the separators
 * and converting between UTF-16 and UTF-8. It also checks whether a single file name uses only
 * characters Windows accepts.
 */
#include "win32/paths.h"

#include "win32/unicode.h"

#include <algorithm>

namespace winsim {

std::string HostPathFromWindows(const std::u16string& path)
{
    std::u16string p = path;
    // Only an ASCII letter followed by ':' counts as a drive. "C:\x.dll" becomes "\x.dll", and
    // "C:" alone becomes empty.
    if (p.size() >= 2 && p[1] == u':' && ((p[0] >= u'A' && p[0] <= u'Z') || (p[0] >= u'a' && p[0] <= u'z'))) {
        p.erase(0, 2);
    }
    for (char16_t& c : p) {
        if (c == u'\\') c = u'/';
    }
    // Empty text returns at once, never reaching the converter with a length of 0.
    if (p.empty()) return {};
    // The first call, with a null buffer, measures the size in bytes; the second call fills a
    // buffer of exactly that size.
    int n = WideCharToMultiByte(CP_UTF8, 0, p.data(), static_cast<int>(p.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, p.data(), static_cast<int>(p.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::u16string WindowsPathFromHost(const std::string& path)
{
    if (path.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), out.data(), n);
    // Separators are swapped after decoding, so only the single-unit '/' is changed.
    for (char16_t& c : out) {
        if (c == u'/') c = u'\\';
    }
    return out;
}

bool IsCharacterRefusedInName(char16_t c)
{
    // Anything below 0x20 is a C0 control, tab included.
    return c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
}

bool IsPlainFileName(std::u16string_view name)
{
    // find_first_not_of returns npos for empty names and for names made only of dots and blanks,
    // so both fail.
    return name.find_first_not_of(u". ") != std::u16string_view::npos &&
           std::none_of(name.begin(), name.end(), IsCharacterRefusedInName);
}

}  // namespace winsim
