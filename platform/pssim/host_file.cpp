/*
 * Reads a whole host file into memory through POSIX calls, refusing anything but a non-empty
 * regular file no larger than a given size. The refusal message starts with the path.
 * FileDescriptor closes the descriptor on every return path and cannot be copied, so one owner
 * closes it once. Every check runs on the opened descriptor through fstat, so the file inspected
 * is the file read.
 */
#include "pssim/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pssim/host_text.h"
#include "win32/errno_errors.h"
#include "win32/errors.h"

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool ReadHostFile(const std::string& path, size_t maxSize, std::string& bytes, std::string& error)
{
    const auto systemError = [&](int number) {
        // errno becomes a Win32 code, so SystemErrorText can give the system's wording with the
        // path as its insert.
        error = path + ": " + SystemErrorText(winsim::Win32ErrorFromErrno(number, ERROR_READ_FAULT), path);
        return false;
    };
    // Not blocking: a FIFO given by mistake is refused below, not waited on.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return systemError(errno);
    struct stat info {};
    if (fstat(file.get(), &info) != 0) return systemError(errno);
    if (S_ISDIR(info.st_mode)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": is not a regular file";
        return false;
    }
    // Checked before the buffer is sized, so an oversized file allocates nothing.
    if (static_cast<unsigned long long>(info.st_size) > maxSize) {
        error = path + ": " + std::to_string(info.st_size) + " bytes is more than the " + std::to_string(maxSize) +
                " bytes such a file can have";
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(file.get(), bytes.data() + got, bytes.size() - got);
        // An interrupted read is retried. A read of 0 means the file ended early, as when it
        // shrank after fstat, and the resize below trims to the bytes got. A file that grew is
        // read only up to its size at fstat.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemError(errno);
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    // Checked after reading, so a file emptied between fstat and the reads is refused as well.
    if (bytes.empty()) {
        error = path + ": the file is empty";
        return false;
    }
    return true;
}
