/*
 * A registry of resource tables keyed by module handle, guarded by one mutex. FindResourceW
 * accepts only numeric names and types, scans the module's table, and returns a pointer to the
 * matching entry itself as the HRSRC. LoadResource and SizeofResource read the data pointer and
 * the size through that entry, and LockResource returns the data pointer unchanged.
 */
#include "win32/resources.h"

#include "win32/errors.h"

#include <map>
#include <mutex>

namespace {

constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

std::mutex g_mutex;

std::map<HMODULE, std::vector<winsim::ModuleResource>>& Tables()
{
    static std::map<HMODULE, std::vector<winsim::ModuleResource>> tables;
    return tables;
}

}  // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    // A string name or type is never in a table, so it fails at once.
    if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // IS_INTRESOURCE passed, so the number sits in the low 16 bits.
    const auto id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    const auto kind = static_cast<WORD>(reinterpret_cast<uintptr_t>(type));
    std::lock_guard<std::mutex> hold(g_mutex);
    auto table = Tables().find(module);
    if (table == Tables().end()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    for (const winsim::ModuleResource& r : table->second) {
        // The handle points into the vector held in Tables(), so it is good only until the
        // module's table is replaced or unregistered.
        if (r.type == kind && r.id == id) return reinterpret_cast<HRSRC>(const_cast<winsim::ModuleResource*>(&r));
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    if (!resource) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<void*>(reinterpret_cast<const winsim::ModuleResource*>(resource)->data);
}

LPVOID LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    return resource ? reinterpret_cast<const winsim::ModuleResource*>(resource)->size : 0;
}

namespace winsim {

void RegisterModuleResources(HMODULE module, const std::vector<ModuleResource>& resources)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    // This replaces the module's whole table; only the entries are copied, not the data they point
    // to.
    Tables()[module] = resources;
}

void UnregisterModuleResources(HMODULE module)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    Tables().erase(module);
}

}  // namespace winsim
