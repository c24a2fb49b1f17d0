// The PPD reader's heap, counted by replacing the global operators new and
// delete: a program of its own, so that every other test program keeps the
// sanitizer's check that allocations and releases are paired.
#include "pssim/ppd.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "win32/cost_test_support.h"

namespace {

// The heap in use and its peak: every allocation of this test program passes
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

namespace {

// The heap's peak while the call runs, over what was in use before it.
size_t PeakHeapOf(const std::function<void()>& call)
{
    const size_t before = g_heapInUse;
    g_heapPeak = before;
    call();
    return g_heapPeak - before;
}

void Read(const std::string& text)
{
    PpdFile ppd;
    std::string error;
    EXPECT_TRUE(ParsePpd(text, ppd, error)) << error;
}

// A PPD of one statement over and over: the text and its reading take at
// most four times the text's size of heap, and reading grows with the text
// no faster than linear work.  Every *Default kept in a map of strings, or
// the papers in a set of strings and a list grown by doubling, cost six to
// eight times the text.
TEST(PpdReader, ReadsInHeapAndTimeInProportionToTheFile)
{
    const std::string feature = "*OpenUI *PageSize: PickOne\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n";
    const struct {
        const char* name;
        std::string head;
        std::function<std::string(size_t)> line;
        std::string tail;
    } shapes[] = {
        {"defaults before their feature", "", [](size_t i) { return "*DefaultF" + std::to_string(i) + ": A\n"; },
         "*DefaultPageSize: A4\n" + feature},
        {"papers", feature, [](size_t i) { return "*PaperDimension " + std::to_string(i) + ":1 1\n"; }, ""},
    };
    constexpr size_t kSize = 2 * 1024 * 1024;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto make = [&](size_t size) {
            std::string text = shape.head;
            for (size_t i = 0; text.size() < size; ++i) text += shape.line(i);
            return text + shape.tail;
        };
        const std::string large = make(kSize);
        const std::string small = make(kSize / winsim::kCostSizeRatio);
        const size_t peak = PeakHeapOf([&] { Read(large); });
        EXPECT_LE(large.size() + peak, 4 * large.size()) << peak << " bytes";
        EXPECT_TRUE(winsim::CostGrowsInProportion([&] { Read(large); }, [&] { Read(small); }));
    }
}

}  // namespace
