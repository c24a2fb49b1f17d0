// A driver disk may name its INF and files as it likes: the spooler's own
// folder and files stay out of its reach.
#include "setupapi/setupapi.h"

#include "setupapi/setupapi_control.h"
#include "spooler/spooler_test_support.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace winsim {
namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] = "[Version]\nSignature=\"$Windows NT$\"\nClass=Printer\n";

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
        disk_ = folder() + "-disk";
        fs::create_directories(disk_);
        // A state that would replace the spooler's printers with none.
        std::ofstream(disk_ + "/spooler.state") << "winsim-spooler 1\nend\n";
        std::ofstream(disk_ + "/spooler.lock") << "x";
    }
    void TearDown() override
    {
        SetupApiReset();
        fs::remove_all(disk_);
        StopSpooler();
    }

    std::u16string WriteInf(const std::string& name, const std::string& body) const
    {
        std::ofstream(disk_ + "/" + name) << kHeader << body;
        return WindowsPathFromHost(disk_ + "/" + name);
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
    for (const char* name : {"...inf", "..inf", ".inf", ". .inf"}) {
        std::u16string inf = WriteInf(name, "[SourceDisksFiles]\nspooler.state=1\nspooler.lock=1\n");
        WCHAR target[MAX_PATH] = {};
        ULONG size = MAX_PATH;
        EXPECT_EQ(UploadPrinterDriverPackageW(nullptr, inf.c_str(), nullptr, 0, nullptr, target, &size),
                  HRESULT_FROM_WIN32(ERROR_INVALID_NAME))
            << name;
        EXPECT_EQ(PrinterNames(), std::vector<std::u16string>{u"Kept Printer"}) << name;
    }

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
    ASSERT_TRUE(SetupSetDirectoryIdW(inf, 66000, (WindowsPathFromHost(folder()) + u"\\.").c_str()));
    HSPFILEQ queue = SetupOpenFileQueue();
    ASSERT_TRUE(SetupInstallFilesFromInfSectionW(inf, nullptr, queue, u"Install", nullptr, 0));
    EXPECT_FALSE(SetupCommitFileQueueW(nullptr, queue, SetupDefaultQueueCallbackW, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    SetupCloseFileQueue(queue);
    SetupCloseInfFile(inf);
    EXPECT_EQ(PrinterNames(), std::vector<std::u16string>{u"Kept Printer"});
}

}  // namespace
}  // namespace winsim
