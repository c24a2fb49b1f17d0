#include "setup/launcher/run_embedded_x64_build.h"

#include "setup/launcher/launcher_test_support.h"
#include "win32/bounded_wait_test_support.h"
#include "win32/handles.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// The launcher, in this process, with the test child as the program it
// carries.
class RunEmbeddedX64BuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgram(scene_.child);
        handles_ = winsim::OpenHandleCount();
    }
    void TearDown() override
    {
        EXPECT_EQ(winsim::OpenHandleCount(), handles_);
        winsim::UnregisterModuleResources(Module());
    }

    static HMODULE Module() { return GetModuleHandleW(nullptr); }

    void SetProgram(std::string bytes)
    {
        program_ = std::move(bytes);
        winsim::RegisterModuleResources(
            Module(), {{RT_RCDATA_ID, kX64BuildResourceId, program_.data(), static_cast<DWORD>(program_.size())}});
    }

    DWORD Run(DWORD* exitCode)
    {
        HRSRC resource = FindResourceW(Module(), MAKEINTRESOURCEW(kX64BuildResourceId), RT_RCDATA);
        EXPECT_NE(resource, nullptr);
        return RunEmbeddedX64Build(Module(), resource, exitCode, &folder_);
    }

    LauncherScene scene_;
    std::string program_;
    std::u16string folder_;
    size_t handles_ = 0;
};

TEST_F(RunEmbeddedX64BuildTest, ChildRunsWithTheCommandLineAndDirectoryAndItsExitCodeComesBack)
{
    DWORD exitCode = 0;
    ASSERT_EQ(Run(&exitCode), ERROR_SUCCESS);
    EXPECT_EQ(exitCode, 3u);
    // The child ran from a QL file of the temporary folder that only its
    // owner could use, and that file is gone.
    const std::string report = ReadHostFile(scene_.report);
    const std::string expected =
        "arg /progs/quillan.exe\narg /inf/model.inf\narg exit=3\ncwd " + scene_.work + "\nexe " + scene_.temp + "/QL";
    EXPECT_EQ(report.substr(0, expected.size()), expected) << report;
    EXPECT_NE(report.find(".TMP"), std::string::npos) << report;
    EXPECT_NE(report.find("\nmode 700\n"), std::string::npos) << report;
    EXPECT_TRUE(FolderEntries(scene_.temp).empty());
}

TEST_F(RunEmbeddedX64BuildTest, NothingIsLeftWhenTheChildFails)
{
    for (const char16_t* line : {u"quillan exit=9", u"quillan exit=255"}) {
        winsim::SetCommandLine(line);
        DWORD exitCode = 0;
        ASSERT_EQ(Run(&exitCode), ERROR_SUCCESS);
        EXPECT_EQ(exitCode, line[std::char_traits<char16_t>::length(line) - 1] == u'9' ? 9u : 255u);
        EXPECT_TRUE(FolderEntries(scene_.temp).empty());
    }
}

TEST_F(RunEmbeddedX64BuildTest, AnUnusableTemporaryFolderStartsNothing)
{
    struct {
        std::string tmpdir;
        bool denied;
        DWORD error;
    } cases[] = {
        {scene_.root + "/missing", false, ERROR_DIRECTORY},
        {scene_.report, false, ERROR_DIRECTORY},  // a file, not a folder
        {scene_.temp, true, ERROR_ACCESS_DENIED},
    };
    {
        std::ofstream(scene_.report) << "not a folder";
    }
    for (const auto& c : cases) {
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        if (c.denied) winsim::DenyWritesIn(winsim::WindowsPathFromHost(c.tmpdir));
        DWORD exitCode = 0;
        EXPECT_EQ(Run(&exitCode), c.error) << c.tmpdir;
        EXPECT_EQ(folder_, winsim::WindowsPathFromHost(c.tmpdir) + u"\\") << c.tmpdir;
        EXPECT_EQ(ReadHostFile(scene_.report), "not a folder") << c.tmpdir;
    }
    EXPECT_TRUE(FolderEntries(scene_.temp).empty());
}

TEST_F(RunEmbeddedX64BuildTest, FailedWritesAndStartsLeaveNothing)
{
    winsim::FailCall("WriteFile", ERROR_DISK_FULL);
    DWORD exitCode = 0;
    EXPECT_EQ(Run(&exitCode), ERROR_DISK_FULL);
    winsim::ResetFaults();
    SetProgram(std::string(100, 'x'));
    EXPECT_EQ(Run(&exitCode), ERROR_BAD_EXE_FORMAT);
    EXPECT_TRUE(FolderEntries(scene_.temp).empty());
    EXPECT_EQ(ReadHostFile(scene_.report), "");
}

TEST_F(RunEmbeddedX64BuildTest, ATakenNameIsNeverWrittenThrough)
{
    // Another user's link where the first name would be: the launcher moves
    // on to the next number and neither follows nor removes the link.
    const UINT first = getpid() % 0xFFFF + 1;
    char name[32];
    snprintf(name, sizeof name, "QL%X.TMP", first);
    const std::string victim = scene_.root + "/victim";
    {
        std::ofstream(victim) << "keep";
    }
    ASSERT_EQ(symlink(victim.c_str(), (scene_.temp + "/" + name).c_str()), 0);
    DWORD exitCode = 0;
    ASSERT_EQ(Run(&exitCode), ERROR_SUCCESS);
    EXPECT_EQ(exitCode, 3u);
    EXPECT_EQ(ReadHostFile(victim), "keep");
    EXPECT_EQ(FolderEntries(scene_.temp), std::vector<std::string>{name});
}

// As a shell sees it: 128 and the signal's number, whether the launcher
// ended by the signal or, first, with the program's exit code.
std::function<bool(int)> EndedAsStoppedBy(int signal)
{
    return [signal](int status) {
        return (WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
               (WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal);
    };
}

// Stopped by a console event while the program runs (the host's signal to
// the launcher alone), the launcher passes it on to the program, waits for
// its end and deletes its file: after Ctrl-C or Ctrl-Break it goes on to end
// with the program's exit code; a closing or a shutdown ends it then.
TEST_F(RunEmbeddedX64BuildTest, StoppedWhileTheProgramRunsItEndsTheProgramAndLeavesNoFile)
{
    // The launcher, forked, runs in this scene's folders.
    GTEST_FLAG_SET(death_test_style, "fast");
    winsim::SetCommandLine(u"quillan pause");
    const struct {
        int signal;
        std::function<bool(int)> ended;
    } cases[] = {
        {SIGINT, ::testing::ExitedWithCode(128 + SIGINT)},
        {SIGQUIT, ::testing::ExitedWithCode(128 + SIGQUIT)},
        {SIGHUP, EndedAsStoppedBy(SIGHUP)},
        {SIGTERM, EndedAsStoppedBy(SIGTERM)},
    };
    for (const auto& c : cases) {
        const std::string report = scene_.report;
        EXPECT_EXIT(
            {
                // Its signals at their default, whatever the test program
                // was started with.
                for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) ::signal(signal, SIG_DFL);
                // The program ends by SIGQUIT as the host ends it, without a core.
                const rlimit noCore{};
                setrlimit(RLIMIT_CORE, &noCore);
                // Once the program has said its process id, it runs.
                std::thread([report, signal = c.signal] {
                    std::string said;
                    winsim::AwaitOrGiveUp(
                        [&] {
                            said = ReadHostFile(report);
                            return said.find("\npid ") != std::string::npos && said.back() == '\n';
                        },
                        "the program to say its process id");
                    kill(getpid(), signal);
                    const pid_t program = std::atoi(said.c_str() + said.find("\npid ") + 5);
                    winsim::AwaitTheEndBy("the event to end the program and the launcher", {program});
                }).detach();
                DWORD exitCode = 0;
                std::exit(Run(&exitCode) == ERROR_SUCCESS ? static_cast<int>(exitCode & 0xFF) : 1);
            },
            c.ended, "")
            << c.signal;
        EXPECT_TRUE(FolderEntries(scene_.temp).empty()) << c.signal;
        const std::string said = ReadHostFile(report);
        const size_t pid = said.find("\npid ");
        ASSERT_NE(pid, std::string::npos) << said;
        EXPECT_EQ(kill(std::atoi(said.c_str() + pid + 5), 0), -1) << c.signal;
        EXPECT_EQ(errno, ESRCH) << c.signal;
        std::remove(report.c_str());
    }
}

}  // namespace
