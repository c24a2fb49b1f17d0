/*
 * Tests the per-thread last error, critical sections that let their owner enter again yet keep
 * other threads out, and the values the Interlocked calls return.
 */
#include "win32/errors.h"
#include "win32/sync.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(LastError, IsPerThread)
{
    SetLastError(ERROR_MORE_DATA);
    DWORD other = 0;
    // The new thread reads its own last error, ERROR_SUCCESS, and this thread's value must stay as
    // it was.
    std::thread([&] { other = GetLastError(); }).join();
    EXPECT_EQ(other, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs);  // re-entry by the owner must not deadlock
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);

    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                EnterCriticalSection(&cs);
                ++counter;
                LeaveCriticalSection(&cs);
            }
        });
    }
    for (auto& th : threads) th.join();
    // Four threads of 10000 increments each; a lost update under the lock would leave less than
    // 40000.
    EXPECT_EQ(counter, 40000);
    DeleteCriticalSection(&cs);
}

TEST(Interlocked, ReturnsResultingAndPreviousValues)
{
    LONG v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 9), 5);
    // The comparand 8 does not match the value 9, so nothing is stored and the current value comes
    // back.
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 8), 9);  // no match: unchanged
    EXPECT_EQ(v, 9);
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 9), 9);
    EXPECT_EQ(v, 1);
}
