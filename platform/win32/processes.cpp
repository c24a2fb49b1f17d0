#include "win32/processes.h"

#include "win32/command_line.h"
#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/simulation.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace {

// What the child reports when the current directory is not there.
constexpr int kNoDirectory = -1;

template <typename T>
T FailWith(DWORD error, T result)
{
    SetLastError(error);
    return result;
}

DWORD StartErrorFromErrno(int error)
{
    switch (error) {
    case kNoDirectory:
        return ERROR_DIRECTORY;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case E2BIG:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

// The processes this one started that are not reaped yet, and the host
// signals of the console events being handled here (win32/console.h).
// Never destroyed: an event's thread may use them while the process exits.
struct ConsoleChildren {
    std::mutex mutex;
    std::vector<pid_t> running;
    std::vector<int> eventsInFlight;
};

ConsoleChildren& Children()
{
    static auto* children = new ConsoleChildren;
    return *children;
}

void ForgetChild(pid_t pid)
{
    std::lock_guard<std::mutex> hold(Children().mutex);
    auto& running = Children().running;
    running.erase(std::remove(running.begin(), running.end(), pid), running.end());
}

// In the child between fork and exec: the signals this process catches are
// taken back to their default, as exec takes them, so that none of its
// handlers runs in the copy.
void ResetCaughtSignals()
{
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0) continue;
        if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) continue;
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigaction(signal, &standard, nullptr);
    }
}

class ProcessObject final : public winsim::KernelObject {
public:
    explicit ProcessObject(pid_t pid) : pid_(pid) {}
    // An ended child that nobody waited for leaves no zombie behind its
    // closed handle.
    ~ProcessObject() override { Ended(false); }

    // True once the process has ended; `block` waits for that.
    bool Ended(bool block)
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (ended_) return true;
        // Seen ended but left unreaped until the console has forgotten it,
        // so that no console event reaches a process that gets its number.
        siginfo_t info{};
        int r;
        do {
            r = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT | (block ? 0 : WNOHANG));
        } while (r < 0 && errno == EINTR);
        if (r != 0 || info.si_pid != pid_) return false;
        ForgetChild(pid_);
        int status = 0;
        do {
            r = waitpid(pid_, &status, 0);
        } while (r < 0 && errno == EINTR);
        if (r != pid_) return false;
        ended_ = true;
        exitCode_ =
            WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 128 + static_cast<DWORD>(WTERMSIG(status));
        return true;
    }
    DWORD ExitCode()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return ended_ ? exitCode_ : STILL_ACTIVE;
    }

private:
    std::mutex mutex_;
    pid_t pid_;
    bool ended_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
};

// The thread handle of a new process: only ever closed here.
class ThreadObject final : public winsim::KernelObject {};

ProcessObject* LookupProcess(HANDLE handle, std::shared_ptr<winsim::KernelObject>* keep)
{
    winsim::HandleEntry entry;
    if (!winsim::LookupHandle(handle, &entry)) return nullptr;
    auto* process = dynamic_cast<ProcessObject*>(entry.object.get());
    if (!process) return FailWith(ERROR_INVALID_HANDLE, nullptr);
    *keep = entry.object;
    return process;
}

// The command line's elements as host arguments.
bool HostArguments(LPCWSTR commandLine, std::vector<std::string>* args)
{
    int count = 0;
    LPWSTR* elements = CommandLineToArgvW(commandLine, &count);
    if (!elements) return false;
    for (int i = 0; i < count; ++i) args->push_back(winsim::HostPathFromWindows(elements[i]));
    LocalFree(elements);
    return true;
}

// The emulator that starts the program open at the descriptor, or empty.
std::string EmulatorOf(int program)
{
    WORD machine = IMAGE_FILE_MACHINE_UNKNOWN;
    if (!winsim::ReadModuleMachine(program, &machine) || machine != IMAGE_FILE_MACHINE_I386) return {};
    return winsim::SimulatedX86Emulator();
}

}  // namespace

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer)
{
    std::string host(PATH_MAX, '\0');
    if (!getcwd(host.data(), host.size())) return FailWith(ERROR_PATH_NOT_FOUND, 0u);
    host.resize(std::strlen(host.c_str()));
    const std::u16string path = winsim::WindowsPathFromHost(host);
    if (!buffer || size <= path.size()) return static_cast<DWORD>(path.size() + 1);
    std::memcpy(buffer, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(path.size());
}

namespace winsim {

bool IsProcessHandle(HANDLE handle)
{
    HandleEntry entry;
    return LookupHandle(handle, &entry) && dynamic_cast<ProcessObject*>(entry.object.get());
}

DWORD WaitForProcess(HANDLE object, DWORD milliseconds)
{
    std::shared_ptr<winsim::KernelObject> keep;
    ProcessObject* process = LookupProcess(object, &keep);
    if (!process) return WAIT_FAILED;
    if (milliseconds == INFINITE)
        return process->Ended(true) ? WAIT_OBJECT_0 : FailWith(ERROR_INVALID_HANDLE, WAIT_FAILED);
    // Polled: the host has no timed wait for a child.
    for (DWORD waited = 0;; waited += 5) {
        if (process->Ended(false)) return WAIT_OBJECT_0;
        if (waited >= milliseconds) return WAIT_TIMEOUT;
        const timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

void ConsoleEventBegins(int signal)
{
    std::lock_guard<std::mutex> hold(Children().mutex);
    Children().eventsInFlight.push_back(signal);
    for (const pid_t pid : Children().running) kill(pid, signal);
}

void ConsoleEventEnds(int signal)
{
    std::lock_guard<std::mutex> hold(Children().mutex);
    auto& events = Children().eventsInFlight;
    const auto it = std::find(events.begin(), events.end(), signal);
    if (it != events.end()) events.erase(it);
}

}  // namespace winsim

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode)
{
    std::shared_ptr<winsim::KernelObject> keep;
    ProcessObject* p = LookupProcess(process, &keep);
    if (!p) return FALSE;
    if (!exitCode) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    p->Ended(false);
    *exitCode = p->ExitCode();
    return TRUE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

namespace winsim {

BOOL CreateProcessFromFile(HANDLE programFile, LPWSTR commandLine, BOOL inheritHandles, DWORD, LPVOID environment,
                           LPCWSTR currentDirectory, LPSTARTUPINFOW, LPPROCESS_INFORMATION processInformation)
{
    if (CallFails("CreateProcessFromFile")) return FALSE;
    if (!processInformation || !commandLine) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    if (inheritHandles || environment) return FailWith(ERROR_NOT_SUPPORTED, FALSE);
    const int program = HostFileDescriptor(programFile);
    if (program < 0) return FALSE;

    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in the copy of a threaded process run.
    std::vector<std::string> args;
    if (!HostArguments(commandLine, &args) || args.empty()) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
    // The emulator reads the program through the descriptor, which it finds
    // under /proc as the child's own, and shows it its argument 0.
    const std::string emulator = EmulatorOf(program);
    if (!emulator.empty()) {
        std::vector<std::string> emulated{emulator, "-0", args[0], "/proc/self/fd/" + std::to_string(program)};
        emulated.insert(emulated.end(), args.begin() + 1, args.end());
        args.swap(emulated);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string directory = currentDirectory ? HostPathFromWindows(currentDirectory) : std::string();

    // The child reports a failed start through this pipe, which its exec
    // closes when the start succeeds.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return FailWith(ERROR_NOT_ENOUGH_MEMORY, FALSE);
    // The child joins this console's processes before an event can pass it
    // by, and takes no signal until it has left this process's handlers.
    std::unique_lock<std::mutex> console(Children().mutex);
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = fork();
    if (pid == 0) {
        ResetCaughtSignals();
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        close(report[0]);
        int error = 0;
        if (!directory.empty() && chdir(directory.c_str()) != 0) {
            error = kNoDirectory;
        } else if (emulator.empty()) {
            fexecve(program, argv.data(), environ);
            error = errno;
        } else {
            if (fcntl(program, F_SETFD, 0) == 0) execvp(argv[0], argv.data());
            error = errno;
        }
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (pid < 0) {
        console.unlock();
        close(report[0]);
        close(report[1]);
        return FailWith(ERROR_NOT_ENOUGH_MEMORY, FALSE);
    }
    Children().running.push_back(pid);
    for (const int signal : Children().eventsInFlight) kill(pid, signal);
    console.unlock();
    close(report[1]);
    int error = 0;
    ssize_t n;
    do {
        n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof error)) {
        ForgetChild(pid);
        waitpid(pid, nullptr, 0);
        return FailWith(StartErrorFromErrno(error), FALSE);
    }
    processInformation->hProcess = NewHandle(std::make_shared<ProcessObject>(pid), 0x1FFFFF);
    processInformation->hThread = NewHandle(std::make_shared<ThreadObject>(), 0x1FFFFF);
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    processInformation->dwThreadId = static_cast<DWORD>(pid);
    return TRUE;
}

std::string ProgramEmulator(const std::string& hostPath)
{
    const int program = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (program < 0) return {};
    std::string emulator = EmulatorOf(program);
    close(program);
    return emulator;
}

}  // namespace winsim
