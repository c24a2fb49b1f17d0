// The 32-bit build's start of the 64-bit build that it carries as a
// resource: written to a temporary program file, started with this
// process's command line, current directory and environment, waited for
// and deleted.
#pragma once

#include "win32/resources.h"
#include "win32/win32.h"

#include <string>

// RCDATA 101: the complete 64-bit program file, byte for byte.
constexpr WORD kX64BuildResourceId = 101;

// The file is new ("QL", a number and ".TMP" in the temporary folder), only
// this user may read or run it, and the program is started from the open
// file it was written through, so that nothing put under its name in the
// meantime runs.  It is deleted on every path, also when a console event
// (Ctrl-C, Ctrl-Break, the console's closing, shutdown) stops the launcher:
// the event reaches the program too, and the launcher waits for its end and
// deletes the file before the event may end the launcher.  Returns 0 with
// the 64-bit build's exit code, or the Win32 error of the step that failed
// (no program then runs, or it has already ended).  `folder` gets the
// temporary folder, as GetTempPathW gave it; empty when it gave none.
DWORD RunEmbeddedX64Build(HMODULE module, HRSRC resource, DWORD* exitCode, std::u16string* folder);
