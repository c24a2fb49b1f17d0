// The installed driver as the driver and the commands find it, and the
// commands on printers of a spooler in a folder that the test prepares.
#include "pssim/installed_driver.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "spooler/spooler_test_support.h"
#include "win32/devmode.h"
#include "win32/paths.h"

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
        files_ = fs::path(folder()) / "files";
        fs::create_directory(files_);
        // A PPD of its own, recognised in a job by its default paper.
        std::string ppd = ReadFile(fs::path(VESSA_TESTDATA_DIR) / "vessa_test.ppd");
        const size_t at = ppd.find("*DefaultPageSize: A4");
        ASSERT_NE(at, std::string::npos);
        ppd.replace(at, 20, "*DefaultPageSize: A3");
        WriteFile(files_ / "a3.ppd", ppd);
    }

    void TearDown() override { StopSpooler(); }

    static std::u16string WindowsPath(const fs::path& path) { return winsim::WindowsPathFromHost(path.string()); }
    static fs::path Bin(const char* file) { return fs::path(PSPRINT).parent_path() / file; }

    // A printer of a driver installed from outside the system, whose data
    // file is the A3 PPD.
    void AddPrinter(const char16_t* printer, const char16_t* driverName, std::vector<std::u16string> files)
    {
        winsim::SpoolerDriver driver;
        driver.name = driverName;
        driver.driverPath = u"C:\\drivers\\PSCRIPT5.DLL";
        driver.dataFile = WindowsPath(files_ / "a3.ppd");
        driver.configFile = u"C:\\drivers\\PS5UI.DLL";
        driver.dependentFiles = std::move(files);
        ASSERT_EQ(winsim::SpoolerAddDriver(driver), ERROR_SUCCESS);
        ASSERT_EQ(winsim::SpoolerAddPrinter({printer, driverName, {u"FILE:"}}), ERROR_SUCCESS);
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
        EXPECT_EQ(Run(std::string(PSPRINT) + " " + arguments + " -o '" + job.string() + "'", &output), 0) << output;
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
};

bool HasValueStartingWith(const std::vector<std::u16string>& names, const std::u16string& start)
{
    for (const std::u16string& name : names) {
        if (name.rfind(start, 0) == 0) return true;
    }
    return false;
}

TEST_F(InstalledDriverTest, ReadsTheDriversFilesWhereItKeepsThem)
{
    AddPrinter(u"Office", u"Vessa", {u"C:\\drivers\\vessa_ui.dll", u"VESSA_PS.DLL"});
    std::u16string name = u"Office";
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    InstalledDriver driver;
    std::string error;
    ASSERT_TRUE(ReadInstalledDriver(printer, driver, error)) << error;
    ClosePrinter(printer);
    EXPECT_EQ(driver.name, "Vessa");
    EXPECT_EQ(driver.dataFile, (files_ / "a3.ppd").string());
    // A dependent file without a folder lies in the driver's folder; names
    // are found whatever their letter case.
    EXPECT_EQ(driver.File(kUiPluginFileName), "/drivers/vessa_ui.dll");
    EXPECT_EQ(driver.File(kRenderPluginFileName), "/drivers/VESSA_PS.DLL");
    EXPECT_EQ(driver.File("PS5UI.DLL"), "/drivers/PS5UI.DLL");
    EXPECT_EQ(driver.File("vessa.dll"), "");
}

TEST_F(InstalledDriverTest, ACommandTakesThePpdAndPluginOfThePrintersInstalledDriver)
{
    const std::string plugin = Bin(kRenderPluginFileName).string();
    AddPrinter(u"Own", u"Own Driver", {WindowsPath(Bin(kRenderPluginFileName))});
    AddPrinter(u"Plain", u"Plain Driver", {});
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string job = Job(c.arguments);
        EXPECT_NE(job.find(std::string("%%BeginFeature: ") + c.paper + "\r\n"), std::string::npos);
        EXPECT_EQ(job.find("%%KOVEN-") != std::string::npos, c.plugin);
    }

    // Listing a PPD's options needs no printer; --help says where the files
    // come from.
    std::string output;
    EXPECT_EQ(Run(std::string(PSPRINT) + " --printer Nobody --list-options", &output), 0) << output;
    EXPECT_NE(output.find("PageSize (Page Size): PickOne"), std::string::npos);
    EXPECT_EQ(Run(std::string(PSPRINT) + " --help", &output), 0);
    EXPECT_NE(output.find("the data file of the printer's installed driver"), std::string::npos);
    EXPECT_EQ(Run(std::string(PSPREFS) + " --help", &output), 0);
    EXPECT_NE(output.find("the data file of the printer's installed driver"), std::string::npos);
}

TEST_F(InstalledDriverTest, APrinterAddedByACommandIsSetUpByItsDriverAndProbedOnTheFirstPreferences)
{
    std::string output;
    ASSERT_EQ(Run(std::string(PSPRINT) + " --create --printer New -o /dev/null", &output), 0) << output;
    std::vector<std::u16string> names = ValueNames(u"New");
    EXPECT_TRUE(HasValueStartingWith(names, u"InitDriverVersion"));
    EXPECT_TRUE(HasValueStartingWith(names, u"CoreDataDescription."));
    EXPECT_FALSE(HasValueStartingWith(names, u"PScriptOffsets"));

    const std::string devmode = (files_ / "a3.devmode").string();
    ASSERT_EQ(Run(std::string(PSPREFS) + " --printer New --set PageSize=A3 --set InputSlot=Tray1 --save-devmode '" +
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

// A DEVMODE whose plug-in part has an older layout of the record (16 bytes
// with PrivatePrinting True at 8), under a printer whose data holds that
// layout's description: the job carries the setting.
TEST_F(InstalledDriverTest, ADevmodeOfAnOlderLayoutMigratesThroughTheStoredDescription)
{
    std::string output;
    const fs::path current = files_ / "current.devmode";
    ASSERT_EQ(
        Run(std::string(PSPRINT) + " --create --printer Old --save-devmode '" + current.string() + "' -o /dev/null",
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
