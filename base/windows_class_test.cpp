/*
 * Runs the classifier over a table, both directly and through a simulated system version. It
 * checks that a cache queries only once, even with threads racing, and that a missing kernel32 or
 * export gives an uncached 7 while the library's references return to 0. It also checks that a
 * failed query reads as class 0.
 */
#include "base/windows_class.h"

#include "win32/faults.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class WindowsClassTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        winsim::ResetSystemModules();
        winsim::ResetSimulation();
        winsim::ResetFaults();
    }

    static void SetVersion(DWORD major, DWORD minor, DWORD platform = VER_PLATFORM_WIN32_NT)
    {
        winsim::SetSimulatedOsVersion({major, minor, 0, platform});
    }
};

TEST_F(WindowsClassTest, ClassTable)
{
    // Rows below NT give 0 whatever their version, so 9x with version 10.0 still gives 0, and
    // platform 3, past NT, gives 7.
    struct {
        DWORD platform, major, minor;
        int windowsClass;
    } cases[] = {
        {VER_PLATFORM_WIN32s, 3, 10, 0},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 0},
        {VER_PLATFORM_WIN32_WINDOWS, 10, 0, 0},
        {VER_PLATFORM_WIN32_NT, 3, 51, 1},
        {VER_PLATFORM_WIN32_NT, 4, 0, 1},
        {VER_PLATFORM_WIN32_NT, 5, 0, 2},
        {VER_PLATFORM_WIN32_NT, 5, 1, 3},  // XP
        {VER_PLATFORM_WIN32_NT, 5, 2, 3},  // Server 2003
        {VER_PLATFORM_WIN32_NT, 6, 0, 4},
        {VER_PLATFORM_WIN32_NT, 6, 1, 5},
        {VER_PLATFORM_WIN32_NT, 6, 2, 6},
        {VER_PLATFORM_WIN32_NT, 6, 3, 7},
        {VER_PLATFORM_WIN32_NT, 6, 9, 7},
        {VER_PLATFORM_WIN32_NT, 10, 0, 7},
        {3, 5, 1, 7},  // a platform after NT
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyWindowsVersion(c.platform, c.major, c.minor), c.windowsClass)
            << c.platform << " " << c.major << "." << c.minor;
        // And through the version the system reports.
        SetVersion(c.major, c.minor, c.platform);
        // A fresh cache for each row makes each case query the version it has just set.
        WindowsVersionCache cache;
        EXPECT_EQ(GetWindowsClass(cache), c.windowsClass) << c.major << "." << c.minor;
    }
}

TEST_F(WindowsClassTest, VersionIsQueriedOnceAndKept)
{
    SetVersion(6, 2);
    WindowsVersionCache cache;
    EXPECT_EQ(GetWindowsClass(cache), 6);
    SetVersion(5, 1);
    // The cache keeps the first answer, 6, although the simulated version has changed to 5.1.
    EXPECT_EQ(GetWindowsClass(cache), 6);
    // Zero references shows that the library handle taken for the query was released.
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);
}

std::atomic<int> g_queries{0};

BOOL CountingGetVersionExW(LPOSVERSIONINFOW info)
{
    ++g_queries;
    // Sleeping inside the query keeps the first caller in the fill while the other threads arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // widen the race
    return GetVersionExW(info);
}

TEST_F(WindowsClassTest, RacingFirstCallsQueryOnce)
{
    winsim::ReplaceSystemExport(u"kernel32.dll", "GetVersionExW", reinterpret_cast<void*>(&CountingGetVersionExW));
    SetVersion(6, 1);
    for (int round = 0; round < 5; ++round) {
        g_queries = 0;
        WindowsVersionCache cache;
        std::atomic<bool> go{false};
        std::vector<int> classes(8, -1);
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&, i] {
                while (!go) std::this_thread::yield();
                classes[i] = GetWindowsClass(cache);
            });
        }
        go = true;
        for (auto& t : threads) t.join();
        // A single query across eight threads shows the fill is shared, and each thread still gets
        // class 5 for version 6.1.
        EXPECT_EQ(g_queries.load(), 1);
        for (int c : classes) EXPECT_EQ(c, 5);
    }
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);
}

TEST_F(WindowsClassTest, MissingFunctionOrLibraryGivesSevenUncached)
{
    SetVersion(5, 1);
    WindowsVersionCache cache;
    winsim::RemoveSystemExport(u"kernel32.dll", "GetVersionExW");
    EXPECT_EQ(GetWindowsClass(cache), 7);
    EXPECT_EQ(GetWindowsClass(cache), 7);
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);  // freed although the export was missing
    winsim::ResetSystemModules();
    winsim::RemoveSystemModule(u"kernel32.dll");
    EXPECT_EQ(GetWindowsClass(cache), 7);
    EXPECT_FALSE(cache.ready.load());

    winsim::ResetSystemModules();  // the next call tries again, and finds it
    // Once the modules are reset the export is back, and version 5.1 gives class 3.
    EXPECT_EQ(GetWindowsClass(cache), 3);
}

TEST_F(WindowsClassTest, FailedQueryReadsAsClassZero)
{
    winsim::FailCall("GetVersionExW", ERROR_INVALID_PARAMETER);
    WindowsVersionCache cache;
    // The failed call leaves the zeroed record, whose platform 0 is below NT.
    EXPECT_EQ(GetWindowsClass(cache), 0);
}

TEST_F(WindowsClassTest, ProcessWideCacheAnswers)
{
    int first = GetWindowsClass();
    // Which class the process-wide record gives depends on the simulated version at its first
    // query, so only the range and the repeat's stability are checked.
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 7);
    EXPECT_EQ(GetWindowsClass(), first);
}

}  // namespace
