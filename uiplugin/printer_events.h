// Printer events and driver upgrades: the description of the current
// record layout is written into the printer's data, so that settings stored
// under this layout can be migrated by a later plug-in.
#pragma once

#include "win32/types.h"

// Writes the description for the printer that the upgrade information of
// level 1 or 2 names; any other level, no information or no name: nothing.
// TRUE either way.
BOOL StoreSchemaDescription(DWORD level, const BYTE* driverUpgradeInfo);

// Writes the description on PRINTER_EVENT_ADD_CONNECTION,
// PRINTER_EVENT_INITIALIZE, PRINTER_EVENT_ATTRIBUTES_CHANGED and
// PRINTER_EVENT_CONFIGURATION_UPDATE; nothing on any other event.  TRUE
// either way.
BOOL HandlePrinterEvent(LPCWSTR printerName, INT event);
