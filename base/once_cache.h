// A process-wide value computed once, on first use, under its own lock.
#pragma once

#include "base/static_lock.h"

#include <atomic>

// The value is written only under the lock and before `ready` is set (with
// release order); a reader that sees `ready` set without the lock (acquire
// order) therefore sees the finished value.  Constant-initialised like
// StaticLock.
template <typename T>
struct OnceCache {
    constexpr OnceCache() = default;
    OnceCache(const OnceCache&) = delete;
    OnceCache& operator=(const OnceCache&) = delete;

    StaticLock lock;
    std::atomic<bool> ready{false};
    T value{};
};

// Returns the cached value, computing it first when it is not cached yet.
// `fill` (T& value) -> bool stores the value and says whether it may be kept;
// when it returns false (or throws) the cache stays unset and the next call
// tries again, and FillOnce returns nullptr.
template <typename T, typename Fill>
const T* FillOnce(OnceCache<T>& cache, Fill&& fill)
{
    if (cache.ready.load(std::memory_order_acquire)) return &cache.value;
    EnterCriticalSection(&InitStaticLock(&cache.lock)->section);
    LockGuard guard(&cache.lock.section);
    if (!cache.ready.load(std::memory_order_relaxed)) {
        if (!fill(cache.value)) return nullptr;
        cache.ready.store(true, std::memory_order_release);
    }
    return &cache.value;
}
