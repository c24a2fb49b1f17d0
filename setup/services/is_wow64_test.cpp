/*
 * Tests IsWow64 against the simulated kernel32: replacement exports count how often the system is
 * asked, and each test starts and ends with the recorded answer cleared and the system modules
 * restored.
 */
#include "setup/services/is_wow64.h"

#include "win32/win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Atomic because ConcurrentFirstCallsAskOnce reaches AnswerWow64 from several threads.
std::atomic<int> g_queries{0};

// Answers yes only for the current process's handle, the one IsWow64 passes.
BOOL AnswerWow64(HANDLE process, BOOL* wow64)
{
    ++g_queries;
    *wow64 = process == GetCurrentProcess();
    return TRUE;
}

// A failing query that still writes an answer: the answer counts, not the
// call's result.
BOOL FailAfterAnswering(HANDLE, BOOL* wow64)
{
    *wow64 = TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

class IsWow64Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_queries = 0;
        ResetIsWow64ForTest();
    }
    void TearDown() override
    {
        winsim::ResetSystemModules();
        ResetIsWow64ForTest();
    }
};

TEST_F(IsWow64Test, ThisSixtyFourBitProcessIsNotUnderWow64)
{
    EXPECT_FALSE(IsWow64());
    // After the query no reference to kernel32 is left held.
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);
}

TEST_F(IsWow64Test, AskedOnceAndRecorded)
{
    winsim::ReplaceSystemExport(u"kernel32.dll", "IsWow64Process", reinterpret_cast<void*>(&AnswerWow64));
    EXPECT_TRUE(IsWow64());
    // A later change of the system's answer is not seen: the record stands.
    winsim::RemoveSystemExport(u"kernel32.dll", "IsWow64Process");
    EXPECT_TRUE(IsWow64());
    EXPECT_EQ(g_queries, 1);
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);
}

TEST_F(IsWow64Test, ConcurrentFirstCallsAskOnce)
{
    winsim::ReplaceSystemExport(u"kernel32.dll", "IsWow64Process", reinterpret_cast<void*>(&AnswerWow64));
    std::atomic<int> yes{0};
    std::vector<std::thread> threads;
    // Eight threads race on the first call; every one must see the answer, and only one may ask.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { yes += IsWow64() ? 1 : 0; });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(yes, 8);
    EXPECT_EQ(g_queries, 1);
}

TEST_F(IsWow64Test, MissingFunctionOrLibraryAnswersFalse)
{
    winsim::RemoveSystemExport(u"kernel32.dll", "IsWow64Process");
    EXPECT_FALSE(IsWow64());
    // The record is cleared before the second case, which would otherwise read the recorded false
    // instead of finding kernel32 missing.
    ResetIsWow64ForTest();
    winsim::ResetSystemModules();
    winsim::RemoveSystemModule(u"kernel32.dll");
    EXPECT_FALSE(IsWow64());
}

TEST_F(IsWow64Test, TheCallsResultIsNotLookedAt)
{
    winsim::ReplaceSystemExport(u"kernel32.dll", "IsWow64Process", reinterpret_cast<void*>(&FailAfterAnswering));
    EXPECT_TRUE(IsWow64());
}

}  // namespace
