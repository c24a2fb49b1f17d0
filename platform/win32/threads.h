// Threads and the waits on them: CreateThread, WaitForSingleObject,
// WaitForMultipleObjects, GetExitCodeThread and Sleep.  A thread handle is
// signalled when its thread procedure returns; the thread runs on even when
// every handle to it is closed.
#pragma once

#include "win32/types.h"

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
constexpr DWORD STILL_ACTIVE = 259;

extern "C" {
// Flags 0 only: a suspended start is not offered here (ERROR_INVALID_PARAMETER).
WINSIM_API HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                               LPVOID parameter, DWORD flags, LPDWORD threadId);
// WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
WINSIM_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// At most MAXIMUM_WAIT_OBJECTS thread handles.  Waiting for any answers
// WAIT_OBJECT_0 plus the lowest index of a signalled handle.
WINSIM_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);
WINSIM_API BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
WINSIM_API void Sleep(DWORD milliseconds);
}

namespace winsim {
// Threads started with CreateThread whose procedure has not returned yet;
// tests wait for it to reach 0 so that no thread outlives them.
WINSIM_API size_t RunningThreadCount();
}  // namespace winsim
