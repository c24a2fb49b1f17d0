/*
 * Registers a version for a file and checks the version calls end to end. The file has no version
 * before registration and none again after it is removed with words 0 and 0.
 */
#include "win32/file_version.h"

#include "win32/errors.h"

#include <gtest/gtest.h>

namespace {

TEST(FileVersion, RegisteredFilesAnswerTheirFixedInformation)
{
    const std::u16string file = u"C:\\Tools\\Quillan.exe";
    // The handle starts nonzero so the test can tell that the size call resets it.
    DWORD handle = 7;
    EXPECT_EQ(GetFileVersionInfoSizeW(file.c_str(), &handle), 0u);
    winsim::SetFileVersion(file, 0x00010002, 0x00030000);
    // The lookup uses a name in different case, which still finds the registration.
    DWORD size = GetFileVersionInfoSizeW(u"c:\\tools\\quillan.EXE", &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(handle, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), handle, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    // Only the root block is answered; a string-information query fails.
    EXPECT_FALSE(VerQueryValueW(block.data(), u"\\StringFileInfo", &value, &length));
    ASSERT_TRUE(VerQueryValueW(block.data(), u"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(info->dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(info->dwFileVersionMS, 0x00010002u);
    winsim::SetFileVersion(file, 0, 0);
    EXPECT_EQ(GetFileVersionInfoSizeW(file.c_str(), &handle), 0u);
}

}  // namespace
