// Running a call that may block for longer than the wizard's time-outs (a
// name lookup waits for the network's name servers) on a thread of its own.
#pragma once

#include "win32/types.h"

#include <functional>

// Runs the job on a new thread and waits at most `milliseconds` for it.
// True when it finished in time.  Otherwise it goes on alone and ends when
// it will, so everything it touches must be its own (captured by value or
// held by shared ownership).  False without running when no thread starts.
bool RunWithin(DWORD milliseconds, std::function<void()> job);
