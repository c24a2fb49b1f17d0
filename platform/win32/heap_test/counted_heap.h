// The heap of a test program, counted: a test program built with
// counted_heap.cpp has its operators new and delete replaced by ones that
// count each block by malloc's own size of it.  Such a program stands
// apart, so that every other test program keeps the sanitizer's check that
// allocations and releases are paired.
#pragma once

#include <cstddef>
#include <functional>

namespace winsim {

// The heap's peak while the call runs, over what was in use before it.
size_t PeakHeapOf(const std::function<void()>& call);

// The heap in use now.
size_t HeapInUse();

}  // namespace winsim
