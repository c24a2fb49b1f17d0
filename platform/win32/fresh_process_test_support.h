// Death tests whose statement must run in a fresh process, where nothing of
// this one was built yet: gtest's "threadsafe" style starts the test program
// again.  A 32-bit program under an emulator cannot start itself (the
// kernel runs no 32-bit programs), so that start goes through the emulator,
// as the platform starts any 32-bit program (win32/processes.h).
#pragma once

#include "win32/processes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winsim {

inline void RunDeathTestsInAFreshProcess()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // gtest starts the program again with the arguments it was started
    // with: under the emulator they follow the emulator's name.
    const std::string emulator = ProgramEmulator("/proc/self/exe");
    if (emulator.empty()) return;
    std::vector<std::string> arguments = ::testing::internal::GetArgvs();
    arguments.insert(arguments.begin(), emulator);
    ::testing::internal::SetInjectableArgvs(arguments);
}

}  // namespace winsim
