/*
 * Finds a folder in which the plug-in can create files, and makes a temporary file name there.
 * FindWritableFolder reads candidate folders into the caller's buffer one at a time. It accepts
 * the first one where a probe file can be created. Each rejected candidate is zeroed before the
 * next is read, so the buffer ends up holding either one folder with a backslash or only zeros.
 */
#include "uiplugin/writable_folder.h"

#include <cstdlib>
#include <vector>

#include "base/windows_class.h"
#include "spooler/winspool.h"
#include "uiplugin/sheet_context.h"
#include "win32/files.h"
#include "win32/registry.h"

namespace {

constexpr char16_t kShellFolders[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char16_t kProbeAlphabet[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr size_t kProbeNameChars = 14;
// Caps the number of names drawn, so the probe loop always ends.
constexpr unsigned long kMaximumProbeNames = 47110815;

std::u16string Join(const std::u16string& folder, const std::u16string& name)
{
    // No separator is added after a trailing backslash or drive colon, so "C:" and "C:\" both give
    // "C:name"; an empty folder gives the bare name.
    if (folder.empty() || folder.back() == u'\\' || folder.back() == u':') return folder + name;
    return folder + u"\\" + name;
}

std::u16string RandomProbeName()
{
    std::u16string name;
    // Draws each character from the 62-character alphabet with std::rand.
    for (size_t i = 0; i < kProbeNameChars; ++i) name += kProbeAlphabet[std::rand() % 62];
    return name + u".tmp";
}

bool IsExistingNonFolder(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder exists and a new file can be created in it (the file goes
// again when its handle is closed).
bool IsWritableFolder(LPCWSTR folder)
{
    // Rejects an empty path before any file call.
    if (!folder[0]) return false;
    const DWORD attributes = GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    std::u16string probe = Join(folder, RandomProbeName());
    // A name that is already taken by a file is drawn again until a free one turns up or the cap
    // is reached.
    for (unsigned long drawn = 1; IsExistingNonFolder(probe) && drawn < kMaximumProbeNames; ++drawn)
        probe = Join(folder, RandomProbeName());
    // CREATE_NEW fails if the name already exists, so no existing file is opened. Delete-on-close
    // removes the probe at CloseHandle.
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_FLAG_DELETE_ON_CLOSE | FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Appends a backslash to the text in the buffer ("." and a backslash for an
// empty text); false when the buffer holds no terminated text or no room.
bool AppendBackslash(LPWSTR buffer, DWORD length)
{
    DWORD used = 0;
    while (used < length && buffer[used]) ++used;
    if (used == length) return false;
    if (used == 0) {
        // The text ".\" needs three characters with its terminator.
        if (length <= 2) return false;
        buffer[0] = u'.';
        buffer[1] = u'\\';
        buffer[2] = u'\0';
        return true;
    }
    // Room for the backslash and a new terminator, e.g. seven characters of text need a length of
    // at least 9.
    if (length < used + 2) return false;
    buffer[used] = u'\\';
    buffer[used + 1] = u'\0';
    return true;
}

bool ReadTempPath(LPWSTR buffer, DWORD length)
{
    const DWORD n = GetTempPathW(length, buffer);
    // GetTempPathW returns the needed size when the buffer is too small, so a result of length or
    // more means nothing usable was written.
    return n != 0 && n < length;
}

// The value is read into all but the buffer's last character, so that what
// the registry holds always ends in a terminator.
bool ReadCommonAppData(LPWSTR buffer, DWORD length)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kShellFolders, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    // FindWritableFolder has zeroed the buffer beforehand, so the last character stays a
    // terminator even when the value fills every byte it is given.
    DWORD bytes = (length - 1) * sizeof(WCHAR);
    const LONG error =
        RegQueryValueExW(key, u"Common AppData", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    RegCloseKey(key);
    return error == ERROR_SUCCESS && type == REG_SZ;
}

bool ReadSpoolDirectory(LPWSTR buffer, DWORD length, HANDLE printer)
{
    std::u16string name = u"DefaultSpoolDirectory";
    DWORD type = 0;
    DWORD needed = 0;
    // The byte count is two wide characters short of the buffer.
    return GetPrinterDataW(printer, name.data(), &type, reinterpret_cast<BYTE*>(buffer), 2 * length - 4, &needed) ==
           ERROR_SUCCESS;
}

}  // namespace

bool FindWritableFolder(LPWSTR buffer, DWORD length, HANDLE printer)
{
    // A buffer of 2 or fewer characters cannot hold the shortest answer, ".\".
    if (!buffer || length <= 2) return false;
    const auto clear = [&] { std::fill(buffer, buffer + length, u'\0'); };
    clear();
    const int windowsClass = GetWindowsClass();
    // A candidate that could not be read, or that is not writable, is wiped, so the next read
    // starts from zeros.
    const auto tryCandidate = [&](bool read) {
        if (read && IsWritableFolder(buffer)) return true;
        clear();
        return false;
    };
    // A class below 4 tries the temporary folder first; 4 and above try it last.
    if (windowsClass < 4 && tryCandidate(ReadTempPath(buffer, length))) return AppendBackslash(buffer, length);
    if (printer && tryCandidate(ReadCommonAppData(buffer, length))) return AppendBackslash(buffer, length);
    if (tryCandidate(ReadSpoolDirectory(buffer, length, printer))) return AppendBackslash(buffer, length);
    if (windowsClass >= 4 && tryCandidate(ReadTempPath(buffer, length))) return AppendBackslash(buffer, length);
    clear();
    return false;
}

std::u16string MakeTempFileName(HANDLE printer)
{
    std::vector<WCHAR> folder(kSheetPathChars);
    // One character less than the vector is passed, so its last element stays zero.
    if (!FindWritableFolder(folder.data(), kSheetPathChars - 1, printer)) return {};
    WCHAR name[MAX_PATH] = {};
    // With a unique value of 0, GetTempFileNameW picks a number and creates the empty file.
    if (GetTempFileNameW(folder.data(), u"kUi", 0, name) == 0) return {};
    return name;
}
