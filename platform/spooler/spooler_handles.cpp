#include "spooler/spooler_handles.h"

#include <map>
#include <mutex>

namespace winsim {
namespace {

std::mutex g_mutex;
std::map<uintptr_t, PrinterHandleEntry> g_handles;
// Handle values are never reused, so a closed handle stays invalid; they
// lie far above the kernel handles' values, so one is never taken for the
// other.
uintptr_t g_lastHandle = sizeof(uintptr_t) == 8 ? static_cast<uintptr_t>(uint64_t{1} << 40) : uintptr_t{1} << 28;

}  // namespace

HANDLE AddPrinterHandle(const PrinterHandleEntry& entry)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_lastHandle += 8;
    g_handles[g_lastHandle] = entry;
    return reinterpret_cast<HANDLE>(g_lastHandle);
}

bool FindPrinterHandle(HANDLE handle, PrinterHandleEntry* entry)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = g_handles.find(reinterpret_cast<uintptr_t>(handle));
    if (it == g_handles.end()) return false;
    *entry = it->second;
    return true;
}

bool RemovePrinterHandle(HANDLE handle)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    return g_handles.erase(reinterpret_cast<uintptr_t>(handle)) != 0;
}

size_t PrinterHandleCount()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    return g_handles.size();
}

void RemoveAllPrinterHandles()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_handles.clear();
}

}  // namespace winsim
