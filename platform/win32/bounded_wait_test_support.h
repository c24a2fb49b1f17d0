// The tests' waits for a child, a pipe or an event, each bounded: a test
// whose awaited thing never happens fails within kTestWaitMilliseconds,
// naming what it waited for, instead of hanging until ctest ends it.  The
// bound is far above what the awaited things take on a loaded two-core
// machine running sanitizer builds and the 32-bit emulator, and far below
// ctest's limit on a test.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace winsim {

constexpr unsigned kTestWaitMilliseconds = 60000;

// Polls until `happened()` is true; false when the bound passed first.
template <typename Condition>
bool WaitUntil(Condition happened)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTestWaitMilliseconds);
    while (!happened()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Where no expectation can fail the test (in a death test's process, in a
// thread of its own): ends the process at once, saying what it waited for,
// with a status that no awaited end has.  The processes it started (host
// process ids) are killed first: they share its standard error, whose end
// a death test waits for.
[[noreturn]] inline void GiveUpWaitingFor(const char* what, const std::vector<pid_t>& started = {})
{
    for (const pid_t child : started)
        if (child > 0) kill(child, SIGKILL);
    std::fprintf(stderr, "gave up after %u s waiting for %s\n", kTestWaitMilliseconds / 1000, what);
    std::_Exit(125);
}

template <typename Condition>
void AwaitOrGiveUp(Condition happened, const char* what, const std::vector<pid_t>& started = {})
{
    if (!WaitUntil(happened)) GiveUpWaitingFor(what, started);
}

// For a process that is to be ended by something else (a signal, a
// console event): waits out the bound, then gives up naming what was to
// end it.
[[noreturn]] inline void AwaitTheEndBy(const char* what, const std::vector<pid_t>& started = {})
{
    WaitUntil([] { return false; });
    GiveUpWaitingFor(what, started);
}

// Waits for the host child's end and reaps it, its status in *status;
// false when it did not end within the bound, and the child is then
// killed and reaped, so that nothing of the test runs on.
inline bool WaitForHostChild(pid_t child, int* status)
{
    pid_t got = 0;
    if (WaitUntil([&] {
            do {
                got = waitpid(child, status, WNOHANG);
            } while (got < 0 && errno == EINTR);
            return got != 0;
        }))
        return got == child;
    kill(child, SIGKILL);
    waitpid(child, status, 0);
    return false;
}

}  // namespace winsim
