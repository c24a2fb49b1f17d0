/*
 * These tests open keys, query values and close handles as Windows callers would, using both
 * null-buffer size queries and too-small buffers. Every test ends with ResetRegistry, so values a
 * test changes do not reach the next test.
 */
#include "win32/registry.h"

#include "win32/errors.h"

#include <gtest/gtest.h>

namespace {

constexpr char16_t kShellFolders[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { winsim::ResetRegistry(); }
};

TEST_F(RegistryTest, ReadsAsWindowsDoes)
{
    HKEY key = nullptr;
    // The path differs from the stored key only in case, which folding removes.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                            u"software\\microsoft\\windows\\currentversion\\explorer\\SHELL FOLDERS", 0, KEY_READ,
                            &key),
              ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // A null data pointer asks only for the type and size; the size is (14 + 1) * 2 = 30 bytes.
    ASSERT_EQ(RegQueryValueExW(key, u"Common AppData", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    const std::u16string expected = u"C:\\ProgramData";
    EXPECT_EQ(size, (expected.size() + 1) * 2);

    char16_t buffer[32] = {};
    // Four bytes are too few, so the call gives ERROR_MORE_DATA and sets the size to 30 without
    // copying anything.
    DWORD small = 4;
    EXPECT_EQ(RegQueryValueExW(key, u"Common AppData", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &small),
              ERROR_MORE_DATA);
    EXPECT_EQ(small, size);
    DWORD enough = sizeof buffer;
    ASSERT_EQ(RegQueryValueExW(key, u"Common AppData", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &enough),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(buffer), expected);
    EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    // A parent key exists by its sub-keys; a missing key does not open.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // HKEY_CURRENT_USER holds no keys, so the same path under it does not exist.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Microsoft", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, TestsChangeAndResetValues)
{
    winsim::RegistrySetText(HKEY_LOCAL_MACHINE, kShellFolders, u"Common AppData", u"\\tmp\\x");
    // Deleting the key drops it with the value just set.
    winsim::RegistryDeleteKey(HKEY_LOCAL_MACHINE, kShellFolders);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kShellFolders, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    winsim::ResetRegistry();
    // The reset brings back the starting key and its value.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kShellFolders, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

}  // namespace
