// The program's own file version, for the welcome page's version line.
#pragma once

#include "win32/types.h"

#include <string>

// Changes the outputs only when the running program's file has a readable,
// non-empty fixed version: major and minor are the low bytes of the halves
// of the first version word, build the high half of the second.
void ReadFileVersion(DWORD* major, DWORD* minor, DWORD* build);

// "v<major>.<minor>.<build> - <local>".
std::u16string FormatVersionLine(DWORD major, DWORD minor, DWORD build, const std::u16string& local);
