/*
 * Tests the thread calls: waits for any or all of several threads with and without a timeout, exit
 * codes before and after a thread ends, a thread that outlives its closed handle, refused
 * arguments, and the performance counter's frequency.
 */
#include "win32/bounded_wait_test_support.h"
#include "win32/errors.h"
#include "win32/handles.h"
#include "win32/performance_counter.h"
#include "win32/threads.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A thread that runs until its gate opens and returns the code given.
struct Gate {
    // Atomic, since the test thread sets it while the created thread polls it.
    std::atomic<bool> open{false};
    DWORD code = 0;
};

// Polls the gate every millisecond, then returns the gate's code as the thread's exit code.
DWORD RunUntilOpen(LPVOID parameter)
{
    auto* gate = static_cast<Gate*>(parameter);
    while (!gate->open) Sleep(1);
    return gate->code;
}

TEST(Threads, WaitsForAnyOrAllWithinATimeOut)
{
    Gate gates[3];
    HANDLE handles[3];
    for (int k = 0; k < 3; ++k) {
        gates[k].code = 10 + k;
        handles[k] = CreateThread(nullptr, 0, RunUntilOpen, &gates[k], 0, nullptr);
        ASSERT_NE(handles[k], nullptr);
    }
    // No gate is open, so waiting for any thread runs out the 20 ms.
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(handles[1], &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    gates[1].open = true;
    // Only gate 1 is open, so the wait answers index 1 and the exit code is 10 + 1.
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, winsim::kTestWaitMilliseconds), WAIT_OBJECT_0 + 1);
    EXPECT_TRUE(GetExitCodeThread(handles[1], &code));
    EXPECT_EQ(code, 11u);
    // Threads 0 and 2 still run, so waiting for all times out.
    EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, 20), WAIT_TIMEOUT);

    gates[0].open = true;
    gates[2].open = true;
    EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, winsim::kTestWaitMilliseconds), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(handles[2], 0), WAIT_OBJECT_0);
    for (HANDLE h : handles) EXPECT_TRUE(CloseHandle(h));
    // Each thread sets its signal and lowers the running count under the same lock, so once all
    // are signalled the count is already 0.
    EXPECT_EQ(winsim::RunningThreadCount(), 0u);
}

TEST(Threads, AThreadOutlivesItsClosedHandleAndBadHandlesFail)
{
    Gate gate;
    HANDLE handle = CreateThread(nullptr, 0, RunUntilOpen, &gate, 0, nullptr);
    ASSERT_TRUE(CloseHandle(handle));
    EXPECT_EQ(winsim::RunningThreadCount(), 1u);
    gate.open = true;
    // With its handle closed, the thread's end shows only in the running count.
    ASSERT_TRUE(winsim::WaitUntil([] { return winsim::RunningThreadCount() == 0; })) << "the thread's end";

    // The closed handle no longer names a thread object.
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForMultipleObjects(0, nullptr, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(PerformanceCounter, IsMonotonicInNanoseconds)
{
    LARGE_INTEGER frequency, before, after;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000);
    ASSERT_TRUE(QueryPerformanceCounter(&before));
    Sleep(5);
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    // At 1000000000 counts a second, a 5 ms sleep is at least 5000000 counts.
    EXPECT_GE(after.QuadPart - before.QuadPart, 5000000);
}

}  // namespace
