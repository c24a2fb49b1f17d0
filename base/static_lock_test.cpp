/*
 * Races StaticLock and OnceCache first uses on threads released together, and checks that
 * LockGuard and OnceCache leave their locks free when an exception or a failed fill passes.
 */
#include "base/once_cache.h"
#include "base/static_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Runs `body` on `n` threads released together, to make first calls race.
template <typename Body>
void RaceThreads(int n, Body body)
{
    // The threads spin on this flag, so all of them exist before any of them calls body, which
    // makes the first calls overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) std::this_thread::yield();
            body(i);
        });
    }
    go.store(true);
    for (auto& t : threads) t.join();
}

TEST(StaticLock, RacingFirstUseInitialisesOnceAndExcludes)
{
    for (int round = 0; round < 20; ++round) {
        // Each of the 20 rounds uses a fresh lock, giving the race for first initialisation
        // another chance.
        StaticLock lock;  // constant-initialised state: new
        ASSERT_EQ(lock.state.load(), StaticLock::kNew);
        long counter = 0;
        RaceThreads(8, [&](int) {
            for (int i = 0; i < 200; ++i) {
                // The total of 1600 holds only if initialisation ran once and each increment was
                // done under the section.
                EnterCriticalSection(&InitStaticLock(&lock)->section);
                LockGuard guard(&lock.section);
                ++counter;
            }
        });
        EXPECT_EQ(counter, 8 * 200);
        EXPECT_EQ(lock.state.load(), StaticLock::kReady);
    }
}

TEST(LockGuard, LeavesTheSectionWhenAnExceptionPasses)
{
    static StaticLock lock;
    // The guard is built inside the try, so the throw unwinds it and leaves the section.
    EnterCriticalSection(&InitStaticLock(&lock)->section);
    try {
        LockGuard guard(&lock.section);
        throw std::runtime_error("unwind");
    } catch (const std::runtime_error&) {
    }
    // Another thread can enter only when the owner left it.
    bool entered = false;
    // A critical section lets its owner enter again, so only another thread can show that it was
    // left.
    std::thread([&] {
        EnterCriticalSection(&lock.section);
        entered = true;
        LeaveCriticalSection(&lock.section);
    }).join();
    EXPECT_TRUE(entered);
}

TEST(OnceCache, RacingFirstCallsComputeOnce)
{
    for (int round = 0; round < 20; ++round) {
        OnceCache<int> cache;
        std::atomic<int> computed{0};
        std::vector<int> seen(8, 0);
        RaceThreads(8, [&](int i) {
            // A count of one fill shows the value was computed once; every thread must still see
            // 42.
            const int* v = FillOnce(cache, [&](int& value) {
                ++computed;
                value = 42;
                return true;
            });
            seen[i] = v ? *v : -1;
        });
        EXPECT_EQ(computed.load(), 1);
        for (int v : seen) EXPECT_EQ(v, 42);
    }
}

TEST(OnceCache, FailureOrExceptionLeavesItUnsetAndTheLockFree)
{
    OnceCache<int> cache;
    // A false return gives null and leaves the cache unset.
    EXPECT_EQ(FillOnce(cache, [](int&) { return false; }), nullptr);
    EXPECT_THROW(FillOnce(cache, [](int&) -> bool { throw std::runtime_error("no memory"); }), std::runtime_error);
    EXPECT_FALSE(cache.ready.load());
    // The lock was left on both paths: another thread can fill it now.
    const int* v = nullptr;
    // A thread other than the one that failed is used, because an owner could enter again even if
    // the lock had not been left.
    std::thread([&] { v = FillOnce(cache, [](int& value) { return value = 7, true; }); }).join();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, 7);
    // Once the cache is filled, the callable is not run again; if it ran, its throw would fail the
    // test.
    EXPECT_EQ(*FillOnce(cache, [](int&) -> bool { throw std::logic_error("must not run again"); }), 7);
}

}  // namespace
