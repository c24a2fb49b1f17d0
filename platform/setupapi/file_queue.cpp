// File queues: an INF section's files queued for copying, committed with a
// callback, and the registry part of an INF section.
#include "setupapi/file_copy.h"
#include "setupapi/inf_handles.h"
#include "setupapi/setupapi_control.h"
#include "spooler/installation.h"
#include "win32/faults.h"
#include "win32/paths.h"

#include <mutex>
#include <set>

namespace winsim {
namespace {

// One pending copy as full Windows paths: the source under the source root, the target under its
// destination directory.
struct QueuedCopy {
    std::u16string source;
    std::u16string target;
};

// The copies added to one queue handle, in queuing order; a commit runs them in that order and
// empties the list.
struct FileQueue {
    std::vector<QueuedCopy> copies;
};

struct DefaultCallbackContext {
    HWND owner;
};

// Guards the queues, the callback contexts and the registry entries; no callback is called while
// it is held.
std::mutex g_mutex;
std::map<uintptr_t, FileQueue> g_queues;
// The last handle value given out; each SetupOpenFileQueue adds 8 before use, so the first handle
// is this start plus 8 and each later one 8 more.
uintptr_t g_lastQueue = sizeof(uintptr_t) == 8 ? static_cast<uintptr_t>(uint64_t{3} << 40) : uintptr_t{3} << 28;
// Contexts made by SetupInitDefaultQueueCallbackEx and not yet ended; only pointers found here are
// deleted, and SetupOpenObjectCount counts them.
std::set<DefaultCallbackContext*> g_contexts;
std::vector<SetupRegistryEntry> g_registry;

// A decimal number, or a hexadecimal one after "0x".
bool ParseNumber(const std::u16string& text, DWORD* value)
{
    // Hexadecimal needs at least one digit after the prefix: "0x" alone fails, as its "x" is then
    // read as a decimal digit.
    bool hex = text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
    size_t start = hex ? 2 : 0;
    // At most 8 hex or 9 decimal digits, so the value always fits a DWORD: "0x10001" gives 65537,
    // while "1234567890" is refused.
    if (text.size() == start || text.size() - start > (hex ? 8u : 9u)) return false;
    DWORD v = 0;
    for (size_t i = start; i < text.size(); ++i) {
        char16_t c = text[i];
        DWORD digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        v = v * (hex ? 16 : 10) + digit;
    }
    *value = v;
    return true;
}

// A subfolder of a destination: relative, and never leaving its directory.
bool IsSafeSubfolder(const std::u16string& folder)
{
    // Absolute, rooted and drive-qualified folders are refused before any component is looked at.
    if (folder.empty() || folder[0] == u'\\' || folder[0] == u'/' || folder.find(u':') != std::u16string::npos) {
        return false;
    }
    size_t start = 0;
    // Walks each component between separators; only a component exactly ".." is refused, so
    // "sub\\color" and "..." pass while "a\\..\\b" fails.
    while (start <= folder.size()) {
        size_t end = folder.find_first_of(u"\\/", start);
        if (end == std::u16string::npos) end = folder.size();
        if (folder.compare(start, end - start, u"..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// The directory a file-list section (or "DefaultDestDir") copies to.
DWORD DestinationOf(const OpenInf& inf, const std::u16string& key, std::u16string* directory)
{
    // The section's own DestinationDirs line wins, then DefaultDestDir; with neither, the system
    // directory id is used.
    const InfLine* line = FindInfLine(inf.file, u"DestinationDirs", key.c_str());
    if (!line) line = FindInfLine(inf.file, u"DestinationDirs", u"DefaultDestDir");
    DWORD id = DIRID_SYSTEM;
    // A line with no first field, or one that is not a number, is a syntax error rather than a
    // fallback.
    if (line && (line->fields.empty() || !ParseNumber(line->fields[0], &id))) return ERROR_GENERAL_SYNTAX;
    if (!DirectoryOfId(inf, id, directory)) return ERROR_PATH_NOT_FOUND;
    // An optional second field is a subfolder: "66003,sub\\color" gives id 66003's directory plus
    // "\\sub\\color".
    if (line && line->fields.size() > 1 && !line->fields[1].empty()) {
        if (!IsSafeSubfolder(line->fields[1])) return ERROR_INVALID_NAME;
        *directory += u'\\' + line->fields[1];
    }
    return ERROR_SUCCESS;
}

DWORD QueueOne(std::vector<QueuedCopy>* copies, const std::u16string& sourceRoot, const std::u16string& directory,
               const std::u16string& target, const std::u16string& source)
{
    // A failing name stops the caller at once; the copies go to the caller's local list, so
    // nothing reaches a queue.
    if (!IsPlainFileName(target) || !IsPlainFileName(source)) return ERROR_INVALID_NAME;
    copies->push_back(QueuedCopy{sourceRoot + u'\\' + source, directory + u'\\' + target});
    return ERROR_SUCCESS;
}

// The copies of one "CopyFiles" entry.
DWORD QueueEntry(const OpenInf& inf, const std::u16string& entry, const std::u16string& sourceRoot,
                 std::vector<QueuedCopy>* copies)
{
    std::u16string directory;
    // An "@name" entry is one file copied under the same name to the DefaultDestDir directory,
    // without a file-list section.
    if (!entry.empty() && entry[0] == u'@') {
        DWORD error = DestinationOf(inf, u"DefaultDestDir", &directory);
        if (error != ERROR_SUCCESS) return error;
        std::u16string name = entry.substr(1);
        return QueueOne(copies, sourceRoot, directory, name, name);
    }
    const InfSection* list = FindInfSection(inf.file, entry);
    if (!list) return ERROR_SECTION_NOT_FOUND;
    DWORD error = DestinationOf(inf, entry, &directory);
    if (error != ERROR_SUCCESS) return error;
    for (const InfLine& line : list->lines) {
        // A line "renamed.ppd,source.ppd" copies source.ppd to renamed.ppd; a bare "driver.dll",
        // or an empty second field, uses the target name for both.
        std::u16string target = line.fields.empty() ? line.key : line.fields[0];
        std::u16string source = line.fields.size() > 1 && !line.fields[1].empty() ? line.fields[1] : target;
        error = QueueOne(copies, sourceRoot, directory, target, source);
        if (error != ERROR_SUCCESS) return error;
    }
    return ERROR_SUCCESS;
}

// The drivers an install section installs: the models whose line names it.
std::vector<std::u16string> ModelsInstalledBy(const InfFile& inf, std::u16string_view section)
{
    // Scans each models section named by every Manufacturer line and collects the key of each
    // model whose first field names the section, case-insensitively; with no Manufacturer section
    // the list is empty.
    std::vector<std::u16string> models;
    const InfSection* makers = FindInfSection(inf, u"Manufacturer");
    if (!makers) return models;
    for (const InfLine& maker : makers->lines) {
        for (const std::u16string& name : ModelsSectionsOf(maker, u"")) {
            const InfSection* list = FindInfSection(inf, name);
            if (!list) continue;
            for (const InfLine& model : list->lines) {
                if (!model.fields.empty() && SameInfName(model.fields[0], section)) models.push_back(model.key);
            }
        }
    }
    return models;
}

std::u16string FolderOf(const std::u16string& path)
{
    // Cuts at the last backslash: "C:\\inf\\test.inf" gives "C:\\inf", and a bare file name gives
    // ".".
    size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string::npos ? std::u16string(u".") : path.substr(0, slash);
}

bool IsRegistryRoot(const std::u16string& root)
{
    for (const char16_t* known : {u"HKLM", u"HKCU", u"HKCR", u"HKU", u"HKR"}) {
        if (SameInfName(root, known)) return true;
    }
    return false;
}

DWORD RecordRegistrySection(const InfSection& section, std::vector<SetupRegistryEntry>* entries)
{
    // Fields are root, subkey, value name, flags, then values:
    // "HKLM,Software\\Vessa,Version,0x10001,3" records flags 0x10001 and values {"3"}; a bad root
    // or flags fails the whole section.
    for (const InfLine& line : section.lines) {
        SetupRegistryEntry entry;
        const std::vector<std::u16string>& f = line.fields;
        if (f.empty() || !IsRegistryRoot(f[0])) return ERROR_GENERAL_SYNTAX;
        entry.root = f[0];
        if (f.size() > 1) entry.subkey = f[1];
        if (f.size() > 2) entry.valueName = f[2];
        if (f.size() > 3 && !f[3].empty() && !ParseNumber(f[3], &entry.flags)) return ERROR_GENERAL_SYNTAX;
        if (f.size() > 4) entry.values.assign(f.begin() + 4, f.end());
        entries->push_back(std::move(entry));
    }
    return ERROR_SUCCESS;
}

// Runs one copy with the callback's answers; false ends the queue with
// *error.
bool CommitOne(const QueuedCopy& copy, PSP_FILE_CALLBACK_W callback, PVOID context, DWORD* error)
{
    // FILEPATHS_W points into `copy`'s strings and carries the latest copy error to the COPYERROR
    // and ENDCOPY notifications.
    FILEPATHS_W paths{copy.target.c_str(), copy.source.c_str(), 0, 0};
    UINT answer = callback(context, SPFILENOTIFY_STARTCOPY, reinterpret_cast<UINT_PTR>(&paths), FILEOP_COPY);
    // An abort takes the callback's last error, or ERROR_CANCELLED when it set none;
    // SetupCommitFileQueueW clears the last error before each copy for this.
    if (answer == FILEOP_ABORT) {
        *error = GetLastError() ? GetLastError() : ERROR_CANCELLED;
        return false;
    }
    // A skipped file gets no ENDCOPY notification.
    if (answer == FILEOP_SKIP) return true;
    for (;;) {
        paths.Win32Error = CopyWindowsFile(copy.source, copy.target);
        if (paths.Win32Error == ERROR_SUCCESS) break;
        WCHAR newPath[MAX_PATH] = {};
        answer = callback(context, SPFILENOTIFY_COPYERROR, reinterpret_cast<UINT_PTR>(&paths),
                          reinterpret_cast<UINT_PTR>(newPath));
        // Skipping after an error still sends ENDCOPY with the failed copy's error in Win32Error;
        // FILEOP_RETRY copies again, and any other answer ends the queue with that error.
        if (answer == FILEOP_SKIP) break;
        if (answer != FILEOP_RETRY) {
            *error = paths.Win32Error;
            return false;
        }
    }
    callback(context, SPFILENOTIFY_ENDCOPY, reinterpret_cast<UINT_PTR>(&paths), 0);
    return true;
}

}  // namespace

std::vector<SetupRegistryEntry> SetupRegistryEntries()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    return g_registry;
}

// The INF count is read before g_mutex is taken; the sum is zero only once every INF, queue and
// context is closed.
size_t SetupOpenObjectCount()
{
    size_t infs = OpenInfCount();
    std::lock_guard<std::mutex> guard(g_mutex);
    return infs + g_queues.size() + g_contexts.size();
}

// Clears only the recorded registry entries; open queues and callback contexts stay.
void SetupApiReset()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_registry.clear();
}

}  // namespace winsim

using namespace winsim;

// A new empty queue under the next handle value; when CallFails reports this call as failing, no
// handle is given out.
HSPFILEQ SetupOpenFileQueue()
{
    if (CallFails("SetupOpenFileQueue")) return INVALID_HANDLE_VALUE;
    std::lock_guard<std::mutex> guard(g_mutex);
    g_lastQueue += 8;
    g_queues[g_lastQueue] = FileQueue{};
    return reinterpret_cast<HSPFILEQ>(g_lastQueue);
}

BOOL SetupCloseFileQueue(HSPFILEQ QueueHandle)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    // An unknown or already closed handle fails with ERROR_INVALID_HANDLE; closing drops its
    // pending copies unrun.
    if (g_queues.erase(reinterpret_cast<uintptr_t>(QueueHandle)) == 0) return Fail(ERROR_INVALID_HANDLE);
    return TRUE;
}

// Keeps only the owner window and ignores the other arguments; the context lives until
// SetupTermDefaultQueueCallback.
PVOID SetupInitDefaultQueueCallbackEx(HWND OwnerWindow, HWND, UINT, DWORD, PVOID)
{
    if (CallFails("SetupInitDefaultQueueCallbackEx")) return nullptr;
    auto* context = new DefaultCallbackContext{OwnerWindow};
    std::lock_guard<std::mutex> guard(g_mutex);
    g_contexts.insert(context);
    return context;
}

void SetupTermDefaultQueueCallback(PVOID Context)
{
    auto* context = static_cast<DefaultCallbackContext*>(Context);
    std::lock_guard<std::mutex> guard(g_mutex);
    // Deletes only a context still registered, so a second call with the same pointer does
    // nothing.
    if (g_contexts.erase(context)) delete context;
}

// Starts every queue and copy; on a copy or delete error it puts the failure's Win32Error in the
// last error and aborts, so the commit fails with that error.
UINT SetupDefaultQueueCallbackW(PVOID, UINT Notification, UINT_PTR Param1, UINT_PTR)
{
    switch (Notification) {
    case SPFILENOTIFY_STARTQUEUE:
    case SPFILENOTIFY_STARTSUBQUEUE:
        return TRUE;
    case SPFILENOTIFY_STARTCOPY:
        return FILEOP_DOIT;
    case SPFILENOTIFY_COPYERROR:
    case SPFILENOTIFY_DELETEERROR:
        SetLastError(reinterpret_cast<const FILEPATHS_W*>(Param1)->Win32Error);
        return FILEOP_ABORT;
    default:
        return NO_ERROR;
    }
}

BOOL SetupInstallFilesFromInfSectionW(HINF InfHandle, HINF, HSPFILEQ FileQueue, PCWSTR SectionName,
                                      PCWSTR SourceRootPath, UINT)
{
    if (CallFails("SetupInstallFilesFromInfSectionW")) return FALSE;
    std::shared_ptr<OpenInf> inf = FindOpenInf(InfHandle);
    if (!inf) return FALSE;
    if (!SectionName) return Fail(ERROR_INVALID_PARAMETER);
    const InfSection* section = FindInfSection(inf->file, SectionName);
    if (!section) return Fail(ERROR_SECTION_NOT_FOUND);
    // With no source root, files come from the INF's own folder; trailing backslashes are trimmed,
    // but a one-character root is kept.
    std::u16string sourceRoot = SourceRootPath ? std::u16string(SourceRootPath) : FolderOf(inf->file.path);
    while (sourceRoot.size() > 1 && sourceRoot.back() == u'\\') sourceRoot.pop_back();
    std::vector<QueuedCopy> copies;
    // Every CopyFiles line and each non-empty entry on it queue into a local list, so the first
    // bad entry fails the call with nothing queued.
    for (const InfLine& line : section->lines) {
        if (!SameInfName(line.key, u"CopyFiles")) continue;
        for (const std::u16string& entry : line.fields) {
            if (entry.empty()) continue;
            DWORD error = QueueEntry(*inf, entry, sourceRoot, &copies);
            if (error != ERROR_SUCCESS) return Fail(error);
        }
    }
    // The spooler allows what goes into its driver folders, asked as the
    // files are queued, so that a refused installation copies nothing: no
    // module of another machine than the folder's, no other bytes over a
    // file of another driver than the section's models.
    const std::vector<std::u16string> models = ModelsInstalledBy(inf->file, SectionName);
    for (const QueuedCopy& copy : copies) {
        if (DWORD error = CheckDriverFolderCopy(copy.source, copy.target, models)) return Fail(error);
    }
    // The queue handle is checked only after parsing and the spooler's checks; an unknown handle
    // fails with ERROR_INVALID_HANDLE.
    std::lock_guard<std::mutex> guard(g_mutex);
    auto queue = g_queues.find(reinterpret_cast<uintptr_t>(FileQueue));
    if (queue == g_queues.end()) return Fail(ERROR_INVALID_HANDLE);
    queue->second.copies.insert(queue->second.copies.end(), copies.begin(), copies.end());
    return TRUE;
}

BOOL SetupInstallFromInfSectionW(HWND, HINF InfHandle, PCWSTR SectionName, UINT Flags, HKEY, PCWSTR, UINT,
                                 PSP_FILE_CALLBACK_W, PVOID, PVOID, PVOID)
{
    if (CallFails("SetupInstallFromInfSectionW")) return FALSE;
    std::shared_ptr<OpenInf> inf = FindOpenInf(InfHandle);
    if (!inf) return FALSE;
    if (!SectionName) return Fail(ERROR_INVALID_PARAMETER);
    // Only the registry part is done: any other flag value fails with ERROR_INVALID_FLAGS.
    if (Flags != SPINST_REGISTRY) return Fail(ERROR_INVALID_FLAGS);
    const InfSection* section = FindInfSection(inf->file, SectionName);
    if (!section) return Fail(ERROR_SECTION_NOT_FOUND);
    std::vector<SetupRegistryEntry> entries;
    // Each AddReg entry names a section; a missing section or a bad line fails the call before
    // anything is added to g_registry.
    for (const InfLine& line : section->lines) {
        if (!SameInfName(line.key, u"AddReg")) continue;
        for (const std::u16string& name : line.fields) {
            if (name.empty()) continue;
            const InfSection* add = FindInfSection(inf->file, name);
            if (!add) return Fail(ERROR_SECTION_NOT_FOUND);
            DWORD error = RecordRegistrySection(*add, &entries);
            if (error != ERROR_SUCCESS) return Fail(error);
        }
    }
    std::lock_guard<std::mutex> guard(g_mutex);
    g_registry.insert(g_registry.end(), entries.begin(), entries.end());
    return TRUE;
}

BOOL SetupCommitFileQueueW(HWND, HSPFILEQ QueueHandle, PSP_FILE_CALLBACK_W MsgHandler, PVOID Context)
{
    if (CallFails("SetupCommitFileQueueW")) return FALSE;
    if (!MsgHandler) return Fail(ERROR_INVALID_PARAMETER);
    // The copies are taken out under the lock, so the queue is empty afterwards even when the
    // commit fails.
    std::vector<QueuedCopy> copies;
    {
        std::lock_guard<std::mutex> guard(g_mutex);
        auto queue = g_queues.find(reinterpret_cast<uintptr_t>(QueueHandle));
        if (queue == g_queues.end()) return Fail(ERROR_INVALID_HANDLE);
        // A committed queue is spent.
        copies.swap(queue->second.copies);
    }
    // The callback runs without the lock: it may call the Setup API.
    SetLastError(ERROR_SUCCESS);
    // A false STARTQUEUE answer fails without ENDQUEUE, and the copies taken out are lost.
    if (!MsgHandler(Context, SPFILENOTIFY_STARTQUEUE, 0, 0))
        return Fail(GetLastError() ? GetLastError() : ERROR_CANCELLED);
    DWORD error = ERROR_SUCCESS;
    bool ok = true;
    if (!copies.empty()) {
        // STARTSUBQUEUE gets the copy count; refusing it runs no copy, yet ENDSUBQUEUE and
        // ENDQUEUE are still sent.
        if (!MsgHandler(Context, SPFILENOTIFY_STARTSUBQUEUE, FILEOP_COPY, copies.size())) {
            error = GetLastError() ? GetLastError() : ERROR_CANCELLED;
            ok = false;
        }
        for (size_t i = 0; ok && i < copies.size(); ++i) {
            SetLastError(ERROR_SUCCESS);
            ok = CommitOne(copies[i], MsgHandler, Context, &error);
        }
        MsgHandler(Context, SPFILENOTIFY_ENDSUBQUEUE, FILEOP_COPY, 0);
    }
    // ENDQUEUE gets whether every copy succeeded or was skipped; the error returned is the first
    // failing copy's, or that of the refused subqueue.
    MsgHandler(Context, SPFILENOTIFY_ENDQUEUE, ok, 0);
    return ok ? TRUE : Fail(error);
}
