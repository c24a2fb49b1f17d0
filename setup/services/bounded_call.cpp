/*
 * Runs a job on a thread of its own and waits a bounded time for it; the thread, not the caller,
 * owns and frees the job.
 */
#include "setup/services/bounded_call.h"

#include "win32/win32.h"

namespace {

DWORD RunJob(LPVOID parameter)
{
    auto* job = static_cast<std::function<void()>*>(parameter);
    (*job)();
    delete job;
    return 0;
}

}  // namespace

bool RunWithin(DWORD milliseconds, std::function<void()> job)
{
    auto* owned = new std::function<void()>(std::move(job));
    HANDLE thread = CreateThread(nullptr, 0, RunJob, owned, 0, nullptr);
    if (!thread) {
        delete owned;
        return false;
    }
    // Closing the handle does not stop a thread that is still running late.
    const bool finished = WaitForSingleObject(thread, milliseconds) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return finished;
}
