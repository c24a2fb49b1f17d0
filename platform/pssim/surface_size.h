// The size of the drawing surface the driver gives a device: the chosen
// paper (the custom page size the DEVMODE chooses, else the PageSize
// feature's current option and its *PaperDimension) at the chosen
// resolution (the Resolution feature's current option, else the DEVMODE's
// dmPrintQuality and dmYResolution), in device pixels, turned for
// landscape.
#pragma once

#include "gdi/ddi.h"
#include "pssim/ppd.h"
#include "win32/devmode.h"

// Without a size for the chosen paper the driver's default paper, A4; without
// a resolution, 300 dpi.
SIZEL DriverSurfaceSize(const PpdFile& ppd, const DEVMODEW* dm);
