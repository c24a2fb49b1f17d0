/*
 * Tests the auto-closer helpers against close functions that record each handle they get, and
 * checks WideBuffer's size and zero fill. The closers made in the inner block append to g_closed
 * when they close. So the test can check which handles were closed, and in what order.
 */
#include "setup/services/auto_closer.h"
#include "setup/services/system_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Handles passed to the recording close functions, in call order; each test that reads it clears
// it first.
std::vector<PVOID> g_closed;

void RecordClose(PVOID handle) { g_closed.push_back(handle); }
int RecordCloseWithResult(PVOID handle)
{
    g_closed.push_back(handle);
    return 1;
}

TEST(AutoCloserTest, ClosesWhatItHoldsOnceAndNothingElse)
{
    g_closed.clear();
    PVOID a = reinterpret_cast<PVOID>(0x10);
    {
        auto none = NewAutoCloser<PVOID, void>(RecordClose, nullptr);
        auto minusOne = NewAutoCloserMinusOne(RecordCloseWithResult);
        auto held = NewAutoCloserMinusOne(RecordClose);
        held->handle = a;
        auto reset = NewAutoCloser<PVOID, void>(RecordClose, nullptr);
        reset->handle = reinterpret_cast<PVOID>(0x20);
        ResetAutoCloser(reset);
        EXPECT_EQ(reset, nullptr);
        EXPECT_EQ(g_closed, std::vector<PVOID>{reinterpret_cast<PVOID>(0x20)});
    }
    // Leaving the block closes only held's handle, after the one reset closed early; the closers
    // still at their empty value add nothing.
    EXPECT_EQ(g_closed, (std::vector<PVOID>{reinterpret_cast<PVOID>(0x20), a}));

    auto buffer = NewAutoFreeBuffer();
    buffer->handle = static_cast<WCHAR*>(std::malloc(16));  // freed by its owner
}

TEST(WideBufferTest, IsZeroFilled)
{
    OwnedBuffer<WCHAR> buffer = WideBuffer(300);
    ASSERT_NE(buffer.data, nullptr);
    EXPECT_EQ(buffer.count, 300u);
    for (size_t i = 0; i < buffer.count; ++i) ASSERT_EQ(buffer.data[i], u'\0');
    FreeOwnedBuffer(&buffer);
    EXPECT_EQ(buffer.data, nullptr);
}

}  // namespace
