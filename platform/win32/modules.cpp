/*
 * Simulates the Win32 module loader on top of the host's dynamic loader. One Loader that is never
 * destroyed holds three kinds of module: virtual system modules whose exports are registered in
 * code, modules opened from files through dlopen, and the program itself. A handle is the address
 * of its Module, which std::list keeps stable until FreeLibrary erases a file module. Every
 * exported entry takes the loader's recursive mutex before touching this state. The winsim test
 * controls can remove, replace or re-enable system modules and exports, and can move the System32
 * and Windows folders that both loading and GetModuleFileNameW depend on.
 */
#include "win32/modules.h"

#include "win32/errors.h"
#include "win32/paths.h"
#include "win32/security.h"
#include "win32/simulation.h"
#include "win32/version.h"
#include "win32/wow64.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <set>

namespace {

using winsim::SystemFolder;
using DllMainProc = BOOL (*)(HINSTANCE, DWORD, LPVOID);

constexpr char16_t kDefaultSystemDirectory[] = u"C:\\Windows\\System32";
constexpr char16_t kDefaultWindowsDirectory[] = u"C:\\Windows";

// The folders a process starts with: WINSIM_WINDOWS_DIR's, else Windows' own.
std::u16string StartWindowsDirectory()
{
    // An empty setting falls back to the fixed default folder; otherwise the host folder is turned
    // into Windows form.
    const std::string dir = winsim::SimulatedWindowsDir();
    return dir.empty() ? kDefaultWindowsDirectory : winsim::WindowsPathFromHost(dir);
}

std::u16string StartSystemDirectory()
{
    const std::string dir = winsim::SimulatedWindowsDir();
    return dir.empty() ? kDefaultSystemDirectory : winsim::WindowsPathFromHost(dir) + u"\\System32";
}

// A single type for all three kinds of module: the first group of fields serves virtual modules
// and the second serves file modules and the program.
struct Module {
    // A virtual system module.
    bool isVirtual = false;
    std::u16string fileName;
    SystemFolder folder = SystemFolder::System;
    std::map<std::string, void*> exports;
    // The lowest simulated OS major version at which GetProcAddress returns an export.
    std::map<std::string, DWORD> minimumMajor;
    // Test replacements, which take precedence over exports.
    std::map<std::string, void*> replaced;
    std::set<std::string> removedExports;
    // A removed module is refused by new loads, but handles already held stay valid.
    bool removed = false;
    // A module loaded from a file (or the program itself).
    void* dl = nullptr;
    std::u16string path;  // Windows form
    DllMainProc dllMain = nullptr;
    // Virtual modules start at 0 and are invisible to Find until a load raises the count.
    LONG refs = 0;
};

// Comparison form: ASCII letters lowered, '/' turned into '\', and trailing separators removed
// while keeping at least one character, so "C:/Windows/" becomes "c:\windows".
std::u16string Fold(std::u16string s)
{
    for (char16_t& c : s) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c == u'/') c = u'\\';
    }
    while (s.size() > 1 && s.back() == u'\\') s.pop_back();
    return s;
}

size_t LastSeparator(const std::u16string& s) { return s.find_last_of(u"\\/"); }

// Windows appends ".dll" to a file name without extension; a trailing dot
// means "no extension" and is dropped.
std::u16string WithDllExtension(std::u16string name)
{
    // Only a dot after the last separator counts as an extension: "a.b\c" becomes "a.b\c.dll",
    // "kernel32" becomes "kernel32.dll", and "foo." becomes "foo".
    size_t sep = LastSeparator(name);
    size_t base = sep == std::u16string::npos ? 0 : sep + 1;
    if (!name.empty() && name.back() == u'.') {
        name.pop_back();
    } else if (name.find(u'.', base) == std::u16string::npos) {
        name += u".dll";
    }
    return name;
}

// The symbol only when the module itself defines it: dlsym also searches the
// module's dependencies, GetProcAddress does not.
void* OwnSymbol(void* dl, const char* name)
{
    void* symbol = dlsym(dl, name);
    if (!symbol) return nullptr;
    Dl_info info;
    link_map* owner = nullptr;
    link_map* own = nullptr;
    // dladdr1 gives the link map of the object that defines the symbol, and dlinfo gives the
    // handle's own link map. The symbol is kept only when the two match.
    if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP)) return nullptr;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &own) != 0) return nullptr;
    return owner == own ? symbol : nullptr;
}

std::u16string ProgramPath()
{
    std::string buffer(4096, '\0');
    // readlink does not terminate its result, so the buffer is cut to the count it returns. On
    // failure the path is empty.
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return winsim::WindowsPathFromHost(buffer);
}

template <typename F>
void* Export(F* f)
{
    return reinterpret_cast<void*>(f);
}

class Loader {
public:
    Loader()
    {
        // dlopen with a null name gives the program's own handle, so that OwnSymbol can look up
        // symbols in the program.
        program_.dl = dlopen(nullptr, RTLD_NOW);
        program_.path = ProgramPath();
        // These built-in exports are given without a minimum version and start with no references.
        Register(u"kernel32.dll",
                 {
                     {"GetVersionExW", Export(&GetVersionExW)},
                     {"IsWow64Process", Export(&IsWow64Process)},
                     {"Wow64DisableWow64FsRedirection", Export(&Wow64DisableWow64FsRedirection)},
                 },
                 SystemFolder::System);
        Register(u"advapi32.dll",
                 {
                     {"AllocateAndInitializeSid", Export(&AllocateAndInitializeSid)},
                     {"CheckTokenMembership", Export(&CheckTokenMembership)},
                     {"FreeSid", Export(&FreeSid)},
                     {"OpenThreadToken", Export(&OpenThreadToken)},
                     {"OpenProcessToken", Export(&OpenProcessToken)},
                     {"DuplicateToken", Export(&DuplicateToken)},
                     {"CreateWellKnownSid", Export(&CreateWellKnownSid)},
                     {"GetTokenInformation", Export(&GetTokenInformation)},
                 },
                 SystemFolder::System);
    }

    // Held while DllMain runs, like Windows' loader lock; re-entrant, so
    // that DllMain may call the loader.
    std::recursive_mutex mutex;
    std::u16string systemDirectory = StartSystemDirectory();
    std::u16string windowsDirectory = StartWindowsDirectory();

    // Merging: registering an existing name adds exports to that module, overwrites entries of the
    // same name, and keeps its folder.
    void Register(const std::u16string& fileName, const std::vector<winsim::SystemExport>& exports, SystemFolder folder)
    {
        Module* m = FindSystem(fileName);
        if (!m) {
            m = &system_.emplace_back();
            m->isVirtual = true;
            m->fileName = fileName;
            m->folder = folder;
        }
        for (const auto& e : exports) {
            m->exports[e.name] = e.address;
            m->minimumMajor[e.name] = e.minimumMajor;
        }
    }

    // A linear search that compares folded names, so the case and the slash form of the name do
    // not matter.
    Module* FindSystem(const std::u16string& fileName)
    {
        std::u16string wanted = Fold(fileName);
        for (Module& m : system_) {
            if (Fold(m.fileName) == wanted) return &m;
        }
        return nullptr;
    }

    std::list<Module>& SystemModules() { return system_; }

    const std::u16string& FolderPath(SystemFolder folder) const
    {
        // Every folder other than System maps to the Windows directory.
        return folder == SystemFolder::System ? systemDirectory : windowsDirectory;
    }

    std::u16string PathOf(const Module& m) const
    {
        return m.isVirtual ? FolderPath(m.folder) + u"\\" + m.fileName : m.path;
    }

    // The live module behind a handle, or null.
    Module* Find(HMODULE handle)
    {
        // A handle is only compared against known addresses and never dereferenced unless it
        // matches one. A virtual module with no references does not match.
        Module* wanted = reinterpret_cast<Module*>(handle);
        if (wanted == &program_) return &program_;
        for (Module& m : system_) {
            if (&m == wanted && m.refs > 0) return &m;
        }
        for (Module& m : files_) {
            if (&m == wanted) return &m;
        }
        return nullptr;
    }

    HMODULE Load(const std::u16string& requested)
    {
        std::u16string name = WithDllExtension(requested);
        size_t sep = LastSeparator(name);
        // A bare name never reaches the disk; only a name with a directory can open a file.
        if (sep == std::u16string::npos) return LoadByName(name);
        std::u16string directory = Fold(name.substr(0, sep));
        std::u16string base = name.substr(sep + 1);
        for (SystemFolder folder : {SystemFolder::System, SystemFolder::Windows}) {
            // A system module loads by path only from its own folder:
            // "C:\Windows\System32\KERNEL32" folds to match the System folder and finds
            // kernel32.dll there.
            if (directory != Fold(FolderPath(folder))) continue;
            Module* m = FindSystem(base);
            if (!m || m->removed || m->folder != folder) break;
            return Acquire(m);
        }
        // Any other name in either system folder is treated as missing, without looking on the
        // disk.
        if (directory == Fold(systemDirectory) || directory == Fold(windowsDirectory)) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        return LoadFile(name);
    }

    BOOL Free(HMODULE handle)
    {
        Module* m = Find(handle);
        if (!m) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // The program is never freed, and a virtual module only loses a reference. Once it reaches
        // 0 its handle stops being found, but the Module itself stays.
        if (m == &program_ || --m->refs > 0 || m->isVirtual) return TRUE;
        // Detach runs before the module is unmapped, because DllMain lives in the module's own
        // code.
        if (m->dllMain) m->dllMain(handle, DLL_PROCESS_DETACH, nullptr);
        void* dl = m->dl;
        // Erasing the node makes the handle unknown to Find from here on.
        files_.remove_if([&](const Module& f) { return &f == m; });
        dlclose(dl);
        return TRUE;
    }

    // Finds a module without adding a reference. A bare name matches the file name; a name with a
    // directory must match the full path.
    HMODULE HandleByName(const std::u16string& requested)
    {
        std::u16string name = Fold(WithDllExtension(requested));
        bool bare = LastSeparator(name) == std::u16string::npos;
        for (Module& m : system_) {
            if (m.refs > 0 && (bare ? Fold(m.fileName) == name : Fold(PathOf(m)) == name)) return Handle(&m);
        }
        for (Module& m : files_) {
            std::u16string path = Fold(m.path);
            // When the stored path has no separator, npos + 1 wraps to 0, so the whole path is
            // compared.
            if (bare ? path.substr(LastSeparator(path) + 1) == name : path == name) return Handle(&m);
        }
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }

    HMODULE Program() { return Handle(&program_); }

private:
    static HMODULE Handle(Module* m) { return reinterpret_cast<HMODULE>(m); }

    static HMODULE Acquire(Module* m)
    {
        ++m->refs;
        return Handle(m);
    }

    // A bare name: a system module, else a module already loaded by that name.
    HMODULE LoadByName(const std::u16string& name)
    {
        // A removed system module is skipped. A file module already loaded under that base name is
        // shared and gains a reference.
        Module* m = FindSystem(name);
        if (m && !m->removed) return Acquire(m);
        for (Module& f : files_) {
            std::u16string path = Fold(f.path);
            if (path.substr(LastSeparator(path) + 1) == Fold(name)) return Acquire(&f);
        }
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }

    HMODULE LoadFile(const std::u16string& name)
    {
        std::string host = winsim::HostPathFromWindows(name);
        // A relative host path is made absolute from the working directory before the checks and
        // dlopen.
        if (!host.empty() && host[0] != '/') {
            std::string cwd(4096, '\0');
            if (!getcwd(cwd.data(), cwd.size())) {
                SetLastError(ERROR_PATH_NOT_FOUND);
                return nullptr;
            }
            host = std::string(cwd.c_str()) + "/" + host;
        }
        struct stat st;
        // Only a regular file may be opened, so a missing file, a directory or a device reports
        // ERROR_MOD_NOT_FOUND.
        if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        void* dl = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!dl) {
            // Any dlopen failure of an existing file is reported as a bad image.
            SetLastError(ERROR_BAD_EXE_FORMAT);
            return nullptr;
        }
        // dlopen returns the same handle for a file that is already open, which is how a second
        // load of the same file is recognised here.
        for (Module& f : files_) {
            if (f.dl == dl) {
                dlclose(dl);  // keep one dynamic-loader reference per module
                return Acquire(&f);
            }
        }
        Module& m = files_.emplace_back();
        m.dl = dl;
        m.path = winsim::WindowsPathFromHost(host);
        // OwnSymbol is used so that a DllMain found only in a dependency is not called for this
        // module.
        m.dllMain = reinterpret_cast<DllMainProc>(OwnSymbol(dl, "DllMain"));
        m.refs = 1;
        // The Module is fully set up and counted before DllMain runs, so that DllMain may pass its
        // handle back into the loader under the re-entrant mutex.
        if (m.dllMain && !m.dllMain(Handle(&m), DLL_PROCESS_ATTACH, nullptr)) {
            // A refused attach is followed by a detach, and the module goes.
            m.dllMain(Handle(&m), DLL_PROCESS_DETACH, nullptr);
            // The new module is the last node in the list, so pop_back removes exactly that one.
            files_.pop_back();
            dlclose(dl);
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        }
        return Handle(&m);
    }

    std::list<Module> system_;
    std::list<Module> files_;
    Module program_;
};

// Never destroyed: modules may still be freed while the process exits.
Loader& TheLoader()
{
    static Loader* loader = new Loader();
    return *loader;
}

UINT CopyDirectory(const std::u16string& directory, LPWSTR buffer, UINT size)
{
    UINT length = static_cast<UINT>(directory.size());
    // A missing buffer or one too small for the terminator returns the length needed including the
    // terminator. "C:\Windows" is 10 characters, so a size of 10 returns 11 and a size of 11
    // copies the text and returns 10.
    if (!buffer || size <= length) return length + 1;
    directory.copy(buffer, length);
    buffer[length] = u'\0';
    return length;
}

}  // namespace

UINT GetSystemDirectoryW(LPWSTR buffer, UINT size)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    return CopyDirectory(l.systemDirectory, buffer, size);
}

UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    return CopyDirectory(l.windowsDirectory, buffer, size);
}

HMODULE LoadLibraryW(LPCWSTR fileName) { return LoadLibraryExW(fileName, nullptr, 0); }

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags)
{
    // No file handle and no flags are accepted here. An empty name is reported separately, as not
    // found.
    if (!fileName || file || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!*fileName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    return l.Load(fileName);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    Module* m = l.Find(module);
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Ordinals (values below 0x10000) are not exported here.
    if (reinterpret_cast<uintptr_t>(procName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* address = nullptr;
    if (m->isVirtual) {
        auto minimum = m->minimumMajor.find(procName);
        // An export with a minimum version is hidden while the simulated major version is lower
        // than that minimum.
        bool tooOld = minimum != m->minimumMajor.end() && winsim::SimulatedOsVersion().major < minimum->second;
        if (!m->removedExports.count(procName) && !tooOld) {
            auto replaced = m->replaced.find(procName);
            auto found = m->exports.find(procName);
            // A test replacement takes precedence over the registered address, but a removal or a
            // too-old version hides both.
            if (replaced != m->replaced.end())
                address = replaced->second;
            else if (found != m->exports.end())
                address = found->second;
        }
    } else {
        address = OwnSymbol(m->dl, procName);
    }
    if (!address) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    return l.Free(module);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    // A null handle means the program itself.
    Module* m = module ? l.Find(module) : l.Find(l.Program());
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!buffer && size > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string path = l.PathOf(*m);
    // A zero size is checked only after the handle, so an unknown handle still reports
    // ERROR_INVALID_HANDLE.
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A path that does not fit is cut: with 20 characters and a size of 10, 9 characters and a
    // terminator are written, and the call returns 10 with ERROR_INSUFFICIENT_BUFFER.
    if (path.size() >= size) {
        path.copy(buffer, size - 1);
        buffer[size - 1] = u'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(buffer, path.size());
    buffer[path.size()] = u'\0';
    return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    return moduleName ? l.HandleByName(moduleName) : l.Program();
}

namespace winsim {

void RegisterSystemModule(const std::u16string& fileName, const std::vector<SystemExport>& exports, SystemFolder folder)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    l.Register(fileName, exports, folder);
}

void RemoveSystemModule(const std::u16string& fileName)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    // Each test control acts only on a module that is already registered; an unknown name is
    // ignored.
    if (Module* m = l.FindSystem(fileName)) m->removed = true;
}

void RemoveSystemExport(const std::u16string& fileName, const std::string& function)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    if (Module* m = l.FindSystem(fileName)) m->removedExports.insert(function);
}

void ReplaceSystemExport(const std::u16string& fileName, const std::string& function, void* address)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    if (Module* m = l.FindSystem(fileName)) m->replaced[function] = address;
}

void SetSystemDirectory(const std::u16string& directory)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    l.systemDirectory = directory;
}

void SetWindowsDirectory(const std::u16string& directory)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    l.windowsDirectory = directory;
}

// Undoes the test changes but keeps registered exports and reference counts, and returns the
// folders to their start values.
void ResetSystemModules()
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    for (Module& m : l.SystemModules()) {
        m.removed = false;
        m.removedExports.clear();
        m.replaced.clear();
    }
    l.systemDirectory = StartSystemDirectory();
    l.windowsDirectory = StartWindowsDirectory();
}

LONG SystemModuleReferences(const std::u16string& fileName)
{
    Loader& l = TheLoader();
    std::lock_guard<std::recursive_mutex> hold(l.mutex);
    Module* m = l.FindSystem(fileName);
    return m ? m->refs : 0;
}

// A path with no host form fails without opening anything.
bool ReadModuleMachine(const std::u16string& path, WORD* machine)
{
    const std::string host = HostPathFromWindows(path);
    // Without waiting for a writer: a pipe or device planted under a
    // module's name is no module.
    const int file = host.empty() ? -1 : open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return false;
    const bool read = ReadModuleMachine(file, machine);
    close(file);
    return read;
}

bool ReadModuleMachine(int hostDescriptor, WORD* machine)
{
    // e_ident (its class and byte order among it), then e_type, e_machine.
    unsigned char header[20];
    struct stat info {};
    // Only a regular file is read, and pread at offset 0 leaves the descriptor's file position
    // unchanged.
    const bool regular = fstat(hostDescriptor, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t got = regular ? pread(hostDescriptor, header, sizeof header, 0) : -1;
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, ELFMAG, SELFMAG) != 0) return false;
    // e_machine is the two bytes at offsets 18 and 19, in the byte order named by EI_DATA. For
    // little-endian x86-64, byte 18 is 0x3E and byte 19 is 0, which gives EM_X86_64.
    const unsigned elfMachine =
        header[EI_DATA] == ELFDATA2MSB ? header[18] << 8 | header[19] : header[19] << 8 | header[18];
    if (header[EI_CLASS] == ELFCLASS32 && elfMachine == EM_386) {
        *machine = IMAGE_FILE_MACHINE_I386;
    } else if (header[EI_CLASS] == ELFCLASS64 && elfMachine == EM_X86_64) {
        *machine = IMAGE_FILE_MACHINE_AMD64;
    } else {
        *machine = IMAGE_FILE_MACHINE_UNKNOWN;
    }
    // Any ELF file counts as read. A class and machine other than 32-bit x86 or x86-64 gives
    // IMAGE_FILE_MACHINE_UNKNOWN, and false means the file is not a readable ELF file.
    return true;
}

}  // namespace winsim
