#include "win32/resources.h"

#include "win32/errors.h"

#include <algorithm>

#include <deque>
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

// The string tables' blocks, kept for as long as the process runs.
std::deque<std::vector<WCHAR>>& StringBlocks()
{
    static std::deque<std::vector<WCHAR>> blocks;
    return blocks;
}

constexpr UINT kStringsPerBlock = 16;
constexpr WORD kStringTableType = 6;  // RT_STRING

}  // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    const auto kind = static_cast<WORD>(reinterpret_cast<uintptr_t>(type));
    std::lock_guard<std::mutex> hold(g_mutex);
    auto table = Tables().find(module);
    if (table == Tables().end()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    for (const winsim::ModuleResource& r : table->second) {
        if (r.type == kind && r.id == id)
            return reinterpret_cast<HRSRC>(const_cast<winsim::ModuleResource*>(&r));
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

int LoadStringW(HMODULE module, UINT id, LPWSTR buffer, int size)
{
    if (!buffer || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (size > 0)
        buffer[0] = u'\0';
    const auto block = static_cast<WORD>(id / kStringsPerBlock + 1);
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(block), RT_STRING);
    if (!resource)
        return 0;
    const auto* data = static_cast<const WCHAR*>(LockResource(LoadResource(module, resource)));
    const size_t units = SizeofResource(module, resource) / sizeof(WCHAR);
    // Each entry: its length, then its characters.
    size_t at = 0;
    for (UINT i = 0; i < id % kStringsPerBlock && at < units; ++i)
        at += 1 + data[at];
    if (at >= units || data[at] == 0 || at + 1 + data[at] > units) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const WCHAR* text = data + at + 1;
    const int length = data[at];
    if (size == 0) {
        *reinterpret_cast<const WCHAR**>(buffer) = text;
        return length;
    }
    const int copied = length < size - 1 ? length : size - 1;
    std::copy_n(text, copied, buffer);
    buffer[copied] = u'\0';
    return copied;
}

namespace winsim {

void RegisterModuleResources(HMODULE module, const std::vector<ModuleResource>& resources)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    Tables()[module] = resources;
}

void UnregisterModuleResources(HMODULE module)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    Tables().erase(module);
}

}  // namespace winsim

namespace winsim {

void RegisterModuleStrings(HMODULE module, const std::vector<std::pair<UINT, std::u16string>>& strings)
{
    std::map<WORD, std::vector<std::u16string>> blocks;
    for (const auto& [id, text] : strings) {
        std::vector<std::u16string>& block = blocks[static_cast<WORD>(id / kStringsPerBlock + 1)];
        block.resize(kStringsPerBlock);
        block[id % kStringsPerBlock] = text;
    }
    std::lock_guard<std::mutex> hold(g_mutex);
    for (const auto& [id, texts] : blocks) {
        std::vector<WCHAR>& data = StringBlocks().emplace_back();
        for (const std::u16string& text : texts) {
            data.push_back(static_cast<WCHAR>(text.size()));
            data.insert(data.end(), text.begin(), text.end());
        }
        Tables()[module].push_back({kStringTableType, id, data.data(), static_cast<DWORD>(data.size() * sizeof(WCHAR))});
    }
}

}  // namespace winsim
