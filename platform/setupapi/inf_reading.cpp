// Opening INF files and reading their sections, lines and fields.
#include "setupapi/inf_handles.h"

#include "win32/faults.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <mutex>

namespace winsim {
namespace {

// An INF larger than this is not a driver INF.
constexpr off_t kMaxInfSize = 16 * 1024 * 1024;

// Guards both g_infs and the directoryIds maps of every open INF; FindOpenInf hands out shared
// copies so that callers can read a file's sections after releasing the lock.
std::mutex g_mutex;
// Maps each handle value to its open INF; erasing an entry does not free the INF while a caller
// still holds a shared_ptr to it.
std::map<uintptr_t, std::shared_ptr<OpenInf>> g_infs;
// Each open adds 8 to this counter and uses the result as its handle, so no handle value is reused
// in a process even after SetupCloseInfFile.
uintptr_t g_lastHandle = sizeof(uintptr_t) == 8 ? static_cast<uintptr_t>(uint64_t{2} << 40) : uintptr_t{2} << 28;

// Sets the thread's last error and returns FALSE, so failure paths can end in a single return
// statement.
BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// Uses the two-call size protocol: the first call returns the size including the terminator, and
// the second returns the length without it. A result that does not fit within the size yields an
// empty path instead of a truncated one.
std::u16string QueryDirectory(UINT (*query)(LPWSTR, UINT))
{
    UINT size = query(nullptr, 0);
    std::u16string path(size, u'\0');
    UINT length = query(path.data(), size);
    path.resize(length < size ? length : 0);
    return path;
}

// A name with no backslash, slash or colon is a bare file name, which ReadInfFile looks up in the
// Windows inf directory.
bool HasFolder(const std::u16string& name) { return name.find_first_of(u"\\/:") != std::u16string::npos; }

DWORD ReadInfFile(const std::u16string& name, InfFile* inf, UINT* errorLine)
{
    // For example, "oem1.inf" becomes the Windows directory followed by "\inf\oem1.inf". A name
    // such as "C:\x.inf" or "sub\x.inf" is used as given.
    std::u16string path = HasFolder(name) ? name : QueryDirectory(GetWindowsDirectoryW) + u"\\inf\\" + name;
    std::string host = HostPathFromWindows(path);
    struct stat info {};
    // A path with no host mapping is reported the same way as a file that does not exist.
    if (host.empty() || stat(host.c_str(), &info) != 0) return ERROR_FILE_NOT_FOUND;
    if (!S_ISREG(info.st_mode)) return ERROR_ACCESS_DENIED;
    // Refused before any bytes are read, so an oversized file never gets a buffer.
    if (info.st_size > kMaxInfSize) return ERROR_NOT_ENOUGH_MEMORY;
    std::ifstream file(host, std::ios::binary);
    if (!file) return ERROR_ACCESS_DENIED;
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    file.read(bytes.data(), info.st_size);
    // Trims to the bytes actually read, in case the file shrank between stat and read.
    bytes.resize(static_cast<size_t>(file.gcount()));
    // The path is set before parsing, so it is filled in even when ParseInf returns an error.
    inf->path = path;
    return ParseInf(bytes, inf, errorLine);
}

bool HasWin4Signature(const InfFile& inf)
{
    // Only field 1 of the first Signature line in [Version] is checked.
    const InfLine* signature = FindInfLine(inf, u"Version", u"Signature");
    if (!signature || signature->fields.empty()) return false;
    // Each of these three signatures is accepted, compared without regard to case.
    for (const char16_t* known : {u"$Windows NT$", u"$Chicago$", u"$Windows 95$"}) {
        if (SameInfName(signature->fields[0], known)) return true;
    }
    return false;
}

// The section and line a context names, or null (ERROR_INVALID_PARAMETER set).
const InfLine* ContextLine(const INFCONTEXT* context, std::shared_ptr<OpenInf>* holder)
{
    // The handle is looked up before the indexes are checked, so a context from a closed INF fails
    // with ERROR_INVALID_HANDLE rather than ERROR_INVALID_PARAMETER.
    if (!context) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    *holder = FindOpenInf(context->Inf);
    if (!*holder) return nullptr;
    // The line pointer returned below points into *holder's file, so it stays valid only while the
    // caller keeps holder alive.
    const InfFile& file = (*holder)->file;
    if (context->Section >= file.sections.size() || context->Line >= file.sections[context->Section].lines.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return &file.sections[context->Section].lines[context->Line];
}

// Copies a text out the way the Setup API does: the size with its
// terminator, a null buffer being a size query.
BOOL ReturnText(const std::u16string& text, PWSTR buffer, DWORD size, PDWORD required)
{
    // Counts the terminator: "vessa_ui.dll" has 12 characters and needs 13.
    DWORD needed = static_cast<DWORD>(text.size() + 1);
    // The required size is reported even when the buffer then turns out too small, so callers can
    // retry with it.
    if (required) *required = needed;
    // A null buffer succeeds whatever size is passed, which makes it a pure size query.
    if (!buffer) return TRUE;
    if (size < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(buffer, text.c_str(), needed * sizeof(WCHAR));
    return TRUE;
}

// Finds the line matching `key` in `section` from `from` on.
BOOL FindLineFrom(HINF handle, const InfFile& file, UINT section, size_t from, const char16_t* key, PINFCONTEXT context)
{
    // The search never leaves the given section. A null key matches the first line at or after
    // `from`.
    const std::vector<InfLine>& lines = file.sections[section].lines;
    for (size_t i = from; i < lines.size(); ++i) {
        if (!key || SameInfName(lines[i].key, key)) {
            *context = INFCONTEXT{handle, handle, section, static_cast<UINT>(i)};
            return TRUE;
        }
    }
    // Reached both when no line matches and when `from` is already past the last line.
    return Fail(ERROR_LINE_NOT_FOUND);
}

bool SectionIndex(const InfFile& file, PCWSTR section, UINT* index)
{
    // A null section name matches no section, and callers report it as not found.
    if (!section) return false;
    // sectionIndex orders names with InfNameOrder, so this single lookup ignores case and sections
    // of the same name share one entry.
    auto found = file.sectionIndex.find(section);
    if (found == file.sectionIndex.end()) return false;
    *index = static_cast<UINT>(found->second);
    return true;
}

// Joins the fields with commas and leaves out the key. For example, fields "vessa_ui.dll", "", "",
// "0x20" give "vessa_ui.dll,,,0x20".
std::u16string LineText(const InfLine& line)
{
    std::u16string text;
    for (size_t i = 0; i < line.fields.size(); ++i) {
        if (i) text.push_back(u',');
        text += line.fields[i];
    }
    return text;
}

}  // namespace

std::shared_ptr<OpenInf> FindOpenInf(HINF handle)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = g_infs.find(reinterpret_cast<uintptr_t>(handle));
    if (it == g_infs.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

size_t OpenInfCount()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    return g_infs.size();
}

bool DirectoryOfId(const OpenInf& inf, DWORD id, std::u16string* path)
{
    // The Setup API's own ids are computed from the system directories on every call, so they need
    // no lock and come before any id set on the INF.
    switch (id) {
    case DIRID_WINDOWS:
        *path = QueryDirectory(GetWindowsDirectoryW);
        return true;
    case DIRID_SYSTEM:
        *path = QueryDirectory(GetSystemDirectoryW);
        return true;
    case DIRID_DRIVERS:
        *path = QueryDirectory(GetSystemDirectoryW) + u"\\drivers";
        return true;
    case DIRID_INF:
        *path = QueryDirectory(GetWindowsDirectoryW) + u"\\inf";
        return true;
    default:
        break;
    }
    std::lock_guard<std::mutex> guard(g_mutex);  // SetupSetDirectoryIdW changes the map under it
    auto it = inf.directoryIds.find(id);
    if (it == inf.directoryIds.end()) return false;
    *path = it->second;
    return true;
}

// Returns the first matching line only; later lines with the same key are never reached through
// this call.
const InfLine* FindInfLine(const InfFile& inf, std::u16string_view section, const char16_t* key)
{
    const InfSection* found = FindInfSection(inf, section);
    if (!found) return nullptr;
    for (const InfLine& line : found->lines) {
        if (!key || SameInfName(line.key, key)) return &line;
    }
    return nullptr;
}

std::vector<std::u16string> ModelsSectionsOf(const InfLine& maker, const char16_t* decoration)
{
    std::vector<std::u16string> sections;
    // A line with no fields names no section at all, not even an undecorated one.
    if (maker.fields.empty()) return sections;
    // fields[0] is the base section name, and fields 1 onward are decorations. For fields "Vessa",
    // "NTamd64" and decoration "NTamd64", the result is "Vessa.NTamd64" then "Vessa".
    for (size_t i = 1; decoration && i < maker.fields.size(); ++i) {
        const std::u16string_view wanted = decoration;
        const std::u16string& field = maker.fields[i];
        // Empty decorations are skipped; with an empty `decoration`, every other field matches as
        // a prefix of length zero.
        if (!field.empty() && field.size() >= wanted.size() &&
            SameInfName(std::u16string_view(field).substr(0, wanted.size()), wanted))
            sections.push_back(maker.fields[0] + u"." + field);
    }
    sections.push_back(maker.fields[0]);
    return sections;
}

}  // namespace winsim

using namespace winsim;

HINF SetupOpenInfFileW(PCWSTR FileName, PCWSTR InfClass, DWORD InfStyle, UINT* ErrorLine)
{
    // Zeroed first so that every failure path, including the early ones, leaves a defined line
    // number.
    if (ErrorLine) *ErrorLine = 0;
    // When CallFails returns true, the open fails before the file is read, and no error is set
    // here.
    if (CallFails("SetupOpenInfFileW")) return INVALID_HANDLE_VALUE;
    if (!FileName || !*FileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto inf = std::make_shared<OpenInf>();
    UINT line = 0;
    DWORD error = ReadInfFile(FileName, &inf->file, &line);
    // The signature check runs only when INF_STYLE_WIN4 is requested and only on a file that
    // parsed; its failure keeps line at 0.
    if (error == ERROR_SUCCESS && (InfStyle & INF_STYLE_WIN4) && !HasWin4Signature(inf->file)) {
        error = ERROR_WRONG_INF_STYLE;
    }
    // A given class must equal field 1 of Class in [Version], ignoring case; a file without a
    // Class line never matches.
    if (error == ERROR_SUCCESS && InfClass) {
        const InfLine* cls = FindInfLine(inf->file, u"Version", u"Class");
        if (!cls || cls->fields.empty() || !SameInfName(cls->fields[0], InfClass)) error = ERROR_CLASS_MISMATCH;
    }
    if (error != ERROR_SUCCESS) {
        if (ErrorLine) *ErrorLine = line;
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    // The lock is taken only to publish the parsed INF, so reading and parsing run unlocked.
    std::lock_guard<std::mutex> guard(g_mutex);
    g_lastHandle += 8;
    g_infs[g_lastHandle] = std::move(inf);
    return reinterpret_cast<HINF>(g_lastHandle);
}

void SetupCloseInfFile(HINF InfHandle)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    // An unknown or already closed handle is ignored. Callers still holding the shared_ptr keep
    // their copy until they release it.
    g_infs.erase(reinterpret_cast<uintptr_t>(InfHandle));
}

BOOL SetupFindFirstLineW(HINF InfHandle, PCWSTR Section, PCWSTR Key, PINFCONTEXT Context)
{
    if (!Context) return Fail(ERROR_INVALID_PARAMETER);
    std::shared_ptr<OpenInf> inf = FindOpenInf(InfHandle);
    if (!inf) return FALSE;
    UINT section = 0;
    // A missing section is reported as ERROR_LINE_NOT_FOUND here, whereas the count and index
    // calls report ERROR_SECTION_NOT_FOUND.
    if (!SectionIndex(inf->file, Section, &section)) return Fail(ERROR_LINE_NOT_FOUND);
    return FindLineFrom(InfHandle, inf->file, section, 0, Key, Context);
}

BOOL SetupFindNextLine(const INFCONTEXT* ContextIn, PINFCONTEXT ContextOut)
{
    return SetupFindNextMatchLineW(ContextIn, nullptr, ContextOut);
}

BOOL SetupFindNextMatchLineW(const INFCONTEXT* ContextIn, PCWSTR Key, PINFCONTEXT ContextOut)
{
    std::shared_ptr<OpenInf> inf;
    if (!ContextLine(ContextIn, &inf) || !ContextOut) return FALSE;
    // The context's values are read before FindLineFrom writes its output, so ContextOut may be
    // the same object as ContextIn. The search starts on the line after the current one.
    return FindLineFrom(ContextIn->Inf, inf->file, ContextIn->Section, ContextIn->Line + size_t{1}, Key, ContextOut);
}

LONG SetupGetLineCountW(HINF InfHandle, PCWSTR Section)
{
    std::shared_ptr<OpenInf> inf = FindOpenInf(InfHandle);
    // -1 serves both a bad handle (ERROR_INVALID_HANDLE) and a missing section.
    if (!inf) return -1;
    UINT section = 0;
    if (!SectionIndex(inf->file, Section, &section)) {
        SetLastError(ERROR_SECTION_NOT_FOUND);
        return -1;
    }
    return static_cast<LONG>(inf->file.sections[section].lines.size());
}

BOOL SetupGetLineByIndexW(HINF InfHandle, PCWSTR Section, DWORD Index, PINFCONTEXT Context)
{
    if (!Context) return Fail(ERROR_INVALID_PARAMETER);
    std::shared_ptr<OpenInf> inf = FindOpenInf(InfHandle);
    if (!inf) return FALSE;
    UINT section = 0;
    if (!SectionIndex(inf->file, Section, &section)) return Fail(ERROR_SECTION_NOT_FOUND);
    // Index counts from 0 within the merged lines of every section with this name.
    if (Index >= inf->file.sections[section].lines.size()) return Fail(ERROR_LINE_NOT_FOUND);
    *Context = INFCONTEXT{InfHandle, InfHandle, section, Index};
    return TRUE;
}

DWORD SetupGetFieldCount(const INFCONTEXT* Context)
{
    std::shared_ptr<OpenInf> inf;
    const InfLine* line = ContextLine(Context, &inf);
    // An invalid context gives 0, the same value as a line with a key and no fields, so only
    // GetLastError tells the two apart.
    return line ? static_cast<DWORD>(line->fields.size()) : 0;
}

BOOL SetupGetStringFieldW(const INFCONTEXT* Context, DWORD FieldIndex, PWSTR ReturnBuffer, DWORD ReturnBufferSize,
                          PDWORD RequiredSize)
{
    std::shared_ptr<OpenInf> inf;
    const InfLine* line = ContextLine(Context, &inf);
    if (!line) return FALSE;
    // Field 0 is the key and fields 1 through the count are the fields; for a line of one field, 2
    // is refused.
    if (FieldIndex > line->fields.size()) return Fail(ERROR_INVALID_PARAMETER);
    const std::u16string& text = FieldIndex == 0 ? line->key : line->fields[FieldIndex - 1];
    return ReturnText(text, ReturnBuffer, ReturnBufferSize, RequiredSize);
}

BOOL SetupGetLineTextW(const INFCONTEXT* Context, HINF InfHandle, PCWSTR Section, PCWSTR Key, PWSTR ReturnBuffer,
                       DWORD ReturnBufferSize, PDWORD RequiredSize)
{
    INFCONTEXT found{};
    // Without a context, the line is found by handle, section and key first; the handle, section
    // and key are ignored when a context is given.
    if (!Context) {
        if (!SetupFindFirstLineW(InfHandle, Section, Key, &found)) return FALSE;
        Context = &found;
    }
    std::shared_ptr<OpenInf> inf;
    const InfLine* line = ContextLine(Context, &inf);
    if (!line) return FALSE;
    return ReturnText(LineText(*line), ReturnBuffer, ReturnBufferSize, RequiredSize);
}

BOOL SetupSetDirectoryIdW(HINF InfHandle, DWORD Id, PCWSTR Directory)
{
    std::shared_ptr<OpenInf> inf = FindOpenInf(InfHandle);
    if (!inf) return FALSE;
    // Ids below DIRID_USER are refused, so the ids DirectoryOfId answers itself are never shadowed
    // by ones set here. The handle check comes first.
    if (Id < DIRID_USER) return Fail(ERROR_INVALID_PARAMETER);
    // Taken because DirectoryOfId reads directoryIds under the same lock. A null directory removes
    // the id.
    std::lock_guard<std::mutex> guard(g_mutex);
    if (Directory)
        inf->directoryIds[Id] = Directory;
    else
        inf->directoryIds.erase(Id);
    return TRUE;
}
