#include "win32/profile.h"

#include "win32/errno_errors.h"
#include "win32/errors.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/strings.h"
#include "win32/unicode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

std::mutex& FileMutex()
{
    static std::mutex m;
    return m;
}

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::u16string Trim(const std::u16string& text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

bool SameName(const std::u16string& a, const std::u16string& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

std::string HostPathOf(LPCWSTR fileName)
{
    std::u16string name = fileName;
    if (name.find(u'\\') == std::u16string::npos) {
        WCHAR directory[MAX_PATH];
        UINT n = GetWindowsDirectoryW(directory, MAX_PATH);
        if (n > 0 && n < MAX_PATH) name = std::u16string(directory, n) + u"\\" + name;
    }
    return winsim::HostPathFromWindows(name);
}

struct IniText {
    bool utf16 = false;
    std::vector<std::u16string> lines;
};

// Reads an open file that is regular and within the size bound into the
// buffer, which holds one byte more than the bound: that byte tells a file
// that grew since its status.
DWORD ReadRegularFile(int fd, char* buffer, size_t* length)
{
    struct stat info {};
    if (fstat(fd, &info) != 0) return winsim::Win32ErrorFromErrno(errno, ERROR_READ_FAULT);
    if (!S_ISREG(info.st_mode)) return ERROR_ACCESS_DENIED;
    if (static_cast<unsigned long long>(info.st_size) > kMaxProfileFileSize) return ERROR_NOT_ENOUGH_MEMORY;
    size_t got = 0;
    while (got <= kMaxProfileFileSize) {
        const ssize_t n = read(fd, buffer + got, kMaxProfileFileSize + 1 - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return winsim::Win32ErrorFromErrno(errno, ERROR_READ_FAULT);
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > kMaxProfileFileSize) return ERROR_NOT_ENOUGH_MEMORY;
    *length = got;
    return ERROR_SUCCESS;
}

// ERROR_FILE_NOT_FOUND for a missing file.
DWORD ReadFileBytes(const std::string& hostPath, char* buffer, size_t* length)
{
    // Not blocking: a FIFO under the file's name is refused, not waited on.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : winsim::Win32ErrorFromErrno(errno, ERROR_READ_FAULT);
    const DWORD error = ReadRegularFile(fd, buffer, length);
    close(fd);
    return error;
}

IniText ParseIni(const std::string& bytes)
{
    IniText ini;
    std::u16string text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        ini.utf16 = true;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        }
    } else if (!bytes.empty()) {
        int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
        text.resize(static_cast<size_t>(n));
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
        if (!text.empty() && text[0] == kByteOrderMark) text.erase(0, 1);
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        ini.lines.push_back(text.substr(start, end - start));
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
        start = end + 1;
    }
    return ini;
}

// The last file parsed, kept while its bytes stay the same: a program asks
// one file for many keys in a row, and reading a file within the bound
// costs little next to decoding and splitting it.  Callers hold FileMutex.
struct ParsedFile {
    std::unique_ptr<char[]> buffer = std::make_unique<char[]>(kMaxProfileFileSize + 1);
    std::string hostPath;
    std::string bytes;
    std::shared_ptr<const IniText> ini;
};

std::atomic<size_t> g_parses{0};

// The file's lines, or null with the reason it cannot be read.
std::shared_ptr<const IniText> ReadIni(const std::string& hostPath, DWORD* error)
{
    static ParsedFile last;
    size_t length = 0;
    *error = ReadFileBytes(hostPath, last.buffer.get(), &length);
    if (*error != ERROR_SUCCESS) return nullptr;
    if (!last.ini || last.hostPath != hostPath ||
        last.bytes.compare(0, std::string::npos, last.buffer.get(), length) != 0) {
        last.bytes.assign(last.buffer.get(), length);
        last.ini = std::make_shared<const IniText>(ParseIni(last.bytes));
        ++g_parses;
        last.hostPath = hostPath;
    }
    return last.ini;
}

// Where the first character that is not white space is, npos on a blank
// line.  A search looks at every line of a file, most of them not what it
// looks for: telling them by this character spares copying each of them.
size_t FirstNonBlank(const std::u16string& line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (!IsBlank(line[i])) return i;
    }
    return std::u16string::npos;
}

// The section name of a "[name]" line, or false for any other line.
bool SectionOf(const std::u16string& line, std::u16string* name)
{
    const size_t first = FirstNonBlank(line);
    if (first == std::u16string::npos || line[first] != u'[') return false;
    std::u16string t = Trim(line);
    size_t close = t.find(u']');
    *name = Trim(t.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1));
    return true;
}

// Splits "key = value"; false for comments and lines without "=".
bool KeyOf(const std::u16string& line, std::u16string* key, std::u16string* value)
{
    const size_t first = FirstNonBlank(line);
    if (first == std::u16string::npos || line[first] == u';' || line.find(u'=') == std::u16string::npos) return false;
    std::u16string t = Trim(line);
    size_t eq = t.find(u'=');
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return true;
}

std::u16string Unquote(const std::u16string& value)
{
    if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') && value.back() == value[0]) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The line index of the key in the section, or the index where the section
// ends (with *found false); *sectionEnd is lines.size() + 1 without the
// section.
size_t FindKey(const IniText& ini, const std::u16string& section, const std::u16string& key, bool* found,
               size_t* sectionEnd, std::u16string* value)
{
    *found = false;
    *sectionEnd = ini.lines.size() + 1;
    bool inSection = false;
    std::u16string name;
    std::u16string k;
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        if (SectionOf(ini.lines[i], &name)) {
            if (inSection) return *sectionEnd;
            inSection = SameName(name, section);
            if (inSection) *sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (KeyOf(ini.lines[i], &k, value) && SameName(k, key)) {
            *found = true;
            return i;
        }
        if (FirstNonBlank(ini.lines[i]) != std::u16string::npos) *sectionEnd = i + 1;
    }
    return *sectionEnd;
}

DWORD CopyOut(const std::u16string& text, LPWSTR buffer, DWORD size)
{
    if (size == 0) return 0;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    text.copy(buffer, n);
    buffer[n] = u'\0';
    return static_cast<DWORD>(n);
}

// 0, or the error that stopped the writing.
DWORD WriteIni(const std::string& hostPath, const IniText& ini)
{
    std::u16string text;
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        if (i + 1 == ini.lines.size() && ini.lines[i].empty()) break;
        text += ini.lines[i];
        text += u"\r\n";
    }
    std::string bytes;
    if (ini.utf16) {
        bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
    } else if (!text.empty()) {
        int n =
            WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        bytes.resize(static_cast<size_t>(n));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    }
    const int fd = open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno == ENOENT ? ERROR_PATH_NOT_FOUND : winsim::Win32ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    }
    DWORD error = ERROR_SUCCESS;
    for (size_t done = 0; done < bytes.size() && error == ERROR_SUCCESS;) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = winsim::Win32ErrorFromErrno(errno, ERROR_WRITE_FAULT);
        else
            done += static_cast<size_t>(n);
    }
    if (close(fd) != 0 && error == ERROR_SUCCESS) error = winsim::Win32ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    return error;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName)
{
    if (!buffer || !section || !key || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // As the system does, the default loses its trailing blanks only.
    std::u16string fallback = defaultText ? defaultText : u"";
    while (!fallback.empty() && fallback.back() == u' ') fallback.pop_back();
    std::lock_guard<std::mutex> hold(FileMutex());
    DWORD error = ERROR_SUCCESS;
    const std::shared_ptr<const IniText> ini = ReadIni(HostPathOf(fileName), &error);
    if (!ini) {
        SetLastError(error);
        return CopyOut(fallback, buffer, size);
    }
    bool found = false;
    size_t end = 0;
    std::u16string value;
    FindKey(*ini, section, key, &found, &end, &value);
    return CopyOut(found ? Unquote(value) : fallback, buffer, size);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName)
{
    if (!section || !key || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> hold(FileMutex());
    std::string hostPath = HostPathOf(fileName);
    DWORD error = ERROR_SUCCESS;
    const std::shared_ptr<const IniText> read = ReadIni(hostPath, &error);
    // A file that exists but cannot be read is not written over.
    if (!read && error != ERROR_FILE_NOT_FOUND) {
        SetLastError(error);
        return FALSE;
    }
    IniText ini;
    if (read) {
        ini = *read;
    } else {
        ini.utf16 = true;
    }
    bool found = false;
    size_t end = 0;
    std::u16string old;
    size_t at = FindKey(ini, section, key, &found, &end, &old);
    std::u16string line = std::u16string(key) + u"=" + (value ? value : u"");
    if (found) {
        if (value) {
            ini.lines[at] = line;
        } else {
            ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(at));
        }
    } else if (value) {
        if (end > ini.lines.size()) {
            while (!ini.lines.empty() && Trim(ini.lines.back()).empty()) ini.lines.pop_back();
            ini.lines.push_back(u"[" + std::u16string(section) + u"]");
            ini.lines.push_back(line);
        } else {
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(end), line);
        }
    }
    if (const DWORD written = WriteIni(hostPath, ini); written != ERROR_SUCCESS) {
        SetLastError(written);
        return FALSE;
    }
    return TRUE;
}

size_t winsim::ProfileFileParses() { return g_parses; }
