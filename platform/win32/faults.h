// Calls that a test makes fail: the platform's simulated system calls ask
// CallFails first, so that every failure path of their callers is testable.
#pragma once

#include "win32/types.h"

#include <string>

namespace winsim {

// Makes the named call fail with `error` until ResetFaults, after letting
// the next `successes` calls through.
WINSIM_API void FailCall(const std::string& function, DWORD error, unsigned successes = 0);
WINSIM_API void ResetFaults();

// True, with the last error set, when a test made `function` fail.
WINSIM_API bool CallFails(const char* function);

}  // namespace winsim
