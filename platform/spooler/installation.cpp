// Installing into the spooler: printer drivers and their folders, port
// monitors, ports and their Xcv configuration, and new printers.
#include "spooler/installation.h"

#include "spooler/driver_events.h"
#include "spooler/packed_records.h"
#include "spooler/printers.h"
#include "spooler/spooler_handles.h"
#include "spooler/spooler_store.h"
#include "spooler/winddiui.h"
#include "spooler/winspool.h"
#include "win32/faults.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/security.h"
#include "win32/simulation.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>

namespace winsim {
namespace {

// Each prefix opens an Xcv handle, with the port's or the monitor's name following it; OpenXcv
// matches these prefixes exactly, letter case included, before it looks up the rest of the name.
constexpr char16_t kXcvPortPrefix[] = u",XcvPort ";
constexpr char16_t kXcvMonitorPrefix[] = u",XcvMonitor ";
// Below the spool root, the folder that holds each environment's driver
// folder.
constexpr char16_t kDriversFolder[] = u"\\drivers\\";
// The longest printer name the spooler takes.
constexpr size_t kMaxPrinterName = 220;

struct EnvironmentFolder {
    // The name callers pass, matched with SameSpoolerName; AddPrinterDriverW and AddMonitorW store
    // this table spelling, not the caller's.
    const char16_t* environment;
    // The folder name used below kDriversFolder and below the print processors folder.
    const char16_t* folder;
    // The machine its drivers' modules are built for.
    WORD machine;
};
// The environments the spooler knows; any other name fails with ERROR_INVALID_ENVIRONMENT. Two
// entries share the I386 machine, so an x86 module passes the machine check for either of them.
constexpr EnvironmentFolder kEnvironments[] = {
    {u"Windows x64", u"x64", IMAGE_FILE_MACHINE_AMD64},
    {u"Windows NT x86", u"W32X86", IMAGE_FILE_MACHINE_I386},
    {u"Windows 4.0", u"WIN40", IMAGE_FILE_MACHINE_I386},
};

// Guards g_addPortDialog: SpoolerSetAddPortDialog writes it and AddPortW copies it.
std::mutex g_dialogMutex;
// The callback AddPortW asks for a new port's name; while it is empty, AddPortW fails with
// ERROR_CANCELLED.
AddPortDialog g_addPortDialog;

// A null pointer reads as the empty text, so an absent member of a caller's record becomes an
// empty field.
std::u16string Text(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

// The environment a call names, null being the caller's; null for one
// the spooler does not know.
const EnvironmentFolder* FindEnvironment(LPCWSTR requested)
{
    // A null or empty request falls back to CallerEnvironment(). The loop returns the first table
    // entry that SameSpoolerName matches.
    std::u16string name = requested && *requested ? std::u16string(requested) : CallerEnvironment();
    for (const EnvironmentFolder& e : kEnvironments) {
        if (SameSpoolerName(name, e.environment)) return &e;
    }
    return nullptr;
}

// FindEnvironment's name and folder; false for an unknown environment.
bool KnownEnvironment(LPCWSTR requested, std::u16string* environment, const char16_t** folder = nullptr)
{
    const EnvironmentFolder* found = FindEnvironment(requested);
    if (!found) return false;
    *environment = found->environment;
    if (folder) *folder = found->folder;
    return true;
}

// The first call gives the size with its null and the second fills the text. A length that is not
// below that size (0 included) leaves the empty text.
std::u16string SystemDirectory()
{
    UINT size = GetSystemDirectoryW(nullptr, 0);
    std::u16string path(size, u'\0');
    UINT length = GetSystemDirectoryW(path.data(), size);
    path.resize(length < size ? length : 0);
    return path;
}

// The root is the host folder SimulatedSpoolerDir names, turned into a Windows path; when none is
// set, it is the system folder's spool folder.
std::u16string SpoolRoot()
{
    std::string folder = SimulatedSpoolerDir();
    return folder.empty() ? SystemDirectory() + u"\\spool" : WindowsPathFromHost(folder);
}

// Only a regular file counts. A folder, a missing file or a path with no host form is false.
bool FileExists(const std::u16string& windowsPath)
{
    struct stat info {};
    std::string host = HostPathFromWindows(windowsPath);
    return !host.empty() && stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A null or empty server name means this machine; the calls refuse every other name with
// ERROR_INVALID_NAME.
bool IsLocal(LPCWSTR server) { return !server || !*server; }

// A full path: a root ("\" or a drive's "X:\") and plain names below it,
// none of them a way up.
bool IsFullPathOfNames(std::u16string_view path)
{
    // OR-ing with 0x20 turns an ASCII capital into a small letter, so "C:\" and "c:\" both pass
    // the drive test.
    const char16_t letter = path.empty() ? u'\0' : static_cast<char16_t>(path[0] | 0x20);
    const bool drive = path.size() >= 3 && letter >= u'a' && letter <= u'z' && path[1] == u':' && path[2] == u'\\';
    if (!drive && (path.empty() || path[0] != u'\\')) return false;
    // Each part between separators goes to IsPlainFileName. The loop returns true only after the
    // part that has no separator after it passes, so a path that ends in a separator leaves an
    // empty last part to be judged.
    for (size_t start = drive ? 3 : 1;;) {
        const size_t end = path.find(u'\\', start);
        if (!IsPlainFileName(path.substr(start, end - start))) return false;
        if (end == std::u16string_view::npos) return true;
        start = end + 1;
    }
}

// The folder that holds each environment's driver folder, with a closing
// separator; made once for all the files of a record, each of which is
// checked against it.
std::u16string DriverFoldersRoot() { return SpoolRoot() + kDriversFolder; }

// The environment whose driver folder below that root holds the path's
// file right inside it; null for any other path.
const EnvironmentFolder* DriverFolderOf(std::u16string_view path, std::u16string_view root)
{
    // The folder is everything before the last separator. For root + "x64\3\a.dll" the folder is
    // root + "x64\3", whose rest "x64\3" matches no entry, so a subfolder does not count.
    const size_t slash = path.find_last_of(u'\\');
    if (slash == std::u16string_view::npos) return nullptr;
    const std::u16string_view folder = path.substr(0, slash);
    // The folder must be longer than the root and begin with it. For root "...\drivers\" and path
    // "...\drivers\x64\a.dll" the rest is "x64", which the table finds.
    if (folder.size() <= root.size() || !SameSpoolerName(folder.substr(0, root.size()), root)) return nullptr;
    for (const EnvironmentFolder& e : kEnvironments) {
        if (SameSpoolerName(folder.substr(root.size()), e.folder)) return &e;
    }
    return nullptr;
}

// Whether the file is a module built for another machine than `machine`:
// that machine's processes could never load it.  A file that is no module
// is none.
bool IsModuleOfAnotherMachine(const std::u16string& path, WORD machine)
{
    // When ReadModuleMachine fails, the file counts as no module and the answer is false.
    WORD built = IMAGE_FILE_MACHINE_UNKNOWN;
    return ReadModuleMachine(path, &built) && built != machine;
}

// Whether the two files hold the same bytes; false when either cannot be
// read.
bool SameBytes(const std::u16string& one, const std::u16string& other)
{
    // Both files are opened through their host paths; if either fails to open, the answer is
    // false.
    std::ifstream a(HostPathFromWindows(one), std::ios::binary);
    std::ifstream b(HostPathFromWindows(other), std::ios::binary);
    if (!a || !b) return false;
    char bufferA[65536];
    char bufferB[sizeof bufferA];
    // The loop reads 64 KiB from each file side by side. A different read count or different bytes
    // ends it false, so files of different sizes differ at the latest in their last chunk.
    for (;;) {
        a.read(bufferA, sizeof bufferA);
        b.read(bufferB, sizeof bufferB);
        if (a.gcount() != b.gcount() || std::memcmp(bufferA, bufferB, static_cast<size_t>(a.gcount())) != 0)
            return false;
        // Once either stream reaches its end, both must end on the same read with no hard read
        // error.
        if (a.eof() || b.eof()) return a.eof() && b.eof() && !a.bad() && !b.bad();
        if (!a || !b) return false;
    }
}

// DriverFilePath with the driver folders below that root.
std::u16string FileInDriverFolder(const SpoolerDriver& driver, std::u16string_view file, const std::u16string& root)
{
    // A plain name goes into the driver's own environment folder, and an unknown environment gives
    // the empty text. A full path is kept as given only if it lies directly inside some
    // environment's driver folder, not necessarily the driver's own. The empty text means the file
    // is outside.
    if (IsPlainFileName(file)) {
        std::u16string environment;
        const char16_t* folder = nullptr;
        return KnownEnvironment(driver.environment.c_str(), &environment, &folder)
                   ? root + folder + u'\\' + std::u16string(file)
                   : std::u16string();
    }
    return IsFullPathOfNames(file) && DriverFolderOf(file, root) ? std::u16string(file) : std::u16string();
}

// Checks a null needed, a remote server, the level and the environment, in that order. needed is
// the path's bytes with its null, and it is set before the buffer check so the caller can retry
// with that size: a 40-unit path needs 82 bytes.
BOOL ReturnFolder(SpoolerFolder kind, LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE buffer, DWORD size,
                  LPDWORD needed)
{
    if (!needed) return Fail(RPC_X_NULL_REF_POINTER);
    if (!IsLocal(pName)) return Fail(ERROR_INVALID_NAME);
    if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
    std::u16string path;
    if (!SpoolerFolderPath(kind, pEnvironment, &path)) return Fail(ERROR_INVALID_ENVIRONMENT);
    *needed = static_cast<DWORD>((path.size() + 1) * sizeof(WCHAR));
    if (!buffer || size < *needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(buffer, path.c_str(), *needed);
    return TRUE;
}

// Each text is followed by a null: {"a", "bc"} gives "a\0bc\0".
std::u16string MultiText(const NameList& texts)
{
    std::u16string joined;
    for (std::u16string_view text : texts) {
        joined += text;
        joined.push_back(u'\0');
    }
    return joined;  // PackRecords adds the list's own last null
}

// Reads null-separated texts until an empty one; a null pointer gives the empty list.
NameList SplitMultiText(LPCWSTR texts)
{
    NameList list;
    // Bounded: a list longer than this is not one a caller meant.
    constexpr size_t kMaxUnits = 1 << 20;
    size_t at = 0;
    // The bound is checked before each text, so the last text taken may reach past kMaxUnits.
    while (texts && at < kMaxUnits && texts[at] != u'\0') {
        std::u16string_view one(texts + at);
        at += one.size() + 1;
        list.push_back(one);
    }
    return list;
}

// What an Enum call lists: each(state, pack) packs every record of the
// state.
template <typename Record>
using ListEach = std::function<void(const SpoolerState&, const std::function<void(const PackedRecord<Record>&)>&)>;

// The Enum calls share this path. It checks a simulated failure, null out pointers, a remote
// server and the level, then packs each record while the state is read. *returned is zeroed before
// the server and level checks, so a refused call reports no records.
template <typename Record>
BOOL EnumList(const char* call, LPWSTR pName, DWORD Level, std::initializer_list<DWORD> levels, LPBYTE buffer,
              DWORD size, LPDWORD needed, LPDWORD returned, const ListEach<Record>& each)
{
    if (CallFails(call)) return FALSE;
    if (!needed || !returned) return Fail(RPC_X_NULL_REF_POINTER);
    *returned = 0;
    if (!IsLocal(pName)) return Fail(ERROR_INVALID_NAME);
    if (std::find(levels.begin(), levels.end(), Level) == levels.end()) return Fail(ERROR_INVALID_LEVEL);
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        return EnumRecords<Record>([&](const auto& pack) { each(state, pack); }, buffer, size, needed, returned);
    }));
}

// Every port, made at a level.
template <typename Record>
ListEach<Record> EachPort(PackedRecord<Record> (*make)(const PortRecord&))
{
    // make is captured by value. Each port is made and packed as ForEachPort reaches it, so only
    // one made port exists at a time.
    return [make](const SpoolerState& state, const auto& pack) {
        ForEachPort(state, [&](const PortRecord& port) { pack(make(port)); });
    };
}

template <typename Record>
ListEach<Record> EachMonitor(PackedRecord<Record> (*make)(const MonitorRecord&))
{
    return [make](const SpoolerState& state, const auto& pack) {
        ForEachMonitor(state, [&](const MonitorRecord& monitor) { pack(make(monitor)); });
    };
}

PackedRecord<DRIVER_INFO_1W> DriverLevel1(const SpoolerDriver& d)
{
    PackedRecord<DRIVER_INFO_1W> r;
    r.texts = {{&DRIVER_INFO_1W::pName, d.name}};
    return r;
}

// Every port is reported as write-only. The three texts come from one full copy of the port built
// by Port().
PackedRecord<PORT_INFO_2W> PortLevel2(const PortRecord& port)
{
    const SpoolerPort p = port.Port();
    PackedRecord<PORT_INFO_2W> r;
    r.record.fPortType = PORT_TYPE_WRITE;
    r.texts = {{&PORT_INFO_2W::pPortName, p.name},
               {&PORT_INFO_2W::pMonitorName, p.monitor},
               {&PORT_INFO_2W::pDescription, p.description}};
    return r;
}

// Level 1 needs only the name, which comes from the record without building the whole port.
PackedRecord<PORT_INFO_1W> PortLevel1(const PortRecord& p)
{
    PackedRecord<PORT_INFO_1W> r;
    r.texts = {{&PORT_INFO_1W::pName, std::u16string(p.name())}};
    return r;
}

// Name, environment and DLL come from one full copy of the monitor built by Monitor().
PackedRecord<MONITOR_INFO_2W> MonitorLevel2(const MonitorRecord& monitor)
{
    const SpoolerMonitor m = monitor.Monitor();
    PackedRecord<MONITOR_INFO_2W> r;
    r.texts = {{&MONITOR_INFO_2W::pName, m.name},
               {&MONITOR_INFO_2W::pEnvironment, m.environment},
               {&MONITOR_INFO_2W::pDLLName, m.dllName}};
    return r;
}

// As at port level 1, only the record's name is read.
PackedRecord<MONITOR_INFO_1W> MonitorLevel1(const MonitorRecord& m)
{
    PackedRecord<MONITOR_INFO_1W> r;
    r.texts = {{&MONITOR_INFO_1W::pName, std::u16string(m.name())}};
    return r;
}

bool IsInternetUrl(std::u16string_view port)
{
    for (std::u16string_view scheme : {u"http://", u"https://"}) {
        if (port.size() > scheme.size() && SameSpoolerName(port.substr(0, scheme.size()), scheme)) {
            return true;
        }
    }
    return false;
}

// Splits at every comma and keeps empty parts. "a,b" gives "a" and "b", "" gives one empty part,
// and "a," gives "a" and "". The <= makes the part after a last comma count.
NameList SplitPorts(std::u16string_view list)
{
    NameList ports;
    size_t at = 0;
    while (at <= list.size()) {
        size_t comma = list.find(u',', at);
        if (comma == std::u16string_view::npos) comma = list.size();
        ports.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return ports;
}

// An empty name is refused before the state is read. Inside the update, an existing name is
// reported before an unknown monitor.
DWORD AddPortRecord(const SpoolerPort& port)
{
    if (port.name.empty()) return ERROR_INVALID_PARAMETER;
    return UpdateSpoolerState([&](SpoolerState& state) {
        if (FindPort(state, port.name)) return ERROR_ALREADY_EXISTS;
        if (!HasMonitor(state, port.monitor)) return ERROR_UNKNOWN_PRINT_MONITOR;
        state.ports.push_back(port);
        return ERROR_SUCCESS;
    });
}

// Copies at most capacity - 1 units and always ends with a null, so a long text is cut: 100 units
// into a 64-unit field keep 63.
void CopyText(WCHAR* field, size_t capacity, const std::u16string& text)
{
    size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(field, text.data(), n * sizeof(WCHAR));
    field[n] = u'\0';
}

// Answers only for ports of the TCP monitor; for any other port it returns ERROR_NOT_SUPPORTED.
// The input must hold a version 1 CONFIG_INFO_DATA_1. needed is set before the output check, so a
// short buffer still learns the size.
DWORD TcpConfigInfo(const SpoolerPort& port, PBYTE input, DWORD inputSize, PBYTE output, DWORD outputSize,
                    PDWORD needed)
{
    if (!SameSpoolerName(port.monitor, kTcpPortMonitor)) return ERROR_NOT_SUPPORTED;
    CONFIG_INFO_DATA_1 request{};
    if (!input || inputSize < sizeof request) return ERROR_INVALID_PARAMETER;
    // The request is copied into a local, so the caller's buffer is read whatever its alignment.
    std::memcpy(&request, input, sizeof request);
    if (request.dwVersion != 1) return ERROR_INVALID_LEVEL;
    if (needed) *needed = sizeof(PORT_DATA_1);
    if (!output || outputSize < sizeof(PORT_DATA_1)) return ERROR_INSUFFICIENT_BUFFER;
    PORT_DATA_1 data{};
    CopyText(data.sztPortName, std::size(data.sztPortName), port.name);
    data.dwVersion = 1;
    // A port with a queue name is reported as LPR; one without is reported as raw TCP.
    data.dwProtocol = port.queue.empty() ? PROTOCOL_RAWTCP_TYPE : PROTOCOL_LPR_TYPE;
    data.cbSize = sizeof data;
    CopyText(data.sztHostAddress, std::size(data.sztHostAddress), port.hostAddress);
    CopyText(data.sztQueue, std::size(data.sztQueue), port.queue);
    CopyText(data.sztIPAddress, std::size(data.sztIPAddress), port.ipAddress);
    data.dwPortNumber = port.portNumber;
    std::memcpy(output, &data, sizeof data);
    return ERROR_SUCCESS;
}

// Turns a function pointer into the untyped pointer that RegisterSystemModule's table takes.
template <typename F>
void* Export(F* f)
{
    return reinterpret_cast<void*>(f);
}

// The spooler calls that callers look up in winspool.drv; the driver-package
// calls exist from Windows Vista (6.0) on.
[[maybe_unused]] const bool g_moduleRegistered = [] {
    // Runs once while this file's statics are initialized; the bool exists only so that it runs.
    RegisterSystemModule(u"winspool.drv",
                         {
                             {"XcvDataW", Export(&XcvDataW)},
                             {"AddPortExW", Export(&AddPortExW)},
                             {"UploadPrinterDriverPackageW", Export(&UploadPrinterDriverPackageW), 6},
                             {"InstallPrinterDriverFromPackageW", Export(&InstallPrinterDriverFromPackageW), 6},
                         });
    return true;
}();

}  // namespace

// Builds the root anew on every call; code that resolves many files of one record calls
// FileInDriverFolder with one root.
std::u16string DriverFilePath(const SpoolerDriver& driver, const std::u16string& file)
{
    return FileInDriverFolder(driver, file, DriverFoldersRoot());
}

// An unknown environment is reported first. A file that is no module passes.
DWORD CheckModuleMachine(const std::u16string& file, LPCWSTR environment)
{
    const EnvironmentFolder* found = FindEnvironment(environment);
    if (!found) return ERROR_INVALID_ENVIRONMENT;
    return IsModuleOfAnotherMachine(file, found->machine) ? ERROR_EXE_MACHINE_TYPE_MISMATCH : ERROR_SUCCESS;
}

// A target outside every driver folder passes at once. Otherwise the state must be readable, the
// source must be no module of another machine than that folder's, and no driver outside installing
// may use the target, unless source and target hold the same bytes.
DWORD CheckDriverFolderCopy(const std::u16string& source, const std::u16string& target,
                            const std::vector<std::u16string>& installing)
{
    const EnvironmentFolder* folder = DriverFolderOf(target, DriverFoldersRoot());
    if (!folder) return ERROR_SUCCESS;
    if (DWORD error = CheckSpoolerStateReadable()) return error;
    if (IsModuleOfAnotherMachine(source, folder->machine)) return ERROR_EXE_MACHINE_TYPE_MISMATCH;
    std::u16string user;
    if (DWORD error = SpoolerDriverUsingFile(source, target, installing, &user)) return error;
    return user.empty() ? ERROR_SUCCESS : ERROR_PRINTER_DRIVER_IN_USE;
}

PackedRecord<DRIVER_INFO_3W> DriverLevel3(const SpoolerDriver& d)
{
    // One root serves every file of the record.
    const std::u16string root = DriverFoldersRoot();
    // A dependent file named alone is given so: its reader finds it beside
    // the driver file.
    NameList dependentFiles;
    // A dependent file given as a path outside the driver folders is left out of the list, not
    // reported as an empty entry.
    for (std::u16string_view file : d.dependentFiles) {
        if (IsPlainFileName(file) || (IsFullPathOfNames(file) && DriverFolderOf(file, root)))
            dependentFiles.push_back(file);
    }
    PackedRecord<DRIVER_INFO_3W> r;
    r.record.cVersion = d.version;
    // The four files are given as full paths inside a driver folder; a file that resolves nowhere
    // becomes the empty text.
    r.texts = {{&DRIVER_INFO_3W::pName, d.name},
               {&DRIVER_INFO_3W::pEnvironment, d.environment},
               {&DRIVER_INFO_3W::pDriverPath, FileInDriverFolder(d, d.driverPath, root)},
               {&DRIVER_INFO_3W::pDataFile, FileInDriverFolder(d, d.dataFile, root)},
               {&DRIVER_INFO_3W::pConfigFile, FileInDriverFolder(d, d.configFile, root)},
               {&DRIVER_INFO_3W::pHelpFile, FileInDriverFolder(d, d.helpFile, root)},
               {&DRIVER_INFO_3W::pDependentFiles, MultiText(dependentFiles)},
               {&DRIVER_INFO_3W::pMonitorName, d.monitorName},
               {&DRIVER_INFO_3W::pDefaultDataType, d.defaultDataType}};
    return r;
}

PackedRecord<DRIVER_INFO_2W> DriverLevel2(const SpoolerDriver& d)
{
    const std::u16string root = DriverFoldersRoot();
    PackedRecord<DRIVER_INFO_2W> r;
    r.record.cVersion = d.version;
    r.texts = {{&DRIVER_INFO_2W::pName, d.name},
               {&DRIVER_INFO_2W::pEnvironment, d.environment},
               {&DRIVER_INFO_2W::pDriverPath, FileInDriverFolder(d, d.driverPath, root)},
               {&DRIVER_INFO_2W::pDataFile, FileInDriverFolder(d, d.dataFile, root)},
               {&DRIVER_INFO_2W::pConfigFile, FileInDriverFolder(d, d.configFile, root)}};
    return r;
}

// Every kind of folder needs a known environment, even the colour and driver store folders, whose
// paths do not use it. Drivers for "Windows x64" get root + "\drivers\x64".
bool SpoolerFolderPath(SpoolerFolder folder, LPCWSTR environment, std::u16string* path)
{
    std::u16string name;
    const char16_t* arch = nullptr;
    if (!KnownEnvironment(environment, &name, &arch)) return false;
    std::u16string root = SpoolRoot();
    switch (folder) {
    case SpoolerFolder::Drivers:
        *path = root + kDriversFolder + arch;
        break;
    case SpoolerFolder::PrintProcessors:
        *path = root + u"\\prtprocs\\" + arch;
        break;
    case SpoolerFolder::Color:
        *path = root + u"\\drivers\\color";
        break;
    case SpoolerFolder::DriverStore:
        *path = root + u"\\driverstore";
        break;
    }
    return true;
}

void SpoolerSetAddPortDialog(AddPortDialog dialog)
{
    std::lock_guard<std::mutex> guard(g_dialogMutex);
    g_addPortDialog = std::move(dialog);
}

// With no dialog set, AddPortW fails with ERROR_CANCELLED.
void ResetAddPortDialog() { SpoolerSetAddPortDialog(nullptr); }

// Only the process token's administrator membership decides; no other right is checked.
DWORD CheckServerAdministerAccess() { return ProcessTokenIsAdministrator() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED; }

// A read that does nothing, so a caller learns whether the state can be read at all before it acts
// on it.
DWORD CheckSpoolerStateReadable()
{
    return ReadSpoolerState([](const SpoolerState&) { return ERROR_SUCCESS; });
}

// Ports added here follow the same rules as those from AddPortW and AddPortExW: a non-empty new
// name and a known monitor.
DWORD SpoolerAddPort(const SpoolerPort& port) { return AddPortRecord(port); }

DWORD SpoolerAddMonitor(const SpoolerMonitor& monitor)
{
    // An empty name is invalid; a name already present is ERROR_PRINT_MONITOR_ALREADY_INSTALLED.
    if (monitor.name.empty()) return ERROR_INVALID_PARAMETER;
    return UpdateSpoolerState([&](SpoolerState& state) {
        if (HasMonitor(state, monitor.name)) return ERROR_PRINT_MONITOR_ALREADY_INSTALLED;
        state.monitors.push_back(monitor);
        return ERROR_SUCCESS;
    });
}

// The list, gathered from its visits.
template <typename Record>
DWORD GatherList(DWORD (*visitList)(const std::function<void(const Record&)>&), std::vector<Record>* list)
{
    // The list is emptied first, then each visited record is appended in the order the state holds
    // them.
    list->clear();
    return visitList([list](const Record& record) { list->push_back(record); });
}

// Each record becomes a full SpoolerDriver only for its own visit, inside the read. The same holds
// for the visits below.
DWORD SpoolerVisitDrivers(const std::function<void(const SpoolerDriver&)>& visit)
{
    return ReadSpoolerState([&](const SpoolerState& state) {
        for (const DriverRecord& driver : state.drivers) visit(driver.Driver());
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerVisitPorts(const std::function<void(const SpoolerPort&)>& visit)
{
    return ReadSpoolerState([&](const SpoolerState& state) {
        ForEachPort(state, [&](const PortRecord& port) { visit(port.Port()); });
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerVisitMonitors(const std::function<void(const SpoolerMonitor&)>& visit)
{
    return ReadSpoolerState([&](const SpoolerState& state) {
        ForEachMonitor(state, [&](const MonitorRecord& monitor) { visit(monitor.Monitor()); });
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerVisitPrinters(const std::function<void(const SpoolerPrinter&)>& visit)
{
    return ReadSpoolerState([&](const SpoolerState& state) {
        for (const PrinterRecord& printer : state.printers) visit(printer.Printer());
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerVisitColorAssociations(const std::function<void(const SpoolerColorAssociation&)>& visit)
{
    return ReadSpoolerState([&](const SpoolerState& state) {
        for (const ColorAssociationRecord& a : state.colorAssociations) visit(a.Association());
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerDrivers(std::vector<SpoolerDriver>* drivers) { return GatherList(SpoolerVisitDrivers, drivers); }

DWORD SpoolerPorts(std::vector<SpoolerPort>* ports) { return GatherList(SpoolerVisitPorts, ports); }

DWORD SpoolerMonitors(std::vector<SpoolerMonitor>* monitors) { return GatherList(SpoolerVisitMonitors, monitors); }

DWORD SpoolerPrinters(std::vector<SpoolerPrinter>* printers) { return GatherList(SpoolerVisitPrinters, printers); }

DWORD SpoolerColorAssociations(std::vector<SpoolerColorAssociation>* associations)
{
    return GatherList(SpoolerVisitColorAssociations, associations);
}

// Sets driver to the first installed driver, other than those named in installing, that has a file
// resolving to target; it is left empty when no such driver is found.
DWORD SpoolerDriverUsingFile(const std::u16string& source, const std::u16string& target,
                             const std::vector<std::u16string>& installing, std::u16string* driver)
{
    driver->clear();
    // A source that is not there is the copy's own error to report.
    if (!FileExists(source) || !FileExists(target)) return ERROR_SUCCESS;
    const std::u16string root = DriverFoldersRoot();
    const DWORD error = ReadSpoolerState([&](const SpoolerState& state) {
        for (const DriverRecord& record : state.drivers) {
            const SpoolerDriver d = record.Driver();
            auto isTarget = [&](std::u16string_view file) {
                return !file.empty() && SameSpoolerName(FileInDriverFolder(d, file, root), target);
            };
            auto isInstalling = [&](const std::u16string& name) { return SameSpoolerName(name, d.name); };
            // Drivers named in installing are skipped, so an install that replaces its own files
            // does not block itself.
            if (std::none_of(installing.begin(), installing.end(), isInstalling) &&
                (isTarget(d.driverPath) || isTarget(d.dataFile) || isTarget(d.configFile) || isTarget(d.helpFile) ||
                 std::any_of(d.dependentFiles.begin(), d.dependentFiles.end(), isTarget))) {
                *driver = d.name;
                break;
            }
        }
        return ERROR_SUCCESS;
    });
    // The same build's files, of the same bytes, are every driver's.
    if (error != ERROR_SUCCESS || (!driver->empty() && SameBytes(source, target))) driver->clear();
    return error;
}

// entry.xcvPort keeps the record's own spelling of the port name. A monitor handle leaves it
// empty, so XcvDataW answers that handle with ERROR_NOT_SUPPORTED.
DWORD OpenXcv(std::u16string_view name, ACCESS_MASK desired, HANDLE* handle)
{
    PrinterHandleEntry entry;
    entry.xcv = true;
    entry.access = desired;
    std::u16string_view portPrefix(kXcvPortPrefix);
    std::u16string_view monitorPrefix(kXcvMonitorPrefix);
    // A name with neither prefix keeps ERROR_INVALID_PRINTER_NAME.
    DWORD error = ERROR_INVALID_PRINTER_NAME;
    if (name.substr(0, portPrefix.size()) == portPrefix) {
        std::u16string port(name.substr(portPrefix.size()));
        error = ReadSpoolerState([&](const SpoolerState& state) {
            const PortRecord* found = FindPort(state, port);
            if (!found) return ERROR_UNKNOWN_PORT;
            entry.xcvPort = found->name();
            return ERROR_SUCCESS;
        });
    } else if (name.substr(0, monitorPrefix.size()) == monitorPrefix) {
        std::u16string monitor(name.substr(monitorPrefix.size()));
        error = ReadSpoolerState([&](const SpoolerState& state) {
            return HasMonitor(state, monitor) ? ERROR_SUCCESS : ERROR_UNKNOWN_PRINT_MONITOR;
        });
    }
    // A handle is made only once the port or monitor has been found.
    if (error == ERROR_SUCCESS) *handle = AddPrinterHandle(entry);
    return error;
}

// Checks, in order: the required texts and a bounded dependent list, a known environment, every
// file inside a driver folder, the main files existing, and module files built for the
// environment's machine. Only then is the state updated.
DWORD AddDriverRecord(const SpoolerDriver& driver)
{
    // The help file may be empty; the name, driver, data and config files may not.
    if (driver.name.empty() || driver.driverPath.empty() || driver.dataFile.empty() || driver.configFile.empty() ||
        !IsBoundedNameList(driver.dependentFiles, kMaxDependentFiles)) {
        return ERROR_INVALID_PARAMETER;
    }
    const EnvironmentFolder* environment = FindEnvironment(driver.environment.c_str());
    if (!environment) return ERROR_INVALID_ENVIRONMENT;
    // The caller has put the driver's files into a driver folder and names
    // each by its path there (GetPrinterDriverDirectoryW's folder and the
    // name) or by its name alone; the spooler copies none from elsewhere.
    const std::u16string* mainFiles[] = {&driver.driverPath, &driver.dataFile, &driver.configFile, &driver.helpFile};
    const std::u16string root = DriverFoldersRoot();
    auto outside = [&](std::u16string_view file) {
        return !file.empty() && FileInDriverFolder(driver, file, root).empty();
    };
    if (std::any_of(std::begin(mainFiles), std::end(mainFiles), [&](const std::u16string* f) { return outside(*f); }) ||
        std::any_of(driver.dependentFiles.begin(), driver.dependentFiles.end(), outside)) {
        return ERROR_INVALID_NAME;
    }
    // Only the four main files must exist; dependent files only have to resolve inside a driver
    // folder.
    for (const std::u16string* file : mainFiles) {
        if (!file->empty() && !FileExists(FileInDriverFolder(driver, *file, root))) return ERROR_FILE_NOT_FOUND;
    }
    // The environment's processes load the driver, configuration and
    // plug-in modules: one built for another machine could never load.
    // Files that are no modules (data, help, text) are not read.
    auto foreign = [&](std::u16string_view file) {
        return IsModuleOfAnotherMachine(FileInDriverFolder(driver, file, root), environment->machine);
    };
    if (foreign(driver.driverPath) || foreign(driver.configFile) ||
        std::any_of(driver.dependentFiles.begin(), driver.dependentFiles.end(), foreign)) {
        return ERROR_EXE_MACHINE_TYPE_MISMATCH;
    }
    // The printers that use the driver it replaces hear of the upgrade.
    std::vector<std::u16string> upgraded;
    DWORD error = UpdateSpoolerState([&](SpoolerState& state) {
        // The monitor is checked inside the update, against the state being changed.
        if (!driver.monitorName.empty() && !HasMonitor(state, driver.monitorName)) {
            return ERROR_UNKNOWN_PRINT_MONITOR;
        }
        // Emptied at the start of each run of the update, so it names only printers of the state
        // that this run sees.
        upgraded.clear();
        // Printers are listed only when an existing driver of the running environment is replaced.
        // A first install, or a driver for another environment, sends the upgrade with an empty
        // list.
        if (FindDriver(state, driver.name, driver.environment) &&
            SameSpoolerName(driver.environment, RunningEnvironment())) {
            for (const PrinterRecord& record : state.printers) {
                if (SameSpoolerName(record.driverName(), driver.name)) upgraded.emplace_back(record.name());
            }
        }
        auto& drivers = state.drivers;
        // Any driver of the same name and environment is removed before the new one is appended,
        // so the pair stays unique and the replacement goes to the end.
        drivers.erase(std::remove_if(drivers.begin(), drivers.end(),
                                     [&](const DriverRecord& d) {
                                         return SameSpoolerName(d.name(), driver.name) &&
                                                SameSpoolerName(d.environment(), driver.environment);
                                     }),
                      drivers.end());
        drivers.push_back(driver);
        return ERROR_SUCCESS;
    });
    // Sent after the update has returned, and only when it succeeded.
    if (error == ERROR_SUCCESS) SendDriverUpgrade(driver, upgraded);
    return error;
}

// A name must be non-empty, at most 220 units long and free of backslashes and commas: "Office, 2"
// is refused.
bool SpoolerTakesPrinterName(const std::u16string& name)
{
    return !name.empty() && name.size() <= kMaxPrinterName && name.find_first_of(u"\\,") == std::u16string::npos;
}

}  // namespace winsim

using namespace winsim;

BOOL EnumPrinterDriversW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                         LPDWORD pcbNeeded, LPDWORD pcReturned)
{
    // "all" lists every environment's drivers. Any other name must be known, and an unknown one
    // fails even before the simulated failure check, with *pcReturned zeroed.
    bool all = pEnvironment && SameSpoolerName(pEnvironment, u"all");
    std::u16string environment;
    if (!all && !KnownEnvironment(pEnvironment, &environment)) {
        if (pcReturned) *pcReturned = 0;
        return Fail(ERROR_INVALID_ENVIRONMENT);
    }
    // The environment's drivers, or all of them, each made at a level.
    auto drivers = [&](auto make) {
        return [&, make](const SpoolerState& state, const auto& pack) {
            for (const DriverRecord& d : state.drivers) {
                if (all || SameSpoolerName(d.environment(), environment)) pack(make(d.Driver()));
            }
        };
    };
    const char* call = "EnumPrinterDriversW";
    if (Level == 1) {
        return EnumList<DRIVER_INFO_1W>(call, pName, Level, {1}, pDriverInfo, cbBuf, pcbNeeded, pcReturned,
                                        drivers(DriverLevel1));
    }
    if (Level == 2) {
        return EnumList<DRIVER_INFO_2W>(call, pName, Level, {2}, pDriverInfo, cbBuf, pcbNeeded, pcReturned,
                                        drivers(DriverLevel2));
    }
    // Every level other than 1 and 2 comes here, and EnumList then refuses all but 3 with
    // ERROR_INVALID_LEVEL.
    return EnumList<DRIVER_INFO_3W>(call, pName, Level, {3}, pDriverInfo, cbBuf, pcbNeeded, pcReturned,
                                    drivers(DriverLevel3));
}

BOOL EnumPortsW(LPWSTR pName, DWORD Level, LPBYTE pPort, DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned)
{
    // Levels other than 1 fall to the level 2 list, which refuses all but 2. EnumMonitorsW below
    // does the same.
    if (Level == 1) {
        return EnumList<PORT_INFO_1W>("EnumPortsW", pName, Level, {1}, pPort, cbBuf, pcbNeeded, pcReturned,
                                      EachPort(PortLevel1));
    }
    return EnumList<PORT_INFO_2W>("EnumPortsW", pName, Level, {2}, pPort, cbBuf, pcbNeeded, pcReturned,
                                  EachPort(PortLevel2));
}

BOOL EnumMonitorsW(LPWSTR pName, DWORD Level, LPBYTE pMonitor, DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned)
{
    if (Level == 1) {
        return EnumList<MONITOR_INFO_1W>("EnumMonitorsW", pName, Level, {1}, pMonitor, cbBuf, pcbNeeded, pcReturned,
                                         EachMonitor(MonitorLevel1));
    }
    return EnumList<MONITOR_INFO_2W>("EnumMonitorsW", pName, Level, {2}, pMonitor, cbBuf, pcbNeeded, pcReturned,
                                     EachMonitor(MonitorLevel2));
}

BOOL GetPrinterDriverDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverDirectory, DWORD cbBuf,
                                LPDWORD pcbNeeded)
{
    if (CallFails("GetPrinterDriverDirectoryW")) return FALSE;
    // The simulated failure is checked before any argument.
    return ReturnFolder(SpoolerFolder::Drivers, pName, pEnvironment, Level, pDriverDirectory, cbBuf, pcbNeeded);
}

BOOL GetPrintProcessorDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pPrintProcessorInfo,
                                 DWORD cbBuf, LPDWORD pcbNeeded)
{
    if (CallFails("GetPrintProcessorDirectoryW")) return FALSE;
    return ReturnFolder(SpoolerFolder::PrintProcessors, pName, pEnvironment, Level, pPrintProcessorInfo, cbBuf,
                        pcbNeeded);
}

// Checks, in order: a simulated failure, a remote server, administrator rights, level 2 or 3, and
// a record.
BOOL AddPrinterDriverW(LPWSTR pName, DWORD Level, LPBYTE pDriverInfo)
{
    if (CallFails("AddPrinterDriverW")) return FALSE;
    if (!IsLocal(pName)) return Fail(ERROR_INVALID_NAME);
    if (DWORD error = CheckServerAdministerAccess()) return Fail(error);
    if (Level != 2 && Level != 3) return Fail(ERROR_INVALID_LEVEL);
    if (!pDriverInfo) return Fail(ERROR_INVALID_PARAMETER);
    // Level 2 is the first members of level 3.
    DRIVER_INFO_3W info{};
    // Level 2 copies only the shorter record, so the level 3 members stay zero and read as empty
    // texts with no dependent files.
    std::memcpy(&info, pDriverInfo, Level == 3 ? sizeof(DRIVER_INFO_3W) : sizeof(DRIVER_INFO_2W));
    SpoolerDriver driver;
    // The stored environment is the table's spelling of the name.
    if (!KnownEnvironment(info.pEnvironment, &driver.environment)) return Fail(ERROR_INVALID_ENVIRONMENT);
    driver.name = Text(info.pName);
    driver.version = info.cVersion;
    driver.driverPath = Text(info.pDriverPath);
    driver.dataFile = Text(info.pDataFile);
    driver.configFile = Text(info.pConfigFile);
    driver.helpFile = Text(info.pHelpFile);
    driver.dependentFiles = SplitMultiText(info.pDependentFiles);
    driver.monitorName = Text(info.pMonitorName);
    driver.defaultDataType = Text(info.pDefaultDataType);
    return Result(AddDriverRecord(driver));
}

// Only level 2 is taken, and the monitor's DLL must be a bare file name present in the system
// folder.
BOOL AddMonitorW(LPWSTR pName, DWORD Level, LPBYTE pMonitors)
{
    if (CallFails("AddMonitorW")) return FALSE;
    if (!IsLocal(pName)) return Fail(ERROR_INVALID_NAME);
    if (DWORD error = CheckServerAdministerAccess()) return Fail(error);
    if (Level != 2) return Fail(ERROR_INVALID_LEVEL);
    if (!pMonitors) return Fail(ERROR_INVALID_PARAMETER);
    MONITOR_INFO_2W info{};
    std::memcpy(&info, pMonitors, sizeof info);
    SpoolerMonitor monitor{Text(info.pName), u"", Text(info.pDLLName)};
    if (!KnownEnvironment(info.pEnvironment, &monitor.environment)) return Fail(ERROR_INVALID_ENVIRONMENT);
    if (monitor.name.empty() || monitor.dllName.empty() ||
        monitor.dllName.find_first_of(u"\\/:") != std::u16string::npos) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // A DLL that is not a regular file in the system folder gives ERROR_MOD_NOT_FOUND.
    if (!FileExists(SystemDirectory() + u"\\" + monitor.dllName)) return Fail(ERROR_MOD_NOT_FOUND);
    return Result(SpoolerAddMonitor(monitor));
}

BOOL AddPortW(LPWSTR pName, HWND, LPWSTR pMonitorName)
{
    if (CallFails("AddPortW")) return FALSE;
    if (!IsLocal(pName)) return Fail(ERROR_INVALID_NAME);
    // Refused before the monitor's dialog asks for the port.
    if (DWORD error = CheckServerAdministerAccess()) return Fail(error);
    std::u16string monitor = Text(pMonitorName);
    DWORD error = ReadSpoolerState([&](const SpoolerState& state) {
        return HasMonitor(state, monitor) ? ERROR_SUCCESS : ERROR_UNKNOWN_PRINT_MONITOR;
    });
    if (error != ERROR_SUCCESS) return Fail(error);
    // The dialog is copied under the lock and called outside it, so a slow dialog blocks no other
    // caller and a dialog that calls SpoolerSetAddPortDialog does not wait on the mutex its own
    // caller holds.
    AddPortDialog dialog;
    {
        std::lock_guard<std::mutex> guard(g_dialogMutex);
        dialog = g_addPortDialog;
    }
    std::u16string port;
    error = dialog ? dialog(monitor, &port) : ERROR_CANCELLED;
    if (error != ERROR_SUCCESS) return Fail(error);
    // The port's description is the monitor's name; host, queue and address are empty and the port
    // number is 0.
    return Result(AddPortRecord(SpoolerPort{port, monitor, monitor, u"", u"", u"", 0}));
}

BOOL AddPortExW(LPWSTR pName, DWORD Level, LPBYTE pBuffer, LPWSTR pMonitorName)
{
    if (CallFails("AddPortExW")) return FALSE;
    if (!IsLocal(pName)) return Fail(ERROR_INVALID_NAME);
    if (DWORD error = CheckServerAdministerAccess()) return Fail(error);
    if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
    if (!pBuffer) return Fail(ERROR_INVALID_PARAMETER);
    // Only the local port monitor takes ports here; a null monitor name is ERROR_NOT_SUPPORTED
    // too.
    if (!pMonitorName || !SameSpoolerName(pMonitorName, kLocalPortMonitor)) return Fail(ERROR_NOT_SUPPORTED);
    PORT_INFO_1W info{};
    std::memcpy(&info, pBuffer, sizeof info);
    return Result(AddPortRecord(SpoolerPort{Text(info.pName), kLocalPortMonitor, kLocalPortMonitor, u"", u"", u"", 0}));
}

HANDLE AddPrinterW(LPWSTR pName, DWORD Level, LPBYTE pPrinter)
{
    if (CallFails("AddPrinterW")) return nullptr;
    if (!IsLocal(pName)) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    if (DWORD error = CheckServerAdministerAccess()) {
        SetLastError(error);
        return nullptr;
    }
    if (Level != 2 || !pPrinter) {
        SetLastError(Level != 2 ? ERROR_INVALID_LEVEL : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    PRINTER_INFO_2W info{};
    std::memcpy(&info, pPrinter, sizeof info);
    SpoolerPrinter printer;
    printer.name = Text(info.pPrinterName);
    printer.driverName = Text(info.pDriverName);
    // pPortName is a comma-separated list; SplitPorts keeps its empty parts.
    printer.ports = SplitPorts(Text(info.pPortName));
    printer.attributes = info.Attributes;
    std::u16string processor = Text(info.pPrintProcessor);
    // Under the update the checks run in order: the name, a duplicate, a driver for the running
    // environment, a print processor that is empty or WinPrint, the port count, and each port,
    // which must be known or an Internet URL.
    DWORD error = UpdateSpoolerState([&](SpoolerState& state) {
        if (!SpoolerTakesPrinterName(printer.name)) return ERROR_INVALID_PRINTER_NAME;
        if (FindPrinter(state, printer.name)) return ERROR_PRINTER_ALREADY_EXISTS;
        if (!FindDriver(state, printer.driverName, RunningEnvironment())) return ERROR_UNKNOWN_PRINTER_DRIVER;
        if (!processor.empty() && !SameSpoolerName(processor, u"WinPrint")) return ERROR_UNKNOWN_PRINTPROCESSOR;
        if (printer.ports.size() > kMaxPrinterPorts) return ERROR_INVALID_PARAMETER;
        for (std::u16string_view port : printer.ports) {
            if (!IsInternetUrl(port) && !FindPort(state, port)) return ERROR_UNKNOWN_PORT;
        }
        state.printers.Add(printer);
        return ERROR_SUCCESS;
    });
    // The driver sets the new printer up before the caller gets it.
    if (error == ERROR_SUCCESS) SendPrinterEvent(printer.name, PRINTER_EVENT_INITIALIZE, PRINTER_EVENT_FLAG_NO_UI);
    HANDLE handle = nullptr;
    // The handle is opened with full access after the initialize event. If opening fails, the
    // printer stays added while the call returns null with that error.
    if (error == ERROR_SUCCESS) error = OpenPrinterFor(printer.name, PRINTER_ALL_ACCESS, &handle);
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return nullptr;
    }
    return handle;
}

// Returns TRUE for any valid Xcv handle with a status pointer; the request's own outcome goes to
// *pdwStatus.
BOOL XcvDataW(HANDLE hXcv, PCWSTR pszDataName, PBYTE pInputData, DWORD cbInputData, PBYTE pOutputData,
              DWORD cbOutputData, PDWORD pcbOutputNeeded, PDWORD pdwStatus)
{
    if (CallFails("XcvDataW")) return FALSE;
    PrinterHandleEntry handle;
    if (!FindPrinterHandle(hXcv, &handle) || !handle.xcv) return Fail(ERROR_INVALID_HANDLE);
    if (!pdwStatus) return Fail(ERROR_INVALID_PARAMETER);
    // Zeroed, so a request that is not answered reports 0 bytes needed.
    if (pcbOutputNeeded) *pcbOutputNeeded = 0;
    DWORD status = ERROR_NOT_SUPPORTED;
    // Only GetConfigInfo on a port handle is answered. The port is looked up again in the current
    // state, and one that is no longer there gives ERROR_UNKNOWN_PORT.
    if (pszDataName && std::u16string_view(pszDataName) == u"GetConfigInfo" && !handle.xcvPort.empty()) {
        status = ReadSpoolerState([&](const SpoolerState& state) {
            const PortRecord* port = FindPort(state, handle.xcvPort);
            if (!port) return ERROR_UNKNOWN_PORT;
            return TcpConfigInfo(port->Port(), pInputData, cbInputData, pOutputData, cbOutputData, pcbOutputNeeded);
        });
    }
    *pdwStatus = status;
    return TRUE;
}
