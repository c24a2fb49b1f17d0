// The installed driver as the driver and the commands find it, and the
// commands on printers of a spooler in a folder that the test prepares.
#include "pssim/installed_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "pssim/host_text.h"
#include "spooler/spooler_test_support.h"
#include "win32/devmode.h"
#include "win32/errors.h"
#include "win32/paths.h"
#include "win32/processes.h"

namespace {

namespace fs = std::filesystem;

constexpr char16_t kTestDriver[] = u"TARQ PS Driver";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class InstalledDriverTest : public testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InFolder);
        // The jobs and DEVMODEs beside the spooler's folder, whose files
        // the commands do not write.
        files_ = folder() + "-files";
        fs::create_directory(files_);
        drivers_ = DriverFolder();
        // A PPD of its own, recognised in a job by its default paper.
        std::string ppd = ReadFile(fs::path(VESSA_TESTDATA_DIR) / "vessa_test.ppd");
        const size_t at = ppd.find("*DefaultPageSize: A4");
        ASSERT_NE(at, std::string::npos);
        ppd.replace(at, 20, "*DefaultPageSize: A3");
        WriteFile(drivers_ / "a3.ppd", ppd);
    }

    void TearDown() override
    {
        fs::remove_all(files_);
        StopSpooler();
    }

    static std::u16string WindowsPath(const fs::path& path) { return winsim::WindowsPathFromHost(path.string()); }
    static fs::path Bin(const char* file) { return fs::path(PSPRINT).parent_path() / file; }

    std::u16string InDrivers(const char* file) const { return WindowsPath(drivers_ / file); }

    // A driver in the driver folder whose data file is the A3 PPD; its
    // driver and configuration files are not there.
    winsim::SpoolerDriver Driver(const char16_t* name, std::vector<std::u16string> files) const
    {
        winsim::SpoolerDriver driver;
        driver.name = name;
        driver.driverPath = InDrivers("PSCRIPT5.DLL");
        driver.dataFile = InDrivers("a3.ppd");
        driver.configFile = InDrivers("PS5UI.DLL");
        driver.dependentFiles = winsim::NameList(files);
        return driver;
    }

    // A printer of such a driver.
    void AddPrinter(const char16_t* printer, const char16_t* driverName, std::vector<std::u16string> files)
    {
        ASSERT_EQ(winsim::SpoolerAddDriver(Driver(driverName, std::move(files))), ERROR_SUCCESS);
        ASSERT_EQ(winsim::SpoolerAddPrinter({printer, driverName, {u"FILE:"}}), ERROR_SUCCESS);
    }

    // The command's program for a shell: through the emulator that starts
    // a 32-bit program where the kernel cannot.
    static std::string Command(const char* program)
    {
        const std::string emulator = winsim::ProgramEmulator(program);
        return emulator.empty() ? program : "'" + emulator + "' " + program;
    }

    // Runs a command on the spooler's folder; its exit status, with its
    // standard output and error in *output.
    int Run(const std::string& command, std::string* output = nullptr) const
    {
        const std::string line = "WINSIM_SPOOLER_DIR='" + folder() + "' " + command + " 2>&1";
        FILE* pipe = popen(line.c_str(), "r");
        if (!pipe) return -1;
        std::string text;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) text.append(buffer, n);
        const int status = pclose(pipe);
        if (output) *output = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Job(const std::string& arguments)
    {
        std::string output;
        const fs::path job = files_ / "job.ps";
        fs::remove(job);
        EXPECT_EQ(Run(Command(PSPRINT) + " " + arguments + " -o '" + job.string() + "'", &output), 0) << output;
        return ReadFile(job);
    }

    std::vector<std::u16string> ValueNames(const std::u16string& printer) const
    {
        std::vector<winsim::SpoolerValue> values;
        EXPECT_EQ(winsim::SpoolerGetPrinterData(printer, &values), ERROR_SUCCESS);
        std::vector<std::u16string> names;
        for (const winsim::SpoolerValue& value : values) names.push_back(value.name);
        return names;
    }

    fs::path files_;
    fs::path drivers_;
};

bool HasValueStartingWith(const std::vector<std::u16string>& names, const std::u16string& start)
{
    for (const std::u16string& name : names) {
        if (name.rfind(start, 0) == 0) return true;
    }
    return false;
}

// The OEM configuration file: the first dependent .ini file that names a
// plug-in in [OEMFiles], and the plug-ins it names by plain names among the
// driver's files.
TEST_F(InstalledDriverTest, FindsThePluginsTheDriversOemFileNames)
{
    const std::string tooLong(300, 'a');
    const std::string tooBig = "[OEMFiles]\nOEMConfigFile1=vessa_ui.dll\n" + std::string(1100000, ';') + "\n";
    // A plug-in as found: its file in the driver folder, or what the refusal
    // says.
    struct Plugin {
        const char* file;
        const char* error;
    };
    const Plugin none{"", ""};
    struct Case {
        const char* name;
        // The dependent files: an .ini file by its contents, any other by its
        // name alone or by its path in the driver folder, DRIVERS.
        std::vector<std::pair<std::string, std::string>> files;
        Plugin ui;
        Plugin render;
    } const cases[] = {
        {"both, named in another letter case",
         {{"oem.ini", "[OEMFiles]\nOEMConfigFile1=Vessa_UI.dll\nOEMDriverFile1=vessa_ps.dll\n"},
          {"", "DRIVERS\\vessa_ui.dll"},
          {"", "VESSA_PS.DLL"}},
         {"vessa_ui.dll", ""},
         {"VESSA_PS.DLL", ""}},
        {"the first .ini file that names one",
         {{"", "DRIVERS\\vessa_ui.dll"},
          {"", "DRIVERS\\vessa_ps.dll"},
          {"settings.ini", "[Settings]\nOEMConfigFile1=vessa_ui.dll\n"},
          {"missing.ini", ""},
          {"render.ini", "[OEMFiles]\nOEMDriverFile1=vessa_ps.dll\n"},
          {"ui.ini", "[OEMFiles]\nOEMConfigFile1=vessa_ui.dll\n"}},
         none,
         {"vessa_ps.dll", ""}},
        {"none without an .ini file", {{"", "DRIVERS\\vessa_ui.dll"}}, none, none},
        {"none from a file past the profile reader's bound, which may have been the one",
         {{"big.ini", tooBig}, {"", "DRIVERS\\vessa_ui.dll"}},
         {"", "names no UI plug-in: its OEM configuration file "},
         {"", "big.ini: 1100040 bytes is more than the 1048576 bytes such a file can have"}},
        {"a name with a folder",
         {{"oem.ini", "[OEMFiles]\nOEMConfigFile1=..\\vessa_ui.dll\nOEMDriverFile1=vessa_ps.dll\n"},
          {"", "DRIVERS\\vessa_ui.dll"},
          {"", "DRIVERS\\vessa_ps.dll"}},
         {"", "oem.ini: OEMConfigFile1 names ..\\x5Cvessa_ui.dll, which is not the name of a file of the driver"},
         {"vessa_ps.dll", ""}},
        {"a name with a drive",
         {{"oem.ini", "[OEMFiles]\nOEMDriverFile1=C:vessa_ps.dll\n"}, {"", "DRIVERS\\vessa_ps.dll"}},
         none,
         {"", "oem.ini: OEMDriverFile1 names C:vessa_ps.dll, which is not the name"}},
        {"a name of dots, which names the folder's parent",
         {{"oem.ini", "[OEMFiles]\nOEMConfigFile1=...\nOEMDriverFile1=vessa_ps.dll\n"}, {"", "DRIVERS\\vessa_ps.dll"}},
         {"", "oem.ini: OEMConfigFile1 names ..., which is not the name"},
         {"vessa_ps.dll", ""}},
        {"a name with a wildcard",
         {{"oem.ini", "[OEMFiles]\nOEMDriverFile1=vessa_*.dll\n"}, {"", "DRIVERS\\vessa_ps.dll"}},
         none,
         {"", "oem.ini: OEMDriverFile1 names vessa_*.dll, which is not the name"}},
        {"a name too long to be a file's",
         {{"oem.ini", "[OEMFiles]\nOEMConfigFile1=" + tooLong + "\n"}},
         {"", "oem.ini: OEMConfigFile1 names aaaa"},
         none},
        {"a file the driver does not have",
         {{"oem.ini", "[OEMFiles]\nOEMConfigFile1=vessa_ui.dll\nOEMDriverFile1=vessa_ps.dll\n"},
          {"", "DRIVERS\\vessa_ps.dll"}},
         {"", "oem.ini names vessa_ui.dll, which is not a file of the driver"},
         {"vessa_ps.dll", ""}},
    };
    const auto expectPlugin = [&](const DriverPlugin& found, const Plugin& expected) {
        EXPECT_EQ(found.file, *expected.file ? (drivers_ / expected.file).string() : "");
        if (*expected.error)
            EXPECT_NE(found.error.find(expected.error), std::string::npos) << found.error;
        else
            EXPECT_EQ(found.error, "");
    };
    const std::string_view inDrivers = "DRIVERS\\";
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases' files share the driver folder: an .ini file of an
        // earlier case is written over before it is read again.
        std::vector<std::u16string> files;
        for (const auto& [iniName, text] : c.files) {
            if (iniName.empty()) {
                const bool inFolder = text.rfind(inDrivers, 0) == 0;
                files.push_back(inFolder ? InDrivers(text.c_str() + inDrivers.size())
                                         : std::u16string(text.begin(), text.end()));
                continue;
            }
            if (iniName != "missing.ini") WriteFile(drivers_ / iniName, text);
            files.push_back(InDrivers(iniName.c_str()));
        }
        ++number;
        const std::u16string name = u"Printer " + std::u16string(1, static_cast<char16_t>(u'0' + number));
        AddPrinter(name.c_str(), name.c_str(), files);
        std::u16string printerName = name;
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(printerName.data(), &printer, nullptr));
        InstalledDriver driver;
        std::string error;
        ASSERT_TRUE(ReadInstalledDriver(printer, driver, error)) << error;
        ClosePrinter(printer);
        EXPECT_EQ(driver.dataFile, (drivers_ / "a3.ppd").string());
        expectPlugin(driver.uiPlugin, c.ui);
        expectPlugin(driver.renderPlugin, c.render);
    }
}

// The size query and the read of the driver's record are two calls, between
// which the driver may be installed again, larger: the read is tried again,
// a few times.  Each installation waits until the reader has made a size
// query and a read after the one before, so that no read meets two of them,
// however fast either thread runs.
TEST_F(InstalledDriverTest, ReadsTheDriverWhileItIsInstalledAgain)
{
    AddPrinter(u"Office", u"Vessa", {});
    std::u16string name = u"Office";
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    std::atomic<int> reads{0};
    std::atomic<bool> done{false};
    std::thread installer([&] {
        winsim::SpoolerDriver driver = Driver(u"Vessa", {});
        // Its dependent files named alone, as the commands' installation
        // names them, keep each read short.
        for (size_t files = 0; !done; files = (files + 7) % 40) {
            driver.dependentFiles.clear();
            for (size_t i = 0; i < files; ++i) driver.dependentFiles.push_back(u"dependent.dll");
            winsim::SpoolerAddDriver(driver);
            // The read this installation may have met ends, and a whole
            // one follows it.
            const int installedAt = reads;
            while (!done && reads < installedAt + 2) std::this_thread::yield();
        }
    });
    int failures = 0;
    std::string error;
    for (int read = 0; read < 2000; ++read) {
        InstalledDriver driver;
        if (!ReadInstalledDriver(printer, driver, error)) ++failures;
        ++reads;
    }
    done = true;
    installer.join();
    EXPECT_EQ(failures, 0) << error;

    // A spooler that never gives the size it asks for: a bounded number of
    // tries, then its error.
    winsim::FailCall("GetPrinterDriverW", ERROR_INSUFFICIENT_BUFFER, 1);
    InstalledDriver driver;
    EXPECT_FALSE(ReadInstalledDriver(printer, driver, error));
    EXPECT_EQ(error, "the printer's driver cannot be read: " + SystemErrorText(ERROR_INSUFFICIENT_BUFFER));
    winsim::ResetFaults();
    ClosePrinter(printer);
}

TEST_F(InstalledDriverTest, ACommandTakesThePpdAndPluginOfThePrintersInstalledDriver)
{
    if (winsim::RunsUnderWow64()) GTEST_SKIP() << winsim::kNeedsA32BitSystem;
    const std::string plugin = Bin("vessa_ps.dll").string();
    fs::copy_file(Bin("vessa_ps.dll"), drivers_ / "vessa_ps.dll");
    WriteFile(drivers_ / "oem.ini", "[OEMFiles]\nOEMDriverFile1=vessa_ps.dll\n");
    AddPrinter(u"Own", u"Own Driver", {InDrivers("oem.ini"), InDrivers("vessa_ps.dll")});
    AddPrinter(u"Plain", u"Plain Driver", {});
    WriteFile(drivers_ / "bad.ini", "[OEMFiles]\nOEMDriverFile1=../vessa_ps.dll\n");
    AddPrinter(u"Bad", u"Bad Driver", {InDrivers("bad.ini"), InDrivers("vessa_ps.dll")});
    const std::string testPpd = (fs::path(VESSA_TESTDATA_DIR) / "vessa_test.ppd").string();
    struct Case {
        std::string arguments;
        const char* paper;  // the job's PageSize feature
        bool plugin;        // the job carries the plug-in's comments
    } const cases[] = {
        {"--printer Own", "*PageSize A3", true},
        {"--printer Own --ppd '" + testPpd + "'", "*PageSize A4", true},
        {"--printer Plain", "*PageSize A3", false},
        {"--printer Plain --plugin '" + plugin + "'", "*PageSize A3", true},
        {"--printer Bad --plugin '" + plugin + "'", "*PageSize A3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string job = Job(c.arguments);
        EXPECT_NE(job.find(std::string("%%BeginFeature: ") + c.paper + "\r\n"), std::string::npos);
        EXPECT_EQ(job.find("%%KOVEN-") != std::string::npos, c.plugin);
    }
    // A plug-in name the driver refuses is an error, unless --plugin names one.
    std::string output;
    EXPECT_EQ(Run(Command(PSPRINT) + " --printer Bad -o /dev/null", &output), 1);
    EXPECT_EQ(output, "psprint: " + (drivers_ / "bad.ini").string() +
                          ": OEMDriverFile1 names ../vessa_ps.dll, which is not the name of a file of the driver\n");

    // Listing a PPD's options needs no printer; --help says where the files
    // come from.
    EXPECT_EQ(Run(Command(PSPRINT) + " --printer Nobody --list-options", &output), 0) << output;
    EXPECT_NE(output.find("PageSize (Page Size): PickOne"), std::string::npos);
    EXPECT_EQ(Run(Command(PSPRINT) + " --help", &output), 0);
    EXPECT_NE(output.find("the data file of the printer's installed driver"), std::string::npos);
    EXPECT_EQ(Run(Command(PSPREFS) + " --help", &output), 0);
    EXPECT_NE(output.find("the data file of the printer's installed driver"), std::string::npos);
}

// An OEM configuration file that cannot be read names no plug-in; where no
// other file names one, it may have been the one: the commands say which
// file and why, and fail, as a driver that names no UI plug-in fails
// psprefs (--plugin names one).
TEST_F(InstalledDriverTest, ACommandNamesTheOemFileItCannotRead)
{
    const fs::path oem = drivers_ / "vessaoem.ini";
    AddPrinter(u"Office", u"Vessa", {InDrivers("vessaoem.ini"), InDrivers("vessa_ui.dll"), InDrivers("vessa_ps.dll")});
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        std::string why;
    } const cases[] = {
        {"missing", [](const fs::path&) {}, SystemErrorText(ERROR_FILE_NOT_FOUND)},
        {"empty", [](const fs::path& file) { WriteFile(file, ""); }, "the file is empty"},
        {"over 1 MiB", [](const fs::path& file) { WriteFile(file, "[OEMFiles]\n" + std::string(1024 * 1024, ';')); },
         "1048587 bytes is more than the 1048576 bytes such a file can have"},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "is a folder, not a file"},
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         SystemErrorText(ERROR_CANT_RESOLVE_FILENAME)},
    };
    const std::string plugin = Bin("vessa_ps.dll").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(oem);
        c.make(oem);
        const std::string why = oem.string() + ": " + c.why;
        std::u16string name = u"Office";
        HANDLE printer = nullptr;
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
        InstalledDriver driver;
        std::string error;
        ASSERT_TRUE(ReadInstalledDriver(printer, driver, error)) << error;
        ClosePrinter(printer);
        EXPECT_EQ(driver.uiPlugin.error, "the printer's driver names no UI plug-in: its OEM configuration file " + why);
        EXPECT_EQ(driver.renderPlugin.error,
                  "the printer's driver names no rendering plug-in: its OEM configuration file " + why);
        std::string output;
        EXPECT_EQ(Run(Command(PSPRINT) + " --printer Office -o /dev/null", &output), 1);
        EXPECT_EQ(output, "psprint: " + driver.renderPlugin.error + "\n");
        EXPECT_EQ(Run(Command(PSPREFS) + " --printer Office --save-devmode /dev/null", &output), 1);
        EXPECT_EQ(output, "psprefs: " + driver.uiPlugin.error + "\n");
        EXPECT_EQ(Run(Command(PSPRINT) + " --printer Office --plugin '" + plugin + "' -o /dev/null", &output), 0)
            << output;
    }
    fs::remove_all(oem);
}

// A plug-in the loader cannot load is named in the message, also where the
// system's text has the file's place in it.
TEST_F(InstalledDriverTest, ACommandNamesThePluginItCannotLoad)
{
    WriteFile(drivers_ / "vessa_ps.dll", "not a module\n");
    WriteFile(drivers_ / "oem.ini", "[OEMFiles]\nOEMDriverFile1=vessa_ps.dll\n");
    AddPrinter(u"Office", u"Vessa", {InDrivers("oem.ini"), InDrivers("vessa_ps.dll")});
    std::string output;
    EXPECT_EQ(Run(Command(PSPRINT) + " --printer Office -o /dev/null", &output), 1);
    const std::string plugin = (drivers_ / "vessa_ps.dll").string();
    EXPECT_EQ(output,
              "psprint: cannot load " + plugin + ": " + plugin + " is not a valid Win32 application. (error 193)\n");
    // Where the file is not known, the text stands without it.
    EXPECT_EQ(SystemErrorText(ERROR_BAD_EXE_FORMAT), "The file is not a valid Win32 application. (error 193)");

    // A plug-in of the other word size is told as one, with the command
    // that can load it; another machine's is not a module for either.
    constexpr bool k64Bit = sizeof(void*) == 8;
    winsim::WriteElfHeader(drivers_ / "vessa_ps.dll", k64Bit ? winsim::ElfKind::I386 : winsim::ElfKind::X86_64);
    EXPECT_EQ(Run(Command(PSPRINT) + " --printer Office -o /dev/null", &output), 1);
    EXPECT_EQ(output, "psprint: cannot load " + plugin + ": " + plugin +
                          (k64Bit ? " is a 32-bit module: this 64-bit psprint cannot load it; use the 32-bit psprint ("
                                  : " is a 64-bit module: this 32-bit psprint cannot load it; use the 64-bit psprint (") +
                          VESSA_OTHER_BUILD_BIN ")\n");
    winsim::WriteElfHeader(drivers_ / "vessa_ps.dll", winsim::ElfKind::Aarch64);
    EXPECT_EQ(Run(Command(PSPRINT) + " --printer Office -o /dev/null", &output), 1);
    EXPECT_EQ(output,
              "psprint: cannot load " + plugin + ": " + plugin + " is not a valid Win32 application. (error 193)\n");

    // A driver with only the other word size's version installed: the
    // command loads its own word size's and names the one that can.
    winsim::SpoolerDriver other = Driver(u"Other", {});
    other.environment = k64Bit ? u"Windows NT x86" : u"Windows x64";
    ASSERT_EQ(winsim::SpoolerAddDriver(other), ERROR_SUCCESS);
    ASSERT_EQ(winsim::SpoolerAddPrinter({u"Hall", u"Other", {u"FILE:"}}), ERROR_SUCCESS);
    EXPECT_EQ(Run(Command(PSPRINT) + " --printer Hall -o /dev/null", &output), 1);
    EXPECT_EQ(output, std::string(k64Bit ? "psprint: the printer's driver has no \"Windows x64\" version installed, "
                                           "which this 64-bit psprint loads: use the 32-bit psprint ("
                                         : "psprint: the printer's driver has no \"Windows NT x86\" version installed, "
                                           "which this 32-bit psprint loads: use the 64-bit psprint (") +
                          VESSA_OTHER_BUILD_BIN ")\n");
}

TEST_F(InstalledDriverTest, APrinterAddedByACommandIsSetUpByItsDriverAndProbedOnTheFirstPreferences)
{
    if (winsim::RunsUnderWow64()) GTEST_SKIP() << winsim::kNeedsA32BitSystem;
    std::string output;
    ASSERT_EQ(Run(Command(PSPRINT) + " --create --printer New -o /dev/null", &output), 0) << output;
    std::vector<std::u16string> names = ValueNames(u"New");
    EXPECT_TRUE(HasValueStartingWith(names, u"InitDriverVersion"));
    EXPECT_TRUE(HasValueStartingWith(names, u"CoreDataDescription."));
    EXPECT_FALSE(HasValueStartingWith(names, u"PScriptOffsets"));

    const std::string devmode = (files_ / "a3.devmode").string();
    ASSERT_EQ(Run(Command(PSPREFS) + " --printer New --set PageSize=A3 --set InputSlot=Tray1 --save-devmode '" +
                      devmode + "'",
                  &output),
              0)
        << output;
    EXPECT_NE(output.find("wrote PScriptOffsets"), std::string::npos) << output;
    EXPECT_EQ(output.find("refused"), std::string::npos) << output;
    names = ValueNames(u"New");
    EXPECT_TRUE(HasValueStartingWith(names, u"PScriptOffsets"));
    EXPECT_TRUE(HasValueStartingWith(names, u"PScriptValues"));
    std::vector<winsim::SpoolerDriver> drivers;
    ASSERT_EQ(winsim::SpoolerDrivers(&drivers), ERROR_SUCCESS);
    ASSERT_EQ(drivers.size(), 1u);  // psprefs added none
    EXPECT_EQ(drivers[0].name, kTestDriver);

    // The paper and tray chosen reach the DEVMODE and the job.
    const std::string saved = ReadFile(devmode);
    ASSERT_GE(saved.size(), sizeof(DEVMODEW));
    DEVMODEW dm;
    std::memcpy(&dm, saved.data(), sizeof(dm));
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_A3);
    const std::string job = Job("--printer New --devmode '" + devmode + "'");
    EXPECT_NE(job.find("%%BeginFeature: *PageSize A3\r\n"), std::string::npos);
    EXPECT_NE(job.find("%%BeginFeature: *InputSlot Tray-1\r\n"), std::string::npos);
}

// The printing process maps an application's tray (dmDefaultSource, a bin
// code of the driver's) to the plug-in's InputSlot through the device
// capabilities, which the driver's configuration module answers with the
// UI plug-in, for the printer's installed hardware ("InstallableOptions",
// written as an administrator's tool writes it).  Bin 258 is the PPD's third
// InputSlot, Tray-1, the fourth of the plug-in's six unfiltered bins; with
// the optional trays fitted it is Tray1, and a feed tray chosen turns
// perfect binding off.  Without them the tray is not the printer's, and the
// stored settings stay.
TEST_F(InstalledDriverTest, AnApplicationsTrayIsMappedForThePrintersHardwareInThePrintingProcess)
{
    if (winsim::RunsUnderWow64()) GTEST_SKIP() << winsim::kNeedsA32BitSystem;
    std::string output;
    ASSERT_EQ(Run(Command(PSPRINT) + " --create --printer Trays -o /dev/null", &output), 0) << output;
    std::u16string name = u"Trays";
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, &defaults));
    // The perfect binder as the output unit, the optional trays as given.
    auto setHardware = [&](BYTE optionalTrays) {
        BYTE hardware[10] = {0, 5, 0, 0, 0, optionalTrays, 0, 0, 0, 0};
        std::u16string value = u"InstallableOptions";
        ASSERT_EQ(SetPrinterDataW(printer, value.data(), REG_BINARY, hardware, sizeof(hardware)), ERROR_SUCCESS);
    };
    setHardware(1);
    const fs::path stored = files_ / "binding.devmode";
    ASSERT_EQ(Run(Command(PSPREFS) + " --printer Trays --set PerfectBinding=PrePrinted --save-devmode '" +
                      stored.string() + "'",
                  &output),
              0)
        << output;
    std::string devmode = ReadFile(stored);
    ASSERT_GE(devmode.size(), sizeof(DEVMODEW));
    DEVMODEW dm;
    std::memcpy(&dm, devmode.data(), sizeof(dm));
    EXPECT_NE(Job("--printer Trays --devmode '" + stored.string() + "'").find("*KVPerfectBinding PrePrinted\r\n"),
              std::string::npos);
    // The application's tray, in the public part alone.
    dm.dmFields |= DM_DEFAULTSOURCE;
    dm.dmDefaultSource = DMBIN_USER + 2;
    devmode.replace(0, sizeof(dm), reinterpret_cast<const char*>(&dm), sizeof(dm));
    const fs::path application = files_ / "tray.devmode";
    WriteFile(application, devmode);

    // With the optional trays fitted, the tray map takes the application's
    // tray 258 for Tray1, and perfect binding, which takes its paper only
    // with InputSlot Auto, goes Off; the driver's own bins give Tray-1 too.
    struct Case {
        BYTE optionalTrays;
        const char* perfectBinding;
    } const cases[] = {{1, "Off"}, {0, "PrePrinted"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perfectBinding);
        setHardware(c.optionalTrays);
        const std::string job = Job("--printer Trays --devmode '" + application.string() + "'");
        EXPECT_NE(job.find(std::string("%%BeginFeature: *KVPerfectBinding ") + c.perfectBinding + "\r\n"),
                  std::string::npos);
        EXPECT_NE(job.find("%%BeginFeature: *InputSlot Tray-1\r\n"), std::string::npos);
    }
    ClosePrinter(printer);
}

// A DEVMODE whose plug-in part has an older layout of the record (16 bytes
// with PrivatePrinting True at 8), under a printer whose data holds that
// layout's description: the job carries the setting.
TEST_F(InstalledDriverTest, ADevmodeOfAnOlderLayoutMigratesThroughTheStoredDescription)
{
    if (winsim::RunsUnderWow64()) GTEST_SKIP() << winsim::kNeedsA32BitSystem;
    std::string output;
    const fs::path current = files_ / "current.devmode";
    ASSERT_EQ(Run(Command(PSPRINT) + " --create --printer Old --save-devmode '" + current.string() + "' -o /dev/null",
                  &output),
              0)
        << output;
    std::string devmode = ReadFile(current);
    ASSERT_GE(devmode.size(), sizeof(DEVMODEW));
    DEVMODEW dm;
    std::memcpy(&dm, devmode.data(), sizeof(dm));
    constexpr size_t kCurrentPartSize = 5176;
    ASSERT_EQ(devmode.size(), dm.dmSize + size_t{dm.dmDriverExtra});
    ASSERT_GT(dm.dmDriverExtra, kCurrentPartSize);
    devmode.resize(devmode.size() - kCurrentPartSize);
    // The older part: the header of the current form (its size, the
    // signature, the layout's fingerprint as its version, the extended
    // header's marker and length), then the record: the fingerprint
    // big-endian, PrivatePrinting True at 8.
    std::string olderPart(22 + 16, '\0');
    const DWORD header[] = {static_cast<DWORD>(olderPart.size()), 0x4B565451, 0x0A1B2C3D, 0xFFFFFFFF, 10};
    std::memcpy(olderPart.data(), header, sizeof(header));
    olderPart.replace(22, 4, "\x0A\x1B\x2C\x3D");
    olderPart[22 + 8] = 1;
    devmode += olderPart;
    dm.dmDriverExtra = static_cast<WORD>(dm.dmDriverExtra - kCurrentPartSize + olderPart.size());
    devmode.replace(0, sizeof(dm), reinterpret_cast<const char*>(&dm), sizeof(dm));
    const fs::path older = files_ / "older.devmode";
    WriteFile(older, devmode);

    // Without the description the job has the defaults.
    EXPECT_NE(Job("--printer Old --devmode '" + older.string() + "'").find("(False) /PrivatePrinting "),
              std::string::npos);

    // "1 A1B2C3D 16 privateprinting:1:1:8:0:S:false:true:hidejobname " and its NUL, in base64, and the
    // value's own NUL.
    const std::string description =
        "MSBBMUIyQzNEIDE2IHByaXZhdGVwcmludGluZzoxOjE6ODowOlM6ZmFsc2U6dHJ1ZTpoaWRlam9ibmFtZSAA";
    std::vector<BYTE> data(description.begin(), description.end());
    data.push_back(0);
    ASSERT_EQ(winsim::SpoolerSetPrinterData(u"Old",
                                            {u"PrinterDriverData", u"CoreDataDescription.0A1B2C3D", REG_BINARY, data}),
              ERROR_SUCCESS);
    EXPECT_NE(Job("--printer Old --devmode '" + older.string() + "'").find("(True) /PrivatePrinting "),
              std::string::npos);
}

}  // namespace
