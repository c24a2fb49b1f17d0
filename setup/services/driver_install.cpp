/*
 * Installs one model's printer driver. On Windows classes above 3 it prefers the spooler's
 * driver-package calls; otherwise it walks the INF itself. The walk reads the model's install
 * section and data section, and lets included INFs copy their needed sections and supply file
 * names. It collects dependent files and colour profiles from each CopyFiles entry, queues and
 * commits the copies, writes the AddReg entries, and finally adds the language monitor and a
 * DRIVER_INFO_3W record. DriverFiles carries the names gathered along the way, and auto-closers
 * release each Setup API handle when its function returns.
 */
#include "setup/services/driver_install.h"

#include "base/system_library.h"
#include "base/windows_class.h"
#include "setup/services/auto_closer.h"
#include "setup/services/driver_directories.h"
#include "setup/services/failure_code.h"
#include "setup/services/inf_strings.h"
#include "setup/services/system_helpers.h"
#include "setup/services/text_helpers.h"
#include "spooler/winspool.h"
#include "ui/user_interface.h"

namespace {

using UploadProc = HRESULT(LPCWSTR, LPCWSTR, LPCWSTR, DWORD, HWND, LPWSTR, PULONG);
using InstallProc = HRESULT(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, DWORD);

// The upload answers the INF's path in the driver store here.
constexpr size_t kUploadPathChars = 65537;

// The files a driver installation names, before they are given the
// printer-driver directory.
struct DriverFiles {
    std::u16string driverFile;
    std::u16string configFile;
    std::u16string helpFile;
    std::u16string languageMonitor;
    std::vector<std::u16string> dependentFiles;
};

// Reads fields 1 up to the field count; field 0 is the line's key, so it is left out.
std::vector<std::u16string> LineFields(const INFCONTEXT& line)
{
    std::vector<std::u16string> fields;
    DWORD count = SetupGetFieldCount(&line);
    for (DWORD i = 1; i <= count; ++i) fields.push_back(ReadInfField(line, i));
    return fields;
}

// The fields of every line of the section with that key, in order.
std::vector<std::u16string> AllFieldsOf(HINF inf, const std::u16string& section, const char16_t* key)
{
    std::vector<std::u16string> fields;
    INFCONTEXT line{};
    if (!SetupFindFirstLineW(inf, section.c_str(), key, &line)) return fields;
    // Lines are visited in file order, so "CopyFiles=A,B" followed by "CopyFiles=C" gives A, B, C.
    do {
        for (std::u16string& field : LineFields(line)) fields.push_back(std::move(field));
    } while (SetupFindNextMatchLineW(&line, key, &line));
    return fields;
}

std::u16string LineText(HINF inf, const std::u16string& section, DWORD index)
{
    INFCONTEXT line{};
    if (!SetupGetLineByIndexW(inf, section.c_str(), index, &line)) return {};
    DWORD size = 0;
    // The first call only measures the text; the buffer gets one character more than the reported
    // size. Any failed call gives an empty string.
    if (!SetupGetLineTextW(&line, nullptr, nullptr, nullptr, nullptr, 0, &size)) return {};
    OwnedBuffer<WCHAR> buffer = WideBuffer(size + size_t{1});
    if (!SetupGetLineTextW(&line, nullptr, nullptr, nullptr, buffer.data, size + 1, nullptr)) return {};
    return buffer.data;
}

// Returns the text up to the first comma, or all of it when there is none: "dep.dll,,,0x20" gives
// "dep.dll".
std::u16string BeforeComma(const std::u16string& text) { return text.substr(0, text.find(u',')); }

// Binds the directory id that DestinationDirs gives `key` (or its
// DefaultDestDir) on the INF and returns it; 0 when neither is given, with
// the printer-driver directory bound to 66000.
LONG BindDestinationId(HINF inf, const std::u16string& key)
{
    // The entry's own DestinationDirs key wins over DefaultDestDir. The id is bound to
    // GetDirIdPath's path before the files are queued, so the queue resolves it there.
    for (const std::u16string& name : {key, std::u16string(u"DefaultDestDir")}) {
        if (!InfKeyExists(inf, u"DestinationDirs", name)) continue;
        LONG id = ParseInfLong(ReadInfString(inf, u"DestinationDirs", name, 1));
        SetupSetDirectoryIdW(inf, static_cast<DWORD>(id), GetDirIdPath(static_cast<DWORD>(id)).c_str());
        return id;
    }
    // 0 is not the printer-driver id, so outside class 0 such an entry's files never become
    // dependent files.
    SetupSetDirectoryIdW(inf, kDirIdPrinterDrivers, GetDirIdPath(kDirIdPrinterDrivers).c_str());
    return 0;
}

// What one "CopyFiles" entry adds: an entry beginning with "@" names one
// file, any other a file-list section.  Files bound for the printer-driver
// directory (any, on the Windows 9x family) are dependent files; a list
// bound for the colour directory gives colour profiles, when asked for.
void CollectEntry(HINF inf, const std::u16string& entry, LONG id, int windowsClass, DriverFiles* files,
                  std::vector<std::u16string>* colorProfiles)
{
    // Class 0 treats every destination as the driver's, so there even a colour list becomes
    // dependent files and colorProfiles gets nothing.
    bool toDriverFiles = windowsClass == 0 || id == static_cast<LONG>(kDirIdPrinterDrivers);
    // Only a leading "@" marks a single file: "@single.dll" adds "single.dll", while "lists@two"
    // is read as a section name.
    if (!entry.empty() && entry[0] == u'@') {
        if (toDriverFiles) files->dependentFiles.push_back(entry.substr(1));
        return;
    }
    std::vector<std::u16string>* into = nullptr;
    if (toDriverFiles)
        into = &files->dependentFiles;
    else if (id == static_cast<LONG>(kDirIdColor))
        into = colorProfiles;
    // The entry adds nothing when it matches neither directory, or when colour profiles were not
    // asked for (null, as for included INFs).
    if (!into) return;
    // SetupGetLineCountW answers -1 for a missing section, which runs no iteration.
    LONG count = SetupGetLineCountW(inf, entry.c_str());
    for (LONG i = 0; i < count; ++i) {
        // Dependent-file lines keep their flags here; InstallPrinterDriverFromInf strips them when
        // it builds the list.
        std::u16string text = LineText(inf, entry, static_cast<DWORD>(i));
        // A profile is associated by its file name, without the line's flags.
        into->push_back(into == colorProfiles ? BeforeComma(text) : text);
    }
}

// Reads the four values of the data section; a value the INF leaves empty
// keeps what was read before.
void ReadDataSection(HINF inf, const std::u16string& dataSection, DriverFiles* files)
{
    struct Value {
        const char16_t* key;
        std::u16string* into;
    } values[] = {{u"DriverFile", &files->driverFile},
                  {u"ConfigFile", &files->configFile},
                  {u"HelpFile", &files->helpFile},
                  {u"LanguageMonitor", &files->languageMonitor}};
    for (const Value& v : values) {
        std::u16string text = ReadInfString(inf, dataSection, v.key, 1);
        // Skipping empty text lets a later source, such as an included INF with "ConfigFile=",
        // leave the earlier value in place.
        if (!text.empty()) *v.into = std::move(text);
    }
}

// Queues a section's files and commits them at once; false when any step
// fails.
bool CopySectionNow(HWND owner, HINF inf, const std::u16string& section, PCWSTR sourceRoot)
{
    auto queue = NewAutoCloserMinusOne(SetupCloseFileQueue);
    queue->handle = SetupOpenFileQueue();
    if (queue->handle == INVALID_HANDLE_VALUE) return false;
    auto context = NewAutoCloser<PVOID, void>(SetupTermDefaultQueueCallback, nullptr);
    context->handle = SetupInitDefaultQueueCallbackEx(owner, nullptr, 0, 0, nullptr);
    // The chain stops at the first failure: without a callback context nothing is queued, and a
    // failed queuing commits nothing. Both handles are closed on return either way.
    return context->handle &&
           SetupInstallFilesFromInfSectionW(inf, nullptr, queue->handle, section.c_str(), sourceRoot,
                                            SP_COPY_NEWER_OR_SAME) &&
           SetupCommitFileQueueW(owner, queue->handle, DriverQueueCallback, context->handle);
}

// The INFs that the install section includes, with the sections it needs
// of them: their files are copied at once, and they supply the driver's
// files; a value an included INF leaves empty does not replace one read
// before.  Colour profiles come from the main INF only.
DWORD RunIncludedInfs(HWND owner, HINF inf, const std::u16string& install, const std::u16string& dataSection,
                      int windowsClass, DriverFiles* files)
{
    // A Needs line is required; without one the install fails with the last error,
    // ERROR_LINE_NOT_FOUND in the test.
    INFCONTEXT needsLine{};
    if (!SetupFindFirstLineW(inf, install.c_str(), u"Needs", &needsLine)) return FailureCode();
    // Needs is read once and applied, in listed order, to every included INF.
    std::vector<std::u16string> needs = AllFieldsOf(inf, install, u"Needs");
    for (const std::u16string& name : AllFieldsOf(inf, install, u"Include")) {
        auto included = NewAutoCloserMinusOne(SetupCloseInfFile);
        included->handle = SetupOpenInfFileW(name.c_str(), nullptr, INF_STYLE_WIN4, nullptr);
        // One included INF that fails to open stops the whole install.
        if (included->handle == INVALID_HANDLE_VALUE) return FailureCode();
        for (const std::u16string& section : needs) {
            // A section absent from this INF (count -1) or empty (0) is skipped.
            if (SetupGetLineCountW(included->handle, section.c_str()) < 1) continue;
            LONG id = BindDestinationId(included->handle, section);
            // A failed copy skips that section's names, but not the remaining sections.
            if (!CopySectionNow(owner, included->handle, section, nullptr)) continue;
            for (const std::u16string& entry : AllFieldsOf(included->handle, section, u"CopyFiles")) {
                CollectEntry(included->handle, entry, id, windowsClass, files, nullptr);
            }
        }
        // Runs after the sections, under the main INF's data-section name. Non-empty values
        // override what was read before, as "DriverFile=core.dll" replaces "drv.dll" in the test.
        ReadDataSection(included->handle, dataSection, files);
    }
    // The included INFs' own Include lines are never read, so an INF that includes itself is read
    // just once more.
    return ERROR_SUCCESS;
}

std::u16string InDirectory(const std::u16string& directory, const std::u16string& file)
{
    // An empty name stays empty, so a missing HelpFile gives an empty path rather than the bare
    // directory.
    return file.empty() ? file : directory + u'\\' + file;
}

DWORD InstallFromPackage(HWND owner, const DriverSource& source, bool* attempted)
{
    LibraryHolder library(LoadSystemLibrary(u"winspool.drv", 0));
    auto upload = library.Find<UploadProc>("UploadPrinterDriverPackageW");
    auto install = library.Find<InstallProc>("InstallPrinterDriverFromPackageW");
    // Both calls must come from one library; if winspool.drv lacks either, both are looked up
    // again in spoolss.dll.
    if (!upload || !install) {
        library.Reset(LoadSystemLibrary(u"spoolss.dll", 0));
        upload = library.Find<UploadProc>("UploadPrinterDriverPackageW");
        install = library.Find<InstallProc>("InstallPrinterDriverFromPackageW");
    }
    *attempted = upload && install;
    // Without both calls nothing was tried, and the caller walks the INF instead.
    if (!*attempted) return ERROR_SUCCESS;
    OwnedBuffer<WCHAR> uploaded = WideBuffer(kUploadPathChars + 1);
    // The size is counted in characters; the buffer's extra character is left out of it.
    ULONG size = kUploadPathChars;
    // The upload's result is the stored INF's path, written into uploaded; the install call below
    // uses that path, not the source INF.
    HRESULT result = upload(nullptr, source.InfPath.c_str(), nullptr, UPDP_UI_UPLOAD, owner, uploaded.data, &size);
    // The HRESULT passes through as a DWORD, e.g. HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED); it is
    // never 0 for a failure.
    if (result != S_OK) return static_cast<DWORD>(result);
    return static_cast<DWORD>(install(nullptr, uploaded.data, source.ModelName.c_str(), nullptr, 0));
}

}  // namespace

UINT DriverQueueCallback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR param2)
{
    // FILEOP_SKIP lets the commit go on past a file it could not delete.
    if (notification == SPFILENOTIFY_DELETEERROR) return FILEOP_SKIP;
    return SetupDefaultQueueCallbackW(context, notification, param1, param2);
}

DWORD InstallPrinterDriverFromInf(HWND owner, const DriverSource& source, std::vector<std::u16string>* colorProfiles)
{
    const int windowsClass = GetWindowsClass();
    // Class 0 gives driver version 0, class 1 gives 2, and any other class gives 3.
    const DWORD version = windowsClass == 0 ? 0 : windowsClass == 1 ? 2 : 3;
    std::u16string environment = GetDriverEnvironment();

    auto infOwner = NewAutoCloserMinusOne(SetupCloseInfFile);
    HINF inf = SetupOpenInfFileW(source.InfPath.c_str(), nullptr, INF_STYLE_WIN4, nullptr);
    if (inf == INVALID_HANDLE_VALUE) return FailureCode();
    // The handle reaches its closer only after the check.
    infOwner->handle = inf;

    const std::u16string driverDirectory = GetDirIdPath(kDirIdPrinterDrivers);
    // An unknown model gives an empty install-section name, so the CopyFiles lookup below fails.
    const std::u16string install = ReadInfString(inf, source.ModelsSection, source.ModelName, 1);
    const std::u16string dataSection = ReadInfString(inf, install, u"DataSection", 1);
    std::u16string dataPath = driverDirectory + u'\\' + ReadInfString(inf, install, u"DataFile", 1);

    DriverFiles files;
    // The main INF is read first and included INFs after, so included values win where they are
    // non-empty.
    ReadDataSection(inf, dataSection, &files);
    if (InfKeyExists(inf, install, u"Include")) {
        DWORD error = RunIncludedInfs(owner, inf, install, dataSection, windowsClass, &files);
        if (error != ERROR_SUCCESS) return error;
    }
    // The data section's LanguageMonitor, or an included INF's, comes first; the install section's
    // is the fallback.
    if (files.languageMonitor.empty()) files.languageMonitor = ReadInfString(inf, install, u"LanguageMonitor", 1);
    std::u16string driverPath = InDirectory(driverDirectory, files.driverFile);
    std::u16string configPath = InDirectory(driverDirectory, files.configFile);
    std::u16string helpPath = InDirectory(driverDirectory, files.helpFile);

    std::u16string monitorName;
    std::u16string monitorFile;
    // The value is split at the first comma and both halves are trimmed: " Vessa Monitor , mon.dll
    // " gives "Vessa Monitor" and "mon.dll". Without a comma both stay empty.
    size_t comma = files.languageMonitor.find(u',');
    if (comma != std::u16string::npos) {
        monitorName = files.languageMonitor.substr(0, comma);
        monitorFile = files.languageMonitor.substr(comma + 1);
        TrimLeft(TrimRight(monitorName));
        TrimLeft(TrimRight(monitorFile));
    }
    // ",mon.dll" has no name and "Mon D, " has no file, so neither adds a monitor.
    bool hasMonitor = !monitorName.empty() && !monitorFile.empty();

    // Every "CopyFiles" line, each of its entries.
    INFCONTEXT copyLine{};
    if (!SetupFindFirstLineW(inf, install.c_str(), u"CopyFiles", &copyLine)) return FailureCode();
    for (const std::u16string& entry : AllFieldsOf(inf, install, u"CopyFiles")) {
        LONG id = BindDestinationId(inf, entry);
        CollectEntry(inf, entry, id, windowsClass, &files, colorProfiles);
    }

    // Builds a multi-string: each name ends with a NUL and one more NUL closes the list, so
    // {"a","b"} becomes "a\0b\0\0".
    std::u16string dependentFiles;
    for (const std::u16string& text : files.dependentFiles) {
        std::u16string name = BeforeComma(text);
        // Class 0 lists bare names; other classes list full paths in the driver directory.
        dependentFiles += windowsClass >= 1 ? driverDirectory + u'\\' + name : name;
        dependentFiles.push_back(u'\0');
    }
    dependentFiles.push_back(u'\0');

    auto queue = NewAutoCloserMinusOne(SetupCloseFileQueue);
    queue->handle = SetupOpenFileQueue();
    if (queue->handle == INVALID_HANDLE_VALUE) return FailureCode();
    auto context = NewAutoCloser<PVOID, void>(SetupTermDefaultQueueCallback, nullptr);
    context->handle = SetupInitDefaultQueueCallbackEx(owner, nullptr, 0, 0, nullptr);
    if (!context->handle) return FailureCode();

    // The INF's own folder; a bare name lies in the current directory.
    size_t slash = source.InfPath.find_last_of(u'\\');
    // Only a backslash counts as a separator: C:\drv\x.inf gives C:\drv, and x.inf gives ".".
    std::u16string sourceRoot = slash == std::u16string::npos ? u"." : source.InfPath.substr(0, slash);
    if (!SetupInstallFilesFromInfSectionW(inf, nullptr, queue->handle, install.c_str(), sourceRoot.c_str(),
                                          SP_COPY_NEWER_OR_SAME)) {
        return FailureCode();
    }
    // AddReg runs only when the install section names it, and writes under HKEY_LOCAL_MACHINE
    // before the queued files are committed.
    if (InfKeyExists(inf, install, u"AddReg") &&
        !SetupInstallFromInfSectionW(owner, inf, install.c_str(), SPINST_REGISTRY, HKEY_LOCAL_MACHINE, nullptr, 0,
                                     nullptr, nullptr, nullptr, nullptr)) {
        return FailureCode();
    }
    if (!SetupCommitFileQueueW(owner, queue->handle, DriverQueueCallback, context->handle)) return FailureCode();

    // The spooler's part can take a while; the caller's page restores the
    // cursor when it moves on.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // The driver record names this monitor. In the test, a monitor whose DLL was never copied
    // makes AddPrinterDriverW fail with ERROR_UNKNOWN_PRINT_MONITOR.
    if (hasMonitor) {
        MONITOR_INFO_2W monitor{monitorName.data(), environment.data(), monitorFile.data()};
        AddMonitorW(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor));
    }
    // The name is copied because DRIVER_INFO_3W needs a non-const pointer and source is const.
    std::u16string name = source.ModelName;
    // The monitor is named only when one was added; the default data type is left null.
    DRIVER_INFO_3W driver{version,
                          name.data(),
                          environment.data(),
                          driverPath.data(),
                          dataPath.data(),
                          configPath.data(),
                          helpPath.data(),
                          dependentFiles.data(),
                          hasMonitor ? monitorName.data() : nullptr,
                          nullptr};
    if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver))) return FailureCode();
    return ERROR_SUCCESS;
}

DWORD InstallPrinterDriver(HWND owner, const DriverSource& source, std::vector<std::u16string>* colorProfiles)
{
    // The name is checked before either path, so no spooler call sees such a name.
    if (HasControlCharacter(source.ModelName)) return ERROR_INVALID_NAME;
    // Once both package calls are found, their result is final, even a failure.
    if (GetWindowsClass() > 3) {
        bool attempted = false;
        DWORD result = InstallFromPackage(owner, source, &attempted);
        if (attempted) return result;
    }
    // Only this path appends colour profiles.
    return InstallPrinterDriverFromInf(owner, source, colorProfiles);
}
