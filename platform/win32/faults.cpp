/*
 * Lets tests make named simulated calls fail. FailCall records a call name with an error and a
 * count of calls to let through first; CallFails consults that record and sets the last error when
 * it fails a call. Both share one map guarded by g_mutex. The g_any flag lets CallFails return at
 * once, without taking the lock, while no fault has been registered.
 */
#include "win32/faults.h"

#include "win32/errors.h"

#include <atomic>
#include <map>
#include <mutex>

namespace winsim {
namespace {

std::mutex g_mutex;
std::atomic<bool> g_any{false};

struct Fault {
    DWORD error;
    unsigned successes;  // calls still let through
};

std::map<std::string, Fault>& Failing()
{
    static std::map<std::string, Fault> failing;
    return failing;
}

}  // namespace

void FailCall(const std::string& function, DWORD error, unsigned successes)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    // A second FailCall for the same name replaces the earlier error and count.
    Failing()[function] = Fault{error, successes};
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
    // With successes 2, the next two calls pass and the third and all later ones fail, until
    // ResetFaults.
    if (it->second.successes > 0) {
        --it->second.successes;
        return false;
    }
    SetLastError(it->second.error);
    return true;
}

}  // namespace winsim
