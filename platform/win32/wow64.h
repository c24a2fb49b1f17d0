// WOW64, the running of 32-bit programs on a 64-bit system: the kernel
// answers, by its machine against the build of this process.  A 32-bit
// personality (setarch i686) makes the kernel name a 32-bit machine, and so
// reads as a 32-bit system.  Both are exports of the virtual kernel32.dll.
#pragma once

#include "win32/types.h"

using PBOOL = BOOL*;

extern "C" {
// Only the current process (its pseudo-handle) can be asked here.
WINSIM_API BOOL IsWow64Process(HANDLE process, PBOOL wow64);
// No file-system redirection exists here: there is nothing to turn off.
WINSIM_API BOOL Wow64DisableWow64FsRedirection(PVOID* oldValue);
}

namespace winsim {

// Whether the simulated system is a 64-bit one: the kernel names a 64-bit
// machine.
WINSIM_API bool Is64BitSystem();

}  // namespace winsim
