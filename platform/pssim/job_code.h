// What of the PPD and the DEVMODE the driver writes into a job, besides its
// own structure: the job control (JCL) header before the PostScript and its
// end after it, which features' code goes into the document setup, the
// custom page size and the copy count.
#pragma once

#include <cstddef>
#include <string>

#include "pssim/ppd.h"
#include "win32/devmode.h"

// *JCLBegin, the code of each JCL feature's current option, then
// *JCLToPSInterpreter; empty when the PPD has no *JCLBegin (the job then has
// no JCL, and the JCL features are not written).
std::string JclHeader(const PpdFile& ppd, const DEVMODEW* dm);
// *JCLEnd, after the job, when the job has a JCL header.
std::string JclTrailer(const PpdFile& ppd);

// Whether the document setup carries the feature's code: not for a JCL
// feature (it goes into the JCL header), and not for PageRegion when the PPD
// has PageSize (the driver sends one page-size feature, the chosen PageSize;
// PageRegion's default would undo it).
bool IsSetupFeature(const PpdFile& ppd, size_t featureIndex);

// Code of the document setup, protected so that a printer that refuses it
// still prints the job: "[{", the DSC comment "%%Begin<kind>: <name>", the
// code, "%%End<kind>", "} stopped cleartomark".  The kind is Feature for a
// PPD's code, NonPPDFeature for the driver's own.
std::string SetupCode(const std::string& kind, const std::string& name, const std::string& code);

// The custom page size the DEVMODE chooses (ChosenCustomPageSize), which the
// setup has in place of the PageSize feature: *CustomPageSize True's code
// after its five parameters in the PPD's order (width and height in points,
// each offset and the orientation 0, or the bound of its range nearest to
// 0); empty when the DEVMODE chooses none.
std::string CustomPageSizeCode(const PpdFile& ppd, const DEVMODEW* dm);

// The copy count of dmCopies (when dmFields names it), after the features:
// NumCopies through setpagedevice at language level 2 and above (the
// driver's level), #copies at level 1; empty for one copy.
std::string CopiesCode(const DEVMODEW* dm);
