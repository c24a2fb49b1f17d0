/*
 * Tests the simulated system settings by driving them through the environment and the control
 * calls, then checking the getters, SimulationStartErrors and MachineFolderError. Each test starts
 * and ends with every WINSIM_ variable unset and a fresh ResetSimulation. An environment change
 * has no effect until the next ResetSimulation reads it again. Several tests go on to platform
 * calls (GetAdaptersAddresses, GetSystemDirectoryW, IsWow64Process, Is64BitSystem) to see that
 * they answer from the settings. Tests that change the current folder, HOME or XDG_CONFIG_HOME put
 * them back before they end, and ScratchFolder gives them a real folder that is removed
 * afterwards.
 */
#include "win32/simulation.h"

#include "win32/handles.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/wow64.h"
#include "winsock/iphlpapi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace winsim;

class SimulationTest : public ::testing::Test {
protected:
    // Clearing in both SetUp and TearDown means the next test starts from the defaults; gtest runs
    // TearDown even after a failed ASSERT.
    void SetUp() override { ClearEnvironment(); }
    void TearDown() override { ClearEnvironment(); }

    // Unsets the thirteen WINSIM_ variables the header lists, but not HOME or XDG_CONFIG_HOME; the
    // configuration folder test saves and restores those itself.
    static void ClearEnvironment()
    {
        for (const char* name :
             {"WINSIM_OS_VERSION", "WINSIM_ADMIN", "WINSIM_LOCALE_PAPER", "WINSIM_MEASURE", "WINSIM_LANG",
              "WINSIM_UI_LANG", "WINSIM_USER", "WINSIM_SPOOLER_DIR", "WINSIM_WINDOWS_DIR", "WINSIM_CONFIG_DIR",
              "WINSIM_NETWORK", "WINSIM_WORD_SIZE", "WINSIM_X86_EMULATOR"}) {
            unsetenv(name);
        }
        // The settings are cached from the last read, so the reset is what makes the emptied
        // environment count; it also drops any value set by a control call.
        ResetSimulation();
    }
};

// With nothing set: NT 10.0, a member of Administrators with a full token (WINSIM_ADMIN defaults
// to 1), paper 9, metric, language 0x0409, the login name, no spooler folder and the host's
// adapters.
TEST_F(SimulationTest, DefaultsWithoutEnvironment)
{
    OsVersion os = SimulatedOsVersion();
    EXPECT_EQ(os.major, 10u);
    EXPECT_EQ(os.minor, 0u);
    EXPECT_EQ(os.platformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(SimulatedAdmin(), AdminMode::Member);
    EXPECT_EQ(SimulatedLocalePaper(), 9u);
    EXPECT_EQ(SimulatedMeasure(), 0u);
    EXPECT_EQ(SimulatedUserLanguage(), 0x0409);
    EXPECT_EQ(SimulatedUiLanguage(), 0x0409);
    EXPECT_FALSE(SimulatedUserName().empty());
    EXPECT_EQ(SimulatedSpoolerDir(), "");
    EXPECT_FALSE(SimulatedNoNetwork());
}

TEST_F(SimulationTest, ReadsEnvironmentOnReset)
{
    setenv("WINSIM_OS_VERSION", "6.1.7601", 1);
    setenv("WINSIM_ADMIN", "limited", 1);
    setenv("WINSIM_LOCALE_PAPER", "1", 1);
    setenv("WINSIM_MEASURE", "1", 1);
    setenv("WINSIM_LANG", "0x0407", 1);
    setenv("WINSIM_UI_LANG", "1041", 1);
    setenv("WINSIM_USER", "Jörg", 1);
    setenv("WINSIM_SPOOLER_DIR", "/tmp/spool", 1);
    // Nothing set above counts until this reset. "0x0407" is read as hex and "1041" as decimal,
    // which is 0x0411 (1024 + 17).
    ResetSimulation();
    OsVersion os = SimulatedOsVersion();
    EXPECT_EQ(os.major, 6u);
    EXPECT_EQ(os.minor, 1u);
    EXPECT_EQ(os.build, 7601u);
    EXPECT_EQ(SimulatedAdmin(), AdminMode::Limited);
    EXPECT_EQ(SimulatedLocalePaper(), 1u);
    EXPECT_EQ(SimulatedMeasure(), 1u);
    EXPECT_EQ(SimulatedUserLanguage(), 0x0407);
    EXPECT_EQ(SimulatedUiLanguage(), 0x0411);
    EXPECT_EQ(SimulatedUserName(), "Jörg");
    EXPECT_EQ(SimulatedSpoolerDir(), "/tmp/spool");

    // A machine without network adapters: nothing to discover on.
    setenv("WINSIM_NETWORK", "none", 1);
    ResetSimulation();
    EXPECT_TRUE(SimulatedNoNetwork());
    ULONG size = 0;
    // With no adapters, the size query with no buffer answers ERROR_NO_DATA rather than asking for
    // a buffer.
    EXPECT_EQ(GetAdaptersAddresses(AF_UNSPEC, 0, nullptr, nullptr, &size), ERROR_NO_DATA);

    // A machine's own Windows folder, where installations put system files.
    setenv("WINSIM_WINDOWS_DIR", "/tmp/machine/Windows", 1);
    ResetSimulation();
    // The system modules are reset too, after the settings, before the Windows and system folders
    // are asked for.
    ResetSystemModules();
    // 260 characters is MAX_PATH, enough for any folder the settings take.
    WCHAR folder[260] = {};
    ASSERT_GT(GetSystemDirectoryW(folder, 260), 0u);
    // The system folder is the host Windows folder with "/System32" added, turned into a Windows
    // path.
    EXPECT_EQ(std::u16string(folder), WindowsPathFromHost("/tmp/machine/Windows/System32"));
    ASSERT_GT(GetWindowsDirectoryW(folder, 260), 0u);
    EXPECT_EQ(std::u16string(folder), WindowsPathFromHost("/tmp/machine/Windows"));
    unsetenv("WINSIM_WINDOWS_DIR");
    ResetSimulation();
    ResetSystemModules();
    ASSERT_GT(GetSystemDirectoryW(folder, 260), 0u);
    // Once the setting is gone, the Windows folder is C:\Windows again.
    EXPECT_EQ(std::u16string(folder), u"C:\\Windows\\System32");

    // "0" gives no administrator and "elevated" the full token of the pair, as "limited" above
    // gave the filtered one.
    setenv("WINSIM_ADMIN", "0", 1);
    ResetSimulation();
    EXPECT_EQ(SimulatedAdmin(), AdminMode::None);
    setenv("WINSIM_ADMIN", "elevated", 1);
    ResetSimulation();
    EXPECT_EQ(SimulatedAdmin(), AdminMode::Elevated);
}

// A folder is one name however it is spelled: absolute from the current
// folder, lexically normal, without a closing "/".
TEST_F(SimulationTest, FoldersAreTakenAbsoluteAndNormal)
{
    // getcwd with a null buffer allocates the name, which the test frees with std::free.
    char* here = getcwd(nullptr, 0);
    ASSERT_NE(here, nullptr);
    const std::string cwd = here;
    std::free(here);
    // At the root the expected name is "/S", not "//S".
    const std::string cwdSlash = cwd == "/" ? cwd : cwd + "/";
    const struct {
        std::string typed;
        std::string taken;
    } cases[] = {
        {"S", cwdSlash + "S"},
        {"./S/", cwdSlash + "S"},
        {cwd + "/S/", cwdSlash + "S"},
        {cwd + "/./S", cwdSlash + "S"},
        {"/tmp//a/../spool///", "/tmp/spool"},
        {"/", "/"},
    };
    // Each spelling goes through all three folder settings and then through the two folder control
    // calls; the Windows folder has no control call. The control calls normalize a folder the same
    // way the environment does.
    for (const auto& c : cases) {
        setenv("WINSIM_SPOOLER_DIR", c.typed.c_str(), 1);
        setenv("WINSIM_WINDOWS_DIR", c.typed.c_str(), 1);
        setenv("WINSIM_CONFIG_DIR", c.typed.c_str(), 1);
        ResetSimulation();
        EXPECT_EQ(SimulatedSpoolerDir(), c.taken) << c.typed;
        EXPECT_EQ(SimulatedWindowsDir(), c.taken) << c.typed;
        EXPECT_EQ(SimulatedConfigDir(), c.taken) << c.typed;
        SetSimulatedSpoolerDir(c.typed);
        SetSimulatedConfigDir(c.typed);
        EXPECT_EQ(SimulatedSpoolerDir(), c.taken) << c.typed;
        EXPECT_EQ(SimulatedConfigDir(), c.taken) << c.typed;
    }
    // An empty name given to the control call is no folder; it is not taken as the current folder.
    SetSimulatedSpoolerDir("");
    EXPECT_EQ(SimulatedSpoolerDir(), "");
    // The Windows folder also needs the system modules reset, so that later tests see C:\Windows.
    unsetenv("WINSIM_CONFIG_DIR");
    unsetenv("WINSIM_WINDOWS_DIR");
    ResetSimulation();
    ResetSystemModules();
}

// A folder of the test's own, by the name the system gives it, removed at
// the end.
class ScratchFolder {
public:
    // mkdtemp fills in the XXXXXX in place, so the pattern is passed as a writable buffer. The
    // result is made canonical so that expected names match the settings, which follow links. If
    // mkdtemp fails the path stays empty, and every test that uses it asserts it is not empty.
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "winsim_settings_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = std::filesystem::canonical(pattern).string();
    }
    // Removal reports errors through the error_code, so the destructor does not throw.
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    // Empty when the folder could not be made.
    std::string m_path;
};

// A folder is the one the system opens however it is reached: through a
// linked current folder, a linked folder, or a link and then "..", which
// goes up from where the link leads, as the kernel goes; the part that is
// not there yet is taken as it is spelled.
TEST_F(SimulationTest, FoldersAreTheOnesTheirLinksLeadTo)
{
    // The layout is real/S, elsewhere/sub, elsewhere/S and S, with lnk leading to real and up
    // leading to elsewhere/sub.
    const ScratchFolder scratch;
    const std::string base = scratch.path();
    ASSERT_FALSE(base.empty());
    for (const char* folder : {"real/S", "elsewhere/sub", "elsewhere/S", "S"})
        std::filesystem::create_directories(base + "/" + folder);
    std::filesystem::create_directory_symlink("real", base + "/lnk");
    std::filesystem::create_directory_symlink("elsewhere/sub", base + "/up");
    char* here = getcwd(nullptr, 0);
    ASSERT_NE(here, nullptr);
    const std::string before = here;
    std::free(here);
    // The shell's $PWD in a linked current folder keeps the link.
    ASSERT_EQ(chdir((base + "/lnk").c_str()), 0);
    const struct {
        std::string typed;
        std::string taken;
    } cases[] = {
        {base + "/lnk/S", base + "/real/S"},
        {base + "/lnk/S/", base + "/real/S"},
        {"S", base + "/real/S"},
        {"./S/.", base + "/real/S"},
        {"../lnk/S", base + "/real/S"},
        {base + "/up/../S", base + "/elsewhere/S"},
        {base + "/up/../new/./x/", base + "/elsewhere/new/x"},
        {base + "/lnk/missing/../S", base + "/real/S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        setenv("WINSIM_SPOOLER_DIR", c.typed.c_str(), 1);
        setenv("WINSIM_CONFIG_DIR", c.typed.c_str(), 1);
        ResetSimulation();
        EXPECT_EQ(SimulatedSpoolerDir(), c.taken);
        EXPECT_EQ(SimulatedConfigDir(), c.taken);
        SetSimulatedSpoolerDir(c.typed);
        EXPECT_EQ(SimulatedSpoolerDir(), c.taken);
    }
    // Going back before the scratch folder is removed keeps the test from removing its own current
    // folder.
    ASSERT_EQ(chdir(before.c_str()), 0);
}

// A folder whose name a Windows path cannot carry is refused at start,
// naming the setting, the folder and the character, and is no folder
// meanwhile: the system would make and write folders elsewhere.  So is one
// longer than the paths made in it leave room for.
TEST_F(SimulationTest, FoldersAWindowsPathCannotCarryAreRefused)
{
    const ScratchFolder scratch;
    const std::string base = scratch.path();
    ASSERT_FALSE(base.empty());
    // The assertion keeps the count of x's below positive and the size_t subtraction from
    // wrapping.
    ASSERT_LT(base.size() + 2, kMaxMachineFolder);
    // longest has exactly kMaxMachineFolder characters: for a base of 20 characters, 20 + 1 +
    // (kMaxMachineFolder - 21). One more x makes it one too long.
    const std::string longest = base + "/" + std::string(kMaxMachineFolder - base.size() - 1, 'x');
    const struct {
        std::string folder;
        std::string why;
    } cases[] = {
        {base + "/back\\slash", "cannot be a Windows path: Windows takes no \"\\\" in a name"},
        {base + "/s\\..\\elsewhere", "cannot be a Windows path: Windows takes no \"\\\" in a name"},
        {base + "/c:", "cannot be a Windows path: Windows takes no \":\" in a name"},
        {base + "/a*", "cannot be a Windows path: Windows takes no \"*\" in a name"},
        {base + "/a?", "cannot be a Windows path: Windows takes no \"?\" in a name"},
        {base + "/\"a\"", "cannot be a Windows path: Windows takes no \"\"\" in a name"},
        {base + "/<a", "cannot be a Windows path: Windows takes no \"<\" in a name"},
        {base + "/a>", "cannot be a Windows path: Windows takes no \">\" in a name"},
        {base + "/a|b", "cannot be a Windows path: Windows takes no \"|\" in a name"},
        {base + "/tab\there", "cannot be a Windows path: Windows takes no control character \\x09 in a name"},
        {base + "/latin1-\xe9", "cannot be a Windows path: its name is no UTF-8 text"},
        {longest + "x", "is too long: " + std::to_string(kMaxMachineFolder + 1) +
                            " characters as a Windows path, at most " + std::to_string(kMaxMachineFolder)},
    };
    // Each bad name is tried under each of the three folder settings. ProfileValues is passed so
    // that a refused configuration folder is reported at all.
    for (const char* setting : {"WINSIM_SPOOLER_DIR", "WINSIM_WINDOWS_DIR", "WINSIM_CONFIG_DIR"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(setting) + "=" + c.folder);
            // Clearing each time leaves only this one setting, so exactly one refusal line is
            // expected.
            ClearEnvironment();
            // The folder is made first so that the refusal is for the name itself, not for a
            // missing folder. It is removed again below so the next setting can make it afresh.
            ASSERT_TRUE(std::filesystem::create_directory(c.folder));
            setenv(setting, c.folder.c_str(), 1);
            ResetSimulation();
            // The message never shows the raw name: the tab is spelled \x09 and the byte that is
            // no UTF-8 appears as the bytes written here.
            const std::string shown = c.folder == base + "/latin1-\xe9" ? base + "/latin1-\xef\xbf\xbd"
                                      : c.folder == base + "/tab\there" ? base + "/tab\\x09here"
                                                                        : c.folder;
            EXPECT_EQ(SimulationStartErrors(ConfigFolderUse::ProfileValues),
                      std::vector<std::string>{std::string(setting) + ": the folder " + shown + " " + c.why});
            // The refused folder is none for the time being. The other two folder settings are
            // unset, so they are empty as well.
            EXPECT_EQ(SimulatedSpoolerDir(), "");
            EXPECT_EQ(SimulatedWindowsDir(), "");
            // The configuration folder is checked only when it is the refused setting; otherwise
            // it comes from HOME.
            if (std::string(setting) == "WINSIM_CONFIG_DIR") {
                EXPECT_EQ(SimulatedConfigDir(), "");
            }
            // MachineFolderError takes the raw name and gives the same text, without the setting's
            // name in front.
            EXPECT_EQ(MachineFolderError(c.folder), "the folder " + shown + " " + c.why);
            std::filesystem::remove(c.folder);
        }
    }

    // The longest folder is taken.
    ClearEnvironment();
    // A folder of exactly the limit that exists raises no error and is given as it is.
    std::filesystem::create_directory(longest);
    setenv("WINSIM_SPOOLER_DIR", longest.c_str(), 1);
    ResetSimulation();
    EXPECT_EQ(SimulationStartErrors(), std::vector<std::string>{});
    EXPECT_EQ(SimulatedSpoolerDir(), longest);
}

// The configuration folder, however its settings spell it, is no concern of
// a program that keeps no profile values there; one that does is refused a
// folder a Windows path cannot carry or that is no folder (a missing one is
// made when a value is written), and told which setting chooses another
// when the folder came from the user's XDG_CONFIG_HOME or HOME.  An empty
// XDG_CONFIG_HOME is none, as the XDG base directory rules say.
TEST_F(SimulationTest, TheConfigurationFolderIsCheckedOnlyForProgramsThatKeepProfileValues)
{
    const ScratchFolder scratch;
    const std::string base = scratch.path();
    ASSERT_FALSE(base.empty());
    // A plain file, to stand where a folder is expected.
    std::ofstream(base + "/file") << "not a folder";
    // HOME and XDG_CONFIG_HOME are saved so they can be restored after the test.
    const char* home = std::getenv("HOME");
    const std::string homeBefore = home ? home : "";
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string xdgBefore = xdg ? xdg : "";
    const std::string other = " (set WINSIM_CONFIG_DIR to choose another folder)";
    const std::string colon = "cannot be a Windows path: Windows takes no \":\" in a name";
    const std::string noFolder = "The directory name is invalid. (error 267)";
    const struct {
        const char* config;  // null: unset
        const char* xdg;
        std::string home;
        std::string taken;  // the folder SimulatedConfigDir gives
        // A folder that a Windows path cannot carry gives an empty taken value. A folder that is a
        // file, or that lies under a file, is still given and is only refused at start. A refusal
        // that comes from HOME or XDG_CONFIG_HOME ends with a hint naming WINSIM_CONFIG_DIR.
        // WINSIM_CONFIG_DIR wins over a bad XDG_CONFIG_HOME and HOME, and a missing folder it
        // names is no error.
        std::string refused;
    } cases[] = {
        {nullptr, nullptr, base + "/h", base + "/h/.config", ""},
        {nullptr, "", base + "/h", base + "/h/.config", ""},
        {nullptr, nullptr, base + "/a:b", "", "HOME: the folder " + base + "/a:b/.config " + colon + other},
        {nullptr, "", base + "/a:b", "", "HOME: the folder " + base + "/a:b/.config " + colon + other},
        {nullptr, "c:", base + "/h", "", "XDG_CONFIG_HOME: the folder " + base + "/h/c: " + colon + other},
        {nullptr, "../file", base + "/h", base + "/file",
         "the configuration folder " + base + "/file (XDG_CONFIG_HOME): " + noFolder + other},
        {nullptr, nullptr, base + "/file", base + "/file/.config",
         "the configuration folder " + base +
             "/file/.config (HOME): The system cannot find the path specified. (error 3)" + other},
        {"missing", "c:", base + "/a:b", base + "/h/missing", ""},
        {"../file", nullptr, base + "/h", base + "/file",
         "the configuration folder " + base + "/file (WINSIM_CONFIG_DIR): " + noFolder},
        {"a:b", nullptr, base + "/h", "", "WINSIM_CONFIG_DIR: the folder " + base + "/h/a:b " + colon},
        {"", nullptr, base + "/h", "", "WINSIM_CONFIG_DIR is \"\": it takes a folder"},
    };
    // Relative names are taken from the current folder, the home folder here.
    std::filesystem::create_directory(base + "/h");
    char* here = getcwd(nullptr, 0);
    ASSERT_NE(here, nullptr);
    const std::string before = here;
    std::free(here);
    // From base/h, "../file" reaches the plain file and "missing" is base/h/missing.
    ASSERT_EQ(chdir((base + "/h").c_str()), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("WINSIM_CONFIG_DIR=") + (c.config ? c.config : "(unset)") +
                     " XDG_CONFIG_HOME=" + (c.xdg ? c.xdg : "(unset)") + " HOME=" + c.home);
        ClearEnvironment();
        if (c.config) setenv("WINSIM_CONFIG_DIR", c.config, 1);
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", c.home.c_str(), 1);
        ResetSimulation();
        EXPECT_EQ(SimulatedConfigDir(), c.taken);
        // Without profile values the configuration folder is never a start error, however bad it
        // is.
        EXPECT_EQ(SimulationStartErrors(), std::vector<std::string>{});
        EXPECT_EQ(SimulationStartErrors(ConfigFolderUse::ProfileValues),
                  c.refused.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refused});
    }
    ASSERT_EQ(chdir(before.c_str()), 0);
    // Each variable is put back as it was: set again to its old value, or unset if it had none.
    for (const auto& [name, was, value] :
         {std::tuple{"HOME", home != nullptr, homeBefore}, std::tuple{"XDG_CONFIG_HOME", xdg != nullptr, xdgBefore}}) {
        if (was)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }
}

// The spooler would make a missing folder, the wizard would install into a
// missing Windows folder: at start, both are refused, as is a file.
TEST_F(SimulationTest, TheSpoolerAndWindowsFoldersMustBeThereAtStart)
{
    const ScratchFolder scratch;
    const std::string base = scratch.path();
    ASSERT_FALSE(base.empty());
    std::ofstream(base + "/file") << "not a folder";
    // A missing spooler folder and a file as the Windows folder both fail. The spooler line comes
    // first.
    setenv("WINSIM_SPOOLER_DIR", (base + "/missing").c_str(), 1);
    setenv("WINSIM_WINDOWS_DIR", (base + "/file").c_str(), 1);
    ResetSimulation();
    EXPECT_EQ(SimulationStartErrors(),
              (std::vector<std::string>{"the spooler folder " + base +
                                            "/missing (WINSIM_SPOOLER_DIR): The system cannot find the path "
                                            "specified. (error 3)",
                                        "the Windows folder " + base +
                                            "/file (WINSIM_WINDOWS_DIR): The directory name is invalid. (error 267)"}));
    setenv("WINSIM_SPOOLER_DIR", (base + "/file").c_str(), 1);
    // The base folder exists, so only the spooler's file is left to refuse.
    setenv("WINSIM_WINDOWS_DIR", base.c_str(), 1);
    ResetSimulation();
    EXPECT_EQ(SimulationStartErrors(),
              std::vector<std::string>{"the spooler folder " + base +
                                       "/file (WINSIM_SPOOLER_DIR): The directory name is invalid. (error 267)"});
    // With both settings naming existing folders there is nothing to refuse.
    setenv("WINSIM_SPOOLER_DIR", base.c_str(), 1);
    ResetSimulation();
    EXPECT_EQ(SimulationStartErrors(), std::vector<std::string>{});
}

// No x64 Windows before 5.2 existed: a 64-bit system named older is the
// first that did, and says so once; a 32-bit one keeps it.
TEST_F(SimulationTest, A64BitSystemIsNoOlderThanTheFirstX64Windows)
{
    setenv("WINSIM_OS_VERSION", "5.1.2600", 1);
    ::testing::internal::CaptureStderr();
    // Standard error is captured over two resets with the same value, and the message is expected
    // only once.
    ResetSimulation();
    ResetSimulation();
    const std::string said = ::testing::internal::GetCapturedStderr();
    const OsVersion os = SimulatedOsVersion();
    // WINSIM_WORD_SIZE is unset here, so the word size is the kernel's machine's.
    if (Is64BitSystem()) {
        EXPECT_EQ(os.major, 5u);
        EXPECT_EQ(os.minor, 2u);
        EXPECT_EQ(os.build, 3790u);
        EXPECT_EQ(said, "WINSIM_OS_VERSION: Windows 5.1 has no 64-bit version; this 64-bit system is Windows "
                        "5.2.3790 (a 32-bit system, as under setarch i686, can be 5.1)\n");
    } else {
        EXPECT_EQ(os.minor, 1u);
        EXPECT_EQ(os.build, 2600u);
        EXPECT_EQ(said, "");
    }
    // Versions from 5.2 on are kept on any system: 5.2.3790 keeps minor 2 and 6.0 keeps minor 0.
    for (const char* kept : {"5.2.3790", "6.0"}) {
        setenv("WINSIM_OS_VERSION", kept, 1);
        ResetSimulation();
        EXPECT_EQ(SimulatedOsVersion().minor, std::string(kept) == "6.0" ? 0u : 2u) << kept;
    }
    // The control calls of the tests set any version.
    SetSimulatedOsVersion({5, 1, 2600, VER_PLATFORM_WIN32_NT});
    EXPECT_EQ(SimulatedOsVersion().minor, 1u);
}

// The system's word size is the setting's where one is given, the kernel's
// machine's otherwise: a 32-bit program under an emulator that shows it an
// i686 can so stand on a 64-bit system, and a 64-bit system's versions
// follow it.
TEST_F(SimulationTest, TheWordSizeSettingOverridesTheKernels)
{
    // Read before any word size is set, since ClearEnvironment in SetUp left it unset.
    const bool kernelSays64 = Is64BitSystem();
    struct Case {
        const char* value;
        bool is64;
    } const cases[] = {{"64", true}, {"32", false}, {"48", kernelSays64}, {"", kernelSays64}, {"64 ", kernelSays64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        setenv("WINSIM_WORD_SIZE", c.value, 1);
        // Version 5.1 shows that the raise to 5.2 follows the setting: minor 2 on a 64-bit system
        // and minor 1 on a 32-bit one. The notice is captured and thrown away.
        setenv("WINSIM_OS_VERSION", "5.1", 1);
        ::testing::internal::CaptureStderr();
        ResetSimulation();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(SimulatedWordSize(), c.is64 ? 64u : 32u);
        EXPECT_EQ(Is64BitSystem(), c.is64);
        EXPECT_EQ(SimulatedOsVersion().minor, c.is64 ? 2u : 1u);
        BOOL wow64 = TRUE;
        ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
        // WOW64 holds only for a program that is itself 32-bit (4-byte pointers) on a system that
        // is 64-bit.
        EXPECT_EQ(wow64, sizeof(void*) == 4 && c.is64 ? TRUE : FALSE);
    }

    // With no emulator set, the getter gives an empty name; a name that is set comes back exactly
    // as given.
    EXPECT_EQ(SimulatedX86Emulator(), "");
    setenv("WINSIM_X86_EMULATOR", "/usr/bin/qemu-i386", 1);
    ResetSimulation();
    EXPECT_EQ(SimulatedX86Emulator(), "/usr/bin/qemu-i386");
}

// Every value a setting does not take is refused at start, named with the
// value and what the setting takes, and meanwhile gives the least the
// setting gives: a mistyped WINSIM_ADMIN is no administrator, a mistyped
// WINSIM_NETWORK no network.
TEST_F(SimulationTest, UnparsableValuesAreRefusedNamingWhatTheSettingTakes)
{
    const struct {
        const char* name;
        const char* value;
        const char* takes;
    } cases[] = {
        {"WINSIM_ADMIN", "none", "1, 0, limited or elevated"},
        {"WINSIM_ADMIN", "no", "1, 0, limited or elevated"},
        {"WINSIM_ADMIN", "false", "1, 0, limited or elevated"},
        {"WINSIM_ADMIN", "NONE", "1, 0, limited or elevated"},
        {"WINSIM_ADMIN", "00", "1, 0, limited or elevated"},
        {"WINSIM_ADMIN", "0x0", "1, 0, limited or elevated"},
        {"WINSIM_ADMIN", " 0", "1, 0, limited or elevated"},
        {"WINSIM_ADMIN", "", "1, 0, limited or elevated"},
        {"WINSIM_ADMIN", "yes", "1, 0, limited or elevated"},
        {"WINSIM_OS_VERSION", "ten", "a Windows version, major.minor or major.minor.build"},
        {"WINSIM_OS_VERSION", "10", "a Windows version, major.minor or major.minor.build"},
        {"WINSIM_OS_VERSION", "10.0.", "a Windows version, major.minor or major.minor.build"},
        {"WINSIM_OS_VERSION", "6.1.7601.1", "a Windows version, major.minor or major.minor.build"},
        {"WINSIM_OS_VERSION", "-6.1", "a Windows version, major.minor or major.minor.build"},
        {"WINSIM_OS_VERSION", "4294967296.0", "a Windows version, major.minor or major.minor.build"},
        {"WINSIM_WORD_SIZE", "46", "32 or 64"},
        {"WINSIM_WORD_SIZE", "64 ", "32 or 64"},
        {"WINSIM_WORD_SIZE", "", "32 or 64"},
        {"WINSIM_LOCALE_PAPER", "banana", "a Windows paper code, up to 65535"},
        {"WINSIM_LOCALE_PAPER", "-1", "a Windows paper code, up to 65535"},
        {"WINSIM_LOCALE_PAPER", "+9", "a Windows paper code, up to 65535"},
        {"WINSIM_LOCALE_PAPER", " 9", "a Windows paper code, up to 65535"},
        {"WINSIM_LOCALE_PAPER", "65536", "a Windows paper code, up to 65535"},
        {"WINSIM_LOCALE_PAPER", "0x", "a Windows paper code, up to 65535"},
        {"WINSIM_MEASURE", "2", "0 (metric) or 1 (US)"},
        {"WINSIM_MEASURE", "metric", "0 (metric) or 1 (US)"},
        {"WINSIM_LANG", "0x10000", "a language id, up to 0xFFFF"},
        {"WINSIM_LANG", "en-US", "a language id, up to 0xFFFF"},
        {"WINSIM_UI_LANG", "0x04O9", "a language id, up to 0xFFFF"},
        {"WINSIM_USER", "", "a user name"},
        {"WINSIM_SPOOLER_DIR", "", "a folder"},
        {"WINSIM_WINDOWS_DIR", "", "a folder"},
        {"WINSIM_NETWORK", "off", "none (no network adapters)"},
        {"WINSIM_NETWORK", "", "none (no network adapters)"},
        {"WINSIM_X86_EMULATOR", "", "a program that runs 32-bit x86 programs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Clearing each time leaves this one setting as the only source of error.
        ClearEnvironment();
        setenv(c.name, c.value, 1);
        ::testing::internal::CaptureStderr();  // a version for the other word size says so
        ResetSimulation();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(SimulationStartErrors(),
                  std::vector<std::string>{std::string(c.name) + " is \"" + c.value + "\": it takes " + c.takes});
        // Only the refused setting falls to its least value: no administrator or no network. Every
        // other getter keeps its default.
        EXPECT_EQ(SimulatedAdmin(), std::string(c.name) == "WINSIM_ADMIN" ? AdminMode::None : AdminMode::Member);
        EXPECT_EQ(SimulatedNoNetwork(), std::string(c.name) == "WINSIM_NETWORK");
        EXPECT_EQ(SimulatedOsVersion().major, 10u);
        EXPECT_EQ(SimulatedLocalePaper(), 9u);
        EXPECT_EQ(SimulatedUserLanguage(), 0x0409);
        EXPECT_FALSE(SimulatedUserName().empty());
        EXPECT_EQ(SimulatedSpoolerDir(), "");
    }

    // A value that cannot steer the terminal, and each refusal on a line.
    ClearEnvironment();
    // The control bytes in the value appear escaped as \x1B in the message. Two refusals give two
    // lines, WINSIM_ADMIN's before WINSIM_MEASURE's.
    setenv("WINSIM_ADMIN", "\x1b[2J", 1);
    setenv("WINSIM_MEASURE", "US", 1);
    ResetSimulation();
    EXPECT_EQ(SimulationStartErrors(),
              (std::vector<std::string>{"WINSIM_ADMIN is \"\\x1B[2J\": it takes 1, 0, limited or elevated",
                                        "WINSIM_MEASURE is \"US\": it takes 0 (metric) or 1 (US)"}));
}

// The documented forms: numbers decimal (a leading 0 is no octal) or 0x hex.
TEST_F(SimulationTest, NumbersAreDecimalOrHexadecimal)
{
    const struct {
        const char* name;
        const char* value;
        // Lambdas without captures turn into plain function pointers; the LANGID getters are
        // widened to DWORD so that every case compares one type.
        DWORD (*read)();
        DWORD taken;
    } cases[] = {
        {"WINSIM_LOCALE_PAPER", "010", SimulatedLocalePaper, 10},
        {"WINSIM_LOCALE_PAPER", "0x8", SimulatedLocalePaper, 8},
        {"WINSIM_LOCALE_PAPER", "65535", SimulatedLocalePaper, 65535},
        {"WINSIM_LANG", "0X0407", [] { return DWORD{SimulatedUserLanguage()}; }, 0x0407},
        {"WINSIM_UI_LANG", "1041", [] { return DWORD{SimulatedUiLanguage()}; }, 0x0411},
        {"WINSIM_WORD_SIZE", "0x20", SimulatedWordSize, 32},
        {"WINSIM_OS_VERSION", "0x6.01", [] { return SimulatedOsVersion().major * 100 + SimulatedOsVersion().minor; },
         601},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        ClearEnvironment();
        setenv(c.name, c.value, 1);
        ResetSimulation();
        EXPECT_EQ(SimulationStartErrors(), std::vector<std::string>{});
        EXPECT_EQ(c.read(), c.taken);
    }
}

// A control call wins over the environment until the next reset, which brings back the
// environment's paper 5 and the NT platform.
TEST_F(SimulationTest, ControlCallsOverrideUntilReset)
{
    setenv("WINSIM_LOCALE_PAPER", "5", 1);
    ResetSimulation();
    // The version's platform id is taken as given, here the 9x family's.
    SetSimulatedOsVersion({4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS});
    SetSimulatedLocalePaper(8);
    SetSimulatedUserName("tester");
    EXPECT_EQ(SimulatedOsVersion().platformId, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(SimulatedLocalePaper(), 8u);
    EXPECT_EQ(SimulatedUserName(), "tester");
    ResetSimulation();
    EXPECT_EQ(SimulatedOsVersion().platformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(SimulatedLocalePaper(), 5u);
}

}  // namespace
