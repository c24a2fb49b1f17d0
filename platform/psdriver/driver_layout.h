// The PostScript driver's DEVMODE: the public part, the driver's own private
// part "PRIV", then the plug-in's private part.  Both halves of the driver
// (UI and rendering) use this one layout; the plug-ins read the few offsets
// below, the driver writes the rest.
//
// Layout of the whole DEVMODE (offsets from its start):
//
//   0     220 bytes   DEVMODEW (dmSize 220)
//   220   S bytes     the driver's private part (below)
//   220+S P bytes     the plug-in's private part (P as the plug-in's DevMode
//                     OEMDM_SIZE answers, 5176 for ours)
//   dmDriverExtra = S + P
//
// The driver's private part, offsets from its start (DEVMODE offset - 220):
//
//   0     4 bytes   "PRIV"
//   4     1 byte    flag bits (0x02, 0x04: two on/off settings)
//   5     1 byte    flag bits (0x20: one on/off setting)
//   114   16-bit    S, the size of this part (little-endian)
//   124   1 byte    the n-up flag, a choice 0 to 3
//   128   1 byte    a choice 0 to 3
//   132   1 byte    0 or 1
//   136   1 byte    a choice 0 to 5
//   140   1 byte    a level, 2 or 3 (3 by default)
//   152   32-bit    custom page width in 1/1000 mm  (DEVMODE offset 372)
//   156   32-bit    custom page height in 1/1000 mm (DEVMODE offset 376)
//   160   2N bytes  one 16-bit little-endian slot per PPD feature, in the
//                   PPD's feature order (feature k at 160 + 2k), naming the
//                   feature's current option in the driver's own encoding
//   160+2N 4 bytes  "SMTJ", the end of the option slots
//
//   S = 164 + 2N for a PPD of N features.  Every other byte is zero.  The
//   settings at 4, 5 and 124 to 140 are the driver's own; it only stores them,
//   and answers the n-up query (GET_PS_FEATURESETTING, FEATURESETTING_NUP)
//   with byte 124.
#pragma once

#include <cstddef>

#include "win32/devmode.h"
#include "win32/types.h"

constexpr size_t kDriverFlagsOffset = 4;
constexpr size_t kDriverSizeOffset = 114;
constexpr size_t kDriverNupOffset = 124;
constexpr size_t kDriverLevelOffset = 140;
constexpr size_t kDriverCustomWidthOffset = 152;
constexpr size_t kDriverCustomHeightOffset = 156;
constexpr size_t kDriverSlotsOffset = 160;
constexpr BYTE kDriverSignature[4] = {'P', 'R', 'I', 'V'};
constexpr BYTE kDriverEndMarker[4] = {'S', 'M', 'T', 'J'};

static_assert(sizeof(DEVMODEW) + kDriverCustomWidthOffset == 372);
static_assert(sizeof(DEVMODEW) + kDriverCustomHeightOffset == 376);

// dmPaperSize of the driver's custom page size (offsets 372 and 376).
constexpr SHORT kDriverCustomPaperSize = 0x7FFF;

// The most a DEVMODE can state: dmSize and a 16-bit dmDriverExtra.
constexpr size_t kMaxDevmodeSize = sizeof(DEVMODEW) + 0xFFFF;

// Size of the driver's private part for a PPD of that many features.
constexpr size_t DriverPrivateSize(size_t featureCount) { return kDriverSlotsOffset + 2 * featureCount + 4; }

// Offset in the driver's private part of a feature's option slot.
constexpr size_t DriverOptionOffset(size_t featureIndex) { return kDriverSlotsOffset + 2 * featureIndex; }

// The driver's private part of a DEVMODE of the layout above.
inline BYTE* DriverPrivatePart(DEVMODEW* dm) { return reinterpret_cast<BYTE*>(dm) + dm->dmSize; }
inline const BYTE* DriverPrivatePart(const DEVMODEW* dm) { return reinterpret_cast<const BYTE*>(dm) + dm->dmSize; }
