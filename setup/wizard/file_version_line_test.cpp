/*
 * Reads the test program's own version with none set, then with one set, then after it is set back
 * to zeros; in that last case the outputs were seeded with 9 and are checked by their sum, 27.
 */
#include "setup/wizard/file_version_line.h"

#include "win32/file_version.h"
#include "win32/modules.h"

#include <gtest/gtest.h>

namespace {

std::u16string ProgramPath()
{
    WCHAR path[4096];
    DWORD n = GetModuleFileNameW(nullptr, path, 4096);
    return std::u16string(path, n);
}

TEST(FileVersionLine, VersionOfTheRunningProgram)
{
    DWORD major = 0, minor = 0, build = 0;
    ReadFileVersion(&major, &minor, &build);
    EXPECT_EQ(FormatVersionLine(major, minor, build, u"non localized"), u"v0.0.0 - non localized");

    // The high byte 0x01 of the first word is masked away, so major comes out as 1, not 0x101.
    winsim::SetFileVersion(ProgramPath(), 0x01010002, 0x00030004);
    ReadFileVersion(&major, &minor, &build);
    EXPECT_EQ(FormatVersionLine(major, minor, build, u"Deutsch"), u"v1.2.3 - Deutsch");
    winsim::SetFileVersion(ProgramPath(), 0, 0);

    major = minor = build = 9;
    ReadFileVersion(&major, &minor, &build);
    EXPECT_EQ(major + minor + build, 27u);
}

}  // namespace
