// The render plug-in's private part of the DEVMODE: sizing, defaults,
// convert and merge, and passing the plug-in's choices on to the option
// bytes of the driver's own private part.
#pragma once

#include <cstddef>

#include "psdriver/oem_common.h"
#include "psdriver/oem_render.h"
#include "settings/settings_record.h"
#include "win32/devmode.h"
#include "win32/types.h"

// True when the device's DEVMODE carries a current private part of ours.
bool HasCurrentPrivatePart(const DEVOBJ* device);

// How many bytes from the start of the driver's own private part are the
// driver's: the size the part states, within dmDriverExtra; 0 when the
// DEVMODE carries no "PRIV" part.  Past them lie the plug-ins' parts.
size_t DriverPartBytes(const DEVMODEW* dm);

// The driver's DevMode call: OEMDM_SIZE, OEMDM_DEFAULT, OEMDM_CONVERT and
// OEMDM_MERGE.  False, with nothing written, when the call cannot be served;
// an output buffer (cbBufSize) short of the whole part is never written.
// The input part is read only within the input DEVMODE's driver extra: one
// that lies elsewhere counts as absent, and the output gets the defaults.
bool HandleDevMode(DWORD mode, OEMDMPARAM* param);

// Reads the public DEVMODE into the record and, when it brought anything
// new, passes the record's PPD choices on to the driver's option bytes.
void ReconcileAfterDevMode(HANDLE printer, DEVMODEW* dm, SettingsRecord* record);

// Writes the record's PPD choices into the driver's option bytes where the
// probe results in the printer's data place them: only inside the driver's
// own private part ("PRIV"), below the size it states, and only bytes that
// differ.  Missing or stale probe results leave the bytes as they are.
void SyncCoreDriverOptions(HANDLE printer, DEVMODEW* dm, const SettingsRecord* record);
