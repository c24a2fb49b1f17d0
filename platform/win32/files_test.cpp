/*
 * Checks the simulated file calls against a fresh host folder for each test: a test builds files
 * with host calls, acts through the Windows-path calls, and checks the outcome on the host side
 * again with lstat, streams or a folder listing. Besides plain creating, reading, finding and path
 * queries, the tests check what a copy promises: a link in the target's place is refused, a
 * process that loaded the old module keeps running, a concurrent reader sees one file whole, and a
 * copy that fails or is killed leaves the target and the folder as they were.
 */
#include "win32/files.h"

#include "win32/errors.h"
#include "win32/handles.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives each test its own folder, kept both as a host path for checking and as a Windows path for
// the calls under test.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in this array in place, so after the call it holds the name
        // of the folder it created.
        char pattern[] = "/tmp/winsim_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        host_ = pattern;
        // The same folder as a Windows path; In builds every name the calls under test get from
        // it.
        folder_ = winsim::WindowsPathFromHost(host_);
    }
    void TearDown() override
    {
        // Test controls such as DenyWritesIn are process-wide, so they are undone here or they
        // would reach the next test.
        winsim::ResetFileSimulation();
        std::string command = "rm -rf '" + host_ + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }

    std::u16string In(const std::u16string& name) const { return folder_ + u"\\" + name; }
    std::string HostIn(const std::string& name) const { return host_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const { std::ofstream(HostIn(name)) << bytes; }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(HostIn(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const
    {
        struct stat info;
        // lstat rather than stat, so a link counts by its own name even when what it points to
        // does not exist.
        return lstat(HostIn(name).c_str(), &info) == 0;
    }

    std::string host_;
    std::u16string folder_;
};

TEST_F(FilesTest, CreateNewIsExclusiveAndDeleteOnCloseDeletes)
{
    const std::u16string probe = In(u"probe.tmp");
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_FLAG_DELETE_ON_CLOSE | FILE_ATTRIBUTE_TEMPORARY, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(Exists("probe.tmp"));
    // A second CREATE_NEW on the name fails while the first handle still holds the file.
    EXPECT_EQ(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    ASSERT_TRUE(CloseHandle(file));
    // Gone once the handle closes, because it was opened with FILE_FLAG_DELETE_ON_CLOSE.
    EXPECT_FALSE(Exists("probe.tmp"));

    winsim::DenyWritesIn(folder_);
    EXPECT_EQ(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(Exists("probe.tmp"));
}

TEST_F(FilesTest, CopiesFilesAndLinks)
{
    Write("library.dll", "library bytes");
    ASSERT_EQ(symlink(HostIn("library.dll").c_str(), HostIn("link.dll").c_str()), 0);
    // copy.dll starts longer than library.dll, so reading back exactly "library bytes" shows that
    // no tail of the old contents survived.
    Write("copy.dll", "old and longer contents");

    // Over an existing file unless told not to.
    ASSERT_TRUE(CopyFileExW(In(u"library.dll").c_str(), In(u"copy.dll").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(Read("copy.dll"), "library bytes");
    EXPECT_FALSE(CopyFileExW(In(u"library.dll").c_str(), In(u"copy.dll").c_str(), nullptr, nullptr, nullptr,
                             COPY_FILE_FAIL_IF_EXISTS));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

    // A link is copied as a link only when asked.
    ASSERT_TRUE(CopyFileExW(In(u"link.dll").c_str(), In(u"linked.dll").c_str(), nullptr, nullptr, nullptr,
                            COPY_FILE_COPY_SYMLINK));
    EXPECT_NE(GetFileAttributesW(In(u"linked.dll").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    ASSERT_TRUE(CopyFileExW(In(u"link.dll").c_str(), In(u"plain.dll").c_str(), nullptr, nullptr, nullptr, 0));
    // Without COPY_FILE_COPY_SYMLINK the link is followed: the copy is a plain file, with
    // FILE_ATTRIBUTE_NORMAL alone.
    EXPECT_EQ(GetFileAttributesW(In(u"plain.dll").c_str()), FILE_ATTRIBUTE_NORMAL);

    // Never through a link standing in the target's place.
    ASSERT_EQ(symlink(HostIn("victim").c_str(), HostIn("trap.dll").c_str()), 0);
    EXPECT_FALSE(CopyFileExW(In(u"library.dll").c_str(), In(u"trap.dll").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_FALSE(Exists("victim"));

    EXPECT_FALSE(CopyFileExW(In(u"missing.dll").c_str(), In(u"x.dll").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    winsim::DenyWritesIn(folder_);
    EXPECT_FALSE(CopyFileExW(In(u"library.dll").c_str(), In(u"y.dll").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // The denied folder also refuses deleting, and the file is deletable again once the controls
    // are reset.
    EXPECT_FALSE(DeleteFileW(In(u"copy.dll").c_str()));
    winsim::ResetFileSimulation();
    EXPECT_TRUE(DeleteFileW(In(u"copy.dll").c_str()));
    EXPECT_FALSE(Exists("copy.dll"));
}

// A copy over a module that a process has loaded (the loader maps it)
// leaves that process its module: here the new file is too short to hold
// the old module's code, which a copy written into the old file would take
// from under it.
TEST_F(FilesTest, ACopyOverALoadedModuleLeavesItRunning)
{
    const std::u16string module = In(u"module.dll");
    ASSERT_TRUE(CopyFileExW(winsim::WindowsPathFromHost(WINSIM_TEST_MODULE).c_str(), module.c_str(), nullptr, nullptr,
                            nullptr, 0));
    Write("notes.txt", "not a module");
    // Runs in a child process, which exits 0 only if the module loaded, the copy over it
    // succeeded, and the loaded code still runs and returns its own module handle.
    EXPECT_EXIT(
        {
            HMODULE loaded = LoadLibraryW(module.c_str());
            auto instance =
                loaded ? reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(loaded, "TestModuleInstance")) : nullptr;
            const bool replaced =
                instance && CopyFileExW(In(u"notes.txt").c_str(), module.c_str(), nullptr, nullptr, nullptr, 0);
            std::_Exit(replaced && instance() == loaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // In the parent the name now holds the new short file.
    EXPECT_EQ(Read("module.dll"), "not a module");
}

// Whoever reads the target while copies replace it finds one of the files
// whole, never an empty or a cut one.
TEST_F(FilesTest, AReaderFindsTheOldFileOrTheNewOneWhole)
{
    // 262144 bytes of 'a' against 4096 of 'b': a file cut short or written over in place would
    // equal neither.
    const std::string large(1 << 18, 'a');
    const std::string small(1 << 12, 'b');
    Write("large", large);
    Write("small", small);
    const std::u16string target = In(u"target.dll");
    ASSERT_TRUE(CopyFileExW(In(u"large").c_str(), target.c_str(), nullptr, nullptr, nullptr, 0));
    std::atomic<bool> copying{true};
    std::atomic<int> reads{0};
    std::atomic<int> parts{0};
    std::thread reader([&] {
        while (copying) {
            const std::string seen = Read("target.dll");
            if (seen != large && seen != small) ++parts;
            ++reads;
        }
    });
    // Even i copies small and odd i copies large, so the 60 copies alternate and end on large at i
    // = 59.
    for (int i = 0; i < 60; ++i) {
        const std::u16string source = In(i % 2 ? u"large" : u"small");
        EXPECT_TRUE(CopyFileExW(source.c_str(), target.c_str(), nullptr, nullptr, nullptr, 0));
    }
    copying = false;
    reader.join();
    // Makes sure the reader ran at least once before copying ended, so that no parts means
    // something.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(parts, 0) << "of " << reads << " reads";
}

// A copy that fails, reading its source or taking the target's name,
// leaves the target as it was and nothing of its own.
TEST_F(FilesTest, AFailedCopyLeavesTheTargetAsItWas)
{
    Write("kept.dll", "kept");
    ASSERT_EQ(mkdir(HostIn("folder").c_str(), 0755), 0);
    Write("folder/inside", "x");
    // Reading the source fails at once.
    EXPECT_FALSE(CopyFileExW(u"\\proc\\self\\mem", In(u"kept.dll").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(Read("kept.dll"), "kept");
    // A folder holding a file stands in the target's place.
    EXPECT_FALSE(CopyFileExW(In(u"kept.dll").c_str(), In(u"folder").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(Read("folder/inside"), "x");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(host_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    // Only the two names created above remain: the failed copies left no name of their own beside
    // the target.
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "kept.dll"}));
}

// A copy stopped with its process, part of its source written, leaves the
// target as it was and nothing of its own beside it.
TEST_F(FilesTest, AStoppedCopyLeavesNothingOfItsOwn)
{
    Write("kept.dll", "kept");
    // A FIFO as the source, so the copier blocks partway with only what has been written.
    ASSERT_EQ(mkfifo(HostIn("source").c_str(), 0600), 0);
    const pid_t copier = fork();
    ASSERT_NE(copier, -1);
    if (copier == 0) {
        CopyFileExW(In(u"source").c_str(), In(u"kept.dll").c_str(), nullptr, nullptr, nullptr, 0);
        std::_Exit(0);
    }
    // The copier takes a part from the pipe and waits for the rest.
    int source = -1;
    for (int tries = 0; tries < 1000 && source < 0; ++tries) {
        // Opening a FIFO's write end without blocking fails until a reader has it open, so this
        // retries every 10 ms, up to about 10 seconds, until the copier opens its source.
        source = open(HostIn("source").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (source < 0) usleep(10000);
    }
    ASSERT_GE(source, 0) << "the copier never opened its source";
    const std::string part(4096, 'p');
    EXPECT_EQ(write(source, part.data(), part.size()), static_cast<ssize_t>(part.size()));
    int unread = static_cast<int>(part.size());
    // FIONREAD gives the bytes still in the pipe; reaching 0 means the copier took all 4096 and is
    // waiting for more.
    for (int tries = 0; tries < 1000 && unread > 0; ++tries) {
        usleep(10000);
        ASSERT_EQ(ioctl(source, FIONREAD, &unread), 0);
    }
    EXPECT_EQ(unread, 0) << "the copier never read its source";
    // Killed while its copy is partly done, so no cleanup of its own can run.
    kill(copier, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(copier, &status, 0), copier);
    close(source);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Read("kept.dll"), "kept");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(host_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    // Only the target and the FIFO remain: the killed copy left nothing beside the target.
    EXPECT_EQ(names, (std::vector<std::string>{"kept.dll", "source"}));
}

TEST_F(FilesTest, TemporaryNamesAreNewFiles)
{
    char16_t first[MAX_PATH];
    char16_t second[MAX_PATH];
    // The prefix has four characters, of which only three are used, so the name begins with
    // folder\kUi, as checked below.
    UINT a = GetTempFileNameW(folder_.c_str(), u"kUiX", 0, first);
    // A folder given with a trailing backslash gives a well-formed name too, and a second name
    // unlike the first.
    UINT b = GetTempFileNameW((folder_ + u"\\").c_str(), u"kUi", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    std::u16string name(first);
    EXPECT_EQ(name.substr(0, folder_.size() + 4), folder_ + u"\\kUi");
    EXPECT_EQ(name.substr(name.size() - 4), u".TMP");
    EXPECT_NE(name, std::u16string(second));
    // The name is a file created there, not only a name.
    EXPECT_EQ(GetFileAttributesW(first), FILE_ATTRIBUTE_NORMAL);

    EXPECT_EQ(GetTempFileNameW(In(u"missing").c_str(), u"kUi", 0, first), 0u);
    std::u16string deep = folder_ + u"\\" + std::u16string(MAX_PATH, u'd');
    // A folder name of MAX_PATH characters leaves no room for a name in the MAX_PATH buffer, so it
    // fails.
    EXPECT_EQ(GetTempFileNameW(deep.c_str(), u"kUi", 0, first), 0u);
    winsim::DenyWritesIn(folder_);
    EXPECT_EQ(GetTempFileNameW(folder_.c_str(), u"kUi", 0, first), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, PathQueriesReportTheSizeTheyNeed)
{
    winsim::SetSimulatedTempPath(folder_);
    const std::u16string expected = folder_ + u"\\";
    char16_t buffer[512];
    // Too small a buffer returns the size needed with the terminator; one that fits returns the
    // length without it. If expected had 31 characters, this returns 32 and the next call 31.
    EXPECT_EQ(GetTempPathW(2, buffer), expected.size() + 1);
    EXPECT_EQ(GetTempPathW(512, buffer), expected.size());
    EXPECT_EQ(std::u16string(buffer), expected);

    Write("a.dll", "12345");
    const std::u16string file = In(u"a.dll");
    // A buffer of exactly the path's length lacks room for the terminator, so the needed size, one
    // more, comes back.
    EXPECT_EQ(GetLongPathNameW(file.c_str(), buffer, static_cast<DWORD>(file.size())), file.size() + 1);
    EXPECT_EQ(GetLongPathNameW(file.c_str(), buffer, 512), file.size());
    EXPECT_EQ(GetLongPathNameW(In(u"none").c_str(), buffer, 512), 0u);

    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(GetFileAttributesW(folder_.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(In(u"none").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FilesTest, ReadFileReadsWhatThereIsAndNeedsReadAccess)
{
    Write("a.txt", "hello");
    HANDLE file = CreateFileW(In(u"a.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[16] = {};
    // Preset to 99 so the check shows that ReadFile set it.
    DWORD read = 99;
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "hello");
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));  // at the end
    EXPECT_EQ(read, 0u);
    CloseHandle(file);

    file = CreateFileW(In(u"a.txt").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // A handle opened with GENERIC_WRITE alone may not read.
    EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(file);
    EXPECT_FALSE(ReadFile(nullptr, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, FindFirstFileMatchesTheLastPartInNameOrder)
{
    // b.INF matches *.inf regardless of case; "inf" has no extension and c.txt another, so neither
    // matches.
    for (const char* name : {"b.INF", "a.inf", "c.txt", "inf"}) Write(name, "x");
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(In(u"*.inf").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::vector<std::u16string> names{found.cFileName};
    while (FindNextFileW(find, &found)) names.push_back(found.cFileName);
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(find));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a.inf", u"b.INF"}));
    // found holds the last match's data, b.INF, whose contents "x" are 1 byte.
    EXPECT_EQ(found.nFileSizeLow, 1u);

    EXPECT_EQ(FindFirstFileW(In(u"*.ppd").c_str(), &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstFileW(In(u"missing\\*.inf").c_str(), &found), INVALID_HANDLE_VALUE);
    // A pattern under a folder that does not exist fails with ERROR_PATH_NOT_FOUND rather than
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

}  // namespace
