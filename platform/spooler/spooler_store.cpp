#include "spooler/spooler_store.h"

#include "win32/errno_errors.h"
#include "win32/simulation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

namespace winsim {
namespace {

constexpr char kStateFile[] = "spooler.state";
constexpr char kTempFile[] = "spooler.state.tmp";
constexpr char kLockFile[] = "spooler.lock";
// Changes appended before the state is written whole again, at least.
constexpr size_t kMinChanges = 64 * 1024;
// How many times the length of what the state holds the file may grow to
// (besides kMinChanges) before the state is written whole again.
constexpr size_t kFileToStateRatio = 2;

#ifdef NDEBUG
constexpr bool kCheckChanges = false;
#else
// Every change to a state of up to this many records (printers' values
// counted) is checked: its block, read onto a copy of the state before,
// must give the state after.  Larger states, kept by the tests of many
// printers or values, would pay the copy on every change.
constexpr bool kCheckChanges = true;
#endif
constexpr size_t kCheckedRecords = 128;

std::mutex g_mutex;        // serialises the process's access to either store
SpoolerState g_inProcess;  // the state while no folder is named
size_t g_stateLimit = kDefaultSpoolerStateLimit;
std::deque<SpoolerWrite> g_journal;
size_t g_writesTried = 0;  // since the journal was last emptied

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

// The state of the folder as this process last read or wrote it, with the
// file it came from held open: a file replaced since is never taken for
// it, and what other processes appended since is read on its own.
struct FolderCache {
    bool valid = false;
    std::string folder;
    std::unique_ptr<FileDescriptor> file;  // null while the folder has no state
    dev_t device = 0;
    ino_t inode = 0;
    size_t used = 0;  // the length of the file read into the state
    SpoolerState state;
    SpoolerStateLength length;  // of the state's text, kept as it changes
};

FolderCache g_cache;

// The file's bytes from `start` up to `end`, read a piece at a time as the
// state's reader asks: fewer where a writer cut the file meanwhile, and
// none after a failed read, whose errno *error keeps.
StateTextPieces FileText(int fd, size_t start, size_t end, int* error)
{
    return StateTextPieces{end - start, [=](size_t offset, char* buffer, size_t size) {
                               size_t done = 0;
                               while (done < size && *error == 0) {
                                   const ssize_t got =
                                       pread(fd, buffer + done, size - done, static_cast<off_t>(start + offset + done));
                                   if (got < 0 && errno == EINTR) continue;
                                   if (got < 0) *error = errno;
                                   if (got <= 0) break;
                                   done += static_cast<size_t>(got);
                               }
                               return done;
                           }};
}

// The error of a call on the store's folder or its files: a name missing
// there is the folder missing, as the store makes its files itself.
DWORD StoreError(int error)
{
    return error == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(error, ERROR_WRITE_FAULT);
}

// The error for a file of the store that could not be opened: a link in
// its place is not followed.
DWORD OpenError() { return errno == ELOOP ? ERROR_ACCESS_DENIED : StoreError(errno); }

// Brings the cache up to the folder's file; *fileSize gets the file's
// length (more than the cache's when a writer stopped within a change).
DWORD ReadFolderState(const std::string& folder, size_t* fileSize)
{
    *fileSize = 0;
    std::string path = folder + "/" + kStateFile;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return StoreError(errno);
        g_cache = FolderCache{};  // nothing stored yet
        g_cache.valid = true;
        g_cache.folder = folder;
        return ERROR_SUCCESS;
    }
    if (!S_ISREG(info.st_mode) || static_cast<uintmax_t>(info.st_size) > g_stateLimit) {
        g_cache.valid = false;
        return ERROR_BADDB;
    }
    FolderCache& c = g_cache;
    int readError = 0;
    if (c.valid && c.folder == folder && c.file && info.st_dev == c.device && info.st_ino == c.inode &&
        static_cast<size_t>(info.st_size) >= c.used) {
        size_t added = 0;
        const StateTextPieces text = FileText(c.file->get(), c.used, static_cast<size_t>(info.st_size), &readError);
        if (!ApplySpoolerChanges(text, &c.state, &added, &c.length) || readError != 0) {
            c.valid = false;
            return ERROR_BADDB;
        }
        c.used += added;
        *fileSize = static_cast<size_t>(info.st_size);
        return ERROR_SUCCESS;
    }
    // The state read before goes first: never two of them at once.
    g_cache = FolderCache{};
    auto file = std::make_unique<FileDescriptor>(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file->get() < 0) return errno == ELOOP ? ERROR_BADDB : StoreError(errno);
    if (fstat(file->get(), &info) != 0) return StoreError(errno);
    if (!S_ISREG(info.st_mode) || static_cast<uintmax_t>(info.st_size) > g_stateLimit) return ERROR_BADDB;
    const size_t size = static_cast<size_t>(info.st_size);
    FolderCache loaded;
    const bool parsed =
        ParseSpoolerState(FileText(file->get(), 0, size, &readError), &loaded.state, &loaded.used, &loaded.length);
    if (readError != 0) return StoreError(readError);
    if (!parsed) return ERROR_BADDB;
    loaded.valid = true;
    loaded.folder = folder;
    loaded.file = std::move(file);
    loaded.device = info.st_dev;
    loaded.inode = info.st_ino;
    g_cache = std::move(loaded);
    *fileSize = size;
    return ERROR_SUCCESS;
}

// A state too large for the memory left is an error like any other.
DWORD LoadState(const std::string& folder, size_t* fileSize)
{
    try {
        return ReadFolderState(folder, fileSize);
    } catch (const std::bad_alloc&) {
        g_cache = FolderCache{};
        return ERROR_NOT_ENOUGH_MEMORY;
    }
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

// Writes the state beside the state file and renames it over it.  Called
// with the folder's lock held, so one temporary file serves: one that a
// writer left when it stopped, or a link planted in its place, is removed,
// and the file made anew.
DWORD StoreState(const std::string& folder, const std::string& text)
{
    std::string temp = folder + "/" + kTempFile;
    if (unlink(temp.c_str()) != 0 && errno != ENOENT) return StoreError(errno);
    FileDescriptor file(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0) return errno == EEXIST ? ERROR_ACCESS_DENIED : OpenError();
    if (!WriteAll(file.get(), text) || fsync(file.get()) != 0 || !file.Close()) {
        DWORD error = StoreError(errno);
        unlink(temp.c_str());
        return error;
    }
    if (rename(temp.c_str(), (folder + "/" + kStateFile).c_str()) != 0) {
        DWORD error = StoreError(errno);
        unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable.
    FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) fsync(directory.get());
    return ERROR_SUCCESS;
}

// Stores the cache's state whole, and has the cache follow the new file; a
// state beyond the limit is refused and read afresh next time.
DWORD StoreCache(const std::string& folder)
{
    SpoolerState state = std::move(g_cache.state);
    const SpoolerStateLength length = g_cache.length;
    g_cache = FolderCache{};
    std::string text = FormatSpoolerState(state);
    if (text.size() > g_stateLimit) return ERROR_REGISTRY_QUOTA_LIMIT;
    DWORD error = StoreState(folder, text);
    if (error != ERROR_SUCCESS) return error;
    auto file =
        std::make_unique<FileDescriptor>(open((folder + "/" + kStateFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (file->get() < 0 || fstat(file->get(), &info) != 0) return ERROR_SUCCESS;  // read afresh next time
    g_cache =
        FolderCache{true, folder, std::move(file), info.st_dev, info.st_ino, text.size(), std::move(state), length};
    return ERROR_SUCCESS;
}

// Appends a block of changes where the cache's reading ended, cutting what
// a writer that stopped within its change left beyond.  Not synced: a
// process that ends keeps it; a machine that stops may lose the last
// changes, and the state before them stays whole.
DWORD AppendChanges(const std::string& folder, const std::string& block, size_t fileSize)
{
    FileDescriptor file(open((folder + "/" + kStateFile).c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        g_cache.valid = false;
        return OpenError();
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0) return StoreError(errno);
    if (info.st_dev != g_cache.device || info.st_ino != g_cache.inode) {
        g_cache.valid = false;  // replaced by someone who does not lock
        return ERROR_BADDB;
    }
    const off_t at = static_cast<off_t>(g_cache.used);
    if ((fileSize > g_cache.used && ftruncate(file.get(), at) != 0) || lseek(file.get(), at, SEEK_SET) != at ||
        !WriteAll(file.get(), block) || !file.Close()) {
        DWORD error = StoreError(errno);
        g_cache.valid = false;
        return error;
    }
    g_cache.used += block.size();
    return ERROR_SUCCESS;
}

// Holds the folder's lock for one change, so that changes made by several
// processes at once each see the one before.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
    {
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            m_error = StoreError(errno);
            return;
        }
        m_fd = open((folder + "/" + kLockFile).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_error = OpenError();
            return;
        }
        while (flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_error = StoreError(errno);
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

// Runs the change, and gives the block of what it changed; *length, of
// the state's text when given, follows.
DWORD ChangeState(SpoolerState& state, const std::function<DWORD(SpoolerState&)>& change, std::string* block,
                  SpoolerStateLength* length)
{
    size_t records = state.printers.size() + state.forms.size() + state.drivers.size() + state.ports.size() +
                     state.monitors.size() + state.colorAssociations.size();
    for (size_t i = 0; i < state.printers.size() && records <= kCheckedRecords; ++i) {
        records += state.printers[i].values().size();
    }
    std::optional<SpoolerState> before;
    if (kCheckChanges && records <= kCheckedRecords) before = state;
    SpoolerStateMark mark = MarkOf(state);
    state.changedPrinters.clear();
    DWORD error = change(state);
    if (error == ERROR_SUCCESS) *block = FormatSpoolerChanges(mark, state, length);
    state.changedPrinters.clear();
    if (before) {
        // A change that fails does so before it changes anything.  The
        // lengths kept by the writer and the reader are the state's, and
        // each printer is found by its name (none took another in place).
        size_t used = 0;
        SpoolerStateLength readLength = FormattedStateLength(*before);
        bool read = error != ERROR_SUCCESS ||
                    (ApplySpoolerChanges(*block, &*before, &used, &readLength) && used == block->size());
        const size_t whole = FormattedStateLength(state).Total();
        bool found = true;
        for (size_t i = 0; i < state.printers.size() && found; ++i) {
            found = state.printers.Find(state.printers[i].name()) == i;
        }
        if (!read || !SameSpoolerState(*before, state) || readLength.Total() != whole ||
            (length && length->Total() != whole) || !found) {
            std::fprintf(stderr,
                         "spooler: a change (result %u) is not what its block of changes says, its length is "
                         "not kept or a printer is not found by its name:\n%s",
                         static_cast<unsigned>(error), block->c_str());
            std::abort();
        }
    }
    return error;
}

}  // namespace

DWORD ReadSpoolerState(const std::function<DWORD(const SpoolerState&)>& read)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    std::string folder = SimulatedSpoolerDir();
    if (folder.empty()) return read(g_inProcess);
    size_t fileSize = 0;
    DWORD error = LoadState(folder, &fileSize);
    return error != ERROR_SUCCESS ? error : read(g_cache.state);
}

DWORD UpdateSpoolerState(const std::function<DWORD(SpoolerState&)>& change)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    std::string folder = SimulatedSpoolerDir();
    std::string block;
    if (folder.empty()) {
        if (kCheckChanges) return ChangeState(g_inProcess, change, &block, nullptr);
        DWORD error = change(g_inProcess);
        g_inProcess.changedPrinters.clear();
        return error;
    }
    FolderLock lock(folder);
    if (lock.error() != ERROR_SUCCESS) return lock.error();
    size_t fileSize = 0;
    DWORD error = LoadState(folder, &fileSize);
    if (error != ERROR_SUCCESS) return error;
    error = ChangeState(g_cache.state, change, &block, &g_cache.length);
    if (error != ERROR_SUCCESS) {
        g_cache.valid = false;  // read afresh whatever the change began
        return error;
    }
    if (block.empty()) return ERROR_SUCCESS;
    // The whole state again once the file outgrows what the state holds
    // now, so that reading the file costs what the state is, however much
    // of it later changes took away; or when the block would carry the
    // file past its limit.
    const size_t length = g_cache.used + block.size();
    if (!g_cache.file || length > g_stateLimit || length > kFileToStateRatio * g_cache.length.Total() + kMinChanges) {
        return StoreCache(folder);
    }
    return AppendChanges(folder, block, fileSize);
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
    g_journal.clear();
    g_writesTried = 0;
    std::string folder = SimulatedSpoolerDir();
    if (folder.empty()) return ERROR_SUCCESS;
    FolderLock lock(folder);
    if (lock.error() != ERROR_SUCCESS) return lock.error();
    g_cache = FolderCache{};
    return StoreCache(folder);
}

void AddSpoolerWrite(SpoolerWrite write)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    write.number = g_writesTried++;
    if (g_journal.size() == kJournalWrites) g_journal.pop_front();
    g_journal.push_back(std::move(write));
}

std::vector<SpoolerWrite> SpoolerWrites()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    return std::vector<SpoolerWrite>(g_journal.begin(), g_journal.end());
}

size_t SetSpoolerStateLimit(size_t bytes)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    size_t previous = g_stateLimit;
    g_stateLimit = bytes;
    return previous;
}

}  // namespace winsim
