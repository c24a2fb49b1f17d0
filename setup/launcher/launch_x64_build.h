// What the 32-bit build does under WOW64 in place of the wizard: it starts
// the 64-bit build that it carries and ends with it.
#pragma once

#include "win32/win32.h"

// Turns off the file-system redirection and runs the carried build
// (RCDATA 101 of the program module) to its end.  An error that stopped it
// is shown in one message box without an owner: the system's text, then
// the temporary folder the program was to run from.  Returns 0 with the
// 64-bit build's exit code, or the error.
DWORD LaunchX64Build(HMODULE program, DWORD* exitCode);
