#include "setup/launcher/run_embedded_x64_build.h"

#include "win32/command_line.h"
#include "win32/faults.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

// The launcher, in this process, with the test child as the program it
// carries, a temporary folder and a current directory of its own, and a
// command line as the 32-bit program's.
class RunEmbeddedX64BuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quillan_launcher_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        temp_ = root_ + "/temp";
        work_ = root_ + "/work dir";
        report_ = root_ + "/report.txt";
        ASSERT_EQ(mkdir(temp_.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(work_.c_str(), 0700), 0);
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        previousDirectory_ = here;
        ASSERT_EQ(chdir(work_.c_str()), 0);
        const char* tmpdir = getenv("TMPDIR");
        previousTmpdir_ = tmpdir ? tmpdir : "";
        hadTmpdir_ = tmpdir != nullptr;
        setenv("TMPDIR", temp_.c_str(), 1);
        setenv("WINSIM_TEST_CHILD_REPORT", report_.c_str(), 1);
        winsim::SetCommandLine(u"\"C:\\progs\\quillan.exe\" C:\\inf\\model.inf exit=3");
        SetProgram(ReadHostFile(WINSIM_TEST_CHILD));
        handles_ = winsim::OpenHandleCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(winsim::OpenHandleCount(), handles_);
        winsim::UnregisterModuleResources(Module());
        winsim::SetCommandLine(u"");
        winsim::ResetFaults();
        winsim::ResetFileSimulation();
        unsetenv("WINSIM_TEST_CHILD_REPORT");
        if (hadTmpdir_)
            setenv("TMPDIR", previousTmpdir_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        ASSERT_EQ(chdir(previousDirectory_.c_str()), 0);
        ASSERT_EQ(system(("rm -rf '" + root_ + "'").c_str()), 0);
    }

    static HMODULE Module() { return GetModuleHandleW(nullptr); }

    void SetProgram(std::string bytes)
    {
        program_ = std::move(bytes);
        winsim::RegisterModuleResources(
            Module(), {{10, kX64BuildResourceId, program_.data(), static_cast<DWORD>(program_.size())}});
    }

    DWORD Run(DWORD* exitCode)
    {
        HRSRC resource = FindResourceW(Module(), MAKEINTRESOURCEW(kX64BuildResourceId), RT_RCDATA);
        EXPECT_NE(resource, nullptr);
        return RunEmbeddedX64Build(Module(), resource, exitCode);
    }

    std::string root_, temp_, work_, report_;
    std::string previousDirectory_, previousTmpdir_;
    bool hadTmpdir_ = false;
    std::string program_;
    size_t handles_ = 0;
};

TEST_F(RunEmbeddedX64BuildTest, ChildRunsWithTheCommandLineAndDirectoryAndItsExitCodeComesBack)
{
    DWORD exitCode = 0;
    ASSERT_EQ(Run(&exitCode), ERROR_SUCCESS);
    EXPECT_EQ(exitCode, 3u);
    // The child ran from a QL file of the temporary folder that only its
    // owner could use, and that file is gone.
    const std::string report = ReadHostFile(report_);
    const std::string expected = "arg /progs/quillan.exe\narg /inf/model.inf\narg exit=3\ncwd " + work_ + "\nexe " +
                                 temp_ + "/QL";
    EXPECT_EQ(report.substr(0, expected.size()), expected) << report;
    EXPECT_NE(report.find(".TMP"), std::string::npos) << report;
    EXPECT_NE(report.find("\nmode 700\n"), std::string::npos) << report;
    EXPECT_TRUE(Entries(temp_).empty());
}

TEST_F(RunEmbeddedX64BuildTest, NothingIsLeftWhenTheChildFails)
{
    for (const char16_t* line : {u"quillan exit=9", u"quillan exit=255"}) {
        winsim::SetCommandLine(line);
        DWORD exitCode = 0;
        ASSERT_EQ(Run(&exitCode), ERROR_SUCCESS);
        EXPECT_EQ(exitCode, line[std::char_traits<char16_t>::length(line) - 1] == u'9' ? 9u : 255u);
        EXPECT_TRUE(Entries(temp_).empty());
    }
}

TEST_F(RunEmbeddedX64BuildTest, AnUnusableTemporaryFolderStartsNothing)
{
    struct {
        std::string tmpdir;
        bool denied;
        DWORD error;
    } cases[] = {
        {root_ + "/missing", false, ERROR_DIRECTORY},
        {report_, false, ERROR_DIRECTORY},  // a file, not a folder
        {temp_, true, ERROR_ACCESS_DENIED},
    };
    { std::ofstream(report_) << "not a folder"; }
    for (const auto& c : cases) {
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        if (c.denied)
            winsim::DenyWritesIn(winsim::WindowsPathFromHost(c.tmpdir));
        DWORD exitCode = 0;
        EXPECT_EQ(Run(&exitCode), c.error) << c.tmpdir;
        EXPECT_EQ(ReadHostFile(report_), "not a folder") << c.tmpdir;
    }
    EXPECT_TRUE(Entries(temp_).empty());
}

TEST_F(RunEmbeddedX64BuildTest, FailedWritesAndStartsLeaveNothing)
{
    winsim::FailCall("WriteFile", ERROR_DISK_FULL);
    DWORD exitCode = 0;
    EXPECT_EQ(Run(&exitCode), ERROR_DISK_FULL);
    winsim::ResetFaults();
    SetProgram(std::string(100, 'x'));
    EXPECT_EQ(Run(&exitCode), ERROR_BAD_EXE_FORMAT);
    EXPECT_TRUE(Entries(temp_).empty());
    EXPECT_EQ(ReadHostFile(report_), "");
}

TEST_F(RunEmbeddedX64BuildTest, ATakenNameIsNeverWrittenThrough)
{
    // Another user's link where the first name would be: the launcher moves
    // on to the next number and neither follows nor removes the link.
    const UINT first = getpid() % 0xFFFF + 1;
    char name[32];
    snprintf(name, sizeof name, "QL%X.TMP", first);
    const std::string victim = root_ + "/victim";
    { std::ofstream(victim) << "keep"; }
    ASSERT_EQ(symlink(victim.c_str(), (temp_ + "/" + name).c_str()), 0);
    DWORD exitCode = 0;
    ASSERT_EQ(Run(&exitCode), ERROR_SUCCESS);
    EXPECT_EQ(exitCode, 3u);
    EXPECT_EQ(ReadHostFile(victim), "keep");
    EXPECT_EQ(Entries(temp_), std::vector<std::string>{name});
}

}  // namespace
