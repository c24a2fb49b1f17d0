// The spooler folder of a run without WINSIM_SPOOLER_DIR: a temporary folder
// that the run alone uses, gone when the run ends, however it ends.
//
// The folder is made by the command's process, which then forks: the child
// does the run's work and the first process keeps the folder.  The keeper
// waits for the worker's end, removes the folder and ends as the worker
// ended: with its exit status, or by the signal that killed it (a closed
// output pipe too).  A stop given to the keeper (Ctrl-C, Ctrl-\, SIGTERM,
// SIGHUP) kills the worker first, so that no work of the run races the
// removal or writes a line about its files vanishing; the keeper then ends
// by that signal.  The stop signals are held back from the folder's making
// to the keeper's wait, so no stop falls between the two; one the command
// was started with ignored (nohup) stays ignored.  The worker is killed when
// the keeper dies (SIGKILL), so no run goes on without its keeper.
#pragma once

#include <signal.h>

#include <string>

#include "commands/command_report.h"

// Makes the folder and keeps it as above; returns in the worker, with the
// folder's path.  The process must have one thread: the worker has only
// the one that forked.  A failure (status 1) says why there is no folder.
// The keeper says on standard error, after `program`, a folder it could
// not remove.
bool MakeRunFolder(const char* program, std::string& folder, Failure& failure);

// Holds the stop signals back while it lives, for a step that a stop must
// not leave half done (a file made for a check and removed again); one
// that came meanwhile then ends the process.
class StopsHeldBack {
public:
    StopsHeldBack();
    ~StopsHeldBack();
    StopsHeldBack(const StopsHeldBack&) = delete;
    StopsHeldBack& operator=(const StopsHeldBack&) = delete;

private:
    sigset_t before_;
};
