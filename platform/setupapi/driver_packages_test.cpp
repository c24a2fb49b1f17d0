// A driver disk may name its INF and files as it likes: the spooler's own
// folder and files stay out of its reach.
#include "setupapi/setupapi.h"

#include "setupapi/setupapi_control.h"
#include "spooler/spooler_test_support.h"
#include "spooler/winspool.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace winsim {
namespace {

namespace fs = std::filesystem;

// Minimal Version section that WriteInf puts in front of every INF body.
constexpr char kHeader[] = "[Version]\nSignature=\"$Windows NT$\"\nClass=Printer\n";

// Each test starts a spooler holding one printer, "Kept Printer", plus a disk folder next to the
// spooler folder. The disk holds decoy spooler.state and spooler.lock files, and checking that the
// printer survives shows the spooler's own files were not replaced.
class DriverPackageTest : public ::testing::Test, protected SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(StoreKind::InFolder);
        SpoolerPrinter printer;
        printer.name = u"Kept Printer";
        printer.driverName = u"Vessa PS Driver";
        printer.ports = {u"LPT1:"};
        ASSERT_EQ(SpoolerAddPrinter(printer), ERROR_SUCCESS);
        // The disk folder shares the spooler folder's path plus a suffix, so it sits beside that
        // folder, not inside it.
        disk_ = folder() + "-disk";
        fs::create_directories(disk_);
        // A state that would replace the spooler's printers with none.
        std::ofstream(disk_ + "/spooler.state") << "winsim-spooler 1\nend\n";
        // A lock file with arbitrary content, offered as a second copy source next to the state.
        std::ofstream(disk_ + "/spooler.lock") << "x";
    }
    void TearDown() override
    {
        // Setup API state is reset before the disk folder is removed and the spooler stopped.
        SetupApiReset();
        fs::remove_all(disk_);
        StopSpooler();
    }

    // Writes kHeader plus the body to the named file on the disk, overwriting any earlier file,
    // and returns the file's Windows path.
    std::u16string WriteInf(const std::string& name, const std::string& body) const
    {
        std::ofstream(disk_ + "/" + name) << kHeader << body;
        return WindowsPathFromHost(disk_ + "/" + name);
    }

    // The INF of one model, "Vessa Test PS", whose section INSTALL copies
    // data.ppd and ui.dll from the disk into the driver folder (66000).
    std::u16string WriteModelInf() const
    {
        return WriteInf("vessa.inf", "[Manufacturer]\nVessa=Models\n"
                                     "[Models]\n\"Vessa Test PS\"=INSTALL\n"
                                     "[INSTALL]\nCopyFiles=Files\nDataFile=data.ppd\n"
                                     "[Files]\ndata.ppd\nui.dll\n"
                                     "[DestinationDirs]\nDefaultDestDir=66000\n"
                                     "[SourceDisksFiles]\ndata.ppd=1\nui.dll=1\n");
    }

    // Queues the files of the INF's section INSTALL for the driver folder,
    // then commits the queue: the error that refused the section, 0 when
    // it was queued.
    static DWORD QueueAndCommit(const std::u16string& path, const std::u16string& drivers)
    {
        HINF inf = SetupOpenInfFileW(path.c_str(), nullptr, INF_STYLE_WIN4, nullptr);
        EXPECT_NE(inf, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(SetupSetDirectoryIdW(inf, 66000, drivers.c_str()));
        HSPFILEQ queue = SetupOpenFileQueue();
        // Clears the last error, so a stale value from an earlier call cannot be reported as this
        // section's refusal.
        SetLastError(ERROR_SUCCESS);
        const DWORD error = SetupInstallFilesFromInfSectionW(inf, nullptr, queue, u"INSTALL", nullptr, 0)
                                ? ERROR_SUCCESS
                                : GetLastError();
        // Committing is expected to succeed even when the section was refused, since nothing of it
        // was queued.
        EXPECT_TRUE(SetupCommitFileQueueW(nullptr, queue, SetupDefaultQueueCallbackW, nullptr));
        SetupCloseFileQueue(queue);
        SetupCloseInfFile(inf);
        return error;
    }

    static std::vector<std::u16string> PrinterNames()
    {
        std::vector<SpoolerPrinter> printers;
        EXPECT_EQ(SpoolerPrinters(&printers), ERROR_SUCCESS);
        std::vector<std::u16string> names;
        for (const SpoolerPrinter& printer : printers) names.push_back(printer.name);
        return names;
    }

    std::string disk_;
};

TEST_F(DriverPackageTest, InfNamesThatAreNoFolderNameAreRefused)
{
    // The part before the last dot is "..", ".", "" and ". " in turn. Each would make the package
    // folder the store's parent, the store itself, or a blank name, so each upload must fail with
    // ERROR_INVALID_NAME and leave the printer list intact.
    for (const char* name : {"...inf", "..inf", ".inf", ". .inf"}) {
        // Lists the decoy state and lock files, which a staged copy would place next to the store.
        std::u16string inf = WriteInf(name, "[SourceDisksFiles]\nspooler.state=1\nspooler.lock=1\n");
        WCHAR target[MAX_PATH] = {};
        ULONG size = MAX_PATH;
        EXPECT_EQ(UploadPrinterDriverPackageW(nullptr, inf.c_str(), nullptr, 0, nullptr, target, &size),
                  HRESULT_FROM_WIN32(ERROR_INVALID_NAME))
            << name;
        EXPECT_EQ(PrinterNames(), std::vector<std::u16string>{u"Kept Printer"}) << name;
    }

    // A plain name stages to store\plain\plain.inf, copying the decoy state only into that folder.
    std::u16string inf = WriteInf("plain.inf", "[SourceDisksFiles]\nspooler.state=1\n");
    WCHAR target[MAX_PATH] = {};
    ULONG size = MAX_PATH;
    ASSERT_EQ(UploadPrinterDriverPackageW(nullptr, inf.c_str(), nullptr, 0, nullptr, target, &size), S_OK);
    std::u16string store;
    ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::DriverStore, nullptr, &store));
    EXPECT_EQ(std::u16string(target), store + u"\\plain\\plain.inf");
    EXPECT_EQ(PrinterNames(), std::vector<std::u16string>{u"Kept Printer"});
}

// Even an installation whose destination is the spooler's folder itself
// copies none of its files.
TEST_F(DriverPackageTest, TheSpoolersFilesAreNeverACopyTarget)
{
    std::u16string path = WriteInf("files.inf", "[Install]\nCopyFiles=Files\n"
                                                "[Files]\nspooler.state\nspooler.lock\n"
                                                "[DestinationDirs]\nDefaultDestDir=66000\n");
    HINF inf = SetupOpenInfFileW(path.c_str(), nullptr, INF_STYLE_WIN4, nullptr);
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    // The trailing "\." names the spooler folder itself by a path that is not literally equal to
    // it.
    ASSERT_TRUE(SetupSetDirectoryIdW(inf, 66000, (WindowsPathFromHost(folder()) + u"\\.").c_str()));
    HSPFILEQ queue = SetupOpenFileQueue();
    // Queueing the spooler's own file names succeeds; the refusal comes at commit, as
    // ERROR_ACCESS_DENIED.
    ASSERT_TRUE(SetupInstallFilesFromInfSectionW(inf, nullptr, queue, u"Install", nullptr, 0));
    EXPECT_FALSE(SetupCommitFileQueueW(nullptr, queue, SetupDefaultQueueCallbackW, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetupCloseFileQueue(queue);
    SetupCloseInfFile(inf);
    EXPECT_EQ(PrinterNames(), std::vector<std::u16string>{u"Kept Printer"});
}

// A package's driver files are those it copies into the driver folder: a
// data section naming a file elsewhere, even one that exists, installs no
// driver, for either environment.
TEST_F(DriverPackageTest, DriverFilesOutsideTheDriverFolderAreRefused)
{
    // Every named source file exists on the disk, so no refusal below can come from a missing
    // file.
    for (const char* file : {"drv.dll", "data.ppd", "ui.dll", "help.hlp"}) std::ofstream(disk_ + "/" + file) << file;
    const std::string values[][2] = {
        {"DriverFile", "drv.dll"}, {"DataFile", "data.ppd"}, {"ConfigFile", "ui.dll"}, {"HelpFile", "help.hlp"}};
    // Writes an INF whose DATA section gives each of the four keys its plain file name, except
    // that key gets value. It then uploads and installs for the environment and returns the first
    // failing HRESULT. An empty key leaves all four names plain.
    auto install = [&](const std::u16string& environment, const std::string& key, const std::string& value) {
        std::string data;
        for (const auto& v : values) data += v[0] + "=" + (v[0] == key ? value : v[1]) + "\n";
        std::u16string inf =
            WriteInf("vessa.inf", "[Manufacturer]\nVessa=Models,NTamd64,NTx86\n"
                                  "[Models.NTamd64]\n\"Vessa Test PS\"=INSTALL\n"
                                  "[Models.NTx86]\n\"Vessa Test PS\"=INSTALL\n"
                                  "[INSTALL]\nCopyFiles=Files\nDataSection=DATA\n"
                                  "[DATA]\n" +
                                      data +
                                      "[Files]\ndrv.dll\ndata.ppd\nui.dll\nhelp.hlp\n"
                                      "[DestinationDirs]\nDefaultDestDir=66000\n"
                                      "[SourceDisksFiles]\ndrv.dll=1\ndata.ppd=1\nui.dll=1\nhelp.hlp=1\n");
        WCHAR uploaded[MAX_PATH] = {};
        ULONG size = MAX_PATH;
        HRESULT result =
            UploadPrinterDriverPackageW(nullptr, inf.c_str(), environment.c_str(), 0, nullptr, uploaded, &size);
        return result == S_OK
                   ? InstallPrinterDriverFromPackageW(nullptr, uploaded, u"Vessa Test PS", environment.c_str(), 0)
                   : result;
    };
    for (const std::u16string environment : {u"Windows x64", u"Windows NT x86"}) {
        SCOPED_TRACE(std::string(environment.begin(), environment.end()));
        std::u16string drivers;
        ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, environment.c_str(), &drivers));
        // Two levels above the driver folder, which is where "..\..\elsewhere" resolves from that
        // folder.
        const fs::path elsewhere = fs::path(HostPathFromWindows(drivers)).parent_path().parent_path() / "elsewhere";
        fs::create_directories(elsewhere);
        // A real file, so the first escape names an existing target.
        std::ofstream(elsewhere / "PS5UI.DLL") << "elsewhere";
        for (const auto& v : values) {
            // Three escapes from the driver folder: up two levels to an existing file, into a
            // sibling environment's folder, and into a subfolder. Each is tried for every one of
            // the four keys.
            for (const char* outside : {"..\\..\\elsewhere\\PS5UI.DLL", "..\\x64\\ui.dll", "sub\\ui.dll"}) {
                EXPECT_EQ(install(environment, v[0], outside), HRESULT_FROM_WIN32(ERROR_INVALID_NAME))
                    << v[0] << "=" << outside;
            }
        }
        std::vector<SpoolerDriver> installed;
        ASSERT_EQ(SpoolerDrivers(&installed), ERROR_SUCCESS);
        // None of the twelve refused installations left a driver behind.
        EXPECT_TRUE(installed.empty());

        // With every name plain the installation succeeds, and the config file is ui.dll joined to
        // the driver folder.
        ASSERT_EQ(install(environment, "", ""), S_OK);
        ASSERT_EQ(SpoolerDrivers(&installed), ERROR_SUCCESS);
        ASSERT_EQ(installed.size(), 1u);
        EXPECT_EQ(installed[0].configFile, drivers + u"\\ui.dll");
        // Clears the drivers, so the next environment starts from none.
        ASSERT_EQ(SpoolerReset(), ERROR_SUCCESS);
    }
}

// A driver whose modules another machine's processes load is refused
// before anything is copied, on both roads: the package is not staged, and
// no file of the INF's install section is queued for the driver folder.
TEST_F(DriverPackageTest, ModulesOfAnotherMachineAreRefusedBeforeAnythingIsCopied)
{
    std::ofstream(disk_ + "/data.ppd") << "data";
    const std::u16string path = WriteModelInf();
    std::u16string store;
    ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::DriverStore, nullptr, &store));
    // For each environment, the machine kind it accepts and one it refuses.
    const struct {
        const char16_t* environment;
        ElfKind own;
        ElfKind other;
    } environments[] = {{u"Windows x64", ElfKind::X86_64, ElfKind::I386},
                        {u"Windows NT x86", ElfKind::I386, ElfKind::X86_64}};
    for (const auto& e : environments) {
        const std::u16string environment = e.environment;
        SCOPED_TRACE(std::string(environment.begin(), environment.end()));
        std::u16string drivers;
        ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, e.environment, &drivers));
        // The refused kind runs first; each pass ends by deleting the store and driver folder, so
        // the exists checks show what that pass alone created.
        for (const ElfKind kind : {e.other, e.own}) {
            // Only ui.dll gets a machine header; data.ppd stays plain data on the disk.
            WriteElfHeader(disk_ + "/ui.dll", kind);
            const DWORD expected = kind == e.other ? ERROR_EXE_MACHINE_TYPE_MISMATCH : ERROR_SUCCESS;
            WCHAR uploaded[MAX_PATH] = {};
            ULONG size = MAX_PATH;
            EXPECT_EQ(UploadPrinterDriverPackageW(nullptr, path.c_str(), e.environment, 0, nullptr, uploaded, &size),
                      HRESULT_FROM_WIN32(expected));
            // The store folder appears only when the upload succeeds.
            EXPECT_EQ(fs::exists(HostPathFromWindows(store)), expected == ERROR_SUCCESS);

            // The raw queue road must give the same verdict, and the driver folder must appear
            // only on success.
            EXPECT_EQ(QueueAndCommit(path, drivers), expected);
            EXPECT_EQ(fs::exists(HostPathFromWindows(drivers)), expected == ERROR_SUCCESS);
            fs::remove_all(HostPathFromWindows(store));
            fs::remove_all(HostPathFromWindows(drivers));
        }
    }
}

// An installation never changes another driver's file: other bytes over a
// file of the driver folder that another driver names are refused before
// anything is copied, on both roads, and the spooler names that driver;
// the same bytes, and other bytes over the installed model's own file (an
// upgrade), are copied.
TEST_F(DriverPackageTest, AnotherDriversFileIsNotReplacedWithOtherBytes)
{
    const fs::path folder = DriverFolder();
    std::u16string drivers;
    ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, nullptr, &drivers));
    const std::u16string path = WriteInf("vessa.inf", "[Manufacturer]\nVessa=Models,NTamd64,NTx86\n"
                                                      "[Models.NTamd64]\n\"Vessa Test PS\"=INSTALL\n"
                                                      "[Models.NTx86]\n\"Vessa Test PS\"=INSTALL\n"
                                                      "[INSTALL]\nCopyFiles=Files\nDataFile=data.ppd\n"
                                                      "DriverFile=drv.dll\nConfigFile=ui.dll\n"
                                                      "[Files]\ndata.ppd\n"
                                                      "[DestinationDirs]\nDefaultDestDir=66000\n"
                                                      "[SourceDisksFiles]\ndata.ppd=1\n");
    // Case one puts different bytes over a file that Other PS names and must be refused, naming
    // Other PS. Case two puts identical bytes over it and is allowed. Case three puts different
    // bytes over the installed model's own file, an upgrade, and is allowed.
    const struct {
        const char* disk;
        const char16_t* user;  // the installed driver whose data file it is
        const char16_t* refusedFor;
    } cases[] = {
        {"new paper", u"Other PS", u"Other PS"},
        {"installed paper", u"Other PS", u""},
        {"new paper", u"Vessa Test PS", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        ASSERT_EQ(SpoolerReset(), ERROR_SUCCESS);
        // Every pass starts from the same driver folder contents, with data.ppd holding "installed
        // paper".
        for (const char* file : {"drv.dll", "ui.dll"}) std::ofstream(folder / file) << file;
        std::ofstream(folder / "data.ppd") << "installed paper";
        SpoolerDriver installed;
        installed.name = c.user;
        installed.driverPath = u"drv.dll";
        // The record names the file in upper case without a folder, yet case one still expects the
        // match to be found.
        installed.dataFile = u"DATA.PPD";
        installed.configFile = u"ui.dll";
        ASSERT_EQ(SpoolerAddDriver(installed), ERROR_SUCCESS);
        std::ofstream(disk_ + "/data.ppd") << c.disk;

        std::u16string user;
        // Asks which driver would be affected by copying the disk's data.ppd over the driver
        // folder's copy. The listed name is exempt, which is why case three yields an empty name.
        ASSERT_EQ(SpoolerDriverUsingFile(WindowsPathFromHost(disk_ + "/data.ppd"), drivers + u"\\data.ppd",
                                         {u"Vessa Test PS"}, &user),
                  ERROR_SUCCESS);
        EXPECT_EQ(user, c.refusedFor);
        const bool refused = !user.empty();
        // A refused queue reports ERROR_PRINTER_DRIVER_IN_USE and leaves the installed bytes in
        // place.
        EXPECT_EQ(QueueAndCommit(path, drivers), refused ? ERROR_PRINTER_DRIVER_IN_USE : ERROR_SUCCESS);
        std::ifstream copied(folder / "data.ppd");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), refused ? "installed paper" : c.disk);
        // Only a refused case is also tried through the package road.
        if (!refused) continue;

        WCHAR uploaded[MAX_PATH] = {};
        ULONG size = MAX_PATH;
        // Staging still succeeds; the refusal comes only when the model is installed over the
        // driver folder.
        ASSERT_EQ(UploadPrinterDriverPackageW(nullptr, path.c_str(), nullptr, 0, nullptr, uploaded, &size), S_OK);
        EXPECT_EQ(InstallPrinterDriverFromPackageW(nullptr, uploaded, u"Vessa Test PS", nullptr, 0),
                  HRESULT_FROM_WIN32(ERROR_PRINTER_DRIVER_IN_USE));
        std::ifstream kept(folder / "data.ppd");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "installed paper");
    }
}

// A spooler whose state cannot be read refuses an installation before
// anything is copied, on both roads: nothing is staged, nothing reaches a
// driver folder, and the state is left as it was.
TEST_F(DriverPackageTest, ADamagedStateRefusesAnInstallationBeforeAnythingIsCopied)
{
    std::ofstream(disk_ + "/data.ppd") << "data";
    std::ofstream(disk_ + "/ui.dll") << "ui";
    const std::u16string path = WriteModelInf();
    // A known header with an unreadable line in between, written over the spooler's real state.
    const std::string damaged = "winsim-spooler 1\nno such line\nend\n";
    std::ofstream(folder() + "/spooler.state", std::ios::trunc) << damaged;
    std::u16string store;
    std::u16string drivers;
    ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::DriverStore, nullptr, &store));
    ASSERT_TRUE(SpoolerFolderPath(SpoolerFolder::Drivers, nullptr, &drivers));

    WCHAR uploaded[MAX_PATH] = {};
    ULONG size = MAX_PATH;
    // The upload, a direct install from the disk INF and the raw queue each report ERROR_BADDB.
    EXPECT_EQ(UploadPrinterDriverPackageW(nullptr, path.c_str(), nullptr, 0, nullptr, uploaded, &size),
              HRESULT_FROM_WIN32(ERROR_BADDB));
    EXPECT_EQ(InstallPrinterDriverFromPackageW(nullptr, path.c_str(), u"Vessa Test PS", nullptr, 0),
              HRESULT_FROM_WIN32(ERROR_BADDB));
    EXPECT_EQ(QueueAndCommit(path, drivers), ERROR_BADDB);
    // Neither the store nor the driver folder was created, and the damaged state is left byte for
    // byte as written.
    EXPECT_FALSE(fs::exists(HostPathFromWindows(store)));
    EXPECT_FALSE(fs::exists(HostPathFromWindows(drivers)));
    std::ifstream state(folder() + "/spooler.state");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(state), {}), damaged);
}

}  // namespace
}  // namespace winsim
