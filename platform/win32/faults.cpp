#include "win32/faults.h"

#include "win32/errors.h"

#include <atomic>
#include <map>
#include <mutex>

namespace winsim {
namespace {

std::mutex g_mutex;
std::atomic<bool> g_any{false};

std::map<std::string, DWORD>& Failing()
{
    static std::map<std::string, DWORD> failing;
    return failing;
}

}  // namespace

void FailCall(const std::string& function, DWORD error)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    Failing()[function] = error;
    g_any.store(true);
}

void ResetFaults()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    Failing().clear();
    g_any.store(false);
}

bool CallFails(const char* function)
{
    if (!g_any.load()) return false;
    std::lock_guard<std::mutex> hold(g_mutex);
    auto it = Failing().find(function);
    if (it == Failing().end()) return false;
    SetLastError(it->second);
    return true;
}

}  // namespace winsim
