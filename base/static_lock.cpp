/*
 * Moves a StaticLock through new, initialising and ready. The thread that swaps new for
 * initialising sets up the section and adds one to reach ready. Any other thread spins until the
 * state leaves initialising. The destructor deletes the section only from ready and puts the state
 * back to new.
 */
#include "base/static_lock.h"

#include <thread>

StaticLock::~StaticLock()
{
    LONG ready = kReady;
    if (state.compare_exchange_strong(ready, kInitialising, std::memory_order_acq_rel)) {
        DeleteCriticalSection(&section);
        state.store(kNew, std::memory_order_release);
    }
}

BOOL InitializeLock(LPCRITICAL_SECTION section)
{
    InitializeCriticalSection(section);
    return TRUE;
}

StaticLock* InitStaticLock(StaticLock* lock)
{
    LONG expected = StaticLock::kNew;
    if (lock->state.compare_exchange_strong(expected, StaticLock::kInitialising, std::memory_order_acquire)) {
        InitializeLock(&lock->section);
        // The release on this step makes the initialised section visible before any waiter sees
        // the ready state.
        lock->state.fetch_add(1, std::memory_order_release);
        return lock;
    }
    // Another thread is initialising it: wait until the section is ready.
    while (lock->state.load(std::memory_order_acquire) == StaticLock::kInitialising) {
        std::this_thread::yield();
    }
    return lock;
}
