/*
 * Runs FindDefaultInf with a fresh folder as the current directory. Candidates are added from the
 * lowest priority upward, so each new file must take over from the one before. Further tests cover
 * arguments named relative to the current folder, and a UTF-16 uninstall log with blanks, mixed
 * line ends and entries that must be skipped.
 */
#include "setup/wizard/default_inf.h"

#include "setup/wizard/wizard_test_support.h"
#include "win32/command_line.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// A host path written as the log's Windows paths are.
std::string Host(const std::string& path)
{
    std::string windows = path;
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
}

// The wizard's process in a folder of its own as the current directory.
class DefaultInfTest : public ::testing::Test {
protected:
    // The current folder is changed here and restored in TearDown, so later tests start where they
    // began; the registry key is set before any profile value is written.
    void SetUp() override
    {
        here_ = run_.dir + "/cwd";
        std::filesystem::create_directory(here_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(here_);
        run_.app.SetRegistryKey(u"KOVEN");
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    // Returns the file's Windows path, which is what FindDefaultInf reports for a candidate found
    // in the current folder.
    std::u16string Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(here_ + "/" + name, std::ios::binary) << bytes;
        return Windows(name);
    }
    std::u16string Windows(const std::string& name) const { return winsim::WindowsPathFromHost(here_ + "/" + name); }

    WizardRun run_;
    std::string here_;
    std::filesystem::path previous_;
};

TEST_F(DefaultInfTest, CandidatesInTheirOrder)
{
    EXPECT_EQ(FindDefaultInf(), u"");

    const std::u16string remembered = winsim::WindowsPathFromHost(run_.dir + "/remembered.inf");
    std::ofstream(run_.dir + "/remembered.inf") << "x";
    run_.app.WriteProfileString(kInfProfileSection, kInfProfileEntry, remembered);
    EXPECT_EQ(FindDefaultInf(), remembered);

    // C:\gone.inf does not exist, so the last line, which names old.inf, is taken over the
    // remembered INF.
    Write("uninstall.log", "C:\\gone.inf\n" + Host(run_.dir + "/old.inf") + "\n");
    std::ofstream(run_.dir + "/old.inf") << "x";
    EXPECT_EQ(FindDefaultInf(), winsim::WindowsPathFromHost(run_.dir + "/old.inf"));

    Write("b.inf", "x");
    Write("a.inf", "");  // the first match is empty: no candidate
    EXPECT_EQ(FindDefaultInf(), winsim::WindowsPathFromHost(run_.dir + "/old.inf"));
    Write("a.inf", "x");
    EXPECT_EQ(FindDefaultInf(), Windows("a.inf"));  // from the current folder, not Windows\\inf

    Write("oemsetup.inf", "x");
    EXPECT_EQ(FindDefaultInf(), Windows("oemsetup.inf"));
    Write("setup.inf", "");  // a zero-byte setup.inf is skipped
    EXPECT_EQ(FindDefaultInf(), Windows("oemsetup.inf"));
    Write("setup.inf", "x");
    EXPECT_EQ(FindDefaultInf(), Windows("setup.inf"));

    const std::u16string given = winsim::WindowsPathFromHost(run_.dir + "/given.inf");
    std::ofstream(run_.dir + "/given.inf") << "x";
    winsim::SetCommandLine(u"\"" + run_.ProgramPath() + u"\" \"" + given + u"\"");
    EXPECT_EQ(FindDefaultInf(), given);
    // An argument that names no file falls through to the current folder's setup.inf.
    winsim::SetCommandLine(u"\"" + run_.ProgramPath() + u"\" \\no\\such.inf");
    EXPECT_EQ(FindDefaultInf(), Windows("setup.inf"));
}

TEST_F(DefaultInfTest, AnArgumentNamedRelativeToTheCurrentFolderIsTakenFromThere)
{
    std::filesystem::create_directory(here_ + "/disk");
    Write("disk/model.inf", "x");
    const std::u16string full = Windows("disk/model.inf");
    // A leading ".\" still counts as relative: the path is joined to the folder with the dot kept.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"disk\\model.inf", full},
        {u".\\disk\\model.inf", Windows("./disk/model.inf")},
    };
    for (const auto& [argument, expected] : cases) {
        winsim::SetCommandLine(u"\"" + run_.ProgramPath() + u"\" " + argument);
        EXPECT_EQ(FindDefaultInf(), expected);
    }
    // After the move into disk, the bare argument and then the folder search both resolve to the
    // same file through the new current folder.
    std::filesystem::current_path(here_ + "/disk");
    winsim::SetCommandLine(u"\"" + run_.ProgramPath() + u"\" model.inf");
    EXPECT_EQ(FindDefaultInf(), full);
    winsim::SetCommandLine(u"\"" + run_.ProgramPath() + u"\"");
    EXPECT_EQ(FindDefaultInf(), full);  // the folder's first INF
}

TEST_F(DefaultInfTest, UninstallLogInUtf16GivesItsLastExistingInf)
{
    std::ofstream(run_.dir + "/first.inf") << "x";
    std::ofstream(run_.dir + "/second.INF") << "x";
    std::ofstream(run_.dir + "/empty.inf");
    const std::string first = Host(run_.dir + "/first.inf"), second = Host(run_.dir + "/second.INF");
    // Traced: the tab and the trailing spaces around the first path are trimmed, and the "\r\r\n"
    // yields empty lines; first.inf.bak lacks the suffix, empty.inf has no byte and missing.inf is
    // absent. That leaves second.INF, with its upper-case extension, as the last line that counts.
    const std::string lines = "\t" + first + "  \r\r\n" + second + "\n" + first + ".bak\n" +
                              Host(run_.dir + "/empty.inf") + "\n" + Host(run_.dir + "/missing.inf") + "\n";
    // A little-endian byte-order mark, then each character followed by a zero byte.
    std::string bytes = "\xFF\xFE";
    for (char c : lines) bytes += std::string{c, '\0'};
    Write("uninstall.log", bytes);
    EXPECT_EQ(FindDefaultInf(), winsim::WindowsPathFromHost(run_.dir + "/second.INF"));
}

}  // namespace
