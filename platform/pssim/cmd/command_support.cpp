/*
 * Shared helpers for the command-line hosts: UTF-8 to UTF-16 conversion for the wide Windows
 * calls, reading a stored DEVMODE and writing results to a file or standard output, finding files
 * in the program's folder, and opening the spooler's printer. OpenOrCreatePrinter falls back to
 * AddTestPrinter, which installs the driver with the files TestDriverFilesBesideProgram collects
 * and then adds the printer. Each step reports through a Failure whose status and message Report
 * turns into the exit code.
 */
#include "pssim/cmd/command_support.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "psdriver/driver_layout.h"
#include "pssim/host_file.h"
#include "pssim/host_text.h"
#include "spooler/spooler_control.h"
#include "spooler/winspool.h"
#include "win32/messages.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/simulation.h"
#include "win32/unicode.h"

namespace {

constexpr char16_t kDriverName[] = u"TARQ PS Driver";
// The OEM configuration file the sample driver installs.
constexpr char kOemFileName[] = "vessaoem.ini";

}  // namespace

std::u16string Wide(const std::string& text)
{
    // Length -1 makes the count include the terminating null, so "abc" gives 4; on a conversion
    // failure the result is empty.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::u16string();
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    // Drops the terminator the second call wrote, so 4 becomes 3.
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

bool ReadDevmodeFile(const std::string& path, std::vector<BYTE>& devmode, Failure& failure)
{
    std::string bytes;
    std::string error;
    // The read is capped at kMaxDevmodeSize, and its error text becomes a status 1 failure.
    if (!ReadHostFile(path, kMaxDevmodeSize, bytes, error)) {
        failure = Failure{1, error};
        return false;
    }
    devmode.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteWholeFile(const std::string& path, const char* data, size_t size)
{
    if (path == "-") {
        std::cout.write(data, static_cast<std::streamsize>(size));
        // Success is the stream's state after the flush.
        return static_cast<bool>(std::cout.flush());
    }
    std::ofstream out(path, std::ios::binary);
    out.write(data, static_cast<std::streamsize>(size));
    // Closing before the test lets a failed final write show in the stream state.
    out.close();
    return static_cast<bool>(out);
}

std::string FileBesideProgram(const char* fileName)
{
    std::u16string path(4096, u'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A zero result or one that fills the 4096-character buffer is treated as unusable; the bare
    // name is returned, resolved against the current folder.
    if (n == 0 || n >= path.size()) return fileName;
    path.resize(n);
    const size_t slash = path.find_last_of(u"\\/");
    // The separator is kept, so "C:\bin\psprefs.exe" and "vessaoem.ini" give
    // "C:\bin\vessaoem.ini".
    return slash == std::u16string::npos ? fileName : Utf8Text(path.substr(0, slash + 1)) + fileName;
}

TestDriverFiles TestDriverFilesBesideProgram()
{
    TestDriverFiles files;
    files.oemFile = FileBesideProgram(kOemFileName);
    // A plug-in path stays empty when the OEM file names no plug-in of that kind.
    const OemPluginNames names = ReadOemPluginNames(files.oemFile);
    if (!names.ui.name.empty()) files.uiPlugin = FileBesideProgram(names.ui.name.c_str());
    if (!names.render.name.empty()) files.renderPlugin = FileBesideProgram(names.render.name.c_str());
    return files;
}

bool AddTestPrinter(const std::string& name, const std::string& ppd, Failure& failure)
{
    // Installed as if from outside: the driver's own files are stand-ins.
    winsim::SpoolerDriver driver;
    driver.name = kDriverName;
    driver.driverPath = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\PSCRIPT5.DLL";
    driver.dataFile = winsim::WindowsPathFromHost(ppd);
    driver.configFile = winsim::WindowsPathFromHost(FileBesideProgram("PS5UI.DLL"));
    const TestDriverFiles files = TestDriverFilesBesideProgram();
    // Empty entries are skipped, so only named files become dependent files.
    for (const std::string& file : {files.oemFile, files.uiPlugin, files.renderPlugin}) {
        if (!file.empty()) driver.dependentFiles.push_back(winsim::WindowsPathFromHost(file));
    }
    const DWORD driverAdded = winsim::SpoolerAddDriver(driver);
    if (driverAdded != ERROR_SUCCESS) {
        failure = Failure{1, "cannot install the driver (error " + std::to_string(driverAdded) + ")"};
        return false;
    }
    std::u16string printerName = Wide(name);
    std::u16string driverName = kDriverName;
    std::u16string port = u"FILE:";
    // The strings are local, writable copies because PRINTER_INFO_2W takes non-const pointers, and
    // they must live through AddPrinterW.
    PRINTER_INFO_2W info{};
    info.pPrinterName = printerName.data();
    info.pDriverName = driverName.data();
    info.pPortName = port.data();
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    // A printer that already exists counts as success, so a repeated run reuses it; only a new
    // handle is closed.
    if (!added && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        failure = Failure{1, "cannot create the printer " + name + " (error " + std::to_string(GetLastError()) + ")"};
        return false;
    }
    if (added) ClosePrinter(added);
    return true;
}

bool OpenOrCreatePrinter(const std::string& name, const std::string& ppd, HANDLE& printer, Failure& failure)
{
    std::u16string wide = Wide(name);
    if (OpenPrinterW(wide.data(), &printer, nullptr)) return true;
    // Only an unknown printer name leads to creation; any other open error is reported with its
    // code, read before AddTestPrinter can change it.
    const bool missing = GetLastError() == ERROR_INVALID_PRINTER_NAME;
    if (missing && !AddTestPrinter(name, ppd, failure)) return false;
    // The second open runs only after the printer was added.
    if (!missing || !OpenPrinterW(wide.data(), &printer, nullptr)) {
        failure = Failure{1, "cannot open the printer " + name + " (error " + std::to_string(GetLastError()) + ")"};
        return false;
    }
    return true;
}

bool CheckSpoolerFolder(Failure& failure)
{
    const std::string folder = winsim::SimulatedSpoolerDir();
    // Without WINSIM_SPOOLER_DIR the spooler lives for this run only, so there is no folder to
    // check.
    if (folder.empty()) return true;
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        failure =
            Failure{1, "the spooler folder " + folder + " (WINSIM_SPOOLER_DIR): " +
                           SystemErrorText(errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                                           : winsim::Win32ErrorFromErrno(errno, ERROR_READ_FAULT))};
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        failure =
            Failure{1, "the spooler folder " + folder + " (WINSIM_SPOOLER_DIR): " + SystemErrorText(ERROR_DIRECTORY)};
        return false;
    }
    return true;
}

const char kEnvironmentHelp[] =
    "Environment (the simulated Windows):\n"
    "  WINSIM_SPOOLER_DIR   an existing folder where the spooler keeps its printers and their\n"
    "                       data between runs [none: the spooler lives for this run only]\n"
    "  WINSIM_OS_VERSION    the Windows version, major.minor[.build] [10.0]\n"
    "  WINSIM_ADMIN         1 an administrator, limited one with a filtered token, 0 none [1]\n"
    "  WINSIM_LOCALE_PAPER  the locale's Windows paper code [9, A4]\n"
    "  WINSIM_MEASURE       the locale's measurement, 0 metric, 1 US [0]\n"
    "  WINSIM_LANG          the user's language id [0x0409]\n"
    "  WINSIM_UI_LANG       the user's UI language id [0x0409]\n"
    "  WINSIM_USER          the user name [the login name]\n";

bool ChooseDriverFiles(HANDLE printer, DriverPlugin InstalledDriver::*kind, std::string& ppd, std::string& plugin,
                       Failure& failure)
{
    // When both are given, the installed driver is never read.
    if (!ppd.empty() && !plugin.empty()) return true;
    InstalledDriver driver;
    std::string error;
    if (!ReadInstalledDriver(printer, driver, error)) {
        failure = Failure{1, error};
        return false;
    }
    // The member pointer picks the plug-in kind, for example &InstalledDriver::uiPlugin.
    const DriverPlugin& found = driver.*kind;
    // A plug-in's error only matters when no plug-in was given.
    if (plugin.empty() && !found.error.empty()) {
        failure = Failure{1, found.error};
        return false;
    }
    if (ppd.empty()) ppd = driver.dataFile;
    // This stays empty when the OEM file names no plug-in of this kind.
    if (plugin.empty()) plugin = found.file;
    return true;
}

int Report(const char* program, const Failure& failure)
{
    // Status 0 carries text such as --help for standard output and exits with 0.
    if (failure.status == 0) {
        std::cout << failure.message;
        return 0;
    }
    // A newline is added only when the message lacks one.
    std::cerr << program << ": " << failure.message
              << (!failure.message.empty() && failure.message.back() == '\n' ? "" : "\n");
    return failure.status;
}
