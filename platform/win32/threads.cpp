#include "win32/threads.h"

#include "win32/errors.h"
#include "win32/handles.h"
#include "win32/processes.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One lock and one condition for every thread object: a thread's end wakes
// every waiter, which then looks at the handles it waits for.  Never
// destroyed, so a thread that ends during process exit finds them intact.
std::mutex& WaitMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::condition_variable& ThreadEnded()
{
    static auto* condition = new std::condition_variable;
    return *condition;
}

size_t g_running = 0;      // under WaitMutex
DWORD g_nextThreadId = 1;  // under WaitMutex

class ThreadObject : public winsim::KernelObject {
public:
    bool signalled = false;         // under WaitMutex
    DWORD exitCode = STILL_ACTIVE;  // under WaitMutex
};

// The thread objects of the handles; false with the last error set when one
// is not an open thread handle.
bool ThreadsOf(DWORD count, const HANDLE* handles, std::vector<std::shared_ptr<ThreadObject>>* threads)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    for (DWORD k = 0; k < count; ++k) {
        winsim::HandleEntry entry;
        if (!winsim::LookupHandle(handles[k], &entry)) return false;
        auto thread = std::dynamic_pointer_cast<ThreadObject>(entry.object);
        if (!thread) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        threads->push_back(std::move(thread));
    }
    return true;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD threadId)
{
    if (!start || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>();
    HANDLE handle = winsim::NewHandle(object, 0x1FFFFF);
    {
        std::lock_guard<std::mutex> hold(WaitMutex());
        ++g_running;
        if (threadId) *threadId = g_nextThreadId;
        ++g_nextThreadId;
    }
    try {
        std::thread([object, start, parameter] {
            DWORD code = start(parameter);
            std::lock_guard<std::mutex> hold(WaitMutex());
            object->exitCode = code;
            object->signalled = true;
            --g_running;
            ThreadEnded().notify_all();
        }).detach();
    } catch (const std::system_error&) {
        {
            std::lock_guard<std::mutex> hold(WaitMutex());
            --g_running;
        }
        CloseHandle(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return handle;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    std::vector<std::shared_ptr<ThreadObject>> threads;
    if (!ThreadsOf(count, handles, &threads)) return WAIT_FAILED;
    DWORD index = 0;
    auto ready = [&] {
        for (DWORD k = 0; k < count; ++k) {
            if (threads[k]->signalled && !waitAll) {
                index = k;
                return true;
            }
            if (!threads[k]->signalled && waitAll) return false;
        }
        return static_cast<bool>(waitAll);
    };
    std::unique_lock<std::mutex> hold(WaitMutex());
    if (milliseconds == INFINITE) {
        ThreadEnded().wait(hold, ready);
    } else if (!ThreadEnded().wait_for(hold, std::chrono::milliseconds(milliseconds), ready)) {
        return WAIT_TIMEOUT;
    }
    return WAIT_OBJECT_0 + index;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    // A child process is waited for by its own rule; every other waitable
    // handle here is a thread's.
    if (winsim::IsProcessHandle(handle)) return winsim::WaitForProcess(handle, milliseconds);
    return WaitForMultipleObjects(1, &handle, TRUE, milliseconds);
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    std::vector<std::shared_ptr<ThreadObject>> threads;
    if (!exitCode || !ThreadsOf(1, &thread, &threads)) return FALSE;
    std::lock_guard<std::mutex> hold(WaitMutex());
    *exitCode = threads[0]->exitCode;
    return TRUE;
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

namespace winsim {

size_t RunningThreadCount()
{
    std::lock_guard<std::mutex> hold(WaitMutex());
    return g_running;
}

}  // namespace winsim
