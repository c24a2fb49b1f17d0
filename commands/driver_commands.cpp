#include "commands/driver_commands.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "base/admin_check.h"
#include "commands/run_folder.h"
#include "devmode/private_devmode.h"
#include "psdriver/driver_layout.h"
#include "pssim/host_file.h"
#include "pssim/host_text.h"
#include "pssim/ppd.h"
#include "settings/ppd_options.h"
#include "settings/schema_fingerprint.h"
#include "spooler/spooler_control.h"
#include "spooler/winspool.h"
#include "win32/files.h"
#include "win32/messages.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/simulation.h"
#include "win32/wow64.h"

namespace {

// The OEM configuration file the sample driver installs.
constexpr char kOemFileName[] = "vessaoem.ini";
// The test driver's files beside the commands: a stand-in driver file, the
// configuration module, and the settings library its UI plug-in loads.
constexpr char kDriverFileName[] = "PSCRIPT5.DLL";
constexpr char kConfigFileName[] = "PS5UI.DLL";
constexpr char kSettingsLibraryFileName[] = "vessa.dll";

}  // namespace

bool ReadDevmodeFile(const std::string& path, std::vector<BYTE>& devmode, Failure& failure)
{
    std::string bytes;
    std::string error;
    if (!ReadHostFile(path, kMaxDevmodeSize, bytes, error)) {
        failure = Failure{1, error};
        return false;
    }
    devmode.assign(bytes.begin(), bytes.end());
    return true;
}

std::string FileBesideProgram(const char* fileName)
{
    std::u16string path(4096, u'\0');
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0 || n >= path.size()) return fileName;
    path.resize(n);
    const size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? fileName : Utf8Text(path.substr(0, slash + 1)) + fileName;
}

TestDriverFiles TestDriverFilesBesideProgram()
{
    TestDriverFiles files;
    files.oemFile = FileBesideProgram(kOemFileName);
    const OemPluginNames names = ReadOemPluginNames(files.oemFile);
    if (!names.ui.name.empty()) files.uiPlugin = FileBesideProgram(names.ui.name.c_str());
    if (!names.render.name.empty()) files.renderPlugin = FileBesideProgram(names.render.name.c_str());
    return files;
}

namespace {

// The spooler of a run without WINSIM_SPOOLER_DIR keeps its state and its
// driver folder in a temporary folder of the run, gone when the run ends
// (MakeRunFolder); the driver's files are copied there as into any
// spooler's.
bool UseSpoolerFolderOfThisRun(const char* program, Failure& failure)
{
    if (!winsim::SimulatedSpoolerDir().empty()) return true;
    std::string folder;
    if (!MakeRunFolder(program, folder, failure)) return false;
    winsim::SetSimulatedSpoolerDir(folder);
    return true;
}

// The test driver's files beside the program, in the order its record
// names them: the driver file, the configuration module, then the
// dependent files (the OEM file, the plug-ins it names, the settings
// library).
std::vector<std::string> DriverFilesBesideProgram()
{
    std::vector<std::string> files = {FileBesideProgram(kDriverFileName), FileBesideProgram(kConfigFileName)};
    const TestDriverFiles named = TestDriverFilesBesideProgram();
    for (const std::string& file :
         {named.oemFile, named.uiPlugin, named.renderPlugin, FileBesideProgram(kSettingsLibraryFileName)}) {
        if (!file.empty()) files.push_back(file);
    }
    return files;
}

// The file's name in the driver folder (a host path, or a Windows one as
// FileBesideProgram gives): its own.
std::u16string NameInDriverFolder(const std::string& file)
{
    const std::u16string source = winsim::WindowsPathFromHost(file);
    return source.substr(source.find_last_of(u'\\') + 1);
}

// Whether the file may be copied into the driver folder: not over another
// driver's file there with other content, which would change that driver's
// printers (the same build's files are the same bytes).
bool MayCopyIntoDriverFolder(const std::string& file, const std::u16string& folder, Failure& failure)
{
    const std::u16string name = NameInDriverFolder(file);
    std::u16string user;
    const DWORD error = winsim::SpoolerDriverUsingFile(winsim::WindowsPathFromHost(file), folder + u"\\" + name,
                                                       {kTestDriverName}, &user);
    if (error == ERROR_SUCCESS && user.empty()) return true;
    failure = Failure{1, "cannot install the driver: " +
                             (error != ERROR_SUCCESS
                                  ? SystemErrorText(error)
                                  : "the driver \"" + Utf8Text(user) + "\" uses the file " + Utf8Text(name) +
                                        " of the driver folder (" + winsim::HostPathFromWindows(folder) + "), which " +
                                        file + " would replace with other content")};
    return false;
}

// Copies the file into the driver folder under its name there.
bool CopyIntoDriverFolder(const std::string& file, const std::u16string& folder, Failure& failure)
{
    const std::u16string source = winsim::WindowsPathFromHost(file);
    const std::u16string target = folder + u"\\" + NameInDriverFolder(file);
    if (CopyFileExW(source.c_str(), target.c_str(), nullptr, nullptr, nullptr, 0)) return true;
    failure = Failure{1, "cannot install the driver: " + file + ": " + SystemErrorText(GetLastError(), file)};
    return false;
}

// Installs the test driver as an administrator does: its files copied into
// the spooler's driver folder, then the driver added naming them there.
// Nothing is copied when a file would change another driver's.
bool InstallTestDriver(const char* program, const std::string& ppd, Failure& failure)
{
    if (!UseSpoolerFolderOfThisRun(program, failure)) return false;
    std::u16string folder(MAX_PATH, u'\0');
    DWORD needed = 0;
    std::u16string environment = kProgramEnvironment;
    if (!GetPrinterDriverDirectoryW(nullptr, environment.data(), 1, reinterpret_cast<LPBYTE>(folder.data()),
                                    static_cast<DWORD>(folder.size() * sizeof(char16_t)), &needed)) {
        failure = Failure{1, "the spooler has no driver folder: " + SystemErrorText(GetLastError())};
        return false;
    }
    folder.resize(std::char_traits<char16_t>::length(folder.c_str()));
    std::error_code error;
    std::filesystem::create_directories(winsim::HostPathFromWindows(folder), error);
    if (error) {
        failure = Failure{1, "cannot make the driver folder: " + error.message()};
        return false;
    }
    // The driver file, the PPD and the configuration module, then the
    // dependent files.
    std::vector<std::string> sources = DriverFilesBesideProgram();
    sources.insert(sources.begin() + 1, ppd);
    for (const std::string& file : sources) {
        if (!MayCopyIntoDriverFolder(file, folder, failure)) return false;
    }
    for (const std::string& file : sources) {
        if (!CopyIntoDriverFolder(file, folder, failure)) return false;
    }
    std::u16string dependentFiles;
    for (size_t i = 3; i < sources.size(); ++i) dependentFiles += NameInDriverFolder(sources[i]) + u'\0';
    dependentFiles += u'\0';
    std::u16string driverName = kTestDriverName;
    std::u16string driverPath = folder + u"\\" + NameInDriverFolder(sources[0]);
    std::u16string dataPath = folder + u"\\" + NameInDriverFolder(sources[1]);
    std::u16string configPath = folder + u"\\" + NameInDriverFolder(sources[2]);
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = driverName.data();
    info.pEnvironment = environment.data();
    info.pDriverPath = driverPath.data();
    info.pDataFile = dataPath.data();
    info.pConfigFile = configPath.data();
    info.pDependentFiles = dependentFiles.data();
    if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info))) {
        failure = Failure{1, "cannot install the driver: " + SystemErrorText(GetLastError())};
        return false;
    }
    return true;
}

// The data file of the test driver's version for the environment, a host
// path; empty when that version is not installed.
std::string InstalledDataFile(const std::u16string& environment)
{
    std::u16string name = environment;
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrinterDriversW(nullptr, name.data(), 3, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !EnumPrinterDriversW(nullptr, name.data(), 3, buffer.data(), needed, &needed, &count))
        return std::string();
    const auto* drivers = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (drivers[i].pName && std::u16string_view(drivers[i].pName) == kTestDriverName && drivers[i].pDataFile)
            return winsim::HostPathFromWindows(drivers[i].pDataFile);
    }
    return std::string();
}

// The names of the spooler's printers that use the test driver, quoted,
// for a message.
std::string PrintersOfTheDriver()
{
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count))
        return std::string();
    std::string names;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (printers[i].pDriverName && std::u16string_view(printers[i].pDriverName) == kTestDriverName)
            names += (names.empty() ? "\"" : ", \"") + Utf8Text(printers[i].pPrinterName) + "\"";
    }
    return names;
}

// A printer takes its driver's version for the system's environment, whose
// PPD is every such printer's: the driver is installed anew with the PPD
// asked for only when that version has the same PPD, or is not installed,
// or no printer uses it, so that adding a printer changes no other
// printer's paper.  A 32-bit program under WOW64 can install its files
// only as the version for its own environment, an additional driver, so it
// adds a printer only beside the system's version of the same driver and
// PPD.  A 64-bit program on a 32-bit system, which Windows never runs, adds
// none.
bool SystemDriverMatches(const std::string& name, const std::string& ppd, Failure& failure)
{
    const bool additional = winsim::Is64BitSystem() != kWideProgram;
    const std::string how = "; add the printer with " + OtherWordSizeCommand();
    if (additional && kWideProgram) {
        failure = Failure{1, "cannot add the printer " + name + ": a 32-bit system runs no 64-bit program" + how};
        return false;
    }
    const std::u16string systemEnvironment = additional ? kOtherWordSizeEnvironment : kProgramEnvironment;
    const std::string systemPpd = InstalledDataFile(systemEnvironment);
    if (systemPpd.empty() && additional) {
        failure = Failure{1, "cannot add the printer " + name + ": a printer of this 64-bit system takes the \"" +
                                 Utf8Text(systemEnvironment) + "\" version of " + Utf8Text(kTestDriverName) +
                                 ", which is not installed, and " + ThisCommand() + " has the files of its \"" +
                                 Utf8Text(kProgramEnvironment) + "\" version" + how};
        return false;
    }
    if (systemPpd.empty()) return true;
    // The asked PPD has been read already; the installed one may be gone.
    std::string installed, asked, unreadable;
    const bool readable = ReadHostFile(systemPpd, kMaxPpdSize, installed, unreadable);
    if (readable && ReadHostFile(ppd, kMaxPpdSize, asked, unreadable) && installed == asked) return true;
    const std::string printers = PrintersOfTheDriver();
    if (printers.empty() && !additional) return true;
    const std::string version = "the \"" + Utf8Text(systemEnvironment) + "\" version of " + Utf8Text(kTestDriverName) +
                                ", which the printers " + (printers.empty() ? "of this system" : printers) + " take";
    failure = Failure{1, "cannot add the printer " + name + ": " +
                             (readable ? version + ", has another PPD (" + systemPpd + ")" + (additional ? how : "")
                                       : "the PPD of " + version + ", cannot be read: " + unreadable)};
    return false;
}

}  // namespace

bool AddTestPrinter(const char* program, const std::string& name, const std::string& ppd, Failure& failure)
{
    // A name the spooler refuses is refused before the driver is installed
    // for a printer that could never be added.
    if (!winsim::SpoolerTakesPrinterName(Wide(name))) {
        failure = Failure{1, "cannot add the printer \"" + name + "\": " + SystemErrorText(ERROR_INVALID_PRINTER_NAME)};
        return false;
    }
    // Without an administrator's token the spooler refuses the driver and
    // the printer, and Windows the copy into its driver folder before
    // them: refused before anything is copied.
    if (!IsAdministratorsMember()) {
        failure = Failure{1, "cannot add the printer " + name +
                                 ": installing a driver and adding a printer take an administrator's rights "
                                 "(WINSIM_ADMIN=1, or elevated), which this user has not: " +
                                 SystemErrorText(ERROR_ACCESS_DENIED)};
        return false;
    }
    // A PPD the driver cannot read is not installed: its reader says why.
    PpdFile checked;
    std::string ppdError;
    if (!LoadPpdFile(ppd, checked, ppdError)) {
        failure = Failure{1, ppdError};
        return false;
    }
    if (!SystemDriverMatches(name, ppd, failure)) return false;
    if (!InstallTestDriver(program, ppd, failure)) return false;
    std::u16string printerName = Wide(name);
    std::u16string driverName = kTestDriverName;
    std::u16string port = u"FILE:";
    PRINTER_INFO_2W info{};
    info.pPrinterName = printerName.data();
    info.pDriverName = driverName.data();
    info.pPortName = port.data();
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    const size_t attempts = WriteAttemptCount();
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (!added && GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        failure = Failure{1, "cannot create the printer \"" + name + "\": " + SystemErrorText(GetLastError())};
        return false;
    }
    if (added) ClosePrinter(added);
    // The driver sets the new printer up within AddPrinterW, in this
    // process: its version and its plug-in's layout description.
    const std::string setUp = RefusedWritesSince(attempts);
    if (!setUp.empty()) {
        failure =
            Failure{1, "the printer \"" + name + "\" is added, but the spooler refused its driver's data: " + setUp};
        return false;
    }
    return true;
}

size_t WriteAttemptCount()
{
    std::vector<winsim::SpoolerWrite> attempts;
    if (winsim::SpoolerWriteAttempts(&attempts) != ERROR_SUCCESS || attempts.empty()) return 0;
    return attempts.back().number + 1;
}

std::string RefusedWritesSince(size_t from)
{
    std::vector<winsim::SpoolerWrite> attempts;
    std::vector<const winsim::SpoolerWrite*> refused;
    if (winsim::SpoolerWriteAttempts(&attempts) != ERROR_SUCCESS) return std::string();
    for (size_t i = 0; i < attempts.size(); ++i) {
        const winsim::SpoolerWrite& write = attempts[i];
        const auto sameValue = [&](const winsim::SpoolerWrite& later) {
            return later.printer == write.printer && later.key == write.key && later.name == write.name;
        };
        // A write tried again later (the plug-in's again with full access)
        // counts as the last try.
        if (write.number >= from && write.error != ERROR_SUCCESS &&
            std::none_of(attempts.begin() + static_cast<std::ptrdiff_t>(i) + 1, attempts.end(), sameValue))
            refused.push_back(&write);
    }
    std::string said;
    for (size_t i = 0; i < refused.size(); ++i) {
        const winsim::SpoolerWrite& write = *refused[i];
        said += ShownText(Utf8Text(write.name)) + " (" + std::to_string(write.size) + " bytes)";
        // Writes refused alike in a row share their reason.
        const bool more = i + 1 < refused.size();
        if (more && refused[i + 1]->error == refused[i]->error)
            said += ", ";
        else
            said += ": " + SystemErrorText(refused[i]->error) + (more ? "; " : "");
    }
    return said;
}

namespace {

// Why the spooler refused, in words; its state's folder when the state is
// damaged.
std::string SpoolerErrorText(DWORD error)
{
    if (error == ERROR_BADDB)
        return "the spooler's state in " + winsim::SimulatedSpoolerDir() + " cannot be read: " + SystemErrorText(error);
    return SystemErrorText(error);
}

// The names of the spooler's printers, for a message.
std::string PrinterNames()
{
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count) ||
        count == 0)
        return "it has no printers";
    std::string names;
    const auto* printers = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        names += (i ? ", \"" : "its printers: \"") + Utf8Text(printers[i].pPrinterName) + "\"";
    return names;
}

}  // namespace

bool OpenSpoolerPrinter(const char* program, const std::string& name, const std::string& ppd, bool create,
                        bool optional, HANDLE& printer, Failure& failure)
{
    std::u16string wide = Wide(name);
    if (OpenPrinterW(wide.data(), &printer, nullptr)) return true;
    const DWORD error = GetLastError();
    if (error != ERROR_INVALID_PRINTER_NAME) {
        failure = Failure{1, "cannot open the printer \"" + name + "\": " + SpoolerErrorText(error)};
        return false;
    }
    if (optional && !create) return true;
    const std::string folder = winsim::SimulatedSpoolerDir();
    if (!create && !folder.empty()) {
        failure = Failure{1, "the spooler in " + folder + " has no printer \"" + name + "\"; " + PrinterNames() +
                                 " (--create adds it)"};
        return false;
    }
    if (!AddTestPrinter(program, name, ppd, failure)) {
        failure.status = 1;
        return false;
    }
    if (!folder.empty())
        std::cerr << program << ": added the printer \"" << name << "\" (driver " << Utf8Text(kTestDriverName)
                  << ", port FILE:) to the spooler in " << folder << ", installing the driver's \""
                  << Utf8Text(kProgramEnvironment) << "\" version from the files beside " << program << "\n";
    if (!OpenPrinterW(wide.data(), &printer, nullptr)) {
        failure = Failure{1, "cannot open the printer \"" + name + "\": " + SpoolerErrorText(GetLastError())};
        return false;
    }
    return true;
}

std::string OutputOverRunInput(const char* program, const std::vector<NamedFile>& outputs, const NamedInputs& named,
                               const std::string& printer)
{
    const std::string reader = std::string(", which ") + program + " reads";
    std::vector<NamedFile> inputs = {{"--devmode", named.devmode, "the stored DEVMODE"},
                                     {"--ppd", named.ppd, "the PPD"},
                                     {"--plugin", named.plugin, "the plug-in"}};
    if (named.ppd.empty()) inputs.push_back({nullptr, VESSA_TEST_PPD, "the PPD taken when --ppd names none" + reader});
    // FileBesideProgram gives Windows paths; the files are compared on the
    // host.
    for (const std::string& file : DriverFilesBesideProgram())
        inputs.push_back({nullptr, winsim::HostPathFromWindows(winsim::WindowsPathFromHost(file)),
                          std::string("a file of the driver beside ") + program + reader});
    std::u16string wide = Wide(printer);
    HANDLE opened = nullptr;
    if (OpenPrinterW(wide.data(), &opened, nullptr)) {
        InstalledDriver driver;
        std::string error;
        if (ReadInstalledDriver(opened, driver, error)) {
            for (const std::string& file : driver.files)
                inputs.push_back({nullptr, file,
                                  "a file of the driver \"" + driver.name + "\" of the printer \"" + printer + "\"" +
                                      reader});
        }
        ClosePrinter(opened);
    }
    return OutputOverInput(
        program, outputs, inputs,
        {{winsim::SimulatedSpoolerDir(), "the spooler's folder (WINSIM_SPOOLER_DIR), whose files the spooler keeps"}});
}

static_assert(winsim::kMaxMachineFolder == 164, "the environment's help says the longest folder");
const char kEnvironmentHelp[] =
    "Environment (the simulated Windows):\n"
    "  WINSIM_SPOOLER_DIR   an existing folder where the spooler keeps its printers and their\n"
    "                       data between runs [none: the spooler lives for this run only]\n"
    "  WINSIM_OS_VERSION    the Windows version, major.minor[.build] [10.0]\n"
    "  WINSIM_WORD_SIZE     the system's word size, 32 or 64: on a 64-bit one a 32-bit command\n"
    "                       runs as under WOW64 [the machine's; 32 under setarch i686 or qemu-i386]\n"
    "  WINSIM_ADMIN         1 an administrator, limited one with a filtered token, elevated\n"
    "                       one running elevated (as after consent), 0 none; installing a\n"
    "                       driver and adding a printer (--create) take 1 or elevated, as\n"
    "                       changing a printer's data does (every user prints) [1]\n"
    "  WINSIM_LOCALE_PAPER  the locale's Windows paper code [9, A4]\n"
    "  WINSIM_MEASURE       the locale's measurement, 0 metric, 1 US [0]\n"
    "  WINSIM_LANG          the user's language id [0x0409]\n"
    "  WINSIM_UI_LANG       the user's UI language id [0x0409]\n"
    "  WINSIM_USER          the user name [the login name]\n"
    "  WINSIM_WINDOWS_DIR   an existing folder that is the machine's Windows folder [none]\n"
    "A value a setting does not take, a folder whose name a Windows path cannot carry\n"
    "(\\ : * ? \" < > | or a control character) or longer than 164 characters, and a\n"
    "spooler or Windows folder that is not there are refused before anything is done\n"
    "(exit status 1).  Numbers are decimal or 0x hex; a folder is the one it leads to, links\n"
    "followed.\n";

bool ChooseDriverFiles(HANDLE printer, DriverPlugin InstalledDriver::*kind, std::string& ppd, std::string& plugin,
                       Failure& failure)
{
    if (!ppd.empty() && !plugin.empty()) return true;
    InstalledDriver driver;
    std::string error;
    if (!ReadInstalledDriver(printer, driver, error)) {
        failure = Failure{1, error};
        return false;
    }
    const DriverPlugin& found = driver.*kind;
    if (plugin.empty() && !found.error.empty()) {
        failure = Failure{1, found.error};
        return false;
    }
    if (ppd.empty()) ppd = driver.dataFile;
    if (plugin.empty()) plugin = found.file;
    return true;
}

std::string StoredSettingsNote(const char* program, const std::string& file, const std::string& driverNote,
                               const std::vector<BYTE>& storedPart)
{
    std::string note = driverNote;
    DWORD signature = 0;
    if (storedPart.size() >= offsetof(PrivateDevmode, header.dwVersion))
        std::memcpy(&signature, storedPart.data() + offsetof(PrivateDevmode, header.dwSignature), sizeof(signature));
    // The driver took the part whole, with our plug-in's size and version;
    // the plug-in itself reads the rest of the header and the record.
    if (note.empty() && signature == kPrivateDevmodeSignature) {
        if (!IsCurrentPrivateDevmode(storedPart.data(), storedPart.size())) {
            note = "its plug-in part is not in the plug-in's current form (its extended header): the plug-in "
                   "converts what it can, the rest are its defaults";
        } else {
            SettingsRecord record;
            std::memcpy(&record, storedPart.data() + offsetof(PrivateDevmode, record), sizeof(record));
            if (record.GetFingerprint() != ComputeSchemaFingerprint())
                note = "its plug-in settings are of another layout (fingerprint " + HexText(record.GetFingerprint()) +
                       ", not " + HexText(ComputeSchemaFingerprint()) + "); the plug-in's settings are its defaults";
        }
    }
    return note.empty() ? "" : std::string(program) + ": " + file + ": " + note + "\n";
}

namespace {

// Whether the ask is the last of its field's.
bool IsLastAsk(const std::vector<NamedChoice>& asked, size_t i)
{
    for (size_t j = i + 1; j < asked.size(); ++j) {
        if (asked[j].field == asked[i].field) return false;
    }
    return true;
}

bool SendsFeature(const PpdOptionList& pairs, const std::string& feature)
{
    return std::any_of(pairs.begin(), pairs.end(), [&](const PpdOptionPair& pair) { return pair.keyword == feature; });
}

}  // namespace

std::vector<std::string> UndoneChoices(const std::vector<NamedChoice>& asked, const SettingsRecord& record)
{
    std::vector<std::string> undone;
    for (size_t i = 0; i < asked.size(); ++i) {
        NamedChoice now;
        if (IsLastAsk(asked, i) && CurrentChoice(record, asked[i].field, now) && now.value != asked[i].value)
            undone.push_back(ShownChoice(asked[i]) + " did not stay: the correction rules made it " + ShownChoice(now));
    }
    return undone;
}

std::vector<std::string> UnsentChoices(const std::vector<NamedChoice>& asked, const SettingsRecord& record)
{
    PpdOptionList sent;
    PpdOptionList sentByDefault;
    BuildPpdOptionList(record, sent);
    BuildPpdOptionList(GetDefaultSettings(), sentByDefault);
    std::vector<std::string> unsent;
    for (size_t i = 0; i < asked.size(); ++i) {
        NamedChoice now;
        if (!IsLastAsk(asked, i) || !CurrentChoice(record, asked[i].field, now) || now.feature.empty() ||
            SendsFeature(sent, now.feature) || !SendsFeature(sentByDefault, now.feature))
            continue;
        unsent.push_back(ShownChoice(now) + " is kept, and sends no " + now.feature + " to the job: the driver's " +
                         now.feature + " stays as it was");
    }
    return unsent;
}

bool ParseChoiceArgument(const std::string& option, const char* shape, const std::string& text,
                         ChoiceArgument& argument, std::string& error)
{
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) {
        error = option + " takes " + shape + ", not " + text;
        return false;
    }
    argument.name = text.substr(0, equals);
    argument.value = text.substr(equals + 1);
    argument.found = FindNamedChoice(argument.name, argument.value, argument.choice);
    return true;
}

std::string NotASettingText(const ChoiceArgument& argument)
{
    if (argument.found == NamedOptionResult::UnknownValue) {
        for (const NamedOptionField& field : ListNamedOptions()) {
            if (field.name == argument.choice.field)
                return BothNames(field.feature, field.name) + " has no value " + argument.value +
                       "; its values:" + ValuesText(field);
        }
    }
    FeatureCatalog catalog;
    BuildFeatureCatalog(catalog);
    const bool jobFeature = std::any_of(catalog.begin(), catalog.end(), [&](const CatalogFeature& feature) {
        return feature.keyword == argument.name;
    });
    return (jobFeature ? argument.name + " is the job's PPD feature, not a setting"
                       : "unknown setting " + argument.name) +
           " (--help lists the settings)";
}

bool NamesASetting(const std::string& feature, const std::string& option)
{
    NamedChoice choice;
    return FindNamedChoice(feature, option, choice) == NamedOptionResult::Set;
}

std::string BothNames(const std::string& ppd, const std::string& record)
{
    if (ppd.empty() || ppd == record) return record;
    return ppd + " (" + record + ")";
}

std::string ValuesText(const NamedOptionField& field)
{
    std::string text;
    for (size_t v = 0; v < field.values.size(); ++v)
        text += " " + BothNames(field.feature.empty() ? "" : field.options[v], field.values[v]);
    return text;
}
