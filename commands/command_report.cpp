#include "commands/command_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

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
                            const std::vector<NamedFile>& inputs)
{
    for (const NamedFile& output : outputs) {
        for (const NamedFile& input : inputs) {
            if (output.path.empty() || input.path.empty() || !SamePlace(output.path, input.path)) continue;
            return std::string(output.option) + " " + output.path + " and " + input.option + " " + input.path +
                   " are one file: " + output.what + " would be written over " + input.what + " " + program + " reads";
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
