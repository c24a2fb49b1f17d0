/*
 * Death tests for SetConsoleCtrlHandler. Each case raises a host signal inside EXPECT_EXIT and
 * checks two things: the stderr lines its handlers print and how the process ends. Together the
 * cases cover handler order, which events a handler can take, whether a signal ignored from the
 * start stays ignored, and whether started children get the same signal. Every helper prints a
 * fixed line for each call or handler run, so the expected output regex pins down the order in
 * which things happened.
 */
#include "win32/console.h"

#include "win32/bounded_wait_test_support.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/fresh_process_test_support.h"
#include "win32/handles.h"
#include "win32/paths.h"
#include "win32/processes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Each case runs in a process of its own: the handlers and the host's
// signals that it sets up stay with the process.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { winsim::RunDeathTestsInAFreshProcess(); }
};

// The signals at their default, whatever the test program was started with.
void DefaultSignals()
{
    // A test runner may start the program with some of these signals ignored, and Listen leaves an
    // ignored signal alone, so the handlers would never hear it.
    for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) ::signal(signal, SIG_DFL);
}

std::atomic<bool> g_taken{false};
// Only the first case sets this; elsewhere it keeps its default id, which matches no thread, so
// Takes always prints "on a thread of its own" there.
std::thread::id g_mainThread;

BOOL Declines(DWORD event)
{
    std::fprintf(stderr, "declines %u\n", static_cast<unsigned>(event));
    return FALSE;
}

BOOL Takes(DWORD event)
{
    std::fprintf(stderr, "takes %u%s\n", static_cast<unsigned>(event),
                 std::this_thread::get_id() == g_mainThread ? "" : " on a thread of its own");
    g_taken = true;
    return TRUE;
}

// The handler runs on another thread, so the main thread polls until it has run before printing
// "went on", which keeps the expected output order.
void WaitUntilTaken()
{
    winsim::AwaitOrGiveUp([] { return g_taken.load(); }, "a handler to take the event");
}

// What a call answered, as "TRUE" or "FALSE error N".
void Say(const char* call, BOOL answer)
{
    std::fprintf(stderr, "%s: %s", call, answer ? "TRUE\n" : "FALSE error ");
    if (!answer) std::fprintf(stderr, "%u\n", static_cast<unsigned>(GetLastError()));
}

TEST_F(ConsoleTest, HandlersRunLastAddedFirstUntilOneTakesCtrlCAndTheProcessGoesOn)
{
    // Both refused calls must report 87 (ERROR_INVALID_PARAMETER); one of the two Declines entries
    // is removed, so the event passes Declines once and then reaches Takes.
    EXPECT_EXIT(
        {
            DefaultSignals();
            g_mainThread = std::this_thread::get_id();
            Say("ignore", SetConsoleCtrlHandler(nullptr, TRUE));
            Say("remove absent", SetConsoleCtrlHandler(Takes, FALSE));
            SetConsoleCtrlHandler(Takes, TRUE);
            SetConsoleCtrlHandler(Declines, TRUE);
            SetConsoleCtrlHandler(Declines, TRUE);
            Say("remove", SetConsoleCtrlHandler(Declines, FALSE));
            raise(SIGINT);
            WaitUntilTaken();
            std::fprintf(stderr, "went on\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^ignore: FALSE error 87\nremove absent: FALSE error 87\nremove: TRUE\n"
        "declines 0\ntakes 0 on a thread of its own\nwent on\n$");
}

// Ctrl-C and Ctrl-Break (SIGQUIT, the terminal's Ctrl-\) are the keyboard's
// events: taken, the process goes on; taken by no handler, it ends.
TEST_F(ConsoleTest, CtrlCAndCtrlBreakEndTheProcessUnlessAHandlerTakesThem)
{
    const struct {
        int signal;
        const char* taken;
        const char* declined;
    } cases[] = {{SIGINT, "^takes 0 on a thread of its own\nwent on\n$", "^declines 0\n"},
                 {SIGQUIT, "^takes 1 on a thread of its own\nwent on\n$", "^declines 1\n"}};
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                DefaultSignals();
                SetConsoleCtrlHandler(Takes, TRUE);
                raise(c.signal);
                WaitUntilTaken();
                std::fprintf(stderr, "went on\n");
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), c.taken);
        // Declines returns FALSE, so the process must die by the raised signal itself, sent again
        // through EndAsSignal, after printing only the declining line.
        EXPECT_EXIT(
            {
                DefaultSignals();
                // Ended by SIGQUIT as the host ends a process, without a core.
                const rlimit noCore{};
                setrlimit(RLIMIT_CORE, &noCore);
                SetConsoleCtrlHandler(Declines, TRUE);
                raise(c.signal);
                winsim::AwaitTheEndBy("the declined event to end the process");
            },
            ::testing::KilledBySignal(c.signal), c.declined);
    }
}

TEST_F(ConsoleTest, ClosingAndShutdownEndTheProcessOnceItsHandlersHaveReturned)
{
    const struct {
        int signal;
        const char* said;
    } cases[] = {{SIGHUP, "takes 2"}, {SIGTERM, "takes 6"}};
    for (const auto& c : cases) {
        // Takes returns TRUE, yet the process must still be killed by the same signal, because
        // closing and shutdown events cannot be taken.
        EXPECT_EXIT(
            {
                DefaultSignals();
                SetConsoleCtrlHandler(Takes, TRUE);
                raise(c.signal);
                winsim::AwaitTheEndBy("the event to end the process");
            },
            ::testing::KilledBySignal(c.signal), c.said);
    }
}

TEST_F(ConsoleTest, ASignalIgnoredFromTheStartStaysIgnored)
{
    // DefaultSignals is not called here: SIGHUP must already be ignored when the first handler is
    // added, and must stay ignored afterwards.
    EXPECT_EXIT(
        {
            signal(SIGHUP, SIG_IGN);
            SetConsoleCtrlHandler(Takes, TRUE);
            struct sigaction hangUp {};
            sigaction(SIGHUP, nullptr, &hangUp);
            std::fprintf(stderr, "%s\n", hangUp.sa_handler == SIG_IGN ? "ignored" : "caught");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^ignored\n");
}

// The children of the case below: one started before the event, one while
// its handler runs.
std::atomic<bool> g_handling{false};
// Atomic because the main thread stores it while the handler thread polls it.
std::atomic<HANDLE> g_startedWhileHandling{nullptr};
HANDLE g_startedBefore = nullptr;
// Their host process ids, for a test that gives up on them.
std::atomic<pid_t> g_childIds[2];
// The next free slot in g_childIds, advanced once per child so the two children fill both slots.
std::atomic<int> g_started{0};

std::vector<pid_t> ChildrenStarted() { return {g_childIds[0], g_childIds[1]}; }

HANDLE StartPausingChild()
{
    const std::u16string path = winsim::WindowsPathFromHost(WINSIM_TEST_CHILD);
    HANDLE program =
        CreateFileW(path.c_str(), GENERIC_READ | FILE_EXECUTE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::u16string commandLine = u"child pause";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!winsim::CreateProcessFromFile(program, commandLine.data(), FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                                       &startup, &child))
        std::abort();
    CloseHandle(program);
    CloseHandle(child.hThread);
    g_childIds[g_started++] = static_cast<pid_t>(child.dwProcessId);
    return child.hProcess;
}

DWORD ExitCodeAtItsEnd(HANDLE process)
{
    DWORD code = 0;
    // A child that is still running when the wait runs out makes the test give up, passing both
    // children's host ids.
    if (WaitForSingleObject(process, winsim::kTestWaitMilliseconds) != WAIT_OBJECT_0)
        winsim::GiveUpWaitingFor("a child to be ended by the event", ChildrenStarted());
    GetExitCodeProcess(process, &code);
    return code;
}

// Runs on the event's own thread. It waits for the main thread to start the second child and then
// for both children to end, so the process cannot end before their exit codes are printed.
BOOL WaitsForTheChildren(DWORD)
{
    g_handling = true;
    winsim::AwaitOrGiveUp([] { return g_startedWhileHandling.load() != nullptr; },
                          "a child started while the handler runs", ChildrenStarted());
    // Each child is expected to give 143, which is 128 plus SIGTERM's 15.
    std::fprintf(stderr, "children ended with %u and %u\n", static_cast<unsigned>(ExitCodeAtItsEnd(g_startedBefore)),
                 static_cast<unsigned>(ExitCodeAtItsEnd(g_startedWhileHandling)));
    return TRUE;
}

TEST_F(ConsoleTest, TheEventReachesTheChildrenRunningAndThoseStartedBeforeItsHandlersReturn)
{
    // The second child starts only after the handler is running, which checks that a process
    // started while the handlers run also gets the signal.
    EXPECT_EXIT(
        {
            DefaultSignals();
            unsetenv("WINSIM_TEST_CHILD_REPORT");
            g_startedBefore = StartPausingChild();
            SetConsoleCtrlHandler(WaitsForTheChildren, TRUE);
            raise(SIGTERM);
            winsim::AwaitOrGiveUp([] { return g_handling.load(); }, "the handler to run", ChildrenStarted());
            g_startedWhileHandling = StartPausingChild();
            winsim::AwaitTheEndBy("the event to end the process", ChildrenStarted());
        },
        ::testing::KilledBySignal(SIGTERM), "children ended with 143 and 143\n");
}

}  // namespace
