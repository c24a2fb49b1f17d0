/*
 * Exercises the spooler's installation calls against a fresh spooler for each test, run once with
 * an in-process store and once with a folder store. SetUp points the system directory at a new
 * temporary host folder and puts the four files that the default driver names into the driver
 * folder of this machine's environment. TearDown stops the spooler and puts back each global
 * simulation setting that the tests change, so no test sees another's state. AddDriver and
 * AddPrinter fill the Win32 structures. Installed snapshots the spooler's records and files so a
 * test can compare before and after. Enum runs the usual pair of calls: ask the size, then fill.
 */
#include "spooler/winspool.h"

#include "setupapi/icm.h"
#include "spooler/spooler_test_support.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/wow64.h"

#include <gtest/gtest.h>

#include <sys/personality.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace winsim {
namespace {

namespace fs = std::filesystem;

// The driver name that AddPrinter always asks for and that most tests install, so a printer added
// after AddDriver(kDriver) finds its driver.
constexpr char16_t kDriver[] = u"Vessa PS Driver";

// Parameterised by the store kind. Each test gets its own spooler and temporary system directory,
// and tests share nothing but the globals that TearDown restores.
class SpoolerInstallTest : public ::testing::TestWithParam<StoreKind>, protected SpoolerFixture {
protected:
    void SetUp() override
    {
        // The spooler must run before SpoolerFolderPath can answer for the driver folder below.
        StartSpooler(GetParam());
        std::string pattern = (fs::temp_directory_path() / "winsim-install-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the name of the
        // folder it created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        system_ = pattern;
        // Monitor DLLs, winspool.drv and the driver folders are looked up under this directory, so
        // each test sees only its own files.
        SetSystemDirectory(WindowsPathFromHost(system_));
        ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, nullptr, &drivers_));
        // AddDriver names these four as driver, data, config and help file, and the spooler checks
        // that they exist. Its dependent files a.dll and b.ntf are never created, yet AddDriver is
        // still expected to succeed.
        for (const char* name : {"pscript5.dll", "vessa.ppd", "ps5ui.dll", "vessa.hlp"}) Touch(drivers_, name);
    }
    void TearDown() override
    {
        // Every global that a test may change is reset here, so the next parameterised run starts
        // from the same defaults whatever the previous test did or where it failed.
        StopSpooler();
        ResetSystemModules();
        SetSimulatedOsVersion(OsVersion{10, 0, 19045, VER_PLATFORM_WIN32_NT});
        SetSimulatedAdmin(AdminMode::Member);
        SetColorDirectorySizeQuerySucceeds(false);
        // Removes the temporary system directory with everything the test touched below it.
        fs::remove_all(system_);
    }

    // Creates the folder if needed and writes the file's own name as its content. For example,
    // vessa.ppd gets 9 bytes, which Installed() reports as its size.
    static void Touch(const std::u16string& folder, const std::string& name)
    {
        fs::path host = HostPathFromWindows(folder);
        fs::create_directories(host);
        std::ofstream(host / name) << name;
    }

    // A driver for this machine's environment unless one is named.
    DWORD AddDriver(const std::u16string& name, const char16_t* monitor = nullptr, const char16_t* help = u"vessa.hlp",
                    const char16_t* environment = nullptr)
    {
        // Every path is a full path in drivers_. A null help gives an empty help string, not a
        // null pointer, which the spooler takes as no help file.
        std::u16string driverPath = drivers_ + u"\\pscript5.dll", data = drivers_ + u"\\vessa.ppd",
                       config = drivers_ + u"\\ps5ui.dll", helpFile = help ? drivers_ + u"\\" + help : u"";
        // A double-NUL-terminated list: 5 characters for a.dll, one NUL, 5 for b.ntf, then two
        // NULs, 13 in all. The explicit length keeps the embedded NULs.
        std::u16string dependent(u"a.dll\0b.ntf\0\0", 13);
        // DRIVER_INFO_3W takes non-const pointers, so each string is copied into a local that
        // outlives the call.
        std::u16string nameCopy = name, environmentCopy = environment ? environment : u"",
                       monitorCopy = monitor ? monitor : u"";
        // A null environment asks for the caller's environment; a null monitor means the driver
        // has none.
        DRIVER_INFO_3W info{3,
                            nameCopy.data(),
                            environment ? environmentCopy.data() : nullptr,
                            driverPath.data(),
                            data.data(),
                            config.data(),
                            helpFile.data(),
                            dependent.data(),
                            monitor ? monitorCopy.data() : nullptr,
                            nullptr};
        // Turns the BOOL-and-last-error convention into a single code, 0 for success, so tests can
        // compare it with EXPECT_EQ.
        return AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)) ? 0 : GetLastError();
    }

    static DWORD AddPrinter(const std::u16string& name, const std::u16string& port, HANDLE* handle = nullptr)
    {
        std::u16string n = name, p = port, d = kDriver, proc = u"WinPrint";
        PRINTER_INFO_2W info{};
        info.pPrinterName = n.data();
        info.pPortName = p.data();
        info.pDriverName = d.data();
        info.pPrintProcessor = proc.data();
        // Stored as given; PrintersNeedTheirDriverAndPorts reads the same value back.
        info.Attributes = 0x240;
        // The handle that AddPrinterW returns is an open printer handle; it is handed back if
        // asked for and closed otherwise, so no handle leaks.
        HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
        if (!h) return GetLastError();
        if (handle)
            *handle = h;
        else
            ClosePrinter(h);
        return 0;
    }

    // What the spooler holds and the files in its folders.
    std::string Installed() const
    {
        std::vector<SpoolerDriver> drivers;
        std::vector<SpoolerPort> ports;
        std::vector<SpoolerMonitor> monitors;
        std::vector<SpoolerPrinter> printers;
        // The four codes are OR-ed, so the expectation holds only if every query returned 0.
        EXPECT_EQ(SpoolerDrivers(&drivers) | SpoolerPorts(&ports) | SpoolerMonitors(&monitors) |
                      SpoolerPrinters(&printers),
                  0u);
        std::u16string all;
        // Records first, one line each, then each file under the system directory and the spooler
        // folder with its size. Any file or record an installation adds or changes shows up as a
        // difference.
        for (const SpoolerDriver& d : drivers) all += u"driver " + d.name + u"\n";
        for (const SpoolerPort& p : ports) all += u"port " + p.name + u"\n";
        for (const SpoolerMonitor& m : monitors) all += u"monitor " + m.name + u"\n";
        for (const SpoolerPrinter& p : printers) all += u"printer " + p.name + u"\n";
        std::string files;
        for (const std::string& root : {system_, folder()}) {
            // folder() is empty for a spooler with no folder of its own, so only the system
            // directory is walked then.
            if (root.empty()) continue;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
                files += entry.path().string();
                if (entry.is_regular_file()) files += " " + std::to_string(entry.file_size());
                files += "\n";
            }
        }
        // Each UTF-16 code unit becomes one char; both snapshots go through the same narrowing, so
        // equal states compare equal.
        return std::string(all.begin(), all.end()) + files;
    }

    template <typename Record>
    static std::vector<BYTE> Enum(BOOL (*call)(LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD), DWORD level,
                                  DWORD* count)
    {
        DWORD needed = 0;
        // The first call has no buffer and fails; it is made only to learn the size. The second
        // call must then succeed with exactly that size.
        call(nullptr, level, nullptr, 0, &needed, count);
        std::vector<BYTE> buffer(needed);
        EXPECT_TRUE(call(nullptr, level, buffer.data(), needed, &needed, count));
        return buffer;
    }

    // Host path of the temporary system directory; drivers_ is the Windows path of this machine
    // environment's driver folder under it.
    std::string system_;
    std::u16string drivers_;
};

TEST_P(SpoolerInstallTest, DriverDirectoriesAnswerTheirSize)
{
    DWORD needed = 0;
    // Null buffer and size 0: the call fails but reports the bytes it needs.
    EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // Bytes, not characters: the path plus its terminator, two bytes each. For example, a
    // 40-character folder needs 82.
    EXPECT_EQ(needed, (drivers_.size() + 1) * 2);
    std::u16string path(needed / 2, u'\0');
    ASSERT_TRUE(
        GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(path.data()), needed, &needed));
    // c_str() stops at the terminator that the call wrote, so only the path itself is compared.
    EXPECT_EQ(path.c_str(), drivers_);
    std::u16string x86 = u"Windows NT x86", bad = u"Windows ARM";
    // The x86 environment is known: it either fits or asks for more room, and both show it was
    // accepted.
    ASSERT_TRUE(GetPrintProcessorDirectoryW(nullptr, x86.data(), 1, reinterpret_cast<LPBYTE>(path.data()),
                                            static_cast<DWORD>(path.size() * 2), &needed) ||
                GetLastError() == ERROR_INSUFFICIENT_BUFFER);
    // An environment that the spooler does not know has no folder.
    EXPECT_FALSE(GetPrinterDriverDirectoryW(nullptr, bad.data(), 1, nullptr, 0, &needed));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ENVIRONMENT);
    if (GetParam() == StoreKind::InFolder) {
        // On the host, the folder store keeps each environment's drivers under drivers/, named
        // after the word size of the system.
        EXPECT_EQ(HostPathFromWindows(drivers_), folder() + (Is64BitSystem() ? "/drivers/x64" : "/drivers/W32X86"));
    }
}

// The spooler folder spelled otherwise is the same folder: AddPrinterDriverW
// takes the paths GetPrinterDriverDirectoryW gives, and a driver installed
// under one spelling is found under the others.
// The spooler of a folder (an in-process one has no folder to spell).
class SpoolerFolderInstallTest : public SpoolerInstallTest {};

TEST_P(SpoolerFolderInstallTest, AnySpellingOfTheSpoolerFolderIsTheSameFolder)
{
    // Four spellings of one folder: a trailing slash, relative to the current folder, a "."
    // segment, and a detour through the parent with a doubled slash at the end.
    const std::string relative = fs::relative(folder()).string();
    const std::string spellings[] = {folder() + "/", relative, folder() + "/./",
                                     folder() + "/../" + fs::path(folder()).filename().string() + "//"};
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        // The spooler's folder is set through this spelling alone, so any difference in the paths
        // it gives would come from the spelling.
        SetSimulatedSpoolerDir(spelling);
        std::u16string folderPath(MAX_PATH, u'\0');
        DWORD needed = 0;
        ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(folderPath.data()),
                                               MAX_PATH * 2, &needed));
        // needed counts the terminator; dropping it leaves the path to compare with drivers_.
        folderPath.resize(needed / 2 - 1);
        EXPECT_EQ(folderPath, drivers_);
        // The same name is added in every pass and replaces the earlier driver, so exactly one
        // driver is found each time.
        EXPECT_EQ(AddDriver(kDriver), 0u);
        std::u16string all = u"all";
        DWORD count = 0;
        EnumPrinterDriversW(nullptr, all.data(), 3, nullptr, 0, &needed, &count);
        std::vector<BYTE> buffer(needed);
        ASSERT_TRUE(EnumPrinterDriversW(nullptr, all.data(), 3, buffer.data(), needed, &needed, &count));
        ASSERT_EQ(count, 1u);
        EXPECT_EQ(std::u16string(reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data())->pDataFile),
                  drivers_ + u"\\vessa.ppd");
    }
}

TEST_P(SpoolerInstallTest, DriversAreStoredWholeAndCheckedForFilesAndMonitors)
{
    ASSERT_EQ(AddDriver(kDriver), 0u);
    // Names compare without regard to case, so this replaces the first driver rather than adding a
    // second one, and the new spelling is the one kept.
    ASSERT_EQ(AddDriver(u"vessa ps driver"), 0u);  // the same driver, replaced
    DWORD count = 0;
    std::vector<BYTE> buffer =
        Enum<DRIVER_INFO_3W>([](LPWSTR n, DWORD l, LPBYTE b, DWORD s, LPDWORD nd,
                                LPDWORD c) { return EnumPrinterDriversW(n, nullptr, l, b, s, nd, c); },
                             3, &count);
    ASSERT_EQ(count, 1u);
    const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    EXPECT_EQ(std::u16string(info->pName), u"vessa ps driver");
    EXPECT_EQ(std::u16string(info->pHelpFile), drivers_ + u"\\vessa.hlp");
    // The embedded NULs are compared too, so the list comes back whole, not cut at its first name.
    EXPECT_EQ(std::u16string(info->pDependentFiles, 13), std::u16string(u"a.dll\0b.ntf\0\0", 13));
    // A driver added without a monitor reads back an empty name, not a null pointer.
    EXPECT_EQ(info->pMonitorName[0], u'\0');

    fs::remove(HostPathFromWindows(drivers_ + u"\\vessa.hlp"));
    EXPECT_EQ(AddDriver(u"Other"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(AddDriver(u"Other", nullptr, nullptr), 0u);
    // A monitor name must belong to an installed monitor.
    EXPECT_EQ(AddDriver(u"Monitored", u"Vessa Monitor", nullptr), ERROR_UNKNOWN_PRINT_MONITOR);

    // A monitor's DLL must lie in the system directory.
    std::u16string name = u"Vessa Monitor", environment = u"Windows x64", dll = u"vessamon.dll";
    MONITOR_INFO_2W monitor{name.data(), environment.data(), dll.data()};
    EXPECT_FALSE(AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor)));
    // The monitor's DLL is looked up in the system directory, which does not yet hold it.
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    Touch(WindowsPathFromHost(system_), "vessamon.dll");
    ASSERT_TRUE(AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor)));
    // Adding the same monitor twice is refused rather than replacing it.
    EXPECT_FALSE(AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor)));
    EXPECT_EQ(GetLastError(), ERROR_PRINT_MONITOR_ALREADY_INSTALLED);
    // The monitor is found under a spelling with other case.
    EXPECT_EQ(AddDriver(u"Monitored", u"vessa monitor", nullptr), 0u);
    std::vector<SpoolerMonitor> monitors;
    ASSERT_EQ(SpoolerMonitors(&monitors), 0u);
    // The added monitor comes third, after two that the spooler already held.
    ASSERT_EQ(monitors.size(), 3u);
    EXPECT_EQ(monitors[2].dllName, u"vessamon.dll");
}

// A driver's files lie in the driver folder of its environment, named
// alone or by their path there; any other name, even of a file that exists,
// is refused, whichever file of the driver it is.  The wizard's INF walk
// makes "..\\..\\elsewhere\\PS5UI.DLL" of an INF into the first path.
TEST_P(SpoolerInstallTest, DriverFilesLieInTheDriverFolder)
{
    // Defaults that the spooler accepts; each case below sets one field to a bad name, so the
    // refusal comes from that field alone. An empty help file means none.
    struct Files {
        std::u16string driverPath = u"pscript5.dll";
        std::u16string dataFile = u"vessa.ppd";
        std::u16string configFile = u"ps5ui.dll";
        std::u16string helpFile;
        std::u16string dependentFile = u"vessa_ui.dll";
    };
    // Level 2 reads the same structure: DRIVER_INFO_3W begins with the fields of DRIVER_INFO_2W,
    // so one structure serves both levels.
    auto add = [](DWORD level, std::u16string environment, Files files) {
        // Appending one NUL to the string's own terminator ends the dependent list with two NULs.
        std::u16string name = kDriver, dependent = files.dependentFile + u'\0';
        DRIVER_INFO_3W info{3,
                            name.data(),
                            environment.data(),
                            files.driverPath.data(),
                            files.dataFile.data(),
                            files.configFile.data(),
                            files.helpFile.data(),
                            dependent.data(),
                            nullptr,
                            nullptr};
        return AddPrinterDriverW(nullptr, level, reinterpret_cast<LPBYTE>(&info)) ? 0 : GetLastError();
    };
    for (const std::u16string environment : {u"Windows x64", u"Windows NT x86"}) {
        SCOPED_TRACE(std::string(environment.begin(), environment.end()));
        std::u16string drivers;
        ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, environment.c_str(), &drivers));
        for (const char* name : {"pscript5.dll", "vessa.ppd", "ps5ui.dll", "vessa.hlp"}) Touch(drivers, name);
        // Two levels above the environment's driver folder, so "..\\..\\elsewhere" from the driver
        // folder reaches it. The file really exists there, so a refusal comes from the name and
        // not from a missing file.
        const fs::path elsewhere = fs::path(HostPathFromWindows(drivers)).parent_path().parent_path() / "elsewhere";
        Touch(WindowsPathFromHost(elsewhere.string()), "PS5UI.DLL");
        // Each of these either reaches a real file outside the folder, uses "." or a subfolder
        // inside it, or is no single plain name. Each is refused even where it would resolve
        // inside the driver folder.
        const std::u16string outside[] = {
            drivers + u"\\..\\..\\elsewhere\\PS5UI.DLL",
            u"..\\..\\elsewhere\\PS5UI.DLL",
            WindowsPathFromHost((elsewhere / "PS5UI.DLL").string()),
            drivers + u"\\.\\ps5ui.dll",
            u"x64\\ps5ui.dll",
            // Not one plain name: dots only, a wildcard, a control character.
            u"...",
            drivers + u"\\...",
            u"ps5ui*.dll",
            drivers + u"\\ps5ui?.dll",
            u"ps5ui\x01.dll",
        };
        // Pointers to members let one loop put the bad name into each field in turn.
        std::u16string Files::*const fields[] = {&Files::driverPath, &Files::dataFile, &Files::configFile,
                                                 &Files::helpFile, &Files::dependentFile};
        for (DWORD level : {2u, 3u}) {
            for (std::u16string Files::*field : fields) {
                // Level 2 has no help or dependent files.
                if (level == 2 && (field == &Files::helpFile || field == &Files::dependentFile)) continue;
                for (const std::u16string& path : outside) {
                    Files files;
                    files.*field = path;
                    // Every combination of level, field and name must give ERROR_INVALID_NAME,
                    // whatever other check might also fail.
                    EXPECT_EQ(add(level, environment, files), static_cast<DWORD>(ERROR_INVALID_NAME))
                        << "level " << level << ": " << std::string(path.begin(), path.end());
                }
            }
        }
        // None of the refused calls may have stored a driver.
        std::vector<SpoolerDriver> none;
        ASSERT_EQ(SpoolerDrivers(&none), 0u);
        EXPECT_TRUE(none.empty());

        // Named alone or by their path there, they are found there.
        Files files;
        // A full path in the folder and plain names are mixed in one record; both read back as
        // full paths.
        files.dataFile = drivers + u"\\vessa.ppd";
        files.helpFile = u"vessa.hlp";
        ASSERT_EQ(add(3, environment, files), 0u);
        std::u16string all = u"all";
        DWORD needed = 0, count = 0;
        EnumPrinterDriversW(nullptr, all.data(), 3, nullptr, 0, &needed, &count);
        std::vector<BYTE> buffer(needed);
        ASSERT_TRUE(EnumPrinterDriversW(nullptr, all.data(), 3, buffer.data(), needed, &needed, &count));
        ASSERT_EQ(count, 1u);
        const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
        EXPECT_EQ(std::u16string(info->pDriverPath), drivers + u"\\pscript5.dll");
        EXPECT_EQ(std::u16string(info->pDataFile), drivers + u"\\vessa.ppd");
        EXPECT_EQ(std::u16string(info->pConfigFile), drivers + u"\\ps5ui.dll");
        EXPECT_EQ(std::u16string(info->pHelpFile), drivers + u"\\vessa.hlp");
        // Only the first name of the list is compared; the list holds just one.
        EXPECT_EQ(std::u16string(info->pDependentFiles), u"vessa_ui.dll");
        // Clears the stored driver, so the check that no driver was stored holds again in the next
        // environment's pass.
        ASSERT_EQ(SpoolerReset(), 0u);
    }
}

// The environment's processes load the driver's modules: one built for
// the other word size, or for another machine, is refused whichever module
// it is, and nothing is registered; files that are no modules are not read.
TEST_P(SpoolerInstallTest, ModulesOfAnotherMachineAreRefused)
{
    // For each environment: the machine its modules must be built for, and one machine that is
    // refused. The x86 environment is tried against two other machines.
    const struct {
        const char16_t* environment;
        ElfKind own;
        ElfKind other;
    } environments[] = {{u"Windows x64", ElfKind::X86_64, ElfKind::I386},
                        {u"Windows NT x86", ElfKind::I386, ElfKind::X86_64},
                        {u"Windows NT x86", ElfKind::I386, ElfKind::Aarch64}};
    for (const auto& e : environments) {
        std::u16string environment = e.environment;
        SCOPED_TRACE(std::string(environment.begin(), environment.end()));
        std::u16string drivers;
        ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, environment.c_str(), &drivers));
        const fs::path folder = HostPathFromWindows(drivers);
        fs::create_directories(folder);
        // vessa.ppd and vessaoem.ini get plain text with no module header; they must never cause a
        // refusal.
        Touch(drivers, "vessa.ppd");
        Touch(drivers, "vessaoem.ini");
        const char* modules[] = {"pscript5.dll", "ps5ui.dll", "vessa_ui.dll"};
        auto add = [&] {
            std::u16string name = kDriver, driverPath = u"pscript5.dll", dataFile = u"vessa.ppd",
                           configFile = u"ps5ui.dll", dependent = std::u16string(u"vessaoem.ini\0vessa_ui.dll\0", 26);
            DRIVER_INFO_3W info{3,       name.data(),      environment.data(), driverPath.data(), dataFile.data(),
                                configFile.data(), nullptr, dependent.data(),   nullptr,           nullptr};
            return AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)) ? 0 : GetLastError();
        };
        // In each pass exactly one of the three modules is foreign, so each of the driver, config
        // and dependent modules is the cause of one refusal.
        for (const char* foreign : modules) {
            for (const char* module : modules) {
                // All three are rewritten every pass, so the module that was foreign in the pass
                // before becomes valid again.
                WriteElfHeader(folder / module, module == foreign ? e.other : e.own);
            }
            EXPECT_EQ(add(), static_cast<DWORD>(ERROR_EXE_MACHINE_TYPE_MISMATCH)) << foreign;
        }
        // A refused driver leaves no record behind.
        std::vector<SpoolerDriver> none;
        ASSERT_EQ(SpoolerDrivers(&none), 0u);
        EXPECT_TRUE(none.empty());
        // With every module built for the environment's machine, the same driver is accepted.
        for (const char* module : modules) WriteElfHeader(folder / module, e.own);
        EXPECT_EQ(add(), 0u);
        ASSERT_EQ(SpoolerReset(), 0u);
    }
}

// Counts calls into the printer-event export of the module registered below. A count of 0 shows
// that the spooler never loaded that module as the driver's config file.
int g_recordedEvents = 0;

BOOL RecordPrinterEvent(LPWSTR, INT, DWORD, LPARAM)
{
    ++g_recordedEvents;
    return TRUE;
}

// A stored record is read as installations write it: a file named alone
// lies in the driver folder, never where the module loader or the current
// folder would find the name; a name that is neither a plain name nor a
// full path in a driver folder leads nowhere, even to a file that is there.
TEST_P(SpoolerInstallTest, AStoredRecordNamesNoFileOutOfTheDriverFolder)
{
    // A configuration module that the loader finds by its bare name or in
    // the system directory.
    RegisterSystemModule(u"recorder.dll", {{"DrvPrinterEvent", reinterpret_cast<void*>(&RecordPrinterEvent)}});
    // A global, so it is cleared before this test counts.
    g_recordedEvents = 0;
    // The driver record of the printer at level 3.
    auto readDriver = [](const std::u16string& printerName, std::vector<BYTE>* buffer) {
        std::u16string name = printerName;
        HANDLE printer = nullptr;
        if (!OpenPrinterW(name.data(), &printer, nullptr)) return false;
        DWORD needed = 0;
        GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
        buffer->assign(needed, 0);
        const bool read = GetPrinterDriverW(printer, nullptr, 3, buffer->data(), needed, &needed);
        ClosePrinter(printer);
        return read;
    };

    // Stored with SpoolerAddDriver, which skips the checks of AddPrinterDriverW, so the record
    // holds names that no installation could write.
    SpoolerDriver damaged;
    damaged.name = kDriver;
    damaged.driverPath = u"..\\PSCRIPT5.DLL";
    damaged.dataFile = u"..\\..\\..\\etc\\passwd";
    damaged.configFile = u"recorder.dll";
    damaged.helpFile = u"\\help\\..\\..\\vessa.hlp";
    damaged.dependentFiles = {u"..\\vessa_ps.dll", u"vessa_ui.dll", u"x64\\..\\vessa.dll"};
    ASSERT_EQ(SpoolerAddDriver(damaged), 0u);
    ASSERT_EQ(AddPrinter(u"Office", u"LPT1:"), 0u);
    // AddPrinter did not call into the registered module: the plain name recorder.dll did not lead
    // to it.
    EXPECT_EQ(g_recordedEvents, 0);
    std::vector<BYTE> buffer;
    ASSERT_TRUE(readDriver(u"Office", &buffer));
    const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    // Names with "..", or a rooted path, read back as empty. The plain name recorder.dll reads
    // back inside the driver folder, and the dependent list keeps only its plain name: 12
    // characters and two NULs, 14 in all.
    EXPECT_EQ(std::u16string(info->pDriverPath), u"");
    EXPECT_EQ(std::u16string(info->pDataFile), u"");
    EXPECT_EQ(std::u16string(info->pConfigFile), drivers_ + u"\\recorder.dll");
    EXPECT_EQ(std::u16string(info->pHelpFile), u"");
    EXPECT_EQ(std::u16string(info->pDependentFiles, 14), std::u16string(u"vessa_ui.dll\0\0", 14));

    // Full paths of files outside the driver folders: in the system
    // directory, a folder below the driver folder and the one above it.
    const std::u16string system = WindowsPathFromHost(system_);
    // below is a subfolder of the driver folder and above is its parent; neither counts as the
    // driver folder.
    const std::u16string below = drivers_ + u"\\3", above = drivers_.substr(0, drivers_.find_last_of(u'\\'));
    // The files exist in each of these places, so empty results come from where they lie, not from
    // missing files.
    for (const char* name : {"pscript5.dll", "vessa_ui.dll"}) Touch(system, name);
    Touch(below, "vessa.ppd");
    Touch(above, "vessa.hlp");
    SpoolerDriver outside;
    outside.name = kDriver;
    outside.driverPath = system + u"\\pscript5.dll";
    outside.dataFile = below + u"\\vessa.ppd";
    outside.configFile = system + u"\\recorder.dll";
    outside.helpFile = above + u"\\vessa.hlp";
    outside.dependentFiles = {system + u"\\vessa_ui.dll", drivers_ + u"\\vessa.ppd"};
    // Shows that the loader would load the module by the recorded path, so an empty config file
    // below comes from the spooler's reading of the record alone.
    HMODULE found = LoadLibraryW(outside.configFile.c_str());
    ASSERT_NE(found, nullptr) << "the loader finds the module the record names";
    FreeLibrary(found);
    ASSERT_EQ(SpoolerAddDriver(outside), 0u);
    ASSERT_EQ(AddPrinter(u"Hall", u"LPT1:"), 0u);
    EXPECT_EQ(g_recordedEvents, 0);
    ASSERT_TRUE(readDriver(u"Hall", &buffer));
    info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    EXPECT_EQ(std::u16string(info->pDriverPath), u"");
    EXPECT_EQ(std::u16string(info->pDataFile), u"");
    EXPECT_EQ(std::u16string(info->pConfigFile), u"");
    EXPECT_EQ(std::u16string(info->pHelpFile), u"");
    // The only name kept is the file that lies in the driver folder itself.
    EXPECT_EQ(std::u16string(info->pDependentFiles), drivers_ + u"\\vessa.ppd");
    // No reference to recorder.dll is left held.
    EXPECT_EQ(SystemModuleReferences(u"recorder.dll"), 0);
}

TEST_P(SpoolerInstallTest, PortsByMonitorAndXcvConfiguration)
{
    std::u16string local = u"Local Port", tcp = u"Standard TCP/IP Port", newPort = u"\\\\server\\queue";
    PORT_INFO_1W info{newPort.data()};
    // The local monitor takes any new name. Adding the same name again, or a built-in port under
    // other case, is refused.
    ASSERT_TRUE(AddPortExW(nullptr, 1, reinterpret_cast<LPBYTE>(&info), local.data()));
    EXPECT_FALSE(AddPortExW(nullptr, 1, reinterpret_cast<LPBYTE>(&info), local.data()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    std::u16string lpt = u"lpt1:";
    PORT_INFO_1W builtIn{lpt.data()};
    EXPECT_FALSE(AddPortExW(nullptr, 1, reinterpret_cast<LPBYTE>(&builtIn), local.data()));
    // The TCP monitor adds no port from a bare name.
    EXPECT_FALSE(AddPortExW(nullptr, 1, reinterpret_cast<LPBYTE>(&info), tcp.data()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);

    // With no port dialog set, AddPortW ends as if the user had cancelled.
    EXPECT_FALSE(AddPortW(nullptr, nullptr, tcp.data()));
    EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    // Stands in for the monitor's dialog: it names a port only when asked by the TCP monitor.
    SpoolerSetAddPortDialog([](const std::u16string& monitor, std::u16string* port) {
        *port = u"IP_192.0.2.7";
        return monitor == kTcpPortMonitor ? ERROR_SUCCESS : ERROR_CANCELLED;
    });
    ASSERT_TRUE(AddPortW(nullptr, nullptr, tcp.data()));
    // A TCP port with host name, IP address and port number, for GetConfigInfo to return below.
    ASSERT_EQ(
        SpoolerAddPort(SpoolerPort{u"IP_printer", kTcpPortMonitor, u"", u"printer.example", u"192.0.2.9", u"", 9100}),
        0u);

    DWORD count = 0;
    std::vector<BYTE> buffer = Enum<PORT_INFO_2W>(EnumPortsW, 2, &count);
    // Six ports: the three added here take indices 3 to 5, after three the spooler already held,
    // the one added first at 3.
    ASSERT_EQ(count, 6u);
    const auto* ports = reinterpret_cast<const PORT_INFO_2W*>(buffer.data());
    EXPECT_EQ(std::u16string(ports[3].pPortName), newPort);
    EXPECT_EQ(std::u16string(ports[4].pMonitorName), tcp);

    auto config = [](const std::u16string& port, PORT_DATA_1* data, DWORD* status) {
        // A name of the form ",XcvPort <port>" opens the port's monitor interface instead of a
        // printer; XcvDataW then talks to it.
        std::u16string name = u",XcvPort " + port;
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, READ_CONTROL};
        HANDLE xcv = nullptr;
        if (!OpenPrinterW(name.data(), &xcv, &defaults)) return GetLastError();
        CONFIG_INFO_DATA_1 input{};
        input.dwVersion = 1;
        DWORD needed = 0;
        // The call's own success and the monitor's status are separate: status tells whether the
        // monitor could answer.
        BOOL ok = XcvDataW(xcv, u"GetConfigInfo", reinterpret_cast<PBYTE>(&input), sizeof input,
                           reinterpret_cast<PBYTE>(data), sizeof *data, &needed, status);
        ClosePrinter(xcv);
        return ok ? 0u : GetLastError();
    };
    PORT_DATA_1 data{};
    // Not 0 beforehand, so a 0 afterwards shows that the monitor wrote it.
    DWORD status = 99;
    // The port is found under a spelling with other case.
    ASSERT_EQ(config(u"ip_printer", &data, &status), 0u);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(std::u16string(data.sztHostAddress), u"printer.example");
    EXPECT_EQ(std::u16string(data.sztIPAddress), u"192.0.2.9");
    EXPECT_EQ(data.dwPortNumber, 9100u);
    PORT_DATA_1 untouched{};
    // A local port opens and the call succeeds, but its monitor reports ERROR_NOT_SUPPORTED and
    // leaves the output zeroed.
    ASSERT_EQ(config(newPort, &untouched, &status), 0u);
    EXPECT_EQ(status, ERROR_NOT_SUPPORTED);
    EXPECT_EQ(untouched.sztHostAddress[0], u'\0');
    // An unknown port fails already at OpenPrinterW.
    EXPECT_EQ(config(u"NoSuchPort", &data, &status), ERROR_UNKNOWN_PORT);
}

TEST_P(SpoolerInstallTest, PrintersNeedTheirDriverAndPorts)
{
    // The driver is checked before the port, so the unknown driver is what is reported.
    EXPECT_EQ(AddPrinter(u"Office", u"LPT1:"), ERROR_UNKNOWN_PRINTER_DRIVER);
    ASSERT_EQ(AddDriver(kDriver), 0u);
    EXPECT_EQ(AddPrinter(u"Office", u"NoSuchPort"), ERROR_UNKNOWN_PORT);
    // A backslash is refused in a printer name.
    EXPECT_EQ(AddPrinter(u"Back\\slash", u"LPT1:"), ERROR_INVALID_PRINTER_NAME);
    HANDLE handle = nullptr;
    ASSERT_EQ(AddPrinter(u"Office", u"lpt1:", &handle), 0u);
    std::u16string value = u"Value";
    BYTE byte = 1;
    // SetPrinterDataW returns an error code, not a BOOL; 0 shows that the handle AddPrinterW gave
    // can write.
    EXPECT_EQ(SetPrinterDataW(handle, value.data(), REG_BINARY, &byte, 1), 0u);  // a full-access handle
    ClosePrinter(handle);
    // Printer names compare without regard to case.
    EXPECT_EQ(AddPrinter(u"OFFICE", u"LPT1:"), ERROR_PRINTER_ALREADY_EXISTS);
    // A URL port is taken without being a port added to the spooler.
    EXPECT_EQ(AddPrinter(u"Web", u"http://[2001:db8::1]:631/printers/q"), 0u);

    DWORD count = 0;
    std::vector<BYTE> buffer =
        Enum<PRINTER_INFO_2W>([](LPWSTR, DWORD l, LPBYTE b, DWORD s, LPDWORD n,
                                 LPDWORD c) { return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, l, b, s, n, c); },
                              2, &count);
    // Listed in the order added: Office first, then Web.
    ASSERT_EQ(count, 2u);
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    EXPECT_EQ(std::u16string(printers[1].pPortName), u"http://[2001:db8::1]:631/printers/q");
    EXPECT_EQ(std::u16string(printers[0].pDriverName), kDriver);
    EXPECT_EQ(printers[0].Attributes, 0x240u);
}

// What Windows keeps to administrators, as the calls that change what the
// machine has installed: a user who is none, and an administrator whose
// token is filtered (not elevated), is refused with ERROR_ACCESS_DENIED and
// nothing is written; the same call succeeds with the elevated token.
// Reading stays open to every user, and so does printing on a printer,
// whose managing is an administrator's too.
TEST_P(SpoolerInstallTest, InstallingIsKeptToAdministrators)
{
    ASSERT_EQ(AddDriver(kDriver), 0u);
    // Later entries rely on earlier ones: AddMonitorW needs this DLL in the system directory, and
    // AddPortW needs the dialog set below.
    Touch(WindowsPathFromHost(system_), "vessamon.dll");
    SpoolerSetAddPortDialog([](const std::u16string&, std::u16string* port) {
        *port = u"\\\\server\\dialog";
        return static_cast<DWORD>(ERROR_SUCCESS);
    });
    // A package source folder: an INF with models for both 64-bit and 32-bit environments, and the
    // three files it copies.
    const std::u16string disk = WindowsPathFromHost(system_ + "/disk");
    for (const char* file : {"drv.dll", "data.ppd", "ui.dll"}) Touch(disk, file);
    std::ofstream(HostPathFromWindows(disk + u"\\package.inf"))
        << "[Version]\nSignature=\"$Windows NT$\"\nClass=Printer\n"
           "[Manufacturer]\nVessa=Models,NTamd64,NTx86\n"
           "[Models.NTamd64]\n\"Packaged PS\"=INSTALL\n[Models.NTx86]\n\"Packaged PS\"=INSTALL\n"
           "[INSTALL]\nCopyFiles=Files\nDriverFile=drv.dll\nDataFile=data.ppd\nConfigFile=ui.dll\n"
           "[Files]\ndrv.dll\ndata.ppd\nui.dll\n[DestinationDirs]\nDefaultDestDir=66000\n"
           "[SourceDisksFiles]\ndrv.dll=1\ndata.ppd=1\nui.dll=1\n";
    // Written by UploadPrinterDriverPackageW when it succeeds with the elevated token.
    // InstallPrinterDriverFromPackageW comes after it in the table and installs from this path, so
    // their order matters.
    WCHAR uploaded[MAX_PATH] = {};

    // The package calls return HRESULTs, so their refusal is the HRESULT form of
    // ERROR_ACCESS_DENIED.
    constexpr auto kHresultDenied = static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    auto result = [](BOOL ok) { return ok ? 0u : GetLastError(); };
    const struct {
        const char* call;
        DWORD denied;
        std::function<DWORD()> make;
    } calls[] = {
        {"AddPrinterDriverW", ERROR_ACCESS_DENIED, [&] { return AddDriver(u"Other Driver"); }},
        {"AddMonitorW", ERROR_ACCESS_DENIED,
         [&] {
             std::u16string name = u"Vessa Monitor", dll = u"vessamon.dll";
             MONITOR_INFO_2W monitor{name.data(), nullptr, dll.data()};
             return result(AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor)));
         }},
        {"AddPortW", ERROR_ACCESS_DENIED,
         [&] {
             std::u16string monitor = kLocalPortMonitor;
             return result(AddPortW(nullptr, nullptr, monitor.data()));
         }},
        {"AddPortExW", ERROR_ACCESS_DENIED,
         [&] {
             std::u16string monitor = kLocalPortMonitor, port = u"\\\\server\\queue";
             PORT_INFO_1W info{port.data()};
             return result(AddPortExW(nullptr, 1, reinterpret_cast<LPBYTE>(&info), monitor.data()));
         }},
        {"AddPrinterW", ERROR_ACCESS_DENIED, [] { return AddPrinter(u"Office", u"LPT1:"); }},
        {"UploadPrinterDriverPackageW", kHresultDenied,
         [&] {
             ULONG size = MAX_PATH;
             return static_cast<DWORD>(
                 UploadPrinterDriverPackageW(nullptr, (disk + u"\\package.inf").c_str(), nullptr, 0, nullptr,
                                             uploaded, &size));
         }},
        {"InstallPrinterDriverFromPackageW", kHresultDenied,
         [&] {
             return static_cast<DWORD>(InstallPrinterDriverFromPackageW(nullptr, uploaded, u"Packaged PS", nullptr, 0));
         }},
    };
    // Each call is tried as a user who is no administrator and as a filtered administrator, and
    // must be refused with nothing written. Then it is tried elevated, so the state each later
    // entry needs exists.
    for (const auto& c : calls) {
        SCOPED_TRACE(c.call);
        for (AdminMode user : {AdminMode::None, AdminMode::Limited}) {
            SetSimulatedAdmin(user);
            const std::string before = Installed();
            EXPECT_EQ(c.make(), c.denied) << "user " << static_cast<int>(user);
            EXPECT_EQ(Installed(), before) << "user " << static_cast<int>(user);
        }
        SetSimulatedAdmin(AdminMode::Elevated);
        EXPECT_EQ(c.make(), 0u);
    }

    SetSimulatedAdmin(AdminMode::None);
    DWORD count = 0;
    Enum<DRIVER_INFO_2W>([](LPWSTR n, DWORD l, LPBYTE b, DWORD s, LPDWORD nd,
                            LPDWORD c) { return EnumPrinterDriversW(n, nullptr, l, b, s, nd, c); },
                         2, &count);
    // Three drivers: the one added first, Other Driver and the packaged one, all readable by a
    // user who is no administrator.
    EXPECT_EQ(count, 3u);
    Enum<PORT_INFO_1W>(EnumPortsW, 1, &count);
    // The two ports added here are among the five listed.
    EXPECT_EQ(count, 5u);
    std::u16string office = u"Office";
    PRINTER_DEFAULTSW manage{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    // Asking for full access needs an administrator, so the open itself fails.
    EXPECT_FALSE(OpenPrinterW(office.data(), &printer, &manage));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // With default access the same user opens the printer and can read it.
    ASSERT_TRUE(OpenPrinterW(office.data(), &printer, nullptr));
    DWORD needed = 0;
    // Without a buffer the call fails but reports the size; that it reports one shows the printer
    // can be read.
    EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
    EXPECT_GT(needed, 0u);
    ClosePrinter(printer);
}

TEST_P(SpoolerInstallTest, DriverPackageCallsExistFromVista)
{
    // Loaded from the system directory that SetUp set.
    HMODULE winspool = LoadLibraryW((WindowsPathFromHost(system_) + u"\\winspool.drv").c_str());
    ASSERT_NE(winspool, nullptr);
    EXPECT_NE(GetProcAddress(winspool, "UploadPrinterDriverPackageW"), nullptr);
    // An older system version: the package exports are looked up on the module already loaded, and
    // they go away while XcvDataW stays.
    SetSimulatedOsVersion(OsVersion{5, 1, 2600, VER_PLATFORM_WIN32_NT});
    EXPECT_EQ(GetProcAddress(winspool, "UploadPrinterDriverPackageW"), nullptr);
    EXPECT_EQ(GetProcAddress(winspool, "InstallPrinterDriverFromPackageW"), nullptr);
    EXPECT_NE(GetProcAddress(winspool, "XcvDataW"), nullptr);
    FreeLibrary(winspool);
}

TEST_P(SpoolerInstallTest, ColourProfilesAreAssociatedWhenInstalled)
{
    DWORD size = 0;
    // By default the size query with a null buffer fails, giving the size with
    // ERROR_INSUFFICIENT_BUFFER.
    EXPECT_FALSE(GetColorDirectoryW(nullptr, nullptr, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // This mode makes the same query succeed with the same size; TearDown turns it off again.
    SetColorDirectorySizeQuerySucceeds(true);
    DWORD other = 0;
    EXPECT_TRUE(GetColorDirectoryW(nullptr, nullptr, &other));
    EXPECT_EQ(other, size);
    std::u16string color(size / 2, u'\0');
    ASSERT_TRUE(GetColorDirectoryW(nullptr, color.data(), &size));
    // The size counts the terminator in bytes; halving and dropping one leaves the folder path.
    color.resize(size / 2 - 1);

    ASSERT_EQ(AddDriver(kDriver), 0u);
    ASSERT_EQ(AddPrinter(u"Office", u"LPT1:"), 0u);
    // The profile must exist in the colour folder before it can be associated.
    EXPECT_FALSE(AssociateColorProfileWithDeviceW(nullptr, u"vessa.icc", u"Office"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    Touch(color, "vessa.icc");
    // The printer is found under other case. A plain name and a full path in the colour folder are
    // both accepted; a name leading out of it is refused.
    EXPECT_TRUE(AssociateColorProfileWithDeviceW(nullptr, u"vessa.icc", u"office"));
    EXPECT_TRUE(AssociateColorProfileWithDeviceW(nullptr, (color + u"\\vessa.icc").c_str(), u"Office"));
    EXPECT_FALSE(AssociateColorProfileWithDeviceW(nullptr, u"..\\vessa.icc", u"Office"));
    EXPECT_FALSE(AssociateColorProfileWithDeviceW(nullptr, u"vessa.icc", u"Nobody"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    std::vector<SpoolerColorAssociation> associations;
    ASSERT_EQ(SpoolerColorAssociations(&associations), 0u);
    // The two successful calls name the same profile and printer, so one association is kept,
    // under the printer's own spelling and the profile's plain name.
    ASSERT_EQ(associations.size(), 1u);
    EXPECT_EQ(associations[0].printer, u"Office");
    EXPECT_EQ(associations[0].profile, u"vessa.icc");
    // A printer made again under a removed one's name starts without them.
    ASSERT_EQ(SpoolerRemovePrinter(u"OFFICE"), 0u);
    ASSERT_EQ(SpoolerColorAssociations(&associations), 0u);
    EXPECT_TRUE(associations.empty());
}

// A 32-bit system (the kernel names a 32-bit machine, as under setarch
// i686) has a "Windows NT x86" spooler: a call that names no environment
// means its folders and its drivers.
TEST_P(SpoolerInstallTest, OnA32BitSystemTheSpoolerIsWindowsNtX86)
{
    // Querying with 0xffffffff reads the current personality without changing it. The destructor
    // puts it back even when the test skips or fails.
    struct Personality {
        unsigned long before = static_cast<unsigned long>(personality(0xffffffff));
        ~Personality() { personality(before); }
    } restored;
    // Some hosts forbid the 32-bit personality; the test is then skipped rather than failed.
    if (personality(PER_LINUX32) == -1) GTEST_SKIP() << "a 32-bit personality is not permitted here";
    std::u16string folder;
    ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, nullptr, &folder));
    // Seven characters: the backslash and W32X86.
    EXPECT_EQ(folder.substr(folder.size() - 7), u"\\W32X86");

    // The x64 driver is not this machine's.
    ASSERT_EQ(AddDriver(kDriver, nullptr, u"vessa.hlp", u"Windows x64"), 0u);
    EXPECT_EQ(AddPrinter(u"Office", u"LPT1:"), static_cast<DWORD>(ERROR_UNKNOWN_PRINTER_DRIVER));
    SpoolerDriver driver;
    driver.name = kDriver;
    driver.driverPath = drivers_ + u"\\pscript5.dll";
    driver.dataFile = drivers_ + u"\\vessa.ppd";
    driver.configFile = drivers_ + u"\\ps5ui.dll";
    // A record with no environment takes the machine's, now "Windows NT x86", so the printer finds
    // its driver.
    ASSERT_EQ(SpoolerAddDriver(driver), 0u);
    EXPECT_EQ(AddPrinter(u"Office", u"LPT1:"), 0u);
    std::vector<SpoolerDriver> drivers;
    ASSERT_EQ(SpoolerDrivers(&drivers), 0u);
    ASSERT_EQ(drivers.size(), 2u);
    // The x64 driver is listed first and the x86 one second.
    EXPECT_EQ(drivers[1].environment, u"Windows NT x86");
}

// Every test of the main suite runs with both stores.
INSTANTIATE_TEST_SUITE_P(Stores, SpoolerInstallTest, ::testing::Values(StoreKind::InProcess, StoreKind::InFolder),
                         StoreKindName);
// The spelling test needs a spooler folder, so it runs with the folder store only.
INSTANTIATE_TEST_SUITE_P(Stores, SpoolerFolderInstallTest, ::testing::Values(StoreKind::InFolder), StoreKindName);

}  // namespace
}  // namespace winsim
