// The PostScript driver's printer events and driver upgrades, as its
// configuration module (pssim/config_module) receives them from the
// spooler: a new printer gets the driver's version in its data
// ("InitDriverVersion"), and every event and upgrade goes on to the UI
// plug-in the printer's driver is installed with, brought up on the
// driver's PPD.  A plug-in that cannot be brought up or fails its call is
// passed over: the driver reports success all the same.
#pragma once

#include "win32/types.h"

// The version the driver notes in a new printer's data.
constexpr DWORD kDriverVersion = 0x0600;

BOOL HandleDriverPrinterEvent(LPCWSTR printerName, INT event, DWORD flags);
// Level 1 or 2; the information begins with the printer's name.
BOOL HandleDriverUpgrade(DWORD level, const BYTE* upgradeInfo);
