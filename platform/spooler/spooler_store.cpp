#include "spooler/spooler_store.h"

#include "win32/errno_errors.h"
#include "win32/simulation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace winsim {
namespace {

constexpr char kStateFile[] = "spooler.state";
constexpr char kTempFile[] = "spooler.state.tmp";
constexpr char kLockFile[] = "spooler.lock";
// A state file larger than this is not one the spooler wrote.
constexpr off_t kMaxStateSize = 256 * 1024 * 1024;

std::mutex g_mutex;        // serialises the process's access to either store
SpoolerState g_inProcess;  // the state while no folder is named

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0) close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now, reporting a failure (a delayed write error shows here).
    bool Close()
    {
        int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

DWORD LoadState(const std::string& folder, SpoolerState* state)
{
    FileDescriptor file(open((folder + "/" + kStateFile).c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno != ENOENT) return Win32ErrorFromErrno(errno);
        *state = SpoolerState{};  // nothing stored yet
        return ERROR_SUCCESS;
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0) return Win32ErrorFromErrno(errno);
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxStateSize) return ERROR_BADDB;
    std::string text;
    char chunk[65536];
    for (;;) {
        ssize_t got = read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Win32ErrorFromErrno(errno);
        if (got == 0) break;
        text.append(chunk, static_cast<size_t>(got));
        if (text.size() > static_cast<size_t>(kMaxStateSize)) return ERROR_BADDB;
    }
    return ParseSpoolerState(text, state) ? ERROR_SUCCESS : ERROR_BADDB;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Called with the folder's lock held, so one temporary file serves.
DWORD StoreState(const std::string& folder, const SpoolerState& state)
{
    std::string temp = folder + "/" + kTempFile;
    FileDescriptor file(open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.get() < 0) return Win32ErrorFromErrno(errno);
    if (!WriteAll(file.get(), FormatSpoolerState(state)) || fsync(file.get()) != 0 || !file.Close()) {
        DWORD error = Win32ErrorFromErrno(errno);
        unlink(temp.c_str());
        return error;
    }
    if (rename(temp.c_str(), (folder + "/" + kStateFile).c_str()) != 0) {
        DWORD error = Win32ErrorFromErrno(errno);
        unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable.
    FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) fsync(directory.get());
    return ERROR_SUCCESS;
}

// Holds the folder's lock for one change, so that changes made by several
// processes at once each see the one before.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
    {
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            m_error = Win32ErrorFromErrno(errno);
            return;
        }
        m_fd = open((folder + "/" + kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_error = Win32ErrorFromErrno(errno);
            return;
        }
        while (flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_error = Win32ErrorFromErrno(errno);
                return;
            }
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0) close(m_fd);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    DWORD error() const { return m_error; }

private:
    int m_fd = -1;
    DWORD m_error = ERROR_SUCCESS;
};

}  // namespace

DWORD ReadSpoolerState(const std::function<DWORD(const SpoolerState&)>& read)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    std::string folder = SimulatedSpoolerDir();
    if (folder.empty()) return read(g_inProcess);
    SpoolerState state;
    DWORD error = LoadState(folder, &state);
    return error != ERROR_SUCCESS ? error : read(state);
}

DWORD UpdateSpoolerState(const std::function<DWORD(SpoolerState&)>& change)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    std::string folder = SimulatedSpoolerDir();
    if (folder.empty()) {
        SpoolerState changed = g_inProcess;
        DWORD error = change(changed);
        if (error == ERROR_SUCCESS) g_inProcess = std::move(changed);
        return error;
    }
    FolderLock lock(folder);
    if (lock.error() != ERROR_SUCCESS) return lock.error();
    SpoolerState state;
    DWORD error = LoadState(folder, &state);
    if (error == ERROR_SUCCESS) error = change(state);
    return error != ERROR_SUCCESS ? error : StoreState(folder, state);
}

bool IsSpoolerStoreFile(const std::filesystem::path& path)
{
    std::string folder = SimulatedSpoolerDir();
    if (folder.empty()) return false;
    std::error_code error;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) return true;  // a path that cannot be followed is not a safe target
    std::filesystem::path store = std::filesystem::weakly_canonical(folder, error);
    if (error || target.parent_path() != store) return false;
    for (const char* file : {kStateFile, kTempFile, kLockFile}) {
        if (target.filename() == file) return true;
    }
    return false;
}

DWORD ClearSpoolerState()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_inProcess = SpoolerState{};
    std::string folder = SimulatedSpoolerDir();
    if (folder.empty()) return ERROR_SUCCESS;
    FolderLock lock(folder);
    if (lock.error() != ERROR_SUCCESS) return lock.error();
    return StoreState(folder, SpoolerState{});
}

}  // namespace winsim
