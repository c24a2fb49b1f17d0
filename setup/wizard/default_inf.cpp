/*
 * Picks the driver INF to offer by trying candidates in a fixed order and taking the first that is
 * an existing file of at least one byte, then joining a relative result to the current folder. The
 * candidates are the first command-line argument, setup.inf and oemsetup.inf in the current
 * folder, that folder's first *.inf match, the last existing INF line of its uninstall.log, and
 * the path stored in the application profile. A bare name from the folder search is checked
 * relative to the current folder, which is the folder that was searched.
 */
#include "setup/wizard/default_inf.h"

#include "mfc/win_app.h"
#include "setup/wizard/text_file.h"
#include "win32/command_line.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/processes.h"

#include <vector>

namespace {

// A file (not a folder) whose status can be read and that holds a byte.
bool IsNonEmptyFile(const std::u16string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    return !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (data.nFileSizeHigh != 0 || data.nFileSizeLow != 0);
}

std::u16string FirstArgument()
{
    int count = 0;
    // The returned array is freed with LocalFree; index 0 is the program itself, so a command line
    // without arguments gives an empty string.
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return {};
    std::u16string first = count > 1 ? arguments[1] : u"";
    LocalFree(arguments);
    return first;
}

std::u16string CurrentDirectory()
{
    // The first call reports the size including the terminator and the second the length without
    // it, so success needs 0 < length < needed; a folder path that grew between the two calls
    // gives an empty string.
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return {};
    std::vector<WCHAR> buffer(needed, u'\0');
    const DWORD length = GetCurrentDirectoryW(needed, buffer.data());
    return length > 0 && length < needed ? std::u16string(buffer.data(), length) : std::u16string();
}

std::u16string FirstInfOf(const std::u16string& folder)
{
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((folder + u"\\*.inf").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return {};
    FindClose(find);
    return found.cFileName;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

bool EndsWithInf(const std::u16string& line)
{
    if (line.size() < 4) return false;
    static constexpr char16_t kLower[] = u".inf";
    static constexpr char16_t kUpper[] = u".INF";
    for (size_t i = 0; i < 4; ++i) {
        const char16_t c = line[line.size() - 4 + i];
        if (c != kLower[i] && c != kUpper[i]) return false;
    }
    return true;
}

// The last line of the log naming an INF that is there.
std::u16string LastLoggedInf(const std::u16string& logPath)
{
    const std::u16string text = ReadTextFile(logPath);
    std::u16string last;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        size_t first = start, stop = end;
        while (first < stop && IsSpace(text[first])) ++first;
        while (stop > first && IsSpace(text[stop - 1])) --stop;
        const std::u16string line = text.substr(first, stop - first);
        // Later lines overwrite earlier ones, so the last existing INF wins; a line such as
        // x.inf.bak fails the suffix test, and the empty lines left between \r and \n are shorter
        // than four characters.
        if (EndsWithInf(line) && IsNonEmptyFile(line)) last = line;
        start = end + 1;
    }
    return last;
}

// The Setup API looks a name without a folder up in the Windows inf
// folder, so a candidate found relative to the current folder is handed on
// joined to it (and is remembered so, for runs from elsewhere).
std::u16string FromCurrentDirectory(const std::u16string& here, const std::u16string& path)
{
    // Example: with the current folder C:\w, "disk\model.inf" becomes "C:\w\disk\model.inf", while
    // "\x.inf" and "D:x.inf" are returned as they are.
    const bool relative = !path.empty() && path[0] != u'\\' && path.find(u':') == std::u16string::npos;
    return relative && !here.empty() ? here + u'\\' + path : path;
}

std::u16string FirstCandidate()
{
    const std::u16string argument = FirstArgument();
    if (IsNonEmptyFile(argument)) return argument;
    const std::u16string here = CurrentDirectory();
    for (const char16_t* name : {u"\\setup.inf", u"\\oemsetup.inf"}) {
        if (IsNonEmptyFile(here + name)) return here + name;
    }
    const std::u16string firstInf = FirstInfOf(here);
    if (IsNonEmptyFile(firstInf)) return firstInf;
    const std::u16string logged = LastLoggedInf(here + u"\\uninstall.log");
    if (!logged.empty()) return logged;
    CWinApp* app = AfxGetApp();
    const std::u16string remembered = app ? app->GetProfileString(kInfProfileSection, kInfProfileEntry) : u"";
    return IsNonEmptyFile(remembered) ? remembered : std::u16string();
}

}  // namespace

std::u16string FindDefaultInf() { return FromCurrentDirectory(CurrentDirectory(), FirstCandidate()); }
