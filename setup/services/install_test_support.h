// A machine of its own for each installation test: system, Windows and
// spooler folders in a fresh temporary folder, an empty spooler, no
// faults, and the Windows version the test names.
#pragma once

#include "base/windows_class.h"
#include "setup/services/is_wow64.h"
#include "setupapi/icm.h"
#include "setupapi/setupapi_control.h"
#include "spooler/spooler_control.h"
#include "win32/faults.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A base for installation test fixtures: a test calls StartMachine before its steps and
// StopMachine after them, and the helpers below work inside the folder that StartMachine made.
class InstallMachine {
protected:
    void StartMachine()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillan-install-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so pattern then names the new folder; on
        // failure the ASSERT returns from StartMachine with root_ still empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (const char* folder : {"/Windows/System32", "/Windows/inf", "/spool", "/source"}) {
            std::filesystem::create_directories(root_ + folder);
        }
        winsim::SetSystemDirectory(Windows(root_ + "/Windows/System32"));
        winsim::SetWindowsDirectory(Windows(root_ + "/Windows"));
        winsim::SetSimulatedSpoolerDir(root_ + "/spool");
        // A non-zero result from the spooler reset fails the start.
        ASSERT_EQ(winsim::SpoolerReset(), 0u);
        // Every test starts on version 10.0; a test that needs another calls SetWindowsVersion
        // after StartMachine.
        SetWindowsVersion(10, 0);
    }

    void StopMachine()
    {
        winsim::ResetFaults();
        winsim::SpoolerReset();
        winsim::SetupApiReset();
        winsim::SetColorDirectorySizeQuerySucceeds(false);
        // These are EXPECT, not ASSERT, so a Setup API object or spooler handle left open fails
        // the test without stopping the cleanup that follows.
        EXPECT_EQ(winsim::SetupOpenObjectCount(), 0u);
        EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 0u);
        winsim::ResetSimulation();
        winsim::ResetSystemModules();
        ResetWindowsClassCacheForTest();
        ResetIsWow64ForTest();
        // The temporary folder goes last, after every simulated path that pointed into it has been
        // reset.
        std::filesystem::remove_all(root_);
    }

    static void SetWindowsVersion(DWORD major, DWORD minor, DWORD platform = VER_PLATFORM_WIN32_NT)
    {
        winsim::SetSimulatedOsVersion(winsim::OsVersion{major, minor, 0, platform});
        // The cached Windows class is dropped so that a later lookup sees the new version, not the
        // old one.
        ResetWindowsClassCacheForTest();
    }

    static std::u16string Windows(const std::string& host) { return winsim::WindowsPathFromHost(host); }

    // A file in the source folder; returns its Windows path.
    std::u16string WriteSource(const std::string& name, const std::string& text) const
    {
        // The temporary stream writes and closes within this statement; binary mode keeps the
        // text's line ends as given.
        std::ofstream(root_ + "/source/" + name, std::ios::binary) << text;
        return Windows(root_ + "/source/" + name);
    }

    std::u16string DriverDirectory() const
    {
        std::u16string path;
        winsim::SpoolerFolderPath(winsim::SpoolerFolder::Drivers, nullptr, &path);
        return path;
    }

    static std::string ReadFile(const std::u16string& windowsPath)
    {
        std::ifstream file(winsim::HostPathFromWindows(windowsPath), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // A file that cannot be opened yields the marker <missing>, so a test can tell an absent
        // file from an empty one.
        return file ? text.str() : "<missing>";
    }

    std::string root_;
};
