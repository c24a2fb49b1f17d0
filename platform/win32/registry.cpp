/*
 * An in-memory registry maps each key, named by its root handle value and folded path, to a map of
 * folded value names and typed bytes. A second map gives each open handle the key path it was
 * opened on, and one mutex guards both maps and the handle counter. RegOpenKeyExW resolves a root
 * or open handle plus a sub-key to a path, checks that the key exists, and issues a new handle.
 * RegQueryValueExW resolves a handle and copies a value using the Windows size rules, and
 * RegCloseKey drops the handle. The winsim controls write or erase keys directly, and
 * ResetRegistry restores the single starting value.
 */
#include "win32/registry.h"

#include "win32/errors.h"
#include "win32/faults.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// The key under HKEY_LOCAL_MACHINE that holds the starting "Common AppData" value.
constexpr char16_t kShellFolders[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A value's type and its raw bytes, exactly as RegQueryValueExW hands them out.
struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Keys by root and folded path; values by folded name.
using KeyPath = std::pair<uintptr_t, std::u16string>;
using Registry = std::map<KeyPath, std::map<std::u16string, Value>>;

// Guards TheRegistry, OpenKeys and g_nextKey; every exported function takes it before touching
// them.
std::mutex g_mutex;
// Handles count up from here in steps of 4 and never go back, so no handle number is reused, not
// even after ResetRegistry.
uintptr_t g_nextKey = 0x5000;

// Only ASCII A-Z are lowered, and trailing backslashes are dropped, so "SOFTWARE\\Microsoft\\" and
// "software\\microsoft" name one key; all other characters must match exactly.
std::u16string Fold(std::u16string s)
{
    for (char16_t& c : s) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    while (!s.empty() && s.back() == u'\\') s.pop_back();
    return s;
}

// The bytes include the terminator: "C:\\ProgramData" has 14 characters and gives (14 + 1) * 2 =
// 30 bytes.
std::vector<BYTE> TextBytes(const std::u16string& text)
{
    std::vector<BYTE> bytes((text.size() + 1) * sizeof(char16_t));
    std::memcpy(bytes.data(), text.c_str(), bytes.size());
    return bytes;
}

Registry Initial()
{
    Registry r;
    r[{reinterpret_cast<uintptr_t>(HKEY_LOCAL_MACHINE), Fold(kShellFolders)}][Fold(u"Common AppData")] =
        Value{REG_SZ, TextBytes(u"C:\\ProgramData")};
    return r;
}

Registry& TheRegistry()
{
    // Built from Initial on first use; callers must hold g_mutex.
    static Registry registry = Initial();
    return registry;
}

// Open keys: handle -> key path.
std::map<HKEY, KeyPath>& OpenKeys()
{
    static std::map<HKEY, KeyPath> keys;
    return keys;
}

// Only these two roots are accepted without being opened; any other handle must be in OpenKeys.
bool IsRoot(HKEY key) { return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER; }

// The path a key handle and a sub-key name give (lock held); false for a
// handle that is neither a root nor open.
bool Resolve(HKEY key, LPCWSTR subKey, KeyPath* path)
{
    if (IsRoot(key)) {
        *path = {reinterpret_cast<uintptr_t>(key), u""};
    } else {
        auto it = OpenKeys().find(key);
        if (it == OpenKeys().end()) return false;
        *path = it->second;
    }
    // A null or empty sub-key leaves the handle's own path; otherwise the joined path is folded,
    // so case in the sub-key does not matter.
    if (subKey && *subKey) path->second = Fold(path->second.empty() ? subKey : path->second + u"\\" + subKey);
    return true;
}

bool KeyExists(const KeyPath& path)
{
    // A root's empty path always exists, so a root with no sub-key always opens.
    if (path.second.empty()) return true;
    // The trailing backslash keeps "software\\micro" from counting as a parent of
    // "software\\microsoft\\...", while "software\\microsoft" exists through its stored sub-keys.
    const std::u16string prefix = path.second + u"\\";
    return std::any_of(TheRegistry().begin(), TheRegistry().end(), [&](const auto& entry) {
        return entry.first.first == path.first &&
               (entry.first.second == path.second || entry.first.second.compare(0, prefix.size(), prefix) == 0);
    });
}

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result)
{
    // When CallFails marks this call as failing, the current last error becomes the result.
    if (winsim::CallFails("RegOpenKeyExW")) return static_cast<LONG>(GetLastError());
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::mutex> hold(g_mutex);
    KeyPath path;
    if (!Resolve(key, subKey, &path)) return ERROR_INVALID_HANDLE;
    if (!KeyExists(path)) return ERROR_FILE_NOT_FOUND;
    HKEY handle = reinterpret_cast<HKEY>(g_nextKey);
    g_nextKey += 4;
    OpenKeys()[handle] = path;
    *result = handle;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    // A non-null reserved pointer, or data given without size, is rejected before any lookup.
    if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> hold(g_mutex);
    KeyPath path;
    // A root resolves to the empty path, so a root handle finds values only when some were stored
    // at the root itself.
    if (!Resolve(key, nullptr, &path)) return ERROR_INVALID_HANDLE;
    auto k = TheRegistry().find(path);
    if (k == TheRegistry().end()) return ERROR_FILE_NOT_FOUND;
    // A null name reads the value stored under the empty name.
    auto v = k->second.find(Fold(valueName ? valueName : u""));
    if (v == k->second.end()) return ERROR_FILE_NOT_FOUND;
    if (type) *type = v->second.type;
    const auto needed = static_cast<DWORD>(v->second.data.size());
    // Without a size pointer, only the type is reported.
    if (!size) return ERROR_SUCCESS;
    if (!data) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // With *size 4 and the 30-byte starting value, nothing is copied; *size becomes 30 and the
    // call gives ERROR_MORE_DATA.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, v->second.data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    if (IsRoot(key)) return ERROR_SUCCESS;
    // Erase finds the handle only once, so a second close of the same handle gives
    // ERROR_INVALID_HANDLE.
    return OpenKeys().erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace winsim {

void RegistrySetValue(HKEY root, const std::u16string& subKey, const std::u16string& name, DWORD type,
                      const std::vector<BYTE>& data)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    // The key is created when absent, and a value whose folded name matches replaces the old type
    // and bytes.
    TheRegistry()[{reinterpret_cast<uintptr_t>(root), Fold(subKey)}][Fold(name)] = Value{type, data};
}

void RegistrySetText(HKEY root, const std::u16string& subKey, const std::u16string& name, const std::u16string& text)
{
    RegistrySetValue(root, subKey, name, REG_SZ, TextBytes(text));
}

void RegistryDeleteKey(HKEY root, const std::u16string& subKey)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    // Only this exact key goes; stored keys below it stay, so the path may still open through
    // them.
    TheRegistry().erase({reinterpret_cast<uintptr_t>(root), Fold(subKey)});
}

void ResetRegistry()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    TheRegistry() = Initial();
    // Open handles are forgotten too, so a handle issued before the reset no longer resolves.
    OpenKeys().clear();
}

}  // namespace winsim
