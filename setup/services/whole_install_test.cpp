// A whole installation from the sample driver INF into an empty spooler
// kept in a folder, then what the other programs of the machine see of it.
#include "setup/services/driver_install.h"
#include "setup/services/install_test_support.h"
#include "setup/services/printer_install.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The fixture runs on a machine whose spooler and files live under root_. SetUp starts the
// machine, copies the sample driver files, the PPD and the two built plugins into root_/source,
// and points source_ at the INF and model there.
class WholeInstallTest : public ::testing::Test, protected InstallMachine {
protected:
    void SetUp() override
    {
        StartMachine();
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(VESSA_TESTDATA_DIR "/driver")) {
            fs::copy_file(entry.path(), root_ + "/source/" + entry.path().filename().string());
        }
        fs::copy_file(VESSA_TESTDATA_DIR "/vessa_test.ppd", root_ + "/source/vessa_test.ppd");
        for (const char* plugin : {"vessa_ui.dll", "vessa_ps.dll"}) {
            fs::copy_file(std::string(VESSA_BIN_DIR) + "/" + plugin, root_ + "/source/" + plugin);
        }
        source_.InfPath = Windows(root_ + "/source/vessa.inf");
        source_.ModelsSection = u"Vessa.NTamd64";
        source_.ModelName = u"Vessa 9000 PS";
    }
    void TearDown() override { StopMachine(); }

    // Runs a program of bin/ on this machine's spooler; its exit status and
    // standard output.
    int Run(const std::string& arguments, std::string* output) const
    {
        // WINSIM_SPOOLER_DIR points the program at this test's spooler. The single quotes keep a
        // root path with spaces as one shell word; the arguments are passed to the shell unquoted.
        std::string command = "WINSIM_SPOOLER_DIR='" + root_ + "/spool' " VESSA_BIN_DIR "/" + arguments;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char chunk[4096];
        size_t got = 0;
        while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output->append(chunk, got);
        // pclose gives the shell's wait status, which is 0 only when the program exited normally
        // with status 0.
        return pclose(pipe);
    }

    DriverSource source_;
};

TEST_F(WholeInstallTest, InfWalkThenSpoolctlAndPsprintSeeTheNewPrinters)
{
    SetWindowsVersion(5, 1);
    std::vector<std::u16string> profiles;
    // A zero result is success; the colour profiles it returns are handed on to InstallPrinters
    // below.
    ASSERT_EQ(InstallPrinterDriver(nullptr, source_, &profiles), 0u);
    EXPECT_THAT(profiles, ElementsAre(u"vessa_rgb.icc", u"vessa_cmyk.icc"));

    InstallJob job;
    job.DriverName = source_.ModelName;
    job.PrinterName = u"Vessa";
    // Queue ports make one printer per selected queue, named printer name, dash, queue, with its
    // port on the resolved server's host name, as the spoolctl lines below show.
    job.ConnectionKind = kQueuePorts;
    job.SelectedQueues = {u"Office", u"Colour"};
    ServerRecord server;
    server.DisplayName = u"Print Room";
    server.HostName = u"printhost";
    server.Resolved = true;
    std::vector<MadePrinter> made;
    ASSERT_EQ(InstallPrinters(job, server, profiles, &made).Code, 0u);

    std::string shown;
    ASSERT_EQ(Run("spoolctl", &shown), 0);
    std::string drivers = winsim::HostPathFromWindows(DriverDirectory());
    std::u16string driverFolder = DriverDirectory();
    std::string windowsDrivers(driverFolder.begin(), driverFolder.end());  // ASCII: a temporary folder
    EXPECT_THAT(shown,
                HasSubstr("driver\tVessa 9000 PS\tWindows x64\tversion=3\tdriver=" + windowsDrivers +
                          "\\PSCRIPT5.DLL\tdata=" + windowsDrivers + "\\vessa_test.ppd\tconfig=" + windowsDrivers +
                          "\\PS5UI.DLL\thelp=" + windowsDrivers + "\\PSCRIPT.HLP\tmonitor=Vessa Language Monitor\t"));
    EXPECT_THAT(shown, HasSubstr("printer\tVessa-Office\tdriver=Vessa 9000 PS\tports=\\\\printhost\\Office\t"
                                 "attributes=0x240\n"));
    EXPECT_THAT(shown, HasSubstr("printer\tVessa-Colour\tdriver=Vessa 9000 PS\tports=\\\\printhost\\Colour\t"));
    EXPECT_THAT(shown, HasSubstr("port\t\\\\printhost\\Office\tmonitor=Local Port\n"));
    EXPECT_THAT(shown, HasSubstr("monitor\tVessa Language Monitor\tWindows x64\tvessamon.dll\n"));
    // The Office queue's printer carries both profiles, in the order the driver install returned
    // them.
    EXPECT_THAT(shown, HasSubstr("profile\tVessa-Office\tvessa_rgb.icc\nprofile\tVessa-Office\tvessa_cmyk.icc\n"));
    EXPECT_THAT(shown, HasSubstr("vessa_ps.dll,"));
    EXPECT_THAT(shown, HasSubstr("\\vessa.chm"));

    std::string printed;
    std::string jobFile = root_ + "/job.ps";
    // psprint prints a job through the new printer into jobFile, using the PPD and plugin copied
    // into the driver folder; the file must start with a PostScript header.
    ASSERT_EQ(Run("psprint --printer Vessa-Office --ppd '" + drivers + "/vessa_test.ppd' --plugin '" + drivers +
                      "/vessa_ps.dll' -o '" + jobFile + "'",
                  &printed),
              0);
    std::string text = ReadFile(Windows(jobFile));
    EXPECT_EQ(text.rfind("%!PS-Adobe", 0), 0u) << text.substr(0, 200);
}

// The driver install alone registers exactly one spooler driver whose files are in the driver
// folder, and copies the plugin there.
TEST_F(WholeInstallTest, PackagePathInstallsTheSampleDriver)
{
    std::vector<std::u16string> profiles;
    ASSERT_EQ(InstallPrinterDriver(nullptr, source_, &profiles), 0u);
    std::vector<winsim::SpoolerDriver> drivers;
    ASSERT_EQ(winsim::SpoolerDrivers(&drivers), 0u);
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers[0].driverPath, DriverDirectory() + u"\\PSCRIPT5.DLL");
    EXPECT_EQ(drivers[0].helpFile, DriverDirectory() + u"\\PSCRIPT.HLP");
    EXPECT_EQ(drivers[0].monitorName, u"Vessa Language Monitor");
    // Bytes 1 to 3 of an ELF file read ELF, so the copied plugin is the built library as is.
    EXPECT_EQ(ReadFile(DriverDirectory() + u"\\vessa_ps.dll").substr(1, 3), "ELF");
}

}  // namespace
