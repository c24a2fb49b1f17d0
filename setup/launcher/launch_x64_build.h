// What the 32-bit build does under WOW64 in place of the wizard: it starts
// the 64-bit build that it carries and ends with it.
#pragma once

#include "win32/win32.h"

// Turns off the file-system redirection, runs the carried build
// (RCDATA 101 of the program module) to its end, and shows the system's
// text for an error that stopped it in one message box without an owner.
// Returns the program's exit code: the 64-bit build's, or the error's.
DWORD LaunchX64Build(HMODULE program);
