// A module's resources.  On Windows the resource compiler puts them into
// the module's file; here a module hands its table to the loader when it is
// attached and takes it back when it is detached, and FindResourceW and its
// companions read that table.
#pragma once

#include "win32/types.h"

#include <vector>

using HRSRC = struct HRSRC__*;
using HGLOBAL = void*;

inline LPWSTR MAKEINTRESOURCEW(WORD id) { return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }
#define RT_DIALOG MAKEINTRESOURCEW(5)
// The type of raw data resources, as a number and as FindResourceW takes it.
constexpr WORD RT_RCDATA_ID = 10;
#define RT_RCDATA MAKEINTRESOURCEW(RT_RCDATA_ID)
// A program's manifest, which the system reads when it starts the program.
constexpr WORD RT_MANIFEST_ID = 24;
#define RT_MANIFEST MAKEINTRESOURCEW(RT_MANIFEST_ID)
constexpr WORD CREATEPROCESS_MANIFEST_RESOURCE_ID = 1;

extern "C" {
// Names and types are numbers (MAKEINTRESOURCEW) here.
WINSIM_API HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
WINSIM_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
WINSIM_API LPVOID LockResource(HGLOBAL loaded);
WINSIM_API DWORD SizeofResource(HMODULE module, HRSRC resource);
}

namespace winsim {

struct ModuleResource {
    WORD type;
    WORD id;
    const void* data;
    DWORD size;
};

// The module's resources until UnregisterModuleResources; the data must
// stay in place that long.
WINSIM_API void RegisterModuleResources(HMODULE module, const std::vector<ModuleResource>& resources);
WINSIM_API void UnregisterModuleResources(HMODULE module);

}  // namespace winsim
