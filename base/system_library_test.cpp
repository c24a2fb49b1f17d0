/*
 * Tests the system-library loading helpers and holders against simulated system modules. TearDown
 * resets the modules and directories so that no test sees another's changes. Each module's
 * reference count shows that every load is matched by exactly one free.
 */
#include "base/system_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SystemLibraryTest : public ::testing::Test {
protected:
    void TearDown() override { winsim::ResetSystemModules(); }

    static std::u16string FileName(HMODULE module)
    {
        std::u16string name(2048, u'\0');
        // GetModuleFileNameW returns the number of characters copied, and the resize trims the
        // string to that length.
        name.resize(GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size())));
        return name;
    }
};

TEST_F(SystemLibraryTest, LoadsByFullPathFromTheSystemDirectory)
{
    HMODULE kernel = LoadSystemLibrary(u"kernel32.dll", 0);
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(FileName(kernel), u"C:\\Windows\\System32\\kernel32.dll");
    FreeSystemLibrary(kernel);
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);
    FreeSystemLibrary(nullptr);  // does nothing
    EXPECT_EQ(LoadSystemLibrary(nullptr, 0), nullptr);
}

TEST_F(SystemLibraryTest, LongSystemDirectoryIsAskedForAgain)
{
    // A 254-character directory fits the first query of 255 characters. At 255 and 400 characters,
    // the size the system reports exceeds 254, so the directory is asked for again at that size.
    for (size_t length : {254u, 255u, 400u}) {
        std::u16string dir = u"D:\\" + std::u16string(length - 3, u's');
        winsim::SetSystemDirectory(dir);
        HMODULE kernel = LoadSystemLibrary(u"kernel32.dll", 0);
        ASSERT_NE(kernel, nullptr) << length;
        EXPECT_EQ(FileName(kernel), dir + u"\\kernel32.dll");
        FreeSystemLibrary(kernel);
    }
}

TEST_F(SystemLibraryTest, FallsBackToTheWindowsDirectory)
{
    // The module exists only in the Windows directory, so the load from the system directory fails
    // and the fallback finds it.
    winsim::RegisterSystemModule(u"windowsfolder_only.dll", {}, winsim::SystemFolder::Windows);
    HMODULE module = LoadSystemLibrary(u"windowsfolder_only.dll", 0);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(FileName(module), u"C:\\Windows\\windowsfolder_only.dll");
    FreeSystemLibrary(module);

    winsim::RemoveSystemModule(u"windowsfolder_only.dll");
    EXPECT_EQ(LoadSystemLibrary(u"windowsfolder_only.dll", 0), nullptr);
}

TEST_F(SystemLibraryTest, ScopedLibraryFindsExportsAndFreesOnEveryPath)
{
    {
        ScopedSystemLibrary kernel(u"kernel32.dll");
        EXPECT_EQ(kernel.Find<decltype(GetVersionExW)>("GetVersionExW"), &GetVersionExW);
        EXPECT_EQ(kernel.Find<decltype(GetVersionExW)>("NoSuchExport"), nullptr);
        EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 1);
    }
    EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);
    // With kernel32.dll gone, the load yields null. Find on a null module returns null, and the
    // destructor has nothing to free.
    winsim::RemoveSystemModule(u"kernel32.dll");
    ScopedSystemLibrary missing(u"kernel32.dll");
    EXPECT_EQ(missing.Find<decltype(GetVersionExW)>("GetVersionExW"), nullptr);
}

TEST(LibraryHolderTest, FreesItsLibraryOnEveryPath)
{
    {
        LibraryHolder kernel(LoadSystemLibrary(u"kernel32.dll", 0));
        EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 1);
        EXPECT_NE(kernel.Find<BOOL(HANDLE, BOOL*)>("IsWow64Process"), nullptr);
        EXPECT_EQ(kernel.Find<void()>("NoSuchExport"), nullptr);
        // Reset frees kernel32.dll before it holds mscms.dll.
        kernel.Reset(LoadSystemLibrary(u"mscms.dll", 0));
        EXPECT_EQ(winsim::SystemModuleReferences(u"kernel32.dll"), 0);
        EXPECT_EQ(winsim::SystemModuleReferences(u"mscms.dll"), 1);
    }
    EXPECT_EQ(winsim::SystemModuleReferences(u"mscms.dll"), 0);
    LibraryHolder none(LoadSystemLibrary(u"nosuch.dll", 0));
    EXPECT_EQ(none.Find<void()>("Anything"), nullptr);
}

}  // namespace
