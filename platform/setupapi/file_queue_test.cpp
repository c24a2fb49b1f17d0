/*
 * Tests the file queue and registry recording end to end: each test writes source files and an INF
 * into a fresh temporary folder, binds two destination ids, opens one queue, and checks what lands
 * on disk and what the callback was told. RecordingCallback wraps the default callback to log
 * notifications and to answer STARTCOPY as a test chooses. TearDown closes the handles, checks
 * that no Setup object stays open and resets the shared state.
 */
#include "setupapi/setupapi.h"

#include "setupapi/setupapi_control.h"
#include "win32/faults.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace winsim {
namespace {

namespace fs = std::filesystem;

// Install queues DriverFiles and Profiles through two CopyFiles lines plus "@single.txt";
// DriverFiles has no DestinationDirs line, so it goes to DefaultDestDir 66000, and Profiles to
// 66003 under "sub\\color". Escape's target climbs out of its folder, and Unset's Profiles2 also
// falls back to 66000.
constexpr char kInf[] = "[Version]\nSignature=\"$Windows NT$\"\n"
                        "[Install]\n"
                        "CopyFiles=DriverFiles,@single.txt\n"
                        "CopyFiles=Profiles\n"
                        "AddReg=Keys\n"
                        "[DriverFiles]\n"
                        "driver.dll\n"
                        "renamed.ppd,source.ppd\n"
                        "[Profiles]\n"
                        "profile.icc\n"
                        "[Keys]\n"
                        "HKLM,\"Software\\Vessa\",Version,0x10001,3\n"
                        "[DestinationDirs]\n"
                        "DefaultDestDir=66000\n"
                        "Profiles=66003,sub\\color\n"
                        "[Escape]\n"
                        "CopyFiles=Outside\n"
                        "[Outside]\n"
                        "..\\escaped.txt,driver.dll\n"
                        "[EscapeDir]\n"
                        "CopyFiles=Up\n"
                        "[Up]\n"
                        "driver.dll\n"
                        "[Unset]\n"
                        "CopyFiles=Profiles2\n"
                        "[Profiles2]\n"
                        "driver.dll\n";

// What RecordingCallback saw: each notification in order and each STARTCOPY target; answerOnStart
// is its STARTCOPY reply.
struct Recorded {
    std::vector<UINT> notifications;
    std::vector<std::u16string> targets;
    UINT answerOnStart = FILEOP_DOIT;
};

// Records, answers STARTCOPY from the context, and leaves every other notification to the default
// callback, so copy errors still abort with their error.
UINT RecordingCallback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR param2)
{
    auto* r = static_cast<Recorded*>(context);
    r->notifications.push_back(notification);
    if (notification == SPFILENOTIFY_STARTCOPY) {
        r->targets.push_back(reinterpret_cast<const FILEPATHS_W*>(param1)->Target);
        return r->answerOnStart;
    }
    return SetupDefaultQueueCallbackW(nullptr, notification, param1, param2);
}

class FileQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh temporary tree per test: sources in src, with ids 66000 and 66003 bound to its
        // drivers and color folders.
        std::string pattern = (fs::temp_directory_path() / "winsim-queue-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ + "/src");
        // Each source file holds its own name as text, so Read shows which source reached a
        // target.
        for (const char* name : {"driver.dll", "source.ppd", "single.txt", "profile.icc"}) {
            std::ofstream(root_ + "/src/" + name) << name;
        }
        std::ofstream(root_ + "/src/test.inf") << kInf;
        SetSystemDirectory(Win(root_ + "/system32"));
        inf_ = SetupOpenInfFileW(Win(root_ + "/src/test.inf").c_str(), nullptr, INF_STYLE_WIN4, nullptr);
        ASSERT_NE(inf_, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(SetupSetDirectoryIdW(inf_, 66000, Win(root_ + "/drivers").c_str()));
        ASSERT_TRUE(SetupSetDirectoryIdW(inf_, 66003, Win(root_ + "/color").c_str()));
        queue_ = SetupOpenFileQueue();
        ASSERT_NE(queue_, INVALID_HANDLE_VALUE);
    }
    void TearDown() override
    {
        SetupCloseFileQueue(queue_);
        SetupCloseInfFile(inf_);
        // Every test must close its INFs and end its callback contexts, or this count stays above
        // zero.
        EXPECT_EQ(SetupOpenObjectCount(), 0u);
        SetupApiReset();
        ResetFaults();
        ResetSystemModules();
        fs::remove_all(root_);
    }

    static std::u16string Win(const std::string& host) { return WindowsPathFromHost(host); }
    std::string Read(const std::string& path) const
    {
        std::ifstream file(root_ + "/" + path);
        std::stringstream text;
        text << file.rdbuf();
        // "<missing>" when the file cannot be opened, telling an absent target from an empty one.
        return file ? text.str() : "<missing>";
    }

    std::string root_;
    HINF inf_ = INVALID_HANDLE_VALUE;
    HSPFILEQ queue_ = INVALID_HANDLE_VALUE;
};

// Four copies land: renamed.ppd holds source.ppd's text, and profile.icc sits under the Profiles
// subfolder.
TEST_F(FileQueueTest, CopiesEveryEntryToItsDestination)
{
    ASSERT_TRUE(SetupInstallFilesFromInfSectionW(inf_, nullptr, queue_, u"Install", nullptr, SP_COPY_NEWER_OR_SAME));
    PVOID context = SetupInitDefaultQueueCallbackEx(nullptr, nullptr, 0, 0, nullptr);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(SetupCommitFileQueueW(nullptr, queue_, SetupDefaultQueueCallbackW, context));
    SetupTermDefaultQueueCallback(context);
    EXPECT_EQ(Read("drivers/driver.dll"), "driver.dll");
    EXPECT_EQ(Read("drivers/renamed.ppd"), "source.ppd");
    EXPECT_EQ(Read("drivers/single.txt"), "single.txt");
    EXPECT_EQ(Read("color/sub/color/profile.icc"), "profile.icc");

    // A committed queue is spent.
    Recorded recorded;
    // Committing again sends no STARTCOPY, as the first commit emptied the queue.
    ASSERT_TRUE(SetupCommitFileQueueW(nullptr, queue_, RecordingCallback, &recorded));
    EXPECT_EQ(recorded.targets.size(), 0u);
}

TEST_F(FileQueueTest, SourceRootAndUnsetDestinations)
{
    // A section without a destination of its own goes to DefaultDestDir.
    fs::create_directories(root_ + "/other");
    std::ofstream(root_ + "/other/driver.dll") << "other";
    // The trailing backslash of the source root is trimmed, and Profiles2 has no DestinationDirs
    // line, so driver.dll goes to DefaultDestDir from the other folder.
    ASSERT_TRUE(SetupInstallFilesFromInfSectionW(inf_, nullptr, queue_, u"Unset", Win(root_ + "/other\\").c_str(), 0));
    Recorded recorded;
    ASSERT_TRUE(SetupCommitFileQueueW(nullptr, queue_, RecordingCallback, &recorded));
    EXPECT_EQ(Read("drivers/driver.dll"), "other");
    // One copy gives exactly this notification order, with no error notifications.
    EXPECT_EQ(recorded.notifications,
              (std::vector<UINT>{SPFILENOTIFY_STARTQUEUE, SPFILENOTIFY_STARTSUBQUEUE, SPFILENOTIFY_STARTCOPY,
                                 SPFILENOTIFY_ENDCOPY, SPFILENOTIFY_ENDSUBQUEUE, SPFILENOTIFY_ENDQUEUE}));
}

TEST_F(FileQueueTest, MissingSourceAbortsWithItsErrorAndSkipIsHonoured)
{
    // Queue order is driver.dll, renamed.ppd, single.txt, profile.icc; renamed.ppd's copy fails
    // and the default answer aborts, so driver.dll is copied and single.txt never is.
    fs::remove(root_ + "/src/source.ppd");
    ASSERT_TRUE(SetupInstallFilesFromInfSectionW(inf_, nullptr, queue_, u"Install", nullptr, 0));
    Recorded recorded;
    EXPECT_FALSE(SetupCommitFileQueueW(nullptr, queue_, RecordingCallback, &recorded));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Read("drivers/driver.dll"), "driver.dll");
    EXPECT_EQ(Read("drivers/single.txt"), "<missing>");

    ASSERT_TRUE(SetupInstallFilesFromInfSectionW(inf_, nullptr, queue_, u"Install", nullptr, 0));
    Recorded skipping;
    // Skipping at STARTCOPY sees all four targets yet copies none, so the missing source raises no
    // error.
    skipping.answerOnStart = FILEOP_SKIP;
    EXPECT_TRUE(SetupCommitFileQueueW(nullptr, queue_, RecordingCallback, &skipping));
    EXPECT_EQ(skipping.targets.size(), 4u);
    EXPECT_EQ(Read("drivers/single.txt"), "<missing>");
}

TEST_F(FileQueueTest, BadSectionsAndNamesQueueNothing)
{
    // bad.inf has two [DestinationDirs] headings; the parser merges them into one section, so both
    // L and M find their lines.
    std::ofstream(root_ + "/src/bad.inf") << "[Version]\nSignature=\"$Windows NT$\"\n[I]\nCopyFiles=Missing\n"
                                             "[J]\nCopyFiles=L\n[L]\na.dll\n[DestinationDirs]\nL=99999\n"
                                             "[K]\nCopyFiles=M\n[M]\na.dll\n[DestinationDirs]\nM=11,..\\..\\etc\n"
                                             // Names that are not one plain name: dots only, a
                                             // wildcard, a control character.
                                             "[Dots]\nCopyFiles=D\n[D]\n...,a.dll\n"
                                             "[Wildcard]\nCopyFiles=W\n[W]\na*b.dll\n"
                                             "[Control]\nCopyFiles=C\n[C]\na.dll,a\x01.dll\n";
    HINF bad = SetupOpenInfFileW(Win(root_ + "/src/bad.inf").c_str(), nullptr, INF_STYLE_WIN4, nullptr);
    ASSERT_NE(bad, INVALID_HANDLE_VALUE);
    // Each case must fail with its own error and leave the shared queue unchanged; J names an id
    // with no directory, K a subfolder climbing out with "..".
    struct Case {
        HINF inf;
        const char16_t* section;
        DWORD error;
    } cases[] = {
        {inf_, u"NoSuchSection", ERROR_SECTION_NOT_FOUND},
        {inf_, u"Escape", ERROR_INVALID_NAME},
        {bad, u"I", ERROR_SECTION_NOT_FOUND},
        {bad, u"J", ERROR_PATH_NOT_FOUND},
        {bad, u"K", ERROR_INVALID_NAME},
        {bad, u"Dots", ERROR_INVALID_NAME},
        {bad, u"Wildcard", ERROR_INVALID_NAME},
        {bad, u"Control", ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SetupInstallFilesFromInfSectionW(c.inf, nullptr, queue_, c.section, nullptr, 0));
        EXPECT_EQ(GetLastError(), c.error);
    }
    SetupCloseInfFile(bad);
    Recorded recorded;
    // After all the failures the queue is still empty, and no escaped.txt appears beside the
    // temporary folders.
    ASSERT_TRUE(SetupCommitFileQueueW(nullptr, queue_, RecordingCallback, &recorded));
    EXPECT_EQ(recorded.targets.size(), 0u);
    EXPECT_FALSE(fs::exists(root_ + "/escaped.txt"));
}

TEST_F(FileQueueTest, RegistrySectionsAreRecorded)
{
    // Only the [Keys] line is recorded: quotes are dropped from the subkey, the flags parse as hex
    // and the last field becomes the one value.
    ASSERT_TRUE(SetupInstallFromInfSectionW(nullptr, inf_, u"Install", SPINST_REGISTRY, HKEY_LOCAL_MACHINE, nullptr, 0,
                                            nullptr, nullptr, nullptr, nullptr));
    std::vector<SetupRegistryEntry> entries = SetupRegistryEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].root, u"HKLM");
    EXPECT_EQ(entries[0].subkey, u"Software\\Vessa");
    EXPECT_EQ(entries[0].valueName, u"Version");
    EXPECT_EQ(entries[0].values, std::vector<std::u16string>{u"3"});
    EXPECT_EQ(entries[0].flags, 0x10001u);
}

}  // namespace
}  // namespace winsim
