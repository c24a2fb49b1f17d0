// The PostScript driver's custom page size, which its private part keeps
// right behind the public DEVMODE.  Read and written only in a DEVMODE
// whose sizes reach past it.
#pragma once

#include <optional>

#include "win32/devmode.h"

// 1/1000 mm.
struct DriverCustomSize {
    DWORD width;
    DWORD height;
};

// Whether dmSize + dmDriverExtra covers the driver's custom size.
bool HasDriverCustomSize(const DEVMODEW& devmode);

// The size as it stands, or none when the DEVMODE does not reach it or
// either side is zero.
std::optional<DriverCustomSize> ReadDriverCustomSize(const DEVMODEW& devmode);

// Writes both sides when the DEVMODE reaches them; otherwise nothing.
void WriteDriverCustomSize(DEVMODEW& devmode, DriverCustomSize size);
