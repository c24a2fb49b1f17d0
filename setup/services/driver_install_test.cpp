/*
 * Runs the installer against a simulated Windows machine. Each test writes source files, composes
 * a driver INF from TestInf's replaceable parts, and sets a Windows version that selects the INF
 * walk or the package path. It then checks the spooler's driver and monitor records, the copied
 * files, the registry entries and the appended colour profiles. SetUp starts the machine and
 * selects 5.1, the INF walk; TearDown stops it. Further tests cover the directory, environment,
 * WOW64 and queue-callback helpers the installer uses.
 */
#include "setup/services/driver_install.h"

#include "setup/services/driver_directories.h"
#include "setup/services/install_test_support.h"
#include "setup/services/is_wow64.h"

#include "ui/recording_user.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char16_t kModel16[] = u"Vessa Test PS";

// A driver INF whose parts a test replaces: the install section's extra
// lines, the data section and the destination dirs.
struct TestInf {
    // "lists@two" is a section name because its "@" is not first. The quotes keep the monitor
    // value's comma inside one field, and its spaces are trimmed by the installer.
    std::string install = "CopyFiles=Files,@single.dll\n"
                          "CopyFiles=Colors,lists@two\n"
                          "CopyFiles=Monitor\n"
                          "LanguageMonitor=\" Vessa Monitor , mon.dll \"\n"
                          "AddReg=Keys\n";
    std::string data = "DriverFile=drv.dll\nConfigFile=ui.dll\nHelpFile=help.hlp\n";
    std::string destinations = "DefaultDestDir=66000\nColors=66003\nMonitor=66002\n";
    std::string models = "\"Vessa Test PS\" = INSTALL\n";

    // Every file the sections name also appears in SourceDisksFiles, so any part can be replaced
    // without breaking the copy.
    std::string Text() const
    {
        return "[Version]\nSignature=\"$Windows NT$\"\nClass=Printer\n"
               "[Manufacturer]\nVessa=Models,NTamd64\n"
               "[Models.NTamd64]\n" +
               models + "[INSTALL]\nDataSection=DATA\nDataFile=data.ppd\n" + install + "[DATA]\n" + data +
               "[Files]\ndrv.dll\nui.dll\ndata.ppd\nhelp.hlp\ndep.dll,,,0x20\n"
               "[lists@two]\nlisted.dll\n"
               "[Colors]\nprofile.icc,,,0x20\n"
               "[Monitor]\nmon.dll\n"
               "[Keys]\nHKLM,\"Software\\Vessa\",Model,0,\"Vessa Test PS\"\n"
               "[DestinationDirs]\n" +
               destinations +
               "[SourceDisksFiles]\ndrv.dll=1\nui.dll=1\ndata.ppd=1\nhelp.hlp=1\ndep.dll=1\nlisted.dll=1\n"
               "single.dll=1\nprofile.icc=1\nmon.dll=1\n";
    }
};

class DriverInstallTest : public ::testing::Test, protected InstallMachine {
protected:
    void SetUp() override
    {
        StartMachine();
        for (const char* name : {"drv.dll", "ui.dll", "data.ppd", "help.hlp", "dep.dll", "listed.dll", "single.dll",
                                 "profile.icc", "mon.dll"}) {
            // Each source file holds its own name, so a copy's destination is checked by reading
            // the file back.
            WriteSource(name, name);
        }
        SetWindowsVersion(5, 1);  // the INF walk
    }
    void TearDown() override { StopMachine(); }

    DWORD Install(const TestInf& inf, const char16_t* model = kModel16)
    {
        // The INF is rewritten on each call, so one test can install several variants in turn.
        source_.InfPath = WriteSource("test.inf", inf.Text());
        source_.ModelsSection = u"Models.NTamd64";
        source_.ModelName = model;
        return InstallPrinterDriver(nullptr, source_, &profiles_);
    }

    static std::vector<winsim::SpoolerDriver> Drivers()
    {
        std::vector<winsim::SpoolerDriver> drivers;
        EXPECT_EQ(winsim::SpoolerDrivers(&drivers), 0u);
        return drivers;
    }

    std::u16string InDrivers(const std::u16string& name) const { return DriverDirectory() + u"\\" + name; }

    DriverSource source_;
    // Seeded with "kept" to show that installs append to the caller's list rather than replace it.
    std::vector<std::u16string> profiles_{u"kept"};
};

TEST_F(DriverInstallTest, InfWalkStoresTheDriverTheInfDescribes)
{
    winsim::RecordingUser user;
    winsim::SetUserInterface(&user);
    const DWORD installed = Install(TestInf{});
    winsim::SetUserInterface(nullptr);
    ASSERT_EQ(installed, 0u);
    EXPECT_EQ(user.waitCursors, 1);  // once the files are copied
    std::vector<winsim::SpoolerDriver> drivers = Drivers();
    ASSERT_EQ(drivers.size(), 1u);
    const winsim::SpoolerDriver& d = drivers[0];
    EXPECT_EQ(d.name, kModel16);
    EXPECT_EQ(d.environment, u"Windows x64");
    EXPECT_EQ(d.version, 3u);
    EXPECT_EQ(d.driverPath, InDrivers(u"drv.dll"));
    EXPECT_EQ(d.dataFile, InDrivers(u"data.ppd"));
    EXPECT_EQ(d.configFile, InDrivers(u"ui.dll"));
    EXPECT_EQ(d.helpFile, InDrivers(u"help.hlp"));
    // Every CopyFiles line is walked; "@" names one file only at the start.
    EXPECT_THAT(d.dependentFiles,
                ElementsAre(InDrivers(u"drv.dll"), InDrivers(u"ui.dll"), InDrivers(u"data.ppd"), InDrivers(u"help.hlp"),
                            InDrivers(u"dep.dll"), InDrivers(u"single.dll"), InDrivers(u"listed.dll")));
    EXPECT_EQ(d.monitorName, u"Vessa Monitor");
    // profile.icc is appended after "kept", without its flags.
    EXPECT_THAT(profiles_, ElementsAre(u"kept", u"profile.icc"));

    EXPECT_EQ(ReadFile(InDrivers(u"dep.dll")), "dep.dll");
    std::u16string color;
    winsim::SpoolerFolderPath(winsim::SpoolerFolder::Color, nullptr, &color);
    EXPECT_EQ(ReadFile(color + u"\\profile.icc"), "profile.icc");
    std::vector<winsim::SpoolerMonitor> monitors;
    winsim::SpoolerMonitors(&monitors);
    ASSERT_EQ(monitors.size(), 3u);
    // The added monitor comes last in the spooler's list.
    EXPECT_EQ(monitors[2].dllName, u"mon.dll");
    std::vector<winsim::SetupRegistryEntry> keys = winsim::SetupRegistryEntries();
    ASSERT_EQ(keys.size(), 1u);
    // The Keys section writes the model name as its one value.
    EXPECT_EQ(keys[0].values, std::vector<std::u16string>{kModel16});
}

TEST_F(DriverInstallTest, LanguageMonitorNeedsANameAndAFile)
{
    struct Case {
        const char* value;
        const char16_t* monitor;
    } cases[] = {
        {"\"Mon A,mon.dll\"", u"Mon A"},
        {"\"  Mon B \t,  mon.dll  \"", u"Mon B"},
        {"\"Mon C\"", u""},
        {"\",mon.dll\"", u""},
        {"\"Mon D, \"", u""},
        {"Mon E,mon.dll", u""},  // two fields: the first names no file
    };
    for (const Case& c : cases) {
        TestInf inf;
        // Only Files and Monitor are copied, so the install succeeds whatever the monitor value.
        inf.install = "CopyFiles=Files,Monitor\n" + std::string("LanguageMonitor=") + c.value + "\n";
        ASSERT_EQ(Install(inf), 0u) << c.value;
        ASSERT_EQ(Drivers().size(), 1u);
        EXPECT_EQ(Drivers()[0].monitorName, c.monitor) << c.value;
    }
}

TEST_F(DriverInstallTest, HelpFileAndDestinationsDecideTheRecord)
{
    TestInf inf;
    inf.data = "DriverFile=drv.dll\nConfigFile=ui.dll\n";
    // Only Files and Monitor have a destination, and there is no default:
    // the other entries go where the Setup API puts them, and add nothing.
    inf.destinations = "Files=66000\nMonitor=66002\n";
    ASSERT_EQ(Install(inf), 0u);
    ASSERT_EQ(Drivers().size(), 1u);
    // No HelpFile in the data section leaves the help path empty.
    EXPECT_EQ(Drivers()[0].helpFile, u"");
    EXPECT_THAT(Drivers()[0].dependentFiles,
                ElementsAre(InDrivers(u"drv.dll"), InDrivers(u"ui.dll"), InDrivers(u"data.ppd"), InDrivers(u"help.hlp"),
                            InDrivers(u"dep.dll")));
    EXPECT_THAT(profiles_, ElementsAre(u"kept"));
    for (const char16_t* copied : {u"profile.icc", u"single.dll", u"listed.dll"}) {
        const std::u16string name(copied);
        // Entries without a destination are still copied, into the system directory.
        EXPECT_EQ(ReadFile(GetDirIdPath(kDirIdSystem) + u"\\" + name), std::string(name.begin(), name.end()));
    }
}

TEST_F(DriverInstallTest, FailuresReportACodeAndMakeNoDriver)
{
    // The unknown model names no install section, so the CopyFiles lookup fails.
    EXPECT_EQ(Install(TestInf{}, u"No Such Model"), ERROR_LINE_NOT_FOUND);

    TestInf noMonitorFile;
    noMonitorFile.install = "CopyFiles=Files\nLanguageMonitor=\"Mon,mon.dll\"\n";  // mon.dll never copied
    // The driver names a monitor whose DLL was never copied, so adding the driver fails.
    EXPECT_EQ(Install(noMonitorFile), ERROR_UNKNOWN_PRINT_MONITOR);

    std::filesystem::remove(root_ + "/source/ui.dll");
    // A source file missing at commit time fails the install with the copy's error.
    EXPECT_EQ(Install(TestInf{}), ERROR_FILE_NOT_FOUND);
    WriteSource("ui.dll", "ui.dll");

    // A step that fails without a last error still fails.
    for (const char* call : {"SetupOpenInfFileW", "SetupOpenFileQueue", "SetupInitDefaultQueueCallbackEx",
                             "SetupInstallFilesFromInfSectionW", "SetupInstallFromInfSectionW", "SetupCommitFileQueueW",
                             "AddPrinterDriverW"}) {
        winsim::FailCall(call, ERROR_SUCCESS);
        EXPECT_NE(Install(TestInf{}), 0u) << call;
        winsim::ResetFaults();
    }
    // None of the failed attempts left a driver behind.
    EXPECT_THAT(Drivers(), IsEmpty());
}

// A model name from the INF becomes the driver's name: one with a control
// character (a TAB, a terminal's escape sequence) is no driver's name.
TEST_F(DriverInstallTest, ModelNamesWithControlCharactersAreRefused)
{
    const struct {
        const char16_t* model;
        const char* inInf;
    } cases[] = {
        {u"Vessa\tTest", "Vessa\tTest"}, {u"\x1b[31mVessa", "\x1b[31mVessa"}, {u"Vessa\u0085", "Vessa\xC2\x85"}};
    for (const auto& c : cases) {
        TestInf inf;
        inf.models = std::string("\"") + c.inInf + "\" = INSTALL\n";
        EXPECT_EQ(Install(inf, c.model), static_cast<DWORD>(ERROR_INVALID_NAME));
    }
    EXPECT_THAT(Drivers(), IsEmpty());
}

TEST_F(DriverInstallTest, EveryWindowsClassNamesItsDependentFiles)
{
    // Class 0 takes every destination, so Colors's profile.icc becomes a dependent file and no
    // profile is collected; the names carry no directory.
    SetWindowsVersion(4, 10, VER_PLATFORM_WIN32_WINDOWS);  // class 0: bare names, every destination
    TestInf inf;
    inf.install = "CopyFiles=Files,Colors\n";
    ASSERT_EQ(Install(inf), 0u);
    std::vector<winsim::SpoolerDriver> drivers = Drivers();
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers[0].environment, u"Windows 4.0");
    EXPECT_EQ(drivers[0].version, 0u);
    EXPECT_THAT(drivers[0].dependentFiles,
                ElementsAre(u"drv.dll", u"ui.dll", u"data.ppd", u"help.hlp", u"dep.dll", u"profile.icc"));
    EXPECT_THAT(profiles_, ElementsAre(u"kept"));

    // The second install adds another record, read with back().
    SetWindowsVersion(4, 0);  // class 1: driver version 2
    ASSERT_EQ(Install(inf), 0u);
    EXPECT_EQ(Drivers().back().version, 2u);
}

TEST_F(DriverInstallTest, IncludedInfsSupplyFilesWithoutEmptyingTheMainValues)
{
    // CORE.OEM copies core.dll to the driver directory and EMPTY.OEM has no lines. The data
    // section sets DriverFile and leaves ConfigFile empty.
    std::ofstream(root_ + "/Windows/inf/incl.inf")
        << "[Version]\nSignature=\"$Windows NT$\"\n"
           "[CORE.OEM]\nCopyFiles=CORE_FILES\n[CORE_FILES]\ncore.dll\n[EMPTY.OEM]\n"
           "[DestinationDirs]\nDefaultDestDir=66000\n"
           "[DATA]\nDriverFile=core.dll\nConfigFile=\n";
    WriteSource("core.dll", "core");
    std::ofstream(root_ + "/Windows/inf/core.dll") << "core";
    TestInf inf;
    inf.install = "Include=incl.inf\nNeeds=EMPTY.OEM,CORE.OEM\nCopyFiles=@single.dll\nCopyFiles=Files\n";
    ASSERT_EQ(Install(inf), 0u);
    std::vector<winsim::SpoolerDriver> drivers = Drivers();
    ASSERT_EQ(drivers.size(), 1u);
    // DriverFile comes from the included INF, while its empty ConfigFile leaves the main INF's
    // ui.dll.
    EXPECT_EQ(drivers[0].driverPath, InDrivers(u"core.dll"));
    EXPECT_EQ(drivers[0].configFile, InDrivers(u"ui.dll"));
    EXPECT_EQ(drivers[0].helpFile, InDrivers(u"help.hlp"));
    // The included INF's files come first, then the main INF's CopyFiles entries in line order.
    EXPECT_THAT(drivers[0].dependentFiles,
                ElementsAre(InDrivers(u"core.dll"), InDrivers(u"single.dll"), InDrivers(u"drv.dll"),
                            InDrivers(u"ui.dll"), InDrivers(u"data.ppd"), InDrivers(u"help.hlp"),
                            InDrivers(u"dep.dll")));

    TestInf withoutNeeds;
    withoutNeeds.install = "Include=incl.inf\nCopyFiles=Files\n";
    // Include without Needs fails with the error of the missing line.
    EXPECT_EQ(Install(withoutNeeds), ERROR_LINE_NOT_FOUND);

    // An INF that includes itself is read once more and no further.
    TestInf itself;
    itself.install =
        "Include=" + winsim::HostPathFromWindows(WriteSource("test.inf", "")) + "\nNeeds=Files\nCopyFiles=Files\n";
    EXPECT_EQ(Install(itself), ERROR_SUCCESS);
}

TEST_F(DriverInstallTest, PackagePathInstallsFromTheDriverStore)
{
    // Version 6.1 selects the package path.
    SetWindowsVersion(6, 1);
    ASSERT_EQ(Install(TestInf{}), 0u);
    std::vector<winsim::SpoolerDriver> drivers = Drivers();
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers[0].driverPath, InDrivers(u"drv.dll"));
    EXPECT_EQ(drivers[0].monitorName, u"Vessa Monitor");
    EXPECT_THAT(profiles_, ElementsAre(u"kept"));  // the package path collects none

    // Clears the first install's driver, so the failures below can be seen to leave none.
    winsim::SpoolerReset();
    winsim::FailCall("UploadPrinterDriverPackageW", ERROR_ACCESS_DENIED);
    // The upload's failure comes back as an HRESULT, not as a Win32 code.
    EXPECT_EQ(Install(TestInf{}), static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)));
    EXPECT_THAT(Drivers(), IsEmpty());
    winsim::ResetFaults();
    // The upload takes no model name, so an unknown model fails at the install call.
    EXPECT_EQ(Install(TestInf{}, u"No Such Model"),
              static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_UNKNOWN_PRINTER_DRIVER)));

    // Without the package calls the INF walk follows.
    winsim::RemoveSystemExport(u"winspool.drv", "InstallPrinterDriverFromPackageW");
    // Without both calls in winspool.drv the lookup moves to spoolss.dll; the walk runs, so
    // neither library offers both here.
    ASSERT_EQ(Install(TestInf{}), 0u);
    EXPECT_THAT(profiles_, ElementsAre(u"kept", u"profile.icc"));
}

// An INF that names a driver file outside the driver folder, one that
// exists there, installs no driver on either path: the INF walk of Windows
// 5.x and the driver package of Windows 6 and later.
TEST_F(DriverInstallTest, DriverFilesOutsideTheDriverFolderInstallNoDriver)
{
    // A folder two levels above the driver directory, which the INF reaches through "..\..\".
    const std::string elsewhere = winsim::HostPathFromWindows(DriverDirectory()) + "/../../elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::ofstream(elsewhere + "/ui.dll") << "elsewhere";
    const struct {
        DWORD major;
        DWORD error;
    } paths[] = {{5, ERROR_INVALID_NAME}, {6, static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_INVALID_NAME))}};
    for (const auto& path : paths) {
        SetWindowsVersion(path.major, 1);
        // Each case sends either DriverFile or ConfigFile outside the folder.
        for (const char* data : {"DriverFile=..\\..\\elsewhere\\ui.dll\nConfigFile=ui.dll\n",
                                 "DriverFile=drv.dll\nConfigFile=..\\..\\elsewhere\\ui.dll\n"}) {
            TestInf inf;
            inf.data = data;
            EXPECT_EQ(Install(inf), path.error) << path.major << ": " << data;
        }
        EXPECT_THAT(Drivers(), IsEmpty());
    }
}

TEST_F(DriverInstallTest, ColourDirectoryWithEitherAnswerOfItsSizeQuery)
{
    std::u16string color;
    winsim::SpoolerFolderPath(winsim::SpoolerFolder::Color, nullptr, &color);
    // The colour folder is the same whether or not the size query succeeds.
    EXPECT_EQ(GetColorDirectory(), color);
    winsim::SetColorDirectorySizeQuerySucceeds(true);
    EXPECT_EQ(GetColorDirectory(), color);
    winsim::RemoveSystemExport(u"mscms.dll", "GetColorDirectoryW");
    // Without the export the lookup falls back to the driver directory, and no reference to
    // mscms.dll remains.
    EXPECT_EQ(GetColorDirectory(), DriverDirectory());
    EXPECT_EQ(winsim::SystemModuleReferences(u"mscms.dll"), 0);
    EXPECT_EQ(GetDirIdPath(kDirIdSystem), Windows(root_ + "/Windows/System32"));
    // An id with no known directory maps to the driver directory.
    EXPECT_EQ(GetDirIdPath(12345), DriverDirectory());
}

TEST_F(DriverInstallTest, QueueCallbackSkipsDeleteErrorsOnly)
{
    // The default callback reads the target, the source and the Win32 error from these paths.
    FILEPATHS_W paths{u"C:\\target", u"C:\\source", ERROR_ACCESS_DENIED, 0};
    auto param = reinterpret_cast<UINT_PTR>(&paths);
    EXPECT_EQ(DriverQueueCallback(nullptr, SPFILENOTIFY_DELETEERROR, param, 0), FILEOP_SKIP);
    // A copy error reaches the default callback, which here aborts and sets the last error from
    // the paths.
    EXPECT_EQ(DriverQueueCallback(nullptr, SPFILENOTIFY_COPYERROR, param, 0), FILEOP_ABORT);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DriverQueueCallback(nullptr, SPFILENOTIFY_STARTCOPY, param, FILEOP_COPY), FILEOP_DOIT);
}

// Replaces kernel32's IsWow64Process in the simulation; it reports a WOW64 process and success.
BOOL AnswerWow64(HANDLE, BOOL* wow64)
{
    *wow64 = TRUE;
    return TRUE;
}

TEST_F(DriverInstallTest, EnvironmentAndWow64)
{
    EXPECT_EQ(GetDriverEnvironment(), u"Windows x64");
    SetWindowsVersion(4, 10, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(GetDriverEnvironment(), u"Windows 4.0");

    EXPECT_FALSE(IsWow64());
    winsim::ReplaceSystemExport(u"kernel32.dll", "IsWow64Process", reinterpret_cast<void*>(&AnswerWow64));
    EXPECT_FALSE(IsWow64());  // answered once per process
    // The reset drops the cached answer, so the replaced export is asked.
    ResetIsWow64ForTest();
    EXPECT_TRUE(IsWow64());
    winsim::RemoveSystemExport(u"kernel32.dll", "IsWow64Process");
    ResetIsWow64ForTest();
    // With the export gone, IsWow64 answers false.
    EXPECT_FALSE(IsWow64());
}

}  // namespace
