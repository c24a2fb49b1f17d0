/*
 * Tests sibling paths by loading fresh copies of the built plug-in under chosen names in a private
 * temporary folder and pointing ModuleHandle at each copy. GetModuleFileNameW then reports that
 * name. Each case compares the result with the expected path in the same folder, or with the
 * "(none)" marker when the call returns false.
 */
#include "uiplugin/sibling_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "uiplugin/module_handle.h"
#include "win32/paths.h"

namespace {

class SiblingFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing X characters with a unique name and creates the folder.
        std::string folder = (std::filesystem::temp_directory_path() / "vessa_sib-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        folder_ = folder;
        // Lets a case load the plug-in from a folder whose name contains an underscore.
        std::filesystem::create_directory(folder_ / "my_dir");
    }
    void TearDown() override
    {
        // saved_ was taken when the fixture was built, before any PluginAt, so this puts back the
        // handle that the tests started with.
        ModuleHandle = saved_;
        for (HMODULE m : loaded_) FreeLibrary(m);
        std::filesystem::remove_all(folder_);
    }

    // The plug-in as if loaded from that file (relative to the folder).
    void PluginAt(const std::string& name)
    {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::copy_file(VESSA_UI_DLL, path);
        // The loaded copy gives the module path under the test's chosen name.
        HMODULE module = LoadLibraryW(winsim::WindowsPathFromHost(path.string()).c_str());
        ASSERT_NE(module, nullptr);
        loaded_.push_back(module);
        ModuleHandle = module;
    }

    std::u16string In(const std::string& name) const { return winsim::WindowsPathFromHost((folder_ / name).string()); }

    static std::u16string Sibling(int kind, DWORD size = MAX_PATH)
    {
        WCHAR buffer[MAX_PATH] = {};
        // The buffer is always MAX_PATH wide, but size may state less, to test the function's own
        // limits.
        return GetSiblingFilePath(kind, buffer, size) ? buffer : u"(none)";
    }

    std::filesystem::path folder_;
    std::vector<HMODULE> loaded_;
    HMODULE saved_ = ModuleHandle;
};

TEST_F(SiblingFilesTest, SuffixesByKind)
{
    PluginAt("vessa_ui.dll");
    const struct {
        int kind;
        const char* file;
    } cases[] = {{0, "vessa_ui.dll"}, {1, "vessa.chm"},     {2, "vessa_ps.dll"}, {3, "vessa_umpd.dll"},
                 {4, "vessa.dll"},    {5, "vessa_pcl.dll"}, {6, "vessa.lng"}};
    for (const auto& c : cases) EXPECT_EQ(Sibling(c.kind), In(c.file)) << c.kind;
    // 7 is one past the last suffix, and -1 is below the first.
    EXPECT_EQ(Sibling(7), u"(none)");
    EXPECT_EQ(Sibling(-1), u"(none)");
}

TEST_F(SiblingFilesTest, NamesWithoutUnderscoreOrNotEndingInDll)
{
    const struct {
        const char* plugin;
        const char* library;  // null: no sibling
        const char* help;
    } cases[] = {
        {"plugin.dll", "plugin.dll", "plugin.chm"},
        {"PLUGIN.DLL", "PLUGIN.dll", "PLUGIN.chm"},
        {"my_dir/plugin.dll", "my_dir/plugin.dll", "my_dir/plugin.chm"},
        {"plugin.dlx", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        PluginAt(c.plugin);
        EXPECT_EQ(Sibling(kSiblingLibrary), c.library ? In(c.library) : u"(none)") << c.plugin;
        EXPECT_EQ(Sibling(kSiblingHelpFile), c.help ? In(c.help) : u"(none)") << c.plugin;
    }
}

TEST_F(SiblingFilesTest, BuffersTooSmallGiveNothing)
{
    PluginAt("vessa_ui.dll");
    // The buffer holds the module path first; one that does not fit it
    // gives no sibling, rather than one of a path cut short.
    const DWORD exact = static_cast<DWORD>(In("vessa_ui.dll").size() + 1);
    EXPECT_EQ(Sibling(kSiblingLibrary, exact), In("vessa.dll"));
    EXPECT_EQ(Sibling(kSiblingLibrary, exact - 1), u"(none)");
    // A sibling longer than the module path must fit as well.
    EXPECT_EQ(Sibling(kSiblingUmpd, exact), u"(none)");
    // Left unset; each call below is rejected before anything is written to it.
    WCHAR buffer[4];
    EXPECT_FALSE(GetSiblingFilePath(kSiblingLibrary, nullptr, MAX_PATH));
    EXPECT_FALSE(GetSiblingFilePath(kSiblingLibrary, buffer, 0));
    EXPECT_FALSE(GetSiblingFilePath(kSiblingLibrary, buffer, 0xFFFFFFFF));
}

}  // namespace
