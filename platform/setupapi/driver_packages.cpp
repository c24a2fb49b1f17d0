// Driver packages: an INF with its files uploaded into the driver store,
// and a model of it installed from there.  Only the INF's own install
// section is read; Include and Needs are not followed.
#include "setupapi/file_copy.h"
#include "setupapi/inf_handles.h"
#include "spooler/installation.h"
#include "spooler/spooler_state.h"
#include "spooler/winspool.h"
#include "win32/faults.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <algorithm>

namespace winsim {
namespace {

// A zero error would map to S_OK, so it becomes ERROR_INVALID_DATA and a failure with no last
// error still returns a failing HRESULT.
HRESULT FromWin32(DWORD error) { return HRESULT_FROM_WIN32(error ? error : ERROR_INVALID_DATA); }

// Strips spaces and tabs at both ends, for example " PJL\t" gives "PJL". All-blank text gives an
// empty string.
std::u16string Trimmed(const std::u16string& text)
{
    size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

std::u16string FileNameOf(const std::u16string& path)
{
    size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// A bare file name yields ".", the current folder.
std::u16string FolderOf(const std::u16string& path)
{
    size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? std::u16string(u".") : path.substr(0, slash);
}

// Yields the field at the given index of the key's line in the section. The result is empty when
// the line is missing or has too few fields.
std::u16string FieldOf(const InfFile& inf, std::u16string_view section, const char16_t* key, size_t index = 0)
{
    const InfLine* line = FindInfLine(inf, section, key);
    return line && line->fields.size() > index ? line->fields[index] : std::u16string();
}

// The decoration of the models sections for an environment.
const char16_t* DecorationOf(const std::u16string& environment)
{
    if (SameInfName(environment, u"Windows x64")) return u"NTamd64";
    if (SameInfName(environment, u"Windows NT x86")) return u"NTx86";
    return nullptr;
}

// The install section of the model, searched in the decorated models
// sections of every manufacturer, then in the undecorated ones.
std::u16string FindInstallSection(const InfFile& inf, const std::u16string& model, const std::u16string& environment)
{
    const InfSection* makers = FindInfSection(inf, u"Manufacturer");
    if (!makers) return {};
    // The first nonempty match wins, so an earlier manufacturer shadows a later one that lists the
    // same model.
    for (const InfLine& maker : makers->lines) {
        for (const std::u16string& section : ModelsSectionsOf(maker, DecorationOf(environment))) {
            std::u16string install = FieldOf(inf, section, model.c_str());
            if (!install.empty()) return install;
        }
    }
    return {};
}

std::vector<std::u16string> CopiedFileNames(const InfFile& inf, const std::u16string& install)
{
    std::vector<std::u16string> names;
    const InfSection* section = FindInfSection(inf, install);
    if (!section) return names;
    for (const InfLine& line : section->lines) {
        if (!SameInfName(line.key, u"CopyFiles")) continue;
        for (const std::u16string& entry : line.fields) {
            if (!entry.empty() && entry[0] == u'@') {
                names.push_back(entry.substr(1));
            } else if (const InfSection* list = FindInfSection(inf, entry)) {
                for (const InfLine& file : list->lines)
                    names.push_back(file.fields.empty() ? file.key : file.fields[0]);
            }
        }
    }
    return names;
}

// Reopens the INF and installs the section's files through a setup file queue. Ids 66000 to 66003
// point at the environment's driver, print processor, system and colour folders, so
// DestinationDirs entries that use them resolve there.
DWORD CopyPackageFiles(const std::u16string& infPath, const std::u16string& install, const std::u16string& environment)
{
    HINF inf = SetupOpenInfFileW(infPath.c_str(), nullptr, INF_STYLE_WIN4, nullptr);
    if (inf == INVALID_HANDLE_VALUE) return GetLastError();
    std::u16string drivers, processors, color;
    SpoolerFolderPath(SpoolerFolder::Drivers, environment.c_str(), &drivers);
    SpoolerFolderPath(SpoolerFolder::PrintProcessors, environment.c_str(), &processors);
    SpoolerFolderPath(SpoolerFolder::Color, environment.c_str(), &color);
    std::u16string system;
    DirectoryOfId(OpenInf{}, DIRID_SYSTEM, &system);
    SetupSetDirectoryIdW(inf, 66000, drivers.c_str());
    SetupSetDirectoryIdW(inf, 66001, processors.c_str());
    SetupSetDirectoryIdW(inf, 66002, system.c_str());
    SetupSetDirectoryIdW(inf, 66003, color.c_str());
    DWORD error = ERROR_SUCCESS;
    HSPFILEQ queue = SetupOpenFileQueue();
    PVOID context = SetupInitDefaultQueueCallbackEx(nullptr, nullptr, 0, 0, nullptr);
    // The chain short-circuits, so the first failing step's last error is kept and later steps are
    // skipped. The cleanup below runs for whatever was opened.
    if (queue == INVALID_HANDLE_VALUE || !context ||
        !SetupInstallFilesFromInfSectionW(inf, nullptr, queue, install.c_str(), nullptr, SP_COPY_NEWER_OR_SAME) ||
        !SetupCommitFileQueueW(nullptr, queue, SetupDefaultQueueCallbackW, context)) {
        error = GetLastError();
    }
    if (context) SetupTermDefaultQueueCallback(context);
    if (queue != INVALID_HANDLE_VALUE) SetupCloseFileQueue(queue);
    SetupCloseInfFile(inf);
    return error;
}

// Resolves the model to its install section, copies that section's files, then builds and records
// a version 3 driver whose file paths are joined to the environment's driver folder.
DWORD InstallModel(const std::u16string& infPath, const std::u16string& model, const std::u16string& environment)
{
    HINF handle = SetupOpenInfFileW(infPath.c_str(), nullptr, INF_STYLE_WIN4, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError();
    // The shared_ptr keeps the parsed file usable after the handle is closed on the next line.
    std::shared_ptr<OpenInf> open = FindOpenInf(handle);
    SetupCloseInfFile(handle);
    const InfFile& inf = open->file;

    std::u16string install = FindInstallSection(inf, model, environment);
    // A model that is not listed and a listed section that is absent both report
    // ERROR_UNKNOWN_PRINTER_DRIVER.
    if (install.empty() || !FindInfSection(inf, install)) return ERROR_UNKNOWN_PRINTER_DRIVER;
    // Files are copied before the driver record is added, so a copy failure leaves no record.
    DWORD error = CopyPackageFiles(infPath, install, environment);
    if (error != ERROR_SUCCESS) return error;

    std::u16string data = FieldOf(inf, install, u"DataSection");
    // Each key is looked up first in the section named by DataSection; if it is not found there,
    // the install section itself is used.
    auto read = [&](const char16_t* key) {
        std::u16string value = FieldOf(inf, data, key);
        return value.empty() ? FieldOf(inf, install, key) : value;
    };
    std::u16string drivers;
    SpoolerFolderPath(SpoolerFolder::Drivers, environment.c_str(), &drivers);
    // Empty names stay empty, so an absent HelpFile leaves the field blank instead of naming the
    // folder.
    auto inDrivers = [&](const std::u16string& name) { return name.empty() ? name : drivers + u"\\" + name; };
    SpoolerDriver driver;
    driver.name = model;
    driver.environment = environment;
    driver.version = 3;
    driver.driverPath = inDrivers(read(u"DriverFile"));
    driver.dataFile = inDrivers(read(u"DataFile"));
    driver.configFile = inDrivers(read(u"ConfigFile"));
    driver.helpFile = inDrivers(read(u"HelpFile"));
    // Each copied file that is not one of the four main paths, compared as exact strings, becomes
    // a dependent file.
    for (const std::u16string& name : CopiedFileNames(inf, install)) {
        std::u16string path = inDrivers(name);
        if (path != driver.driverPath && path != driver.dataFile && path != driver.configFile &&
            path != driver.helpFile) {
            driver.dependentFiles.push_back(path);
        }
    }
    std::u16string monitor = read(u"LanguageMonitor");
    // A value like " PJL , pjl.dll" splits at its first comma into monitor "PJL" and file
    // "pjl.dll". Both trimmed halves must be nonempty, or no monitor is set.
    size_t comma = monitor.find(u',');
    if (comma != std::u16string::npos && !Trimmed(monitor.substr(0, comma)).empty() &&
        !Trimmed(monitor.substr(comma + 1)).empty()) {
        driver.monitorName = Trimmed(monitor.substr(0, comma));
        std::u16string file = Trimmed(monitor.substr(comma + 1));
        MONITOR_INFO_2W info{driver.monitorName.data(), driver.environment.data(), file.data()};
        // The installation goes on to add the driver whatever AddMonitorW returns.
        AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    }
    return AddDriverRecord(driver);
}

}  // namespace
}  // namespace winsim

using namespace winsim;

// Stages an INF and each file its SourceDisksFiles names into a store folder named after the INF,
// then returns the staged INF's path. Access and state readability are checked first, then the
// output size, then every listed file, and only then is anything copied.
HRESULT UploadPrinterDriverPackageW(LPCWSTR pszServer, LPCWSTR pszInfPath, LPCWSTR pszEnvironment, DWORD, HWND,
                                    LPWSTR pszDestInfPath, PULONG pcchDestInfPath)
{
    if (CallFails("UploadPrinterDriverPackageW")) return FromWin32(GetLastError());
    // pszDestInfPath may be null for a size query, but pcchDestInfPath may not.
    if ((pszServer && *pszServer) || !pszInfPath || !pcchDestInfPath) return E_INVALIDARG;
    if (DWORD error = CheckServerAdministerAccess()) return FromWin32(error);
    if (DWORD error = CheckSpoolerStateReadable()) return FromWin32(error);
    std::u16string store;
    if (!SpoolerFolderPath(SpoolerFolder::DriverStore, pszEnvironment, &store)) {
        return FromWin32(ERROR_INVALID_ENVIRONMENT);
    }
    HINF handle = SetupOpenInfFileW(pszInfPath, nullptr, INF_STYLE_WIN4, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return FromWin32(GetLastError());
    std::shared_ptr<OpenInf> open = FindOpenInf(handle);
    SetupCloseInfFile(handle);
    const InfFile& inf = open->file;

    std::u16string source = FolderOf(inf.path);
    std::u16string infName = FileNameOf(inf.path);
    // The package's folder in the store is named after the INF.
    std::u16string package = infName.substr(0, infName.find_last_of(u'.'));
    if (!IsPlainFileName(package)) return FromWin32(ERROR_INVALID_NAME);
    std::u16string folder = store + u"\\" + package;
    std::u16string target = folder + u"\\" + infName;
    // Counted in characters including the terminator, unlike GetColorDirectoryW's byte count.
    ULONG needed = static_cast<ULONG>(target.size() + 1);
    // Checked before any file is inspected, so a size query stages nothing.
    if (!pszDestInfPath || *pcchDestInfPath < needed) {
        *pcchDestInfPath = needed;
        return FromWin32(ERROR_INSUFFICIENT_BUFFER);
    }
    const InfSection* files = FindInfSection(inf, u"SourceDisksFiles");
    // An INF without SourceDisksFiles stages only itself.
    const std::vector<InfLine> noFiles;
    const std::vector<InfLine>& lines = files ? files->lines : noFiles;
    // A package whose modules are built for another machine than the
    // environment's is not staged: nothing of it is copied.
    for (const InfLine& line : lines) {
        if (!IsPlainFileName(line.key)) return FromWin32(ERROR_INVALID_NAME);
        if (DWORD error = CheckModuleMachine(source + u"\\" + line.key, pszEnvironment)) return FromWin32(error);
    }
    // The INF is copied first, and copying stops at the first failing file. Files copied before
    // the failure stay in the store.
    DWORD error = CopyWindowsFile(inf.path, target);
    for (size_t i = 0; error == ERROR_SUCCESS && i < lines.size(); ++i)
        error = CopyWindowsFile(source + u"\\" + lines[i].key, folder + u"\\" + lines[i].key);
    if (error != ERROR_SUCCESS) return FromWin32(error);
    // Copies needed characters, which include the terminator.
    std::copy(target.c_str(), target.c_str() + needed, pszDestInfPath);
    *pcchDestInfPath = needed;
    return S_OK;
}

// Installs one model from an INF, for example a staged one. A null or empty environment means the
// caller's. The store path is looked up only to check that the environment is known.
HRESULT InstallPrinterDriverFromPackageW(LPCWSTR pszServer, LPCWSTR pszInfPath, LPCWSTR pszDriverName,
                                         LPCWSTR pszEnvironment, DWORD)
{
    if (CallFails("InstallPrinterDriverFromPackageW")) return FromWin32(GetLastError());
    if ((pszServer && *pszServer) || !pszInfPath || !pszDriverName || !*pszDriverName) return E_INVALIDARG;
    if (DWORD error = CheckServerAdministerAccess()) return FromWin32(error);
    if (DWORD error = CheckSpoolerStateReadable()) return FromWin32(error);
    std::u16string store;
    std::u16string environment = pszEnvironment && *pszEnvironment ? pszEnvironment : CallerEnvironment();
    if (!SpoolerFolderPath(SpoolerFolder::DriverStore, environment.c_str(), &store)) {
        return FromWin32(ERROR_INVALID_ENVIRONMENT);
    }
    DWORD error = InstallModel(pszInfPath, pszDriverName, environment);
    return error == ERROR_SUCCESS ? S_OK : FromWin32(error);
}
