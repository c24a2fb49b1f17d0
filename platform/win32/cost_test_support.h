// What a call costs the thread that makes it, for tests that bound how a
// cost grows with the input, never how fast the machine is.
//
// A cost is CPU time, to which waiting for a core on a busy machine adds
// nothing; but the machine's other work still slows a call through the
// caches and the memory it shares, by bursts.  So the two costs compared
// are measured over spans of about the same length, taken in turn, each
// the least of a few: a short span against a long one would meet a
// quieter moment.  The first run pays for caches and page faults; the heap
// keeps what the runs free, so that the others reuse its pages instead of
// faulting them in afresh, which costs a large input far more than its
// size.
//
// A cost test runs the code on an input and on one kCostSizeRatio times as
// large, the smaller kCostSizeRatio times over.  Work in proportion to the
// input costs as much either way, work that grows with its square
// kCostSizeRatio times as much on the larger input; the bound sits at their
// geometric mean, a factor of four from each.  That room takes what a
// larger input costs beyond its size (caches it no longer fits, a log
// factor) in an optimised, a sanitizer and an emulated build on a loaded
// machine, while a quadratic still fails it clearly.
#pragma once

#include <gtest/gtest.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

namespace winsim {

constexpr int kCostSizeRatio = 16;
constexpr double kCostGrowthBound = 4;
static_assert(kCostGrowthBound * kCostGrowthBound == kCostSizeRatio,
              "the bound is the geometric mean of linear and quadratic growth");

inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// While it lives, the heap keeps freed memory rather than return it to the
// system (in glibc; the sanitizers' heap ignores this); then glibc's
// defaults are set again and what was kept is returned.
class HeapKeptWhileMeasuring {
public:
    HeapKeptWhileMeasuring()
    {
        mallopt(M_TRIM_THRESHOLD, INT_MAX);
        mallopt(M_MMAP_THRESHOLD, kLargestMmapThreshold);
    }
    ~HeapKeptWhileMeasuring()
    {
        mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
        mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
        malloc_trim(0);
    }
    HeapKeptWhileMeasuring(const HeapKeptWhileMeasuring&) = delete;
    HeapKeptWhileMeasuring& operator=(const HeapKeptWhileMeasuring&) = delete;

private:
    static constexpr int kDefaultThreshold = 128 * 1024;
    // The most glibc takes: blocks larger than this are mapped alone.
    static constexpr int kLargestMmapThreshold = static_cast<int>(4 * 1024 * 1024 * sizeof(long));
};

// Whether `call` costs less than `times` times what `reference` costs, each
// the least of three runs, taken in turn.  The message gives both costs.
inline ::testing::AssertionResult CostsLessThan(double times, const std::function<void()>& call,
                                                const std::function<void()>& reference)
{
    const HeapKeptWhileMeasuring kept;
    double callCost = 0, referenceCost = 0;
    for (int run = 0; run < 3; ++run) {
        for (auto [measured, least] : {std::pair{&call, &callCost}, std::pair{&reference, &referenceCost}}) {
            const double start = ThreadCpuSeconds();
            (*measured)();
            const double seconds = ThreadCpuSeconds() - start;
            *least = run == 0 ? seconds : std::min(*least, seconds);
        }
    }
    const double ratio = referenceCost > 0 ? callCost / referenceCost : 0;
    ::testing::AssertionResult result =
        callCost < times * referenceCost ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    return result << callCost << " s against " << referenceCost << " s: " << ratio << " times, bound " << times;
}

// Whether the larger input costs no more than linear work on it may: the
// message compares it with the smaller one taken kCostSizeRatio times.
inline ::testing::AssertionResult CostGrowsInProportion(const std::function<void()>& larger,
                                                        const std::function<void()>& smaller)
{
    const auto smallerAsOften = [&] {
        for (int time = 0; time < kCostSizeRatio; ++time) smaller();
    };
    return CostsLessThan(kCostGrowthBound, larger, smallerAsOften);
}

}  // namespace winsim
