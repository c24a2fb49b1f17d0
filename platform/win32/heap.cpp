/*
 * Keeps each private heap as the set of blocks it handed out, under a value from a counter;
 * HeapAlloc adds to the set, HeapFree takes out and frees only a block found in it, and
 * HeapDestroy frees what remains. One mutex guards the map.
 */
#include "win32/heap.h"

#include "win32/errors.h"
#include "win32/faults.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

namespace {

std::mutex g_mutex;
// Heap values go 0x4E00, 0x4E10, 0x4E20, and none is reused.
uintptr_t g_nextHeap = 0x4E00;

std::map<HANDLE, std::set<void*>>& Heaps()
{
    static std::map<HANDLE, std::set<void*>> heaps;
    return heaps;
}

}  // namespace

HANDLE HeapCreate(DWORD, SIZE_T, SIZE_T)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    HANDLE heap = reinterpret_cast<HANDLE>(g_nextHeap);
    g_nextHeap += 0x10;
    // operator[] inserts an empty block set under the new value.
    Heaps()[heap];
    return heap;
}

BOOL HeapDestroy(HANDLE heap)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    auto it = Heaps().find(heap);
    if (it == Heaps().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (void* block : it->second) std::free(block);
    Heaps().erase(it);
    return TRUE;
}

LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes)
{
    // Checked before the heap is looked up, so an injected failure is returned even for an unknown
    // heap.
    if (winsim::CallFails("HeapAlloc")) return nullptr;
    std::lock_guard<std::mutex> hold(g_mutex);
    auto it = Heaps().find(heap);
    if (it == Heaps().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // A request for 0 bytes gets 1, so a non-null block, distinct from every other, goes into the
    // set.
    void* block = (flags & HEAP_ZERO_MEMORY) ? std::calloc(1, bytes ? bytes : 1) : std::malloc(bytes ? bytes : 1);
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    it->second.insert(block);
    return block;
}

BOOL HeapFree(HANDLE heap, DWORD, LPVOID block)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    auto it = Heaps().find(heap);
    // A null block frees nothing and succeeds on an existing heap; a block not in this heap's set
    // is left unfreed.
    if (it == Heaps().end() || (block && !it->second.erase(block))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::free(block);
    return TRUE;
}

namespace winsim {

size_t HeapBlockCount(HANDLE heap)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    auto it = Heaps().find(heap);
    return it == Heaps().end() ? 0 : it->second.size();
}

}  // namespace winsim
