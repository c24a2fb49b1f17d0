// The simulated PostScript driver's DEVMODE, of the layout that
// psdriver/driver_layout.h describes: made with the driver's defaults, read
// and set per PPD feature, and merged from a DEVMODE from outside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "psdriver/driver_layout.h"
#include "pssim/ppd.h"
#include "win32/devmode.h"
#include "win32/types.h"

static_assert(DriverPrivateSize(kPpdMaxFeatures) + 5176 <= 0xFFFF, "dmDriverExtra is 16-bit");

// A new DEVMODE of that layout: the driver's defaults, every feature at
// its PPD default, and pluginSize zero bytes for the plug-in's part.
std::vector<BYTE> MakeDriverDevmode(const PpdFile& ppd, std::u16string_view deviceName, size_t pluginSize);

// The driver's encoding of an option slot: the option's index in the PPD's
// order plus one, so that a slot never set (0) reads as the feature's
// default.  The low byte is the only one that changes for up to 255 options.
constexpr WORD DriverOptionSlot(size_t optionIndex) { return static_cast<WORD>(optionIndex + 1); }
// A slot the driver writes for an option it keeps elsewhere; it reads as the
// feature's default.
constexpr WORD kDriverSlotElsewhere = 0xFF;

// The current option of a feature: its slot, or the feature's default when
// the slot holds no option of it.
size_t GetDriverOption(const DEVMODEW* dm, const PpdFile& ppd, size_t featureIndex);
void SetDriverOption(DEVMODEW* dm, size_t featureIndex, size_t optionIndex);
// Writes a slot as it stands (an encoded option or kDriverSlotElsewhere).
void SetDriverSlot(DEVMODEW* dm, size_t featureIndex, WORD slot);
// Every feature's current option, in the PPD's order.
std::vector<size_t> GetDriverOptions(const DEVMODEW* dm, const PpdFile& ppd);

// The driver follows a change of the public part's paper or tray (from
// `before` to `now`) in its PageSize and InputSlot features: the paper by
// its form name (a PageSize option's name or keyword, letter case aside), the
// tray by the bin code the driver reports for an InputSlot option.  A paper
// or tray of no option leaves the feature as it is.
void FollowPublicPaperAndTray(const DEVMODEW& before, const DEVMODEW& now, const PpdFile& ppd,
                              std::vector<size_t>& selections);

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
