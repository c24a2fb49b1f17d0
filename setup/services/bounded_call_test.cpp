#include "setup/services/bounded_call.h"

#include "win32/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

// A call that blocks past its bound leaves the caller at the bound, not
// when it ends (never, until the test lets it), and ends on its own later,
// with what it owns.  The waits leave room for a busy machine.
TEST(RunWithin, ReturnsAtTheBoundAndTheCallEndsAlone)
{
    auto gate = std::make_shared<std::atomic<bool>>(false);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunWithin(100, [gate, ran] {
        while (!*gate) Sleep(5);
        *ran = true;
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    *gate = true;
    for (int k = 0; k < 12000 && winsim::RunningThreadCount() != 0; ++k) Sleep(5);
    EXPECT_TRUE(*ran);

    int value = 0;
    EXPECT_TRUE(RunWithin(60000, [&value] { value = 7; }));
    EXPECT_EQ(value, 7);
}

}  // namespace
