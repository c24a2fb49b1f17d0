/*
 * Turns the host's termination signals into console control events for the handlers that
 * SetConsoleCtrlHandler keeps. The first handler added calls Listen, which starts a detached
 * reader thread on a pipe and installs OnHostSignal, which only writes the signal's number to the
 * pipe. HandOutEvents reads each number, copies the handler list under the mutex and runs
 * HandleEvent on a new detached thread. HandleEvent calls the handlers newest first and ends the
 * process through EndAsSignal unless a keyboard event was taken.
 */
#include "win32/console.h"

#include "win32/errors.h"
#include "win32/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct HostEvent {
    int signal;
    DWORD event;
};
// Listen installs OnHostSignal only for the signals in this table, and EventOf maps each of them
// to the event its handlers receive.
constexpr HostEvent kHostEvents[] = {
    {SIGINT, CTRL_C_EVENT},
    {SIGQUIT, CTRL_BREAK_EVENT},
    {SIGHUP, CTRL_CLOSE_EVENT},
    {SIGTERM, CTRL_SHUTDOWN_EVENT},
};

// Never destroyed: an event's thread may run while the process exits.
struct Console {
    std::mutex mutex;
    std::vector<PHANDLER_ROUTINE> handlers;  // in the order added
    bool listening = false;
};

Console& TheConsole()
{
    static auto* console = new Console;
    return *console;
}

// The signal handler's end of the pipe to the thread that hands the events
// out: a signal handler may do little more than write.
int g_eventWriter = -1;

void OnHostSignal(int signal)
{
    // write may change errno, which the interrupted code may be about to read, so it is put back.
    const int saved = errno;
    // Each listed signal number fits in one byte, so each event is a single one-byte write that
    // the reader takes whole.
    const auto number = static_cast<unsigned char>(signal);
    const ssize_t ignored = write(g_eventWriter, &number, 1);
    (void)ignored;
    errno = saved;
}

DWORD EventOf(int signal)
{
    for (const HostEvent& e : kHostEvents)
        if (e.signal == signal) return e.event;
    return CTRL_C_EVENT;
}

void HandleEvent(int signal, std::vector<PHANDLER_ROUTINE> handlers)
{
    const DWORD event = EventOf(signal);
    bool taken = false;
    // The loop stops at the first handler that returns nonzero; with no handlers, taken stays
    // false and the process ends.
    for (auto it = handlers.rbegin(); it != handlers.rend() && !taken; ++it) taken = (*it)(event) != FALSE;
    winsim::ConsoleEventEnds(signal);
    // Only the keyboard's events can be taken; the others end the process.
    if (!taken || (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)) winsim::EndAsSignal(signal);
}

void HandOutEvents(int reader)
{
    for (;;) {
        unsigned char number = 0;
        const ssize_t n = read(reader, &number, 1);
        // A read cut short by a signal is retried; end of file or any other error ends this
        // thread.
        if (n < 0 && errno == EINTR) continue;
        if (n != 1) return;
        const int signal = number;
        winsim::ConsoleEventBegins(signal);
        std::vector<PHANDLER_ROUTINE> handlers;
        {
            std::lock_guard<std::mutex> hold(TheConsole().mutex);
            // The list is copied under the lock, so handlers added or removed while this event's
            // handlers run do not change it.
            handlers = TheConsole().handlers;
        }
        try {
            std::thread(HandleEvent, signal, handlers).detach();
        } catch (const std::system_error&) {
            // When no thread can be started, the event is handled on this reader thread, and the
            // next event waits until its handlers return.
            HandleEvent(signal, std::move(handlers));
        }
    }
}

// The host's signals become events; false when that cannot be set up.
bool Listen()
{
    int events[2];
    if (pipe2(events, O_CLOEXEC) != 0) return false;
    try {
        std::thread(HandOutEvents, events[0]).detach();
    } catch (const std::system_error&) {
        close(events[0]);
        close(events[1]);
        return false;
    }
    // Set only after the reader thread exists and before any OnHostSignal is installed, so no
    // signal writes to a missing pipe.
    g_eventWriter = events[1];
    for (const HostEvent& e : kHostEvents) {
        struct sigaction current {};
        if (sigaction(e.signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction caught {};
        caught.sa_handler = OnHostSignal;
        caught.sa_flags = SA_RESTART;
        // Every signal is blocked while OnHostSignal runs, so it cannot be interrupted by another
        // caught signal midway.
        sigfillset(&caught.sa_mask);
        sigaction(e.signal, &caught, nullptr);
    }
    return true;
}

}  // namespace

// The signal is unblocked because the caller may hold it blocked; if raise still returns, _exit
// gives 128 plus the signal, as 143 for SIGTERM's 15.
void winsim::EndAsSignal(int signal)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(signal, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add)
{
    if (!handler) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Console& console = TheConsole();
    std::lock_guard<std::mutex> hold(console.mutex);
    if (!add) {
        // Searching from the back removes the latest entry of a handler added twice;
        // std::next(last).base() is the forward iterator at that same element.
        const auto last = std::find(console.handlers.rbegin(), console.handlers.rend(), handler);
        if (last == console.handlers.rend()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        console.handlers.erase(std::next(last).base());
        return TRUE;
    }
    if (!console.listening) {
        if (!Listen()) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        console.listening = true;
    }
    console.handlers.push_back(handler);
    return TRUE;
}
