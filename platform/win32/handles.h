// Kernel object handles: a process-wide table of objects with the access
// each handle was granted, closed with CloseHandle.
#pragma once

#include "win32/types.h"

#include <memory>

namespace winsim {

class KernelObject {
public:
    virtual ~KernelObject() = default;
};

struct HandleEntry {
    std::shared_ptr<KernelObject> object;
    DWORD access = 0;
};

WINSIM_API HANDLE NewHandle(std::shared_ptr<KernelObject> object, DWORD access);
// False (with ERROR_INVALID_HANDLE) when the handle is not open.
WINSIM_API bool LookupHandle(HANDLE handle, HandleEntry* entry);
// For tests that check that every handle a call opened was closed.
WINSIM_API size_t OpenHandleCount();

}  // namespace winsim

extern "C" {
WINSIM_API BOOL CloseHandle(HANDLE handle);
// Pseudo-handles, valid in the calling process and thread; never closed.
WINSIM_API HANDLE GetCurrentProcess();
WINSIM_API HANDLE GetCurrentThread();
}
