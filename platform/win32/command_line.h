// The process command line.  By default it is built from the host's
// arguments: the program as a Windows path, then each argument, quoted when
// it holds a blank or a quote.
#pragma once

#include "win32/types.h"

#include <string>

extern "C" {
WINSIM_API LPCWSTR GetCommandLineW();
// Windows' splitting rules: blanks separate arguments, double quotes group,
// 2n backslashes before a quote give n and the quote groups, 2n+1 give n and
// a literal quote; the first argument ends at the first blank outside
// quotes and takes backslashes as they are.  Returns a block that the caller
// frees with LocalFree, or null (ERROR_INVALID_PARAMETER) for a null count.
WINSIM_API LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count);
WINSIM_API HANDLE LocalFree(HANDLE memory);
}

namespace winsim {
// Test control: the command line that GetCommandLineW answers from now on;
// an empty text returns to the host's arguments.
WINSIM_API void SetCommandLine(const std::u16string& commandLine);
}  // namespace winsim
