// What of the PPD the driver writes into a job, besides its own structure:
// the job control (JCL) header before the PostScript and its end after it,
// and which features' code goes into the document setup.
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
