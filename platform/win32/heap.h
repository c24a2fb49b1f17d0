// Private heaps: blocks that belong to one heap and all go with it when it
// is destroyed, as a driver's sheet heap does.
#pragma once

#include "win32/types.h"

constexpr DWORD HEAP_ZERO_MEMORY = 0x00000008;

extern "C" {
// The sizes are advisory here: a heap grows as needed.
WINSIM_API HANDLE HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
WINSIM_API BOOL HeapDestroy(HANDLE heap);
WINSIM_API LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
// FALSE with ERROR_INVALID_PARAMETER for a block the heap did not give.
WINSIM_API BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);
}

namespace winsim {

// Blocks of the heap not yet freed; 0 for a heap that does not exist.
WINSIM_API size_t HeapBlockCount(HANDLE heap);

}  // namespace winsim
