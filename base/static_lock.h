// Process-wide locks that are safe to use from any static initialiser and
// from any thread, and the scope guard that leaves them.
#pragma once

#include "win32/win32.h"

#include <atomic>

// A critical section with its initialisation state.  Constant-initialised
// (zero state), so a lock defined at namespace scope is usable before, during
// and after the dynamic initialisation of any module: the first
// InitStaticLock brings it to ready.
struct StaticLock {
    enum : LONG { kNew = 0, kInitialising = 1, kReady = 2 };

    constexpr StaticLock() = default;
    StaticLock(const StaticLock&) = delete;
    StaticLock& operator=(const StaticLock&) = delete;
    // Deletes the section at unload and returns the lock to new, so that a
    // late user (another module's exit code) initialises it again.
    ~StaticLock();

    CRITICAL_SECTION section{};
    std::atomic<LONG> state{kNew};
};

// Brings the lock to ready, safely against other threads doing the same;
// returns the lock.
StaticLock* InitStaticLock(StaticLock* lock);

// Initialises a critical section; returns TRUE.
BOOL InitializeLock(LPCRITICAL_SECTION section);

// Holds an entered critical section and leaves it when the scope ends, also
// when an exception passes.  It does not enter the section itself.
class LockGuard {
public:
    explicit LockGuard(LPCRITICAL_SECTION entered) : section_(entered) {}
    ~LockGuard() { LeaveCriticalSection(section_); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    LPCRITICAL_SECTION section_;
};
