// What a call costs the thread that makes it, for tests that bound how a
// cost grows with the input, never how fast the machine is: CPU time, to
// which waiting for a core on a busy machine adds nothing, the least of a
// few runs (the first one pays for caches and page faults).
#pragma once

#include <time.h>

#include <algorithm>
#include <functional>

namespace winsim {

inline double ThreadCpuSeconds(const std::function<void()>& call, int runs = 3)
{
    double least = 0;
    for (int run = 0; run < runs; ++run) {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        call();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        const double seconds =
            static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
        least = run == 0 ? seconds : std::min(least, seconds);
    }
    return least;
}

}  // namespace winsim
