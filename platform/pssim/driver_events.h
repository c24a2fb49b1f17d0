// The PostScript driver's printer events, driver upgrades and device
// capabilities, as its configuration module (pssim/config_module) receives
// them from the spooler: a new printer gets the driver's version in its
// data ("InitDriverVersion"), and every event, upgrade and capability goes
// on to the UI plug-in the printer's driver is installed with, brought up
// on the driver's PPD.  A plug-in that cannot be brought up or fails its
// call is passed over: the driver reports success all the same, and
// answers a capability from its PPD alone.
#pragma once

#include "win32/devmode.h"
#include "win32/types.h"

// The version the driver notes in a new printer's data.
constexpr DWORD kDriverVersion = 0x0600;

BOOL HandleDriverPrinterEvent(LPCWSTR printerName, INT event, DWORD flags);
// Level 1 or 2; the information begins with the printer's name.
BOOL HandleDriverUpgrade(DWORD level, const BYTE* upgradeInfo);

// DrvDeviceCapabilities for the printer the spooler opened: the driver's
// answer from its PPD (pssim/driver_capabilities.h) as the UI plug-in
// changes or replaces it, for the caller's DEVMODE when one is given, else
// the defaults.  The plug-in may ask DeviceCapabilitiesW again from inside;
// nested deeper than a few calls on one thread, the driver answers alone.
// (DWORD)-1 with ERROR_UNKNOWN_PRINTER_DRIVER when the driver's record or
// PPD cannot be read.
DWORD HandleDriverDeviceCapabilities(HANDLE printer, LPCWSTR deviceName, WORD capability, PVOID output,
                                     const DEVMODEW* devmode);
