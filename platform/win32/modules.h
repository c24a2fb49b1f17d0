// Module loading: DLLs are ELF shared objects loaded with dlopen
// (RTLD_LOCAL, so two copies from two paths are two instances), their
// exported DllMain called at process attach and detach.  The system's own
// DLLs are virtual modules in the system directory whose exports are
// functions of this library; a test can remove a module or an export, or
// put its own function in place of an export.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

// Windows returns INT_PTR here; void matches every function type for the
// compiler's cast check, so callers cast to the export's type without a
// warning.
using FARPROC = void (*)();

// The machine a module is built for, as a PE header names it.
constexpr WORD IMAGE_FILE_MACHINE_UNKNOWN = 0;
constexpr WORD IMAGE_FILE_MACHINE_I386 = 0x014c;
constexpr WORD IMAGE_FILE_MACHINE_AMD64 = 0x8664;

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

extern "C" {
// Copy the directory into the buffer and return its length; when it does not
// fit (with its terminator), return the size it needs, terminator included.
WINSIM_API UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
WINSIM_API UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);

WINSIM_API HMODULE LoadLibraryW(LPCWSTR fileName);
// Only flags 0 exist here.
WINSIM_API HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
WINSIM_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
WINSIM_API BOOL FreeLibrary(HMODULE module);
// Truncates to size - 1 characters and a terminator, returning size with
// ERROR_INSUFFICIENT_BUFFER, when the name does not fit.
WINSIM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
// A loaded module by file name (no reference taken); null names the program.
WINSIM_API HMODULE GetModuleHandleW(LPCWSTR moduleName);
}

namespace winsim {

enum class SystemFolder { System, Windows };

struct SystemExport {
    const char* name;
    void* address;
    // The export is missing on Windows versions older than this major
    // version (of the simulated version).
    DWORD minimumMajor = 0;
};

// Adds a virtual system module, or adds the exports to one that exists.
// Registrations last for the process.
WINSIM_API void RegisterSystemModule(const std::u16string& fileName, const std::vector<SystemExport>& exports,
                                     SystemFolder folder = SystemFolder::System);

// Test controls, all undone by ResetSystemModules.
WINSIM_API void RemoveSystemModule(const std::u16string& fileName);
WINSIM_API void RemoveSystemExport(const std::u16string& fileName, const std::string& function);
WINSIM_API void ReplaceSystemExport(const std::u16string& fileName, const std::string& function, void* address);
WINSIM_API void SetSystemDirectory(const std::u16string& directory);
WINSIM_API void SetWindowsDirectory(const std::u16string& directory);
WINSIM_API void ResetSystemModules();

// Loads of a virtual system module not yet freed.
WINSIM_API LONG SystemModuleReferences(const std::u16string& fileName);

// Whether the file (a Windows path) is a module, an ELF object, and the
// machine its header names: IMAGE_FILE_MACHINE_I386 for a 32-bit i386
// object, _AMD64 for a 64-bit x86-64 one, _UNKNOWN for any other.  False
// for a file that cannot be read or is no ELF object.
WINSIM_API bool ReadModuleMachine(const std::u16string& path, WORD* machine);
// The same for the file open at the host descriptor, read from its start
// without moving its position.
WINSIM_API bool ReadModuleMachine(int hostDescriptor, WORD* machine);

// The machine of this process's own modules.
constexpr WORD kProcessMachine = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;

}  // namespace winsim
