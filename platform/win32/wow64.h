// WOW64, the running of 32-bit programs on a 64-bit system: the system's
// word size (WINSIM_WORD_SIZE, else the machine the kernel names) against
// the build of this process.  A 32-bit personality (setarch i686) and the
// emulator of 32-bit programs make the kernel name a 32-bit machine, and so
// read as a 32-bit system unless the setting says otherwise.  Both are
// exports of the virtual kernel32.dll.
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

// Whether the simulated system is a 64-bit one (SimulatedWordSize).
WINSIM_API bool Is64BitSystem();

}  // namespace winsim
