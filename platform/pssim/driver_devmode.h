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
// Sets an option as the driver's own choice: the paper, tray and collation
// also set the public fields that say them (the paper's DC_PAPERS number
// and name, its DC_BINS bin, dmCollate), so that the DEVMODE, taken again,
// keeps the choice.
void SelectDriverOption(const PpdFile& ppd, DEVMODEW* dm, size_t featureIndex, size_t optionIndex);
// Writes a slot as it stands (an encoded option or kDriverSlotElsewhere).
void SetDriverSlot(DEVMODEW* dm, size_t featureIndex, WORD slot);
// Every feature's current option, in the PPD's order.
std::vector<size_t> GetDriverOptions(const DEVMODEW* dm, const PpdFile& ppd);

// The driver takes a DEVMODE's paper, tray and collation into its features
// from the public fields that dmFields names, as a PostScript driver does
// whenever it takes a DEVMODE:
//   paper      by dmFormName (a PageSize option of that DC_PAPERNAMES
//              name, translation or keyword, letter case aside, else the
//              spooler's form of that name by its size), else by
//              dmPaperSize (a paper number of DC_PAPERS: a built-in form's
//              code or the driver's own number; kDriverCustomPaperSize the
//              custom size the driver's part holds), else by dmPaperWidth and
//              dmPaperLength; a size is the PageSize whose *PaperDimension
//              lies within 1 mm of it (the nearest), else the PPD's custom
//              page size when its ranges take the size
//   tray       dmDefaultSource as DC_BINS lists the bins: DMBIN_FORMSOURCE
//              the InputSlot default, DMBIN_USER + index that option
//   collation  dmCollate, the Collate feature's True or False
// What none of these resolves stays as it was, and so does a current option
// that already fits what the public part names.

// The sheet's driver follows a change of the public part's paper or tray
// (from `before` to `now`, public parts alone) in its selections; a paper
// that comes to a custom size leaves PageSize as it is.
void FollowPublicPaperAndTray(const DEVMODEW& before, const DEVMODEW& now, const PpdFile& ppd,
                              std::vector<size_t>& selections);

// PostScript points in a micrometre (1/1000 mm), the unit of the custom size.
constexpr double kPointsPerMicrometre = 72.0 / 25400.0;

// The custom page size (1/1000 mm, width then height) that the DEVMODE
// chooses with the paper code kDriverCustomPaperSize and the custom size of
// the driver's part, when the PPD takes it.
bool ChosenCustomPageSize(const PpdFile& ppd, const DEVMODEW* dm, DWORD& width, DWORD& height);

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
// Then the paper, tray and collation that the named fields say go into the
// driver's features as above (the paper numbers and forms those of
// `printer`, none without one); a custom size goes into the driver's part,
// with kDriverCustomPaperSize as the paper code, which a paper resolved to
// a PageSize option does not keep.
// `plugin` gets the input's plug-in part (the bytes after its driver part,
// whose size the driver part states, so also after a driver part of another
// PPD), or stays empty when the input has no driver part of this driver.  A
// DEVMODE cut short within its private parts (dmDriverExtra more than inSize
// holds) is read as far as it goes: a part cut short is not taken, and
// `plugin` holds only the bytes there are.  A DEVMODE whose public part does
// not fit inSize is refused with an error.
bool MergeDriverDevmode(const PpdFile& ppd, const BYTE* in, size_t inSize, DEVMODEW* out, PluginPartView& plugin,
                        std::string& error, HANDLE printer = nullptr);
