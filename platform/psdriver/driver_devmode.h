// The simulated PostScript driver's DEVMODE: the public part, the driver's own
// private part "PRIV", then the plug-in's private part.  Both halves of the
// driver (UI and rendering) use this one layout.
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
//                   PPD's feature order: the index of the feature's current
//                   option in the PPD's option order (feature k at 160 + 2k)
//   160+2N 4 bytes  "SMTJ", the end of the option slots
//
//   S = 164 + 2N for a PPD of N features.  Every other byte is zero.  The
//   settings at 4, 5 and 124 to 140 are the driver's own; it only stores them,
//   and answers the n-up query (GET_PS_FEATURESETTING, FEATURESETTING_NUP)
//   with byte 124.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "psdriver/ppd.h"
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
static_assert(DriverPrivateSize(kPpdMaxFeatures) + 5176 <= 0xFFFF, "dmDriverExtra is 16-bit");

// Offset in the driver's private part of a feature's option slot.
constexpr size_t DriverOptionOffset(size_t featureIndex) { return kDriverSlotsOffset + 2 * featureIndex; }

// A new DEVMODE of the layout above: the driver's defaults, every feature at
// its PPD default, and pluginSize zero bytes for the plug-in's part.
std::vector<BYTE> MakeDriverDevmode(const PpdFile& ppd, std::u16string_view deviceName, size_t pluginSize);

// The driver's private part of a DEVMODE made by MakeDriverDevmode.
BYTE* DriverPrivatePart(DEVMODEW* dm);
const BYTE* DriverPrivatePart(const DEVMODEW* dm);

// The current option of a feature: its slot, or the feature's default when
// the slot holds no option of it.
size_t GetDriverOption(const DEVMODEW* dm, const PpdFile& ppd, size_t featureIndex);
void SetDriverOption(DEVMODEW* dm, size_t featureIndex, size_t optionIndex);

// The plug-in's private part as a DEVMODE from outside carries it.
struct PluginPartView {
    const BYTE* data = nullptr;
    size_t size = 0;
    // The driver's part before it is of another PPD (its option slots were
    // not taken), as after a PPD update.
    bool otherPpd = false;
};

// Takes into the driver DEVMODE `out` what the DEVMODE `in` (inSize bytes,
// from an application or a stored job) carries: every public field that its
// dmFields names and its dmSize holds, and the driver's private part when it
// has this PPD's layout.  A DEVMODE that names any paper field brings the
// whole paper choice: the paper fields it does not name are dropped.  An
// option slot that holds no option of its feature is set to the default.
// `plugin` gets the input's plug-in part (the bytes after its driver part,
// whose size the driver part states, so also after a driver part of another
// PPD), or stays empty when the input has no driver part of this driver.  A
// DEVMODE cut short within its private parts (dmDriverExtra more than inSize
// holds) is read as far as it goes: a part cut short is not taken, and
// `plugin` holds only the bytes there are.  A DEVMODE whose public part does
// not fit inSize is refused with an error.
bool MergeDriverDevmode(const PpdFile& ppd, const BYTE* in, size_t inSize, DEVMODEW* out, PluginPartView& plugin,
                        std::string& error);
