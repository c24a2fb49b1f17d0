// The UI side's private part of the DEVMODE: its size, its defaults, and
// bringing a stored part into the current form (convert and merge).
#pragma once

#include <cstddef>

#include "psdriver/oem_common.h"

// The bytes at hand from the input part to the end of the driver extra of
// the public DEVMODE it lies in (the input's, else the output's); 0 when it
// lies in neither, so that the part's own size field is never trusted.
size_t InputPartBytes(const OEMDMPARAM& param);

// The driver's DevMode call: OEMDM_SIZE, OEMDM_DEFAULT, OEMDM_CONVERT and
// OEMDM_MERGE.  False, with nothing written, when the call cannot be served.
bool HandleDevMode(DWORD mode, OEMDMPARAM* param);
