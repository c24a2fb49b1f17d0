/*
 * The 32-bit application object is run through AfxWinMain as the program runs it, inside a
 * LauncherScene and with a recording user. WOW64 is simulated by replacing kernel32's
 * IsWow64Process export. The tests check that the carried build gets the command line and leaves
 * no file, that a failed start shows one error box, and that without WOW64 the wizard's sheet
 * appears.
 */
#include "setup/launcher/quillan_app_32.h"

#include "mfc/win_app.h"
#include "setup/launcher/launcher_test_support.h"
#include "setup/services/is_wow64.h"
#include "setup/wizard/language_texts.h"
#include "ui/gdi_objects.h"
#include "ui/recording_user.h"
#include "ui/timers.h"
#include "ui/winuser.h"
#include "win32/paths.h"
#include "win32/resources.h"
#include "win32/simulation.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

namespace {

// Replaces IsWow64Process and always answers that the process runs under WOW64.
BOOL UnderWow64(HANDLE, BOOL* wow64)
{
    *wow64 = TRUE;
    return TRUE;
}

// The 32-bit application object run as the program runs it, carrying the
// test child as its 64-bit build, with a recording user.
class QuillanApp32Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetIsWow64ForTest();
        ResetLanguageFilePathForTest();
        winsim::SetSimulatedConfigDir(scene_.root + "/config");
    }
    void TearDown() override
    {
        ResetIsWow64ForTest();
        ResetLanguageFilePathForTest();
        winsim::ResetSystemModules();
        // Under WOW64 the app registered RCDATA 101 on this module; removing it keeps it out of
        // the next test.
        winsim::UnregisterModuleResources(GetModuleHandleW(nullptr));
        winsim::ResetSimulation();
        winsim::ResetTimers();
        winsim::ResetWindows();
        winsim::ResetSysColors();
    }

    static void SimulateWow64()
    {
        winsim::ReplaceSystemExport(u"kernel32.dll", "IsWow64Process", reinterpret_cast<void*>(&UnderWow64));
    }

    LauncherScene scene_;
    winsim::RecordingUser user_;
    // Declared after scene_, so the child's bytes are already read when app_ points at them, and
    // they outlive app_.
    CQL2AppRetail32 app_{scene_.child.data(), static_cast<DWORD>(scene_.child.size())};
};

TEST_F(QuillanApp32Test, UnderWow64TheCarriedBuildRunsInsteadOfTheWizard)
{
    SimulateWow64();
    // The scene's command line ends in exit=3, so the child ends with 3 and AfxWinMain returns it.
    EXPECT_EQ(AfxWinMain(), 3);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(app_.RanX64Build());
    EXPECT_EQ(app_.m_pMainWnd, nullptr);  // no sheet
    EXPECT_TRUE(user_.boxes.empty());
    // The child sees Windows paths as host paths: C:\progs\quillan.exe arrives as
    // /progs/quillan.exe.
    EXPECT_EQ(ReadHostFile(scene_.report).rfind("arg /progs/quillan.exe\narg /inf/model.inf\narg exit=3\n", 0), 0u);
    // The temporary program file was deleted after the child ended.
    EXPECT_TRUE(FolderEntries(scene_.temp).empty());
}

TEST_F(QuillanApp32Test, AFailedStartShowsTheSystemsTextAndTheFolderOnce)
{
    SimulateWow64();
    // A missing folder makes the file's creation fail; the box then names that folder with a
    // trailing backslash, as GetTempPathW gives it.
    setenv("TMPDIR", (scene_.root + "/missing").c_str(), 1);
    EXPECT_EQ(AfxWinMain(), kX64BuildNotStarted);
    ASSERT_EQ(user_.boxes.size(), 1u);
    EXPECT_EQ(user_.boxes[0].owner, nullptr);
    EXPECT_EQ(user_.boxes[0].text,
              u"The directory name is invalid.\r\n" + winsim::WindowsPathFromHost(scene_.root + "/missing") + u"\\");
    EXPECT_EQ(user_.boxes[0].caption, u"Quillan");
    EXPECT_EQ(user_.boxes[0].type, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(ReadHostFile(scene_.report), "");  // nothing ran
}

TEST_F(QuillanApp32Test, WithoutWow64TheWizardRunsItself)
{
    bool sheetShown = false;
    user_.actions.push_back([&](HWND) { sheetShown = app_.m_pMainWnd != nullptr; });
    // Exit code 0 with an empty report: nothing was launched.
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_TRUE(sheetShown);
    EXPECT_EQ(ReadHostFile(scene_.report), "");
}

}  // namespace
