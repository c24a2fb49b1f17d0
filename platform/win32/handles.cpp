/*
 * Keeps the process-wide handle table: NewHandle files an object with its granted access under a
 * fresh value, LookupHandle copies an entry out, and CloseHandle removes one; each takes g_mutex
 * around the table.
 */
#include "win32/handles.h"

#include "win32/errors.h"

#include <map>
#include <mutex>

namespace winsim {
namespace {

std::mutex g_mutex;
// Handle values start at 0x100 and step by 4 without reuse, giving 0x100, 0x104, 0x108; the
// pseudo-handles -1 and -2 are not multiples of 4 and so never match a key.
uintptr_t g_next = 0x100;

std::map<uintptr_t, HandleEntry>& Table()
{
    static std::map<uintptr_t, HandleEntry> table;
    return table;
}

}  // namespace

HANDLE NewHandle(std::shared_ptr<KernelObject> object, DWORD access)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    uintptr_t value = g_next;
    g_next += 4;
    Table()[value] = HandleEntry{std::move(object), access};
    return reinterpret_cast<HANDLE>(value);
}

bool LookupHandle(HANDLE handle, HandleEntry* entry)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    auto it = Table().find(reinterpret_cast<uintptr_t>(handle));
    if (it == Table().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    *entry = it->second;
    return true;
}

size_t OpenHandleCount()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    return Table().size();
}

}  // namespace winsim

BOOL CloseHandle(HANDLE handle)
{
    // g_mutex is not recursive, so a destructor that called back into the table while it was held
    // would deadlock.
    std::shared_ptr<winsim::KernelObject> object;  // destroyed outside the lock
    {
        std::lock_guard<std::mutex> hold(winsim::g_mutex);
        auto it = winsim::Table().find(reinterpret_cast<uintptr_t>(handle));
        if (it == winsim::Table().end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = std::move(it->second.object);
        winsim::Table().erase(it);
    }
    return TRUE;
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }
