/*
 * Implements Win32 file calls on top of host POSIX files. Windows paths are turned into host
 * paths, and open descriptors are wrapped in FileObject kernel objects in the handle table.
 * FindFirstFileW lists a folder once into a FindObject that FindNextFileW then steps through.
 * Tests steer the calls through CallFails, a simulated temporary folder, and a set of host folders
 * where writes are refused; these settings and the unique-number counter are shared under g_mutex.
 * Host errno values become Win32 errors through ErrorFromErrno and are set with FailWith before a
 * failure value is returned.
 */
#include "win32/files.h"

#include "win32/errno_errors.h"
#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/handles.h"
#include "win32/paths.h"
#include "win32/strings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;

struct FileSimulation {
    std::u16string tempPath;       // empty: the host's
    std::set<std::string> denied;  // host folders, without a trailing "/"
};

std::mutex g_mutex;
unsigned g_nextUnique = 0;

FileSimulation& Simulation()
{
    static FileSimulation simulation;
    return simulation;
}

// Keeps a lone "/" so the root folder stays nameable: "/srv/out//" becomes "/srv/out", and "/"
// stays "/".
std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A null Windows path is treated as empty, and callers check for an empty host path.
std::string HostPath(LPCWSTR path) { return winsim::HostPathFromWindows(path ? path : u""); }

// Looks only at the folder that directly holds the path, matched exactly against the denied set,
// so a file in a subfolder of a denied folder is not refused. For example, "/srv/out/a.txt" checks
// "/srv/out", "/a" checks "/", and a bare "a" checks ".".
bool WritesDenied(const std::string& hostPath)
{
    std::string folder = WithoutTrailingSlash(hostPath);
    size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    std::lock_guard<std::mutex> hold(g_mutex);
    return Simulation().denied.count(folder) != 0;
}

// What a file call reports for the host's errno: an existing file where a
// new one was asked for, and a link where none may be followed, besides the
// common mapping.
DWORD ErrorFromErrno(int error)
{
    if (error == EEXIST) return ERROR_FILE_EXISTS;
    if (error == ELOOP) return ERROR_ACCESS_DENIED;
    // Any other errno goes through the shared mapping, with ERROR_WRITE_FAULT as the fallback.
    return winsim::Win32ErrorFromErrno(error, ERROR_WRITE_FAULT);
}

template <typename T>
T FailWith(DWORD error, T result)
{
    SetLastError(error);
    return result;
}

// Owns the host descriptor from construction and closes it on destruction. When asked, it also
// unlinks the path it was opened by just before closing.
class FileObject final : public winsim::KernelObject {
public:
    FileObject(int fd, std::string path, bool deleteOnClose)
        : fd_(fd), path_(std::move(path)), deleteOnClose_(deleteOnClose)
    {
    }
    ~FileObject() override
    {
        if (deleteOnClose_) unlink(path_.c_str());
        close(fd_);
    }
    int Descriptor() const { return fd_; }

private:
    int fd_;
    std::string path_;
    bool deleteOnClose_;
};

// The matches of one FindFirstFileW, handed out in order.
class FindObject final : public winsim::KernelObject {
public:
    // Filled once when the search starts; `next` is the index of the match FindNextFileW hands out
    // next.
    std::vector<WIN32_FIND_DATAW> matches;
    size_t next = 0;
};

// * and ? over UTF-16 units, ignoring case as the file system does.
bool MatchesPattern(const std::u16string& name, size_t n, const std::u16string& pattern, size_t p)
{
    while (p < pattern.size()) {
        if (pattern[p] == u'*') {
            // A star tries every possible length for the text it covers, including none and the
            // whole rest of the name. For example, "*.TXT" against "a.txt" fails at rest 0 and
            // matches at rest 1.
            for (size_t rest = n; rest <= name.size(); ++rest)
                if (MatchesPattern(name, rest, pattern, p + 1)) return true;
            return false;
        }
        if (n >= name.size()) return false;
        // Each unit is compared as a one-character string so that lstrcmpiW supplies the case
        // folding.
        const char16_t wanted[2] = {pattern[p], u'\0'};
        const char16_t have[2] = {name[n], u'\0'};
        if (pattern[p] != u'?' && lstrcmpiW(wanted, have) != 0) return false;
        ++p;
        ++n;
    }
    // The name must be used up as well: "a?" does not match "abc".
    return n == name.size();
}

// Copies the bytes of one open file into another; false on a read or write
// error (errno tells).
bool CopyBytes(int from, int to)
{
    char buffer[65536];
    for (;;) {
        ssize_t n = read(from, buffer, sizeof buffer);
        // A read of zero bytes means the source is at its end, so the copy is complete.
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // The inner loop writes until the whole chunk is out, since a write may take fewer bytes
        // than it is given.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
}

// `start` (a folder and a prefix), the number in hexadecimal and ".TMP".
std::u16string NumberedName(const std::u16string& start, UINT number)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string digits;
    // Only the low 16 bits are used, written without leading zeros but with at least one digit.
    // For example, start "C:\T\~cp" with number 0x1A gives "C:\T\~cp1A.TMP", and number 0 gives
    // "~cp0.TMP".
    for (UINT n = number & 0xFFFF; n || digits.empty(); n >>= 4) digits.insert(digits.begin(), kHex[n & 0xF]);
    return start + digits + u".TMP";
}

// Gives a new file a numbered name (NumberedName): `make` makes the file
// of that host path, never over an existing file nor through a link, and
// answers false with errno set.  Returns the name and (when asked) number;
// false with the Win32 error set.
template <typename Make>
bool MakeNumberedFile(const std::u16string& start, std::u16string* name, UINT* number, Make make)
{
    // The counter is seeded from the process id on first use, so two processes tend to start at
    // different numbers; each call then moves it on by one.
    unsigned first;
    {
        std::lock_guard<std::mutex> hold(g_mutex);
        if (g_nextUnique == 0) g_nextUnique = static_cast<unsigned>(getpid());
        first = g_nextUnique++;
    }
    for (unsigned i = 0; i < 0xFFFF; ++i) {
        // Candidates run from 1 to 0xFFFF and never 0, wrapping round. For example, first 0xFFFE
        // tries 0xFFFF and then 1.
        const UINT candidate = ((first + i) % 0xFFFF) + 1;
        *name = NumberedName(start, candidate);
        const std::string host = HostPath(name->c_str());
        // A denied folder fails at once instead of trying further numbers, since every candidate
        // lies in the same folder.
        if (WritesDenied(host)) return FailWith(ERROR_ACCESS_DENIED, false);
        if (make(host)) {
            if (number) *number = candidate;
            return true;
        }
        // Only a name already taken moves on to the next number; any other error ends the search.
        if (errno != EEXIST) return FailWith(ErrorFromErrno(errno), false);
    }
    return FailWith(ERROR_FILE_EXISTS, false);
}

// Creates a new file of a numbered name (MakeNumberedFile).  Returns its
// descriptor, open for writing; -1 with the Win32 error set.
int CreateNumberedFile(const std::u16string& start, mode_t mode, std::u16string* name, UINT* number)
{
    int fd = -1;
    MakeNumberedFile(start, name, number, [&](const std::string& host) {
        // O_EXCL with O_NOFOLLOW makes the open fail rather than reuse an existing file or follow
        // a link planted under the name.
        fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        return fd >= 0;
    });
    return fd;
}

// Copies `length` characters and a terminator when they fit in `size`;
// else returns the size needed, terminator included.
DWORD CopyOut(const std::u16string& text, LPWSTR buffer, DWORD size)
{
    // With no room for the terminator nothing is written. For example, text of 5 units and size 5
    // returns 6; size 6 copies the text and returns 5.
    if (!buffer || size <= text.size()) return static_cast<DWORD>(text.size() + 1);
    std::memmove(buffer, text.data(), text.size() * sizeof(char16_t));
    buffer[text.size()] = u'\0';
    return static_cast<DWORD>(text.size());
}

}  // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE)
{
    // A failure set up by a test comes first, with the last error already set by CallFails.
    if (winsim::CallFails("CreateFileW")) return INVALID_HANDLE_VALUE;
    if (!fileName || !*fileName) return FailWith(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    const std::string path = HostPath(fileName);
    // The read and write access bits select the host open mode; with neither given, the file opens
    // for reading.
    int flags = (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case OPEN_EXISTING:
        break;
    default:
        return FailWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    // Creating, truncating, writing or deleting on close all count as writes, so a denied folder
    // refuses them before anything is touched on disk.
    const bool writes =
        (flags & (O_CREAT | O_TRUNC)) || (access & GENERIC_WRITE) || (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE);
    if (writes && WritesDenied(path)) return FailWith(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    // The permission mode applies only when the open creates the file.
    const mode_t mode = (access & FILE_EXECUTE) ? 0700 : 0644;
    int fd = open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0) return FailWith(ErrorFromErrno(errno), INVALID_HANDLE_VALUE);
    return winsim::NewHandle(
        std::make_shared<FileObject>(fd, path, (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) != 0), access);
}

BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPVOID overlapped)
{
    if (written) *written = 0;
    if (winsim::CallFails("WriteFile")) return FALSE;
    // Overlapped writes are refused; data may be null only when nothing is written.
    if (overlapped || (!data && size)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    winsim::HandleEntry entry;
    if (!winsim::LookupHandle(file, &entry)) return FALSE;
    auto* opened = dynamic_cast<FileObject*>(entry.object.get());
    if (!opened) return FailWith(ERROR_INVALID_HANDLE, FALSE);
    // Either generic or specific write access allows writing, whereas ReadFile asks for
    // GENERIC_READ.
    if (!(entry.access & (GENERIC_WRITE | FILE_WRITE_DATA))) return FailWith(ERROR_ACCESS_DENIED, FALSE);
    ssize_t n;
    do {
        // One write call is made, so `written` may come back smaller than `size` and the caller
        // must check it.
        n = write(opened->Descriptor(), data, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return FailWith(ErrorFromErrno(errno), FALSE);
    if (written) *written = static_cast<DWORD>(n);
    return TRUE;
}

HANDLE ReOpenFile(HANDLE original, DWORD access, DWORD, DWORD flags)
{
    if (winsim::CallFails("ReOpenFile")) return INVALID_HANDLE_VALUE;
    // Any flags at all are refused.
    if (flags) return FailWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    winsim::HandleEntry entry;
    if (!winsim::LookupHandle(original, &entry)) return INVALID_HANDLE_VALUE;
    auto* opened = dynamic_cast<FileObject*>(entry.object.get());
    if (!opened) return FailWith(ERROR_INVALID_HANDLE, INVALID_HANDLE_VALUE);
    // Through the open descriptor, not the name: the same file, whatever
    // the name now stands for.
    const int how = (access & GENERIC_WRITE) ? ((access & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
    // Opening the descriptor's entry in the process's own fd folder reaches the file that is open,
    // even if its name has since been removed or replaced.
    const std::string self = "/proc/self/fd/" + std::to_string(opened->Descriptor());
    int fd = open(self.c_str(), how | O_CLOEXEC);
    if (fd < 0) return FailWith(ErrorFromErrno(errno), INVALID_HANDLE_VALUE);
    // Deleting on close stays with the original handle.
    return winsim::NewHandle(std::make_shared<FileObject>(fd, std::string(), false), access);
}

BOOL DeleteFileW(LPCWSTR fileName)
{
    if (winsim::CallFails("DeleteFileW")) return FALSE;
    // A null or empty name gives an empty host path and ERROR_PATH_NOT_FOUND.
    const std::string path = HostPath(fileName);
    if (path.empty()) return FailWith(ERROR_PATH_NOT_FOUND, FALSE);
    if (WritesDenied(path)) return FailWith(ERROR_ACCESS_DENIED, FALSE);
    struct stat info;
    // lstat does not follow links, so a folder is refused while a link to a folder is removed as a
    // link.
    if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return FailWith(ERROR_ACCESS_DENIED, FALSE);
    if (unlink(path.c_str()) != 0) return FailWith(ErrorFromErrno(errno), FALSE);
    return TRUE;
}

BOOL CopyFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, LPPROGRESS_ROUTINE progress, LPVOID, LPBOOL cancel,
                 DWORD copyFlags)
{
    if (winsim::CallFails("CopyFileExW")) return FALSE;
    // Progress routines and cancellation are not carried out, so asking for either fails.
    if (progress || cancel) return FailWith(ERROR_NOT_SUPPORTED, FALSE);
    const std::string from = HostPath(existingFileName);
    const std::string to = HostPath(newFileName);
    if (from.empty() || to.empty()) return FailWith(ERROR_PATH_NOT_FOUND, FALSE);
    if (WritesDenied(to)) return FailWith(ERROR_ACCESS_DENIED, FALSE);
    struct stat source;
    if (lstat(from.c_str(), &source) != 0) return FailWith(ErrorFromErrno(errno), FALSE);
    struct stat target;
    const bool exists = lstat(to.c_str(), &target) == 0;
    // An existing target under COPY_FILE_FAIL_IF_EXISTS fails here, before any copying; the later
    // rename guards again against a target that appears in between.
    if (exists && (copyFlags & COPY_FILE_FAIL_IF_EXISTS)) return FailWith(ERROR_FILE_EXISTS, FALSE);
    // With COPY_FILE_COPY_SYMLINK a link is copied as a link. Its text is read and recreated at
    // the target, after removing any existing target.
    if (S_ISLNK(source.st_mode) && (copyFlags & COPY_FILE_COPY_SYMLINK)) {
        std::string link(4096, '\0');
        ssize_t n = readlink(from.c_str(), link.data(), link.size() - 1);
        if (n < 0) return FailWith(ErrorFromErrno(errno), FALSE);
        link.resize(static_cast<size_t>(n));
        if ((exists && unlink(to.c_str()) != 0) || symlink(link.c_str(), to.c_str()) != 0)
            return FailWith(ErrorFromErrno(errno), FALSE);
        return TRUE;
    }
    // A link in the target's place is not replaced: the caller meant a file
    // there, not what the link leads to.
    if (exists && S_ISLNK(target.st_mode)) return FailWith(ERROR_ACCESS_DENIED, FALSE);
    // Without that flag the source is opened by name, which follows a link to the file it leads
    // to.
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return FailWith(ErrorFromErrno(errno), FALSE);
    struct stat opened;
    // The check runs on the opened descriptor, so it concerns the very file that will be read.
    if (fstat(in, &opened) != 0 || S_ISDIR(opened.st_mode)) {
        close(in);
        return FailWith(ERROR_ACCESS_DENIED, FALSE);
    }
    // The copy is written into a file of no name in the target's folder and
    // named only when whole, beside the target, then renamed over it:
    // whoever has the old file open or mapped (a loaded module) keeps it
    // whole, the name gives the old file or the new one, never a part, and
    // a copy that fails, or is stopped with its process, leaves the old file
    // and nothing of its own.  Where the file system has no unnamed files,
    // the copy is written under its new name from the start.
    const std::u16string targetName = newFileName;
    const size_t slash = targetName.find_last_of(u"\\/");
    // Fallback names go beside the target and start with "~cp". For example, target "C:\out\a.dll"
    // gives "C:\out\~cp" followed by a number and ".TMP".
    const std::u16string start = (slash == std::u16string::npos ? u"" : targetName.substr(0, slash + 1)) + u"~cp";
    const size_t hostSlash = to.find_last_of('/');
    // A target directly under the root gives folder "/", because the slash at index 0 is kept.
    const std::string folder = hostSlash == std::string::npos ? "." : to.substr(0, std::max<size_t>(hostSlash, 1));
    // The copy gets the source's permission bits.
    const mode_t mode = opened.st_mode & 0777;
    int out = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    const bool unnamed = out >= 0;
    std::u16string temporary;
    // Only a file system or folder that cannot make unnamed files falls back to a named file. Any
    // other error is reported as it is.
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR)) {
        out = CreateNumberedFile(start, mode, &temporary, nullptr);
    } else if (!unnamed) {
        SetLastError(ErrorFromErrno(errno));
    }
    if (out < 0) {
        close(in);
        return FALSE;
    }
    bool copied = CopyBytes(in, out);
    // The error is taken before close(in), which could change errno.
    DWORD error = copied ? ERROR_SUCCESS : ErrorFromErrno(errno);
    close(in);
    if (copied && unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(out);
        // The unnamed file gets a numbered name through its fd entry. AT_SYMLINK_FOLLOW links the
        // file itself rather than the fd entry, which is a link.
        copied = MakeNumberedFile(start, &temporary, nullptr, [&](const std::string& host) {
            return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, host.c_str(), AT_SYMLINK_FOLLOW) == 0;
        });
        if (!copied) error = GetLastError();
    }
    const std::string written = temporary.empty() ? std::string() : HostPath(temporary.c_str());
    // A failing close, which may report a delayed write error, fails the copy. The first error is
    // kept when an earlier step already failed.
    if (close(out) != 0 && copied) {
        copied = false;
        error = ErrorFromErrno(errno);
    }
    if (copied && renameat2(AT_FDCWD, written.c_str(), AT_FDCWD, to.c_str(),
                            (copyFlags & COPY_FILE_FAIL_IF_EXISTS) ? RENAME_NOREPLACE : 0) != 0) {
        copied = false;
        error = ErrorFromErrno(errno);
    }
    if (!copied) {
        // A copy that fails removes any name it made, leaving the target as it was.
        if (!written.empty()) unlink(written.c_str());
        return FailWith(error, FALSE);
    }
    return TRUE;
}

UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName)
{
    if (winsim::CallFails("GetTempFileNameW")) return 0;
    if (!pathName || !tempFileName) return FailWith(ERROR_INVALID_PARAMETER, 0u);
    std::u16string folder = pathName;
    // A separator is added only when missing, so "C:\T" and "C:\T\" give the same names.
    if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
    std::u16string start = folder;
    // At most three characters of the prefix are used.
    for (size_t i = 0; prefix && prefix[i] && i < 3; ++i) start += prefix[i];
    struct stat info;
    if (stat(HostPath(folder.c_str()).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return FailWith(ERROR_DIRECTORY, 0u);
    // prefix, up to four hexadecimal digits, ".TMP" and the terminator
    if (start.size() + 4 + 4 + 1 > MAX_PATH) return FailWith(ERROR_BUFFER_OVERFLOW, 0u);
    auto copyName = [&](const std::u16string& name) {
        std::copy(name.begin(), name.end(), tempFileName);
        tempFileName[name.size()] = u'\0';
    };
    // With a caller's number, only the name is built: no file is made and none is checked. For
    // example, 0x12345 gives "2345.TMP" and returns 0x2345.
    if (unique != 0) {
        copyName(NumberedName(start, unique));
        return unique & 0xFFFF;
    }
    std::u16string name;
    UINT number = 0;
    int fd = CreateNumberedFile(start, 0644, &name, &number);
    if (fd < 0) return 0;
    // The file is left in place, empty, so that the name stays reserved for the caller.
    close(fd);
    copyName(name);
    return number;
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer)
{
    std::u16string folder;
    {
        std::lock_guard<std::mutex> hold(g_mutex);
        folder = Simulation().tempPath;
    }
    // With no simulated folder, the host's TMPDIR is used when it is set and not empty, else /tmp.
    if (folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        folder = winsim::WindowsPathFromHost(tmp && *tmp ? tmp : "/tmp");
    }
    // The folder always ends in a backslash, as the caller expects from this call.
    if (folder.back() != u'\\') folder += u'\\';
    return CopyOut(folder, buffer, size);
}

DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR longPath, DWORD size)
{
    if (!shortPath) return FailWith(ERROR_INVALID_PARAMETER, 0u);
    struct stat info;
    // The path must exist, but it is returned unchanged: no short names are expanded here.
    if (stat(HostPath(shortPath).c_str(), &info) != 0) return FailWith(ErrorFromErrno(errno), 0u);
    return CopyOut(shortPath, longPath, size);
}

DWORD GetFileAttributesW(LPCWSTR fileName)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExW(fileName, GetFileExInfoStandard, &data) ? data.dwFileAttributes
                                                                        : INVALID_FILE_ATTRIBUTES;
}

BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID information)
{
    // Only the standard information level is served.
    if (level != GetFileExInfoStandard || !information) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    const std::string path = HostPath(fileName);
    struct stat info;
    // stat follows links, so a link reports the attributes and size of what it leads to, and a
    // dangling link fails.
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return FailWith(path.empty() ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno), FALSE);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    data.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    struct stat link;
    // A second look with lstat adds the reparse-point bit when the name itself is a link.
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) data.dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    const auto size = static_cast<uint64_t>(info.st_size);
    // For example, a size of 0x140000000 bytes splits into high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    std::memcpy(information, &data, sizeof data);
    return TRUE;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPVOID overlapped)
{
    if (bytesRead) *bytesRead = 0;
    if (overlapped || (!buffer && bytesToRead > 0)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    winsim::HandleEntry entry;
    if (!winsim::LookupHandle(file, &entry)) return FALSE;
    auto* object = dynamic_cast<FileObject*>(entry.object.get());
    if (!object) return FailWith(ERROR_INVALID_HANDLE, FALSE);
    if (!(entry.access & GENERIC_READ)) return FailWith(ERROR_ACCESS_DENIED, FALSE);
    DWORD done = 0;
    // Reads repeat until the request is filled or the file ends. A short count with TRUE therefore
    // means the end of the file was reached.
    while (done < bytesToRead) {
        ssize_t n = read(object->Descriptor(), static_cast<char*>(buffer) + done, bytesToRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FailWith(winsim::Win32ErrorFromErrno(errno, ERROR_READ_FAULT), FALSE);
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (bytesRead) *bytesRead = done;
    return TRUE;
}

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found)
{
    if (!pattern || !found) return FailWith(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    const std::u16string whole = pattern;
    const size_t split = whole.find_last_of(u"\\/");
    // With no separator the current folder is listed; a separator at index 0 lists the root, so
    // "\*.txt" searches "\".
    const std::u16string folder = split == std::u16string::npos ? u"." : whole.substr(0, split == 0 ? 1 : split);
    const std::u16string namePattern = split == std::u16string::npos ? whole : whole.substr(split + 1);
    DIR* listing = opendir(HostPath(folder.c_str()).c_str());
    if (!listing)
        return FailWith(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno),
                        INVALID_HANDLE_VALUE);
    std::vector<std::u16string> names;
    while (const dirent* entry = readdir(listing)) {
        const std::u16string name = winsim::WindowsPathFromHost(entry->d_name);
        // Names of MAX_PATH units or more are skipped, so each kept name fits cFileName with room
        // for the terminator that the zeroed entry supplies.
        if (name.size() < MAX_PATH && MatchesPattern(name, 0, namePattern, 0)) names.push_back(name);
    }
    closedir(listing);
    // Matches are handed out in UTF-16 unit order, which is case-sensitive, rather than in the
    // order the folder lists them.
    std::sort(names.begin(), names.end());
    auto find = std::make_shared<FindObject>();
    for (const std::u16string& name : names) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        const std::u16string path = (folder == u"." ? std::u16string() : folder + u"\\") + name;
        // An entry whose attributes cannot be read, such as a dangling link, is left out rather
        // than failing the search.
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) continue;
        WIN32_FIND_DATAW match{};
        match.dwFileAttributes = data.dwFileAttributes;
        match.nFileSizeHigh = data.nFileSizeHigh;
        match.nFileSizeLow = data.nFileSizeLow;
        name.copy(match.cFileName, name.size());
        find->matches.push_back(match);
    }
    // The first match is returned at once, so FindNextFileW starts from index 1.
    if (find->matches.empty()) return FailWith(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
    *found = find->matches[0];
    find->next = 1;
    // The search handle carries no access rights.
    return winsim::NewHandle(find, 0);
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* found)
{
    winsim::HandleEntry entry;
    if (!winsim::LookupHandle(handle, &entry)) return FALSE;
    auto* find = dynamic_cast<FindObject*>(entry.object.get());
    // A handle that is not a search gives ERROR_INVALID_HANDLE; a null output gives
    // ERROR_INVALID_PARAMETER.
    if (!find || !found) return FailWith(find ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE, FALSE);
    if (find->next >= find->matches.size()) return FailWith(ERROR_NO_MORE_FILES, FALSE);
    *found = find->matches[find->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    winsim::HandleEntry entry;
    if (!winsim::LookupHandle(handle, &entry)) return FALSE;
    // The type is checked first, so FindClose does not close a file or any other kind of handle.
    if (!dynamic_cast<FindObject*>(entry.object.get())) return FailWith(ERROR_INVALID_HANDLE, FALSE);
    return CloseHandle(handle);
}

namespace winsim {

int HostFileDescriptor(HANDLE file)
{
    HandleEntry entry;
    if (!LookupHandle(file, &entry)) return -1;
    auto* opened = dynamic_cast<FileObject*>(entry.object.get());
    if (!opened) return FailWith(ERROR_INVALID_HANDLE, -1);
    // The descriptor still belongs to the FileObject, which closes it when the object is
    // destroyed, so the caller must not close it.
    return opened->Descriptor();
}

void SetSimulatedTempPath(const std::u16string& folder)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    Simulation().tempPath = folder;
}

void DenyWritesIn(const std::u16string& folder)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    // Stored in host form without a trailing slash, the same form WritesDenied builds for the
    // folder it looks up.
    Simulation().denied.insert(WithoutTrailingSlash(HostPathFromWindows(folder)));
}

void ResetFileSimulation()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    // Clears the temporary folder and the denied folders. The unique-number counter is kept, so
    // numbering carries on after a reset.
    Simulation() = FileSimulation{};
}

}  // namespace winsim
