#include "win32/heap_test/counted_heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The heap in use and its peak: every allocation of the program passes
// through the operators below, which count a block by malloc's own size of
// it, so that its release takes off what its allocation added.
std::atomic<size_t> g_heapInUse{0};
std::atomic<size_t> g_heapPeak{0};

void* CountedAllocation(size_t size) noexcept
{
    void* block = std::malloc(size ? size : 1);
    if (!block) return nullptr;
    const size_t inUse = g_heapInUse += malloc_usable_size(block);
    size_t peak = g_heapPeak.load();
    while (inUse > peak && !g_heapPeak.compare_exchange_weak(peak, inUse)) {}
    return block;
}

void CountedRelease(void* block) noexcept
{
    if (!block) return;
    g_heapInUse -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(size_t size)
{
    if (void* block = CountedAllocation(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* block) noexcept { CountedRelease(block); }
void operator delete[](void* block) noexcept { CountedRelease(block); }
void operator delete(void* block, size_t) noexcept { CountedRelease(block); }
void operator delete[](void* block, size_t) noexcept { CountedRelease(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { CountedRelease(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { CountedRelease(block); }

namespace winsim {

size_t PeakHeapOf(const std::function<void()>& call)
{
    const size_t before = g_heapInUse;
    g_heapPeak = before;
    call();
    return g_heapPeak - before;
}

size_t HeapInUse() { return g_heapInUse; }

}  // namespace winsim
