// The scene of a launcher test: a temporary folder (TMPDIR), a current
// directory and a command line of its own, and the test child as the
// 64-bit build, which reports how it was started to `report`.  All is
// undone, and the folders removed, when the scene ends.
#pragma once

#include "win32/command_line.h"
#include "win32/faults.h"
#include "win32/files.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::string ReadHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

class LauncherScene {
public:
    LauncherScene()
    {
        char pattern[] = "/tmp/quillan_launcher_XXXXXX";
        root = mkdtemp(pattern);
        temp = root + "/temp";
        work = root + "/work dir";
        report = root + "/report.txt";
        EXPECT_EQ(mkdir(temp.c_str(), 0700), 0);
        EXPECT_EQ(mkdir(work.c_str(), 0700), 0);
        char here[4096];
        previousDirectory_ = getcwd(here, sizeof here) ? here : "/";
        EXPECT_EQ(chdir(work.c_str()), 0);
        const char* tmpdir = getenv("TMPDIR");
        hadTmpdir_ = tmpdir != nullptr;
        previousTmpdir_ = tmpdir ? tmpdir : "";
        setenv("TMPDIR", temp.c_str(), 1);
        setenv("WINSIM_TEST_CHILD_REPORT", report.c_str(), 1);
        winsim::SetCommandLine(u"\"C:\\progs\\quillan.exe\" C:\\inf\\model.inf exit=3");
        child = ReadHostFile(WINSIM_TEST_CHILD);
    }
    ~LauncherScene()
    {
        winsim::SetCommandLine(u"");
        winsim::ResetFaults();
        winsim::ResetFileSimulation();
        unsetenv("WINSIM_TEST_CHILD_REPORT");
        if (hadTmpdir_)
            setenv("TMPDIR", previousTmpdir_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        EXPECT_EQ(chdir(previousDirectory_.c_str()), 0);
        EXPECT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
    }
    LauncherScene(const LauncherScene&) = delete;
    LauncherScene& operator=(const LauncherScene&) = delete;

    std::string root, temp, work, report;
    std::string child;  // the test child's program file

private:
    std::string previousDirectory_, previousTmpdir_;
    bool hadTmpdir_ = false;
};
