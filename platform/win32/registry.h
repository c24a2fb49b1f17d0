// The registry, in memory: keys under the predefined roots, typed values,
// read as Windows reads them (sizes in bytes, ERROR_MORE_DATA with the size
// needed).  Tests put values in with RegistrySetValue.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

using HKEY = struct HKEY__*;
using PHKEY = HKEY*;
using REGSAM = ACCESS_MASK;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;

extern "C" {
WINSIM_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
WINSIM_API LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                 LPDWORD size);
WINSIM_API LONG RegCloseKey(HKEY key);
}

namespace winsim {

// Test controls.  The registry starts with HKLM's shell folder "Common
// AppData" ("C:\ProgramData"); ResetRegistry goes back to that.
WINSIM_API void RegistrySetValue(HKEY root, const std::u16string& subKey, const std::u16string& name, DWORD type,
                                 const std::vector<BYTE>& data);
// A text value (REG_SZ) with its terminator.
WINSIM_API void RegistrySetText(HKEY root, const std::u16string& subKey, const std::u16string& name,
                                const std::u16string& text);
WINSIM_API void RegistryDeleteKey(HKEY root, const std::u16string& subKey);
WINSIM_API void ResetRegistry();

}  // namespace winsim
