// Where a printer INF's directory ids point, and the environment drivers
// are installed for.
#pragma once

#include "win32/win32.h"

#include <string>

// Printer directory ids of printer INFs.
constexpr DWORD kDirIdPrinterDrivers = 66000;
constexpr DWORD kDirIdPrintProcessors = 66001;
constexpr DWORD kDirIdSystem = 66002;
constexpr DWORD kDirIdColor = 66003;

// The directory of an id; any id other than the four is the printer-driver
// directory.  Empty when the system does not answer.
std::u16string GetDirIdPath(DWORD id);

// The colour directory, or the printer-driver directory where colour
// management is missing.
std::u16string GetColorDirectory();

// "Windows x64" ("Windows NT x86" for a 32-bit build not under WOW64), or
// "Windows 4.0" on the Windows 9x family.
std::u16string GetDriverEnvironment();
