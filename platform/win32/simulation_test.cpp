#include "win32/simulation.h"

#include "win32/handles.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/wow64.h"
#include "winsock/iphlpapi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

using namespace winsim;

class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override { ClearEnvironment(); }
    void TearDown() override { ClearEnvironment(); }

    static void ClearEnvironment()
    {
        for (const char* name : {"WINSIM_OS_VERSION", "WINSIM_ADMIN", "WINSIM_LOCALE_PAPER", "WINSIM_MEASURE",
                                 "WINSIM_LANG", "WINSIM_UI_LANG", "WINSIM_USER", "WINSIM_SPOOLER_DIR",
                                 "WINSIM_WINDOWS_DIR", "WINSIM_NETWORK", "WINSIM_WORD_SIZE", "WINSIM_X86_EMULATOR"}) {
            unsetenv(name);
        }
        ResetSimulation();
    }
};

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
    EXPECT_EQ(GetAdaptersAddresses(AF_UNSPEC, 0, nullptr, nullptr, &size), ERROR_NO_DATA);

    // A machine's own Windows folder, where installations put system files.
    setenv("WINSIM_WINDOWS_DIR", "/tmp/machine/Windows", 1);
    ResetSimulation();
    ResetSystemModules();
    WCHAR folder[260] = {};
    ASSERT_GT(GetSystemDirectoryW(folder, 260), 0u);
    EXPECT_EQ(std::u16string(folder), WindowsPathFromHost("/tmp/machine/Windows/System32"));
    ASSERT_GT(GetWindowsDirectoryW(folder, 260), 0u);
    EXPECT_EQ(std::u16string(folder), WindowsPathFromHost("/tmp/machine/Windows"));
    unsetenv("WINSIM_WINDOWS_DIR");
    ResetSimulation();
    ResetSystemModules();
    ASSERT_GT(GetSystemDirectoryW(folder, 260), 0u);
    EXPECT_EQ(std::u16string(folder), u"C:\\Windows\\System32");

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
    char* here = getcwd(nullptr, 0);
    ASSERT_NE(here, nullptr);
    const std::string cwd = here;
    std::free(here);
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
    SetSimulatedSpoolerDir("");
    EXPECT_EQ(SimulatedSpoolerDir(), "");
    unsetenv("WINSIM_CONFIG_DIR");
    unsetenv("WINSIM_WINDOWS_DIR");
    ResetSimulation();
    ResetSystemModules();
}

// No x64 Windows before 5.2 existed: a 64-bit system named older is the
// first that did, and says so once; a 32-bit one keeps it.
TEST_F(SimulationTest, A64BitSystemIsNoOlderThanTheFirstX64Windows)
{
    setenv("WINSIM_OS_VERSION", "5.1.2600", 1);
    ::testing::internal::CaptureStderr();
    ResetSimulation();
    ResetSimulation();
    const std::string said = ::testing::internal::GetCapturedStderr();
    const OsVersion os = SimulatedOsVersion();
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
    const bool kernelSays64 = Is64BitSystem();
    struct Case {
        const char* value;
        bool is64;
    } const cases[] = {{"64", true}, {"32", false}, {"48", kernelSays64}, {"", kernelSays64}, {"64 ", kernelSays64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        setenv("WINSIM_WORD_SIZE", c.value, 1);
        setenv("WINSIM_OS_VERSION", "5.1", 1);
        ::testing::internal::CaptureStderr();
        ResetSimulation();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(SimulatedWordSize(), c.is64 ? 64u : 32u);
        EXPECT_EQ(Is64BitSystem(), c.is64);
        EXPECT_EQ(SimulatedOsVersion().minor, c.is64 ? 2u : 1u);
        BOOL wow64 = TRUE;
        ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
        EXPECT_EQ(wow64, sizeof(void*) == 4 && c.is64 ? TRUE : FALSE);
    }

    EXPECT_EQ(SimulatedX86Emulator(), "");
    setenv("WINSIM_X86_EMULATOR", "/usr/bin/qemu-i386", 1);
    ResetSimulation();
    EXPECT_EQ(SimulatedX86Emulator(), "/usr/bin/qemu-i386");
}

TEST_F(SimulationTest, UnparsableValuesKeepDefaults)
{
    setenv("WINSIM_OS_VERSION", "ten", 1);
    setenv("WINSIM_ADMIN", "yes", 1);
    setenv("WINSIM_MEASURE", "2", 1);
    setenv("WINSIM_LANG", "0x10000", 1);
    setenv("WINSIM_LOCALE_PAPER", "-1", 1);
    ResetSimulation();
    EXPECT_EQ(SimulatedOsVersion().major, 10u);
    EXPECT_EQ(SimulatedAdmin(), AdminMode::Member);
    EXPECT_EQ(SimulatedMeasure(), 0u);
    EXPECT_EQ(SimulatedUserLanguage(), 0x0409);
    EXPECT_EQ(SimulatedLocalePaper(), 9u);
}

TEST_F(SimulationTest, ControlCallsOverrideUntilReset)
{
    setenv("WINSIM_LOCALE_PAPER", "5", 1);
    ResetSimulation();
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
