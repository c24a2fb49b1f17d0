#include "win32/console.h"

#include "win32/errors.h"
#include "win32/files.h"
#include "win32/fresh_process_test_support.h"
#include "win32/handles.h"
#include "win32/paths.h"
#include "win32/processes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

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
    for (int signal : {SIGINT, SIGHUP, SIGTERM}) ::signal(signal, SIG_DFL);
}

std::atomic<bool> g_taken{false};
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

void WaitUntilTaken()
{
    while (!g_taken) Sleep(1);
}

// What a call answered, as "TRUE" or "FALSE error N".
void Say(const char* call, BOOL answer)
{
    std::fprintf(stderr, "%s: %s", call, answer ? "TRUE\n" : "FALSE error ");
    if (!answer) std::fprintf(stderr, "%u\n", static_cast<unsigned>(GetLastError()));
}

void Forever()
{
    for (;;) pause();
}

TEST_F(ConsoleTest, HandlersRunLastAddedFirstUntilOneTakesCtrlCAndTheProcessGoesOn)
{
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

TEST_F(ConsoleTest, CtrlCThatNoHandlerTakesEndsTheProcess)
{
    EXPECT_EXIT(
        {
            DefaultSignals();
            SetConsoleCtrlHandler(Declines, TRUE);
            raise(SIGINT);
            Forever();
        },
        ::testing::KilledBySignal(SIGINT), "declines 0\n");
}

TEST_F(ConsoleTest, ClosingAndShutdownEndTheProcessOnceItsHandlersHaveReturned)
{
    const struct {
        int signal;
        const char* said;
    } cases[] = {{SIGHUP, "takes 2"}, {SIGTERM, "takes 6"}};
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                DefaultSignals();
                SetConsoleCtrlHandler(Takes, TRUE);
                raise(c.signal);
                Forever();
            },
            ::testing::KilledBySignal(c.signal), c.said);
    }
}

TEST_F(ConsoleTest, ASignalIgnoredFromTheStartStaysIgnored)
{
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
std::atomic<HANDLE> g_startedWhileHandling{nullptr};
HANDLE g_startedBefore = nullptr;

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
    return child.hProcess;
}

DWORD ExitCodeAtItsEnd(HANDLE process)
{
    DWORD code = 0;
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, &code);
    return code;
}

BOOL WaitsForTheChildren(DWORD)
{
    g_handling = true;
    while (!g_startedWhileHandling) Sleep(1);
    std::fprintf(stderr, "children ended with %u and %u\n", static_cast<unsigned>(ExitCodeAtItsEnd(g_startedBefore)),
                 static_cast<unsigned>(ExitCodeAtItsEnd(g_startedWhileHandling)));
    return TRUE;
}

TEST_F(ConsoleTest, TheEventReachesTheChildrenRunningAndThoseStartedBeforeItsHandlersReturn)
{
    EXPECT_EXIT(
        {
            DefaultSignals();
            unsetenv("WINSIM_TEST_CHILD_REPORT");
            g_startedBefore = StartPausingChild();
            SetConsoleCtrlHandler(WaitsForTheChildren, TRUE);
            raise(SIGTERM);
            while (!g_handling) Sleep(1);
            g_startedWhileHandling = StartPausingChild();
            Forever();
        },
        ::testing::KilledBySignal(SIGTERM), "children ended with 143 and 143\n");
}

}  // namespace
