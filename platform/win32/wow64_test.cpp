/*
 * Checks that a 64-bit build is not reported as WOW64, that another pseudo-handle is refused, and
 * that disabling redirection succeeds.
 */
#include "win32/wow64.h"

#include "win32/errors.h"
#include "win32/handles.h"

#include <gtest/gtest.h>

namespace {

TEST(Wow64Test, ASixtyFourBitProcessIsNotUnderWow64)
{
    BOOL wow64 = TRUE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
    EXPECT_FALSE(wow64);
    EXPECT_FALSE(IsWow64Process(GetCurrentThread(), &wow64));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    PVOID previous = &wow64;
    EXPECT_TRUE(Wow64DisableWow64FsRedirection(&previous));
}

}  // namespace
