/*
 * Tests of starting child processes. SetUp gives each test a private folder and names its report
 * file in the environment. Each test writes a program into the folder through the Windows file
 * API, starts it from the handle that reads it, then waits and reads the exit code. The test child
 * writes what it saw (its arguments, directory, program path and mode) to the report file, which
 * the tests compare. TearDown undoes the environment, simulation and fault settings before
 * removing the folder.
 */
#include "win32/processes.h"

#include "spooler/spooler_test_support.h"
#include "win32/bounded_wait_test_support.h"
#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/paths.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened reads as empty, which is how an unwritten report shows that no
// child ran.
std::string ReadHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProcessesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the Xs in place and creates the directory with mode 0700, so the quoted
        // path at TearDown holds no quote.
        char pattern[] = "/tmp/winsim_processes_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        host_ = pattern;
        report_ = host_ + "/report.txt";
        // Set before any start so that every child, which gets this process's environment, knows
        // where to write its report.
        setenv("WINSIM_TEST_CHILD_REPORT", report_.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("WINSIM_TEST_CHILD_REPORT");
        // Reset after the variables are unset, as the emulator test does after each change, so
        // that no emulator choice carries into the next test.
        unsetenv("WINSIM_X86_EMULATOR");
        winsim::ResetSimulation();
        winsim::ResetFaults();
        std::string command = "rm -rf '" + host_ + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }

    // The program written to a new file of the folder, as a handle that
    // reads it; the writing handle is closed.
    HANDLE WriteProgram(const std::string& name, const std::string& bytes)
    {
        const std::u16string path = winsim::WindowsPathFromHost(host_ + "/" + name);
        HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE | FILE_EXECUTE, 0, nullptr, CREATE_NEW, 0, nullptr);
        EXPECT_NE(writer, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(writer, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        EXPECT_EQ(written, bytes.size());
        // The reader is reopened before the writer closes, so it names the very file written;
        // closing the writer leaves no writer open, which a start requires.
        HANDLE reader = ReOpenFile(writer, GENERIC_READ | FILE_EXECUTE, FILE_SHARE_READ, 0);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE);
        CloseHandle(writer);
        return reader;
    }

    // The line is taken by value because CreateProcessFromFile receives a writable string; an
    // empty directory passes null, meaning this process's directory.
    BOOL Start(HANDLE program, std::u16string commandLine, const std::u16string& directory, PROCESS_INFORMATION* info)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        return winsim::CreateProcessFromFile(program, commandLine.data(), FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                                             directory.empty() ? nullptr : directory.c_str(), &startup, info);
    }

    static DWORD WaitAndClose(const PROCESS_INFORMATION& info)
    {
        // The bounded wait makes a hung child fail the test rather than hang it.
        EXPECT_EQ(WaitForSingleObject(info.hProcess, winsim::kTestWaitMilliseconds), WAIT_OBJECT_0)
            << "the child's end";
        // Starts at STILL_ACTIVE, so a failed read cannot pass for a real exit code.
        DWORD code = STILL_ACTIVE;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return code;
    }

    std::string host_;
    std::string report_;
};

TEST_F(ProcessesTest, ChildGetsTheCommandLineDirectoryAndEnvironmentAndItsExitCodeComesBack)
{
    // Counted first, so that the program handle and both handles of the started child must all be
    // closed by the end.
    const size_t handles = winsim::OpenHandleCount();
    HANDLE program = WriteProgram("child", ReadHostFile(WINSIM_TEST_CHILD));
    struct stat info;
    ASSERT_EQ(stat((host_ + "/child").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);  // its owner's alone

    ASSERT_EQ(mkdir((host_ + "/work dir").c_str(), 0700), 0);
    PROCESS_INFORMATION started{};
    // The quoted first element becomes /progs/setup.exe, "two words" stays one argument, and
    // C:\inf\a.inf becomes /inf/a.inf. exit=7 makes the child exit with 7, and the directory's
    // space checks that the directory reaches the child whole.
    ASSERT_TRUE(Start(program, u"\"C:\\progs\\setup.exe\" \"two words\" C:\\inf\\a.inf exit=7",
                      winsim::WindowsPathFromHost(host_ + "/work dir"), &started));
    EXPECT_EQ(WaitAndClose(started), 7u);
    CloseHandle(program);
    EXPECT_EQ(ReadHostFile(report_), "arg /progs/setup.exe\narg two words\narg /inf/a.inf\narg exit=7\ncwd " + host_ +
                                         "/work dir\nexe " + host_ + "/child\nmode 700\n");
    EXPECT_EQ(winsim::OpenHandleCount(), handles);
}

TEST_F(ProcessesTest, TheProgramStartedIsTheOneWrittenWhateverTheNameNowHolds)
{
    HANDLE program = WriteProgram("child", ReadHostFile(WINSIM_TEST_CHILD));
    // Another program put under the name after the writing is not run.
    ASSERT_EQ(rename((host_ + "/child").c_str(), (host_ + "/moved").c_str()), 0);
    {
        std::ofstream(host_ + "/child") << "#!/bin/sh\nexit 3\n";
    }
    ASSERT_EQ(chmod((host_ + "/child").c_str(), 0755), 0);
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(Start(program, u"child exit=5", u"", &started));
    EXPECT_EQ(WaitAndClose(started), 5u);
    CloseHandle(program);
}

TEST_F(ProcessesTest, StartFailuresRunNothing)
{
    HANDLE program = WriteProgram("child", ReadHostFile(WINSIM_TEST_CHILD));
    PROCESS_INFORMATION started{};
    // A missing directory fails with ERROR_DIRECTORY, and 64 bytes of 'x' fail as no program; the
    // empty report at the end shows neither started.
    EXPECT_FALSE(Start(program, u"child", winsim::WindowsPathFromHost(host_ + "/missing"), &started));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    CloseHandle(program);

    HANDLE junk = WriteProgram("junk", std::string(64, 'x'));
    EXPECT_FALSE(Start(junk, u"junk", u"", &started));
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
    CloseHandle(junk);
    EXPECT_EQ(ReadHostFile(report_), "");

    // The next WriteFile fails as though the disk were full; written starts at 1 to check that the
    // failure sets it to zero.
    winsim::FailCall("WriteFile", ERROR_DISK_FULL);
    const std::u16string path = winsim::WindowsPathFromHost(host_ + "/full");
    HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    DWORD written = 1;
    EXPECT_FALSE(WriteFile(writer, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(written, 0u);
    CloseHandle(writer);
}

// Where the kernel runs no 32-bit programs, a 32-bit one is started
// through the emulator named, from the file it was written to; any other
// program as ever.  The emulator here tells its arguments and the program's
// first bytes, read where it was told to read them.
TEST_F(ProcessesTest, A32BitProgramStartsThroughTheEmulatorNamed)
{
    const std::string emulator = host_ + "/emulator";
    {
        // The script prints each argument and then the first four bytes of its third argument, the
        // /proc/self/fd path. It exits 9 so the exit code proves it ran.
        std::ofstream(emulator)
            << "#!/bin/sh\n"
               "{ printf 'arg %s\\n' \"$@\"; head -c 4 \"$3\" | od -An -c; } > \"$WINSIM_TEST_CHILD_REPORT\"\n"
               "exit 9\n";
    }
    ASSERT_EQ(chmod(emulator.c_str(), 0755), 0);
    setenv("WINSIM_X86_EMULATOR", emulator.c_str(), 1);
    // Follows the setenv so that the newly named emulator is read.
    winsim::ResetSimulation();
    // An i386 ELF header is all the choice reads.
    winsim::WriteElfHeader(host_ + "/header", winsim::ElfKind::I386);
    HANDLE program = WriteProgram("child32", ReadHostFile(host_ + "/header"));
    EXPECT_EQ(winsim::ProgramEmulator(host_ + "/child32"), emulator);
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(Start(program, u"\"C:\\progs\\setup.exe\" \"two words\" exit=7", u"", &started));
    EXPECT_EQ(WaitAndClose(started), 9u);
    CloseHandle(program);
    const std::string report = ReadHostFile(report_);
    // The descriptor number varies, so the report is compared only up to it: "-0" then the
    // converted first element.
    EXPECT_EQ(report.substr(0, report.find("arg /proc/self/fd/")), "arg -0\narg /progs/setup.exe\n");
    EXPECT_NE(report.find("\narg two words\narg exit=7\n 177   E   L   F\n"), std::string::npos) << report;

    // A 64-bit program, or one that cannot be read, needs none.
    EXPECT_EQ(winsim::ProgramEmulator(WINSIM_TEST_CHILD), "");
    EXPECT_EQ(winsim::ProgramEmulator(host_ + "/missing"), "");
    program = WriteProgram("child", ReadHostFile(WINSIM_TEST_CHILD));
    ASSERT_TRUE(Start(program, u"child exit=5", u"", &started));
    EXPECT_EQ(WaitAndClose(started), 5u);
    CloseHandle(program);
    // A 64-bit child starts directly, so its report begins with its own arguments and holds no
    // "-0".
    EXPECT_EQ(ReadHostFile(report_).rfind("arg child\narg exit=5\ncwd ", 0), 0u);

    // Without an emulator named, the kernel is left to start it.
    unsetenv("WINSIM_X86_EMULATOR");
    winsim::ResetSimulation();
    EXPECT_EQ(winsim::ProgramEmulator(host_ + "/child32"), "");
}

TEST_F(ProcessesTest, CurrentDirectoryAndTimedWait)
{
    char host[4096];
    ASSERT_NE(getcwd(host, sizeof host), nullptr);
    const std::u16string expected = winsim::WindowsPathFromHost(host);
    // With no buffer, the answer is the size including the terminator. The second call returns the
    // length without it, one less.
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    EXPECT_EQ(needed, expected.size() + 1);
    std::u16string buffer(needed, u'\0');
    EXPECT_EQ(GetCurrentDirectoryW(needed, buffer.data()), expected.size());
    EXPECT_EQ(buffer.c_str(), expected);

    // The current-process handle is not one CreateProcessFromFile returned, so waiting on it
    // fails.
    EXPECT_EQ(WaitForSingleObject(GetCurrentProcess(), 0), WAIT_FAILED);
    HANDLE program = WriteProgram("child", ReadHostFile(WINSIM_TEST_CHILD));
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(Start(program, u"child", u"", &started));
    EXPECT_EQ(WaitForSingleObject(started.hProcess, winsim::kTestWaitMilliseconds), WAIT_OBJECT_0);
    // A second wait on a child that has ended still answers WAIT_OBJECT_0, and it exits 0 without
    // an exit= argument.
    EXPECT_EQ(WaitAndClose(started), 0u);
    CloseHandle(program);
}

}  // namespace
