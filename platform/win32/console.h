// Console control events and their handlers (SetConsoleCtrlHandler).  The
// host's signals are the events: SIGINT is Ctrl-C (CTRL_C_EVENT), SIGQUIT
// (the terminal's Ctrl-\) Ctrl-Break (CTRL_BREAK_EVENT), SIGHUP the
// console's closing (CTRL_CLOSE_EVENT, the terminal went away) and SIGTERM
// the system's shutdown (CTRL_SHUTDOWN_EVENT, the host asks the process to
// end).  As on Windows:
// - Handlers run on a thread of their own for each event, the one added
//   last first, until one returns TRUE.
// - Ctrl-C or Ctrl-Break that no handler takes ends the process; after a
//   closing or a shutdown the process ends once its handlers have returned,
//   whatever they returned, so a handler that must finish something waits
//   for it.
// - An event reaches every process on the console: here, each process that
//   this one started (win32/processes.h) gets the same host signal, one
//   running when the event arrives or started before its handlers here
//   have returned.
// The stand-in hears the host's signals from the first handler added on
// (until then they act as on the host); the process ends as the signal
// would end it; a signal the process was started with ignored (nohup)
// stays ignored.  Windows' time limits on the handlers are not simulated.
#pragma once

#include "win32/types.h"

constexpr DWORD CTRL_C_EVENT = 0;
constexpr DWORD CTRL_BREAK_EVENT = 1;
constexpr DWORD CTRL_CLOSE_EVENT = 2;
constexpr DWORD CTRL_SHUTDOWN_EVENT = 6;

using PHANDLER_ROUTINE = BOOL (*)(DWORD ctrlType);

extern "C" {
// Adds the handler, or removes it (the last time it was added).  A null
// handler, which would have the process ignore Ctrl-C, is not offered here
// (ERROR_INVALID_PARAMETER), nor is removing one that is not there.
WINSIM_API BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add);
}

namespace winsim {
// Ends the process as the host signal ends one that does not catch it (as
// a console event that no handler takes ends it), whatever the process had
// set up for the signal: its default action, unblocked.
[[noreturn]] WINSIM_API void EndAsSignal(int signal);
}  // namespace winsim
