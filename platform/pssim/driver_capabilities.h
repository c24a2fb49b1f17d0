// The simulated PostScript driver's own answers to DeviceCapabilitiesW, for
// the papers and bins of its PPD, before a UI plug-in changes them.  A
// PageSize option whose *PaperDimension lies within a point each way of a
// built-in form of the spooler (spooler/builtin_forms.h) is that form, as
// the PostScript driver numbers its papers; the nearest form numbers only
// the first option of its size.
//
//   DC_PAPERS      a paper number per PageSize option: its form's paper
//                  code, or DMPAPER_USER plus the option's index when it
//                  has no form
//   DC_PAPERSIZE   a POINT per paper in 0.1 mm: its form's size, else its
//                  *PaperDimension (0, 0 for a paper the PPD gives no size)
//   DC_PAPERNAMES  its form's name, else the option's translation, else its
//                  keyword: 64 characters a paper
//   DC_BINS        DMBIN_FORMSOURCE ("Automatically Select") first, then
//                  DMBIN_USER plus the index of each InputSlot option
//   DC_BINNAMES    24 characters a bin
//
// Names fill their slots with zeros and are not terminated when they fill
// them.  Every other capability is not supported: -1 with
// ERROR_NOT_SUPPORTED.
#pragma once

#include <string>
#include <vector>

#include "pssim/ppd.h"
#include "win32/types.h"

// The number of entries, written to output (when given) in the layout above.
DWORD DriverDeviceCapabilities(const PpdFile& ppd, WORD capability, LPWSTR output);

// A form of the spooler: its name and size in 1/1000 mm.
struct DriverForm {
    std::u16string name;
    SIZEL size;
};
// The printer's forms in the spooler's order; none when they cannot be
// listed (or without a printer).
std::vector<DriverForm> PrinterForms(HANDLE printer);
