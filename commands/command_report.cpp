#include "commands/command_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "pssim/host_text.h"
#include "win32/errno_errors.h"
#include "win32/errors.h"
#include "win32/simulation.h"
#include "win32/standard_output.h"

namespace {

// Writes the bytes whole to the open file; the errno of the write that
// failed, 0 when all went out.
int WriteAll(int file, const char* data, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t written = write(file, data + done, size - done);
        if (written > 0)
            done += static_cast<size_t>(written);
        else if (written == 0 || errno != EINTR)
            return written == 0 ? EIO : errno;
    }
    return 0;
}

// Writes the bytes whole to a file made or emptied for them; the Win32
// error when that fails.
DWORD WriteWholeFile(const std::string& path, const char* data, size_t size)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // Creating a file, a missing name is a missing folder on the way.
    if (file < 0) return errno == ENOENT ? ERROR_PATH_NOT_FOUND : winsim::Win32ErrorFromErrno(errno, ERROR_WRITE_FAULT);
    int error = WriteAll(file, data, size);
    // A file system may say only at close that the bytes found no room.
    if (close(file) != 0 && error == 0) error = errno;
    return error == 0 ? ERROR_SUCCESS : winsim::Win32ErrorFromErrno(error, ERROR_WRITE_FAULT);
}

// The file an output names, by device and inode; false when there is none.
bool PlaceOf(const std::string& path, struct stat& info)
{
    return path == "-" ? fstat(STDOUT_FILENO, &info) == 0 : stat(path.c_str(), &info) == 0;
}

// The file an output names with every link followed, as a path from the
// root: the file where it is there, else the one writing would make; false
// where there is none (standard output a pipe, a folder on the way
// missing).
bool ResolvedPath(const std::string& path, std::string& resolved)
{
    std::string name = path == "-" ? "/proc/self/fd/1" : path;
    // As many links as the kernel follows.
    for (int links = 0; links <= 40; ++links) {
        if (char* real = realpath(name.c_str(), nullptr)) {
            resolved = real;
            free(real);
            return true;
        }
        struct stat info {};
        if (lstat(name.c_str(), &info) == 0) {
            if (!S_ISLNK(info.st_mode)) return false;
            // A link to a file not there yet: writing makes its target.
            std::string target(PATH_MAX, '\0');
            const ssize_t length = readlink(name.c_str(), target.data(), target.size());
            if (length <= 0 || static_cast<size_t>(length) >= target.size()) return false;
            target.resize(static_cast<size_t>(length));
            name = target[0] == '/' ? target : FolderOfFile(name) + "/" + target;
            continue;
        }
        const std::string file = name.substr(name.find_last_of('/') + 1);
        if (errno != ENOENT || file.empty() || file == "." || file == "..") return false;
        char* folder = realpath(FolderOfFile(name).c_str(), nullptr);
        if (!folder) return false;
        resolved = std::string(folder) + (folder[1] ? "/" : "") + file;
        free(folder);
        return true;
    }
    return false;
}

// Whether the output is a file in the folder, at any depth, however it is
// named: by its path with links followed (each folder on the way compared
// by device and inode, so that another mount of the folder counts too), or
// as another name (a hard link) of a file there.  `file` names it.
bool IsInFolder(const std::string& output, const std::string& folder, std::string& file)
{
    struct stat kept {};
    std::string resolved;
    if (stat(folder.c_str(), &kept) != 0 || !ResolvedPath(output, resolved)) return false;
    for (std::string at = FolderOfFile(resolved);; at = FolderOfFile(at)) {
        struct stat info {};
        if (stat(at.c_str(), &info) == 0 && info.st_dev == kept.st_dev && info.st_ino == kept.st_ino) {
            file = resolved;
            return true;
        }
        if (at == "/") break;
    }
    struct stat place {};
    if (!PlaceOf(output, place) || !S_ISREG(place.st_mode) || place.st_nlink < 2) return false;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        struct stat info {};
        if (lstat(it->path().c_str(), &info) == 0 && info.st_dev == place.st_dev && info.st_ino == place.st_ino) {
            file = "another name of " + it->path().string();
            return true;
        }
    }
    return false;
}

}  // namespace

std::string FolderOfFile(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

int Report(const char* program, const Failure& failure)
{
    if (failure.status == 0) {
        Failure lost{0, ""};
        return WriteOutput("the help", "-", failure.message.data(), failure.message.size(), lost)
                   ? 0
                   : Report(program, lost);
    }
    std::cerr << program << ": " << failure.message
              << (!failure.message.empty() && failure.message.back() == '\n' ? "" : "\n");
    return failure.status;
}

bool WriteOutput(const std::string& what, const std::string& path, const char* data, size_t size, Failure& failure)
{
    if (path != "-") {
        const DWORD error = WriteWholeFile(path, data, size);
        if (error == ERROR_SUCCESS) return true;
        failure = Failure{1, what + " cannot be written to " + path + ": " + SystemErrorText(error, path)};
        return false;
    }
    // Written past the streams, after what they hold, so that a failed
    // write keeps its reason.
    if (!CheckStandardOutput(what, failure)) return false;
    const int error = WriteAll(STDOUT_FILENO, data, size);
    if (error == 0) return true;
    failure = Failure{1, what + " cannot be written to standard output: " +
                             SystemErrorText(winsim::Win32ErrorFromErrno(error, ERROR_WRITE_FAULT))};
    return false;
}

bool CheckStandardOutput(const std::string& what, Failure& failure)
{
    const DWORD error = winsim::FlushStandardOutput();
    if (error == ERROR_SUCCESS) return true;
    failure = Failure{1, what + " cannot be written to standard output: " + SystemErrorText(error)};
    return false;
}

bool SamePlace(const std::string& one, const std::string& other)
{
    if (one == "-" && other == "-") return true;
    struct stat first {};
    struct stat second {};
    struct stat null {};
    if (!PlaceOf(one, first) || !PlaceOf(other, second)) return false;
    if (first.st_dev != second.st_dev || first.st_ino != second.st_ino) return false;
    return !(stat("/dev/null", &null) == 0 && first.st_dev == null.st_dev && first.st_ino == null.st_ino);
}

std::string OutputOverInput(const char* program, const std::vector<NamedFile>& outputs,
                            const std::vector<NamedFile>& inputs, const std::vector<KeptFolder>& folders)
{
    for (const NamedFile& output : outputs) {
        if (output.path.empty()) continue;
        const std::string written = std::string(output.option) + " " + output.path;
        for (const NamedFile& input : inputs) {
            if (input.path.empty() || !SamePlace(output.path, input.path)) continue;
            if (!input.option)
                return written + " is " + (input.path == output.path ? "" : input.path + ", ") + input.what + ": " +
                       output.what + " would be written over it";
            return written + " and " + input.option + " " + input.path + " are one file: " + output.what +
                   " would be written over " + input.what + " " + program + " reads";
        }
        for (const KeptFolder& folder : folders) {
            std::string file;
            if (folder.path.empty() || !IsInFolder(output.path, folder.path, file)) continue;
            return written + " is " + (file == output.path ? "" : file + ", ") + "a file in " + folder.path + ", " +
                   folder.what + ": " + output.what + " would be written there";
        }
    }
    return std::string();
}

bool CheckSimulatedMachine(const char* program, Failure& failure)
{
    const std::vector<std::string> errors = winsim::SimulationStartErrors();
    if (errors.empty()) return true;
    failure = Failure{1, errors.front()};
    for (size_t i = 1; i < errors.size(); ++i) failure.message += "\n" + std::string(program) + ": " + errors[i];
    return false;
}
