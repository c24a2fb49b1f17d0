/*
 * Tests the choice of writable folder against a simulated file system, registry and spooler. SetUp
 * points the temporary path, the common application-data value and the spool-folder printer value
 * at three empty folders. Each case then picks a Windows version, denies writes in some of the
 * folders and checks which folder comes back.
 */
#include "uiplugin/writable_folder.h"

#include <gtest/gtest.h>

#include "base/windows_class.h"
#include "uiplugin/ui_test_support.h"
#include "win32/files.h"
#include "win32/paths.h"
#include "win32/registry.h"

namespace uitest {
namespace {

constexpr char16_t kShellFolders[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class WritableFolderTest : public UiPluginTest {
protected:
    void SetUp() override
    {
        UiPluginTest::SetUp();
        for (const char* name : {"temp", "appdata", "spool"}) {
            std::filesystem::create_directory(folder_ / name);
        }
        winsim::SetSimulatedTempPath(Folder("temp"));
        // The machine value that ReadCommonAppData looks up.
        winsim::RegistrySetText(HKEY_LOCAL_MACHINE, kShellFolders, u"Common AppData", Folder("appdata"));
        const std::u16string spool = Folder("spool");
        // The byte range includes the terminator, as a REG_SZ value stores it.
        std::vector<BYTE> data(reinterpret_cast<const BYTE*>(spool.c_str()),
                               reinterpret_cast<const BYTE*>(spool.c_str() + spool.size() + 1));
        SetPrinterValue(u"DefaultSpoolDirectory", data, REG_SZ);
    }
    void TearDown() override
    {
        winsim::ResetFileSimulation();
        winsim::ResetRegistry();
        // The Windows class is reset here, since cases change the simulated version.
        ResetWindowsClassCacheForTest();
        UiPluginTest::TearDown();
    }

    std::u16string Folder(const char* name) const { return winsim::WindowsPathFromHost((folder_ / name).string()); }
};

TEST_F(WritableFolderTest, CandidatesInOrderByWindowsClass)
{
    const struct {
        DWORD major, minor;
        bool printer;
        std::vector<const char*> denied;
        const char* expected;  // null: none
    } cases[] = {
        {5, 1, true, {}, "temp"},
        {5, 1, true, {"temp"}, "appdata"},
        {6, 1, true, {}, "appdata"},
        {6, 1, true, {"appdata"}, "spool"},
        {6, 1, true, {"appdata", "spool"}, "temp"},
        {6, 1, false, {}, "temp"},
        {6, 1, true, {"appdata", "spool", "temp"}, nullptr},
    };
    for (const auto& c : cases) {
        SimulateWindows(c.major, c.minor);
        // Each case starts from no denials, with the temporary path set again after the reset.
        ResetWindowsClassCacheForTest();
        winsim::ResetFileSimulation();
        winsim::SetSimulatedTempPath(Folder("temp"));
        for (const char* name : c.denied) winsim::DenyWritesIn(Folder(name));
        WCHAR buffer[MAX_PATH];
        const bool found = FindWritableFolder(buffer, MAX_PATH, c.printer ? printer_ : nullptr);
        const std::string label = std::to_string(c.major) + "." + std::to_string(c.minor) + " " +
                                  (c.printer ? "printer" : "none") + " denied " + std::to_string(c.denied.size());
        if (!c.expected) {
            EXPECT_FALSE(found) << label;
            // A failed search leaves the buffer zeroed.
            EXPECT_EQ(buffer[0], u'\0') << label;
            continue;
        }
        ASSERT_TRUE(found) << label;
        const std::u16string folder = Folder(c.expected);
        // Only the prefix is compared, because a backslash is appended to the folder.
        EXPECT_EQ(std::u16string(buffer).substr(0, folder.size()), folder) << label;
        EXPECT_EQ(std::u16string(buffer).back(), u'\\') << label;
    }
    // No probe file stays behind.
    for (const char* name : {"temp", "appdata", "spool"})
        EXPECT_TRUE(std::filesystem::is_empty(folder_ / name)) << name;
}

TEST_F(WritableFolderTest, SmallOrMissingBuffers)
{
    WCHAR buffer[3];
    // A length of 2 is rejected before any folder is read.
    EXPECT_FALSE(FindWritableFolder(buffer, 2, printer_));
    EXPECT_FALSE(FindWritableFolder(nullptr, MAX_PATH, printer_));
    // A folder whose name and backslash do not fit is not given cut.
    EXPECT_FALSE(FindWritableFolder(buffer, 3, printer_));
}

TEST_F(WritableFolderTest, TemporaryNamesAreNewFilesThere)
{
    // On 6.1, with a printer, the application-data folder is tried first.
    SimulateWindows(6, 1);
    ResetWindowsClassCacheForTest();
    const std::u16string name = MakeTempFileName(printer_);
    ASSERT_FALSE(name.empty());
    const std::filesystem::path file = winsim::HostPathFromWindows(name);
    EXPECT_TRUE(std::filesystem::equivalent(file.parent_path(), folder_ / "appdata"));
    EXPECT_EQ(file.filename().string().substr(0, 3), "kUi");
    // Unlike the probes, the file from GetTempFileNameW stays behind.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    for (const char* folder : {"temp", "appdata", "spool"}) winsim::DenyWritesIn(Folder(folder));
    // With every candidate denied, no folder is found and the name is empty.
    EXPECT_TRUE(MakeTempFileName(printer_).empty());
}

}  // namespace
}  // namespace uitest
