#include "commands/run_folder.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "win32/console.h"
#include "win32/simulation.h"

namespace {

// The signals that stop a command: Ctrl-C, Ctrl-\, its terminal's closing,
// the system's request to end.
constexpr int kStopSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The stop signals, those the command was started with ignored (nohup)
// left out: they stay ignored.
sigset_t StopSignals()
{
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : kStopSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&stops, signal);
    }
    return stops;
}

// Ends the keeper as the signal ends a process that does not catch it.  The
// keeper's memory is the worker's copy: no core of it is written.
[[noreturn]] void EndBySignal(int signal)
{
    const struct rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    winsim::EndAsSignal(signal);
}

// The keeper: waits for the worker's end, or for a stop, which kills the
// worker first; then removes the folder and ends as the run ended.  It
// never returns into the command's code, whose buffers and exit handlers
// are the worker's.
[[noreturn]] void KeepFolder(const char* program, pid_t worker, const std::string& folder, const sigset_t& awaited)
{
    int stop = 0;
    int status = 0;
    bool known = false;
    while (!known) {
        const int signal = sigwaitinfo(&awaited, nullptr);
        if (signal == SIGCHLD) {
            const pid_t ended = waitpid(worker, &status, WNOHANG);
            known = ended == worker || (ended < 0 && errno != EINTR);
            if (ended < 0 && known) status = W_EXITCODE(1, 0);
        } else if (signal > 0) {
            stop = signal;
            kill(worker, SIGKILL);
            while (waitpid(worker, &status, 0) < 0 && errno == EINTR) {
            }
            known = true;
        }
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error)
        std::cerr << program << ": the spooler folder of this run, " << folder << ", is left: " << error.message()
                  << "\n";
    if (stop != 0) EndBySignal(stop);
    if (WIFSIGNALED(status)) EndBySignal(WTERMSIG(status));
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

}  // namespace

bool MakeRunFolder(const char* program, std::string& folder, Failure& failure)
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "winsim-spooler.XXXXXX").string();
    if (error) {
        failure = Failure{1, "cannot make a folder for the spooler of this run: the temporary folder (TMPDIR) "
                             "cannot be used: " + error.message()};
        return false;
    }
    // Refused as a setting's folder would be: the driver's files would land
    // outside it, or overrun the paths made in it.
    if (const std::string why = winsim::MachineFolderError(pattern); !why.empty()) {
        failure = Failure{1, "the spooler of this run cannot be kept in the temporary folder (TMPDIR): " + why};
        return false;
    }
    sigset_t awaited = StopSignals();
    sigaddset(&awaited, SIGCHLD);
    // The worker's end is waited for, not reaped by the kernel unseen.
    struct sigaction childEnds {};
    childEnds.sa_handler = SIG_DFL;
    struct sigaction startedWith {};
    sigaction(SIGCHLD, &childEnds, &startedWith);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &awaited, &before);
    const auto giveBack = [&] {
        sigaction(SIGCHLD, &startedWith, nullptr);
        sigprocmask(SIG_SETMASK, &before, nullptr);
    };
    if (!mkdtemp(pattern.data())) {
        const int number = errno;
        giveBack();
        failure = Failure{1, "cannot make a folder for the spooler of this run in " +
                                 std::filesystem::path(pattern).parent_path().string() +
                                 " (TMPDIR): " + std::strerror(number)};
        return false;
    }
    const pid_t keeper = getpid();
    const pid_t worker = fork();
    if (worker < 0) {
        const int number = errno;
        rmdir(pattern.c_str());
        giveBack();
        failure = Failure{1, "cannot start the work of this run beside its spooler's folder: " +
                                 std::string(std::strerror(number))};
        return false;
    }
    if (worker > 0) KeepFolder(program, worker, pattern, awaited);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != keeper) raise(SIGKILL);
    giveBack();
    folder = pattern;
    return true;
}

StopsHeldBack::StopsHeldBack()
{
    const sigset_t stops = StopSignals();
    sigprocmask(SIG_BLOCK, &stops, &before_);
}

StopsHeldBack::~StopsHeldBack() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
