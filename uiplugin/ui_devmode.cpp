/*
 * Answers the driver's DevMode calls for the UI plug-in's private DEVMODE part. The shared handler
 * does the sizing and defaults, and it calls ConvertOrMerge to carry an input part into the
 * output.
 */
#include "uiplugin/ui_devmode.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "devmode/private_devmode.h"
#include "settings/schema_fingerprint.h"

namespace {

// The mode is ignored, so convert and merge act the same. Only a part copied as current is
// validated, which resets its out-of-range fields. A part that has been converted is taken as it
// is.
bool ConvertOrMerge(DWORD, const OEMDMPARAM& param)
{
    switch (CarryPrivateDevmode(param, InputPartBytes(param))) {
    case PrivatePartCarry::CopiedCurrent:
        ValidateSettings(*PrivateRecordOf(param.pOEMDMOut));
        return true;
    case PrivatePartCarry::Converted:
        return true;
    case PrivatePartCarry::Refused:
        break;
    }
    return false;
}

}  // namespace

size_t InputPartBytes(const OEMDMPARAM& param)
{
    const size_t within = PrivatePartBytes(param.pPublicDMIn, param.pOEMDMIn);
    // The input DEVMODE is tried first, then the output DEVMODE.
    return within ? within : PrivatePartBytes(param.pPublicDMOut, param.pOEMDMIn);
}

bool HandleDevMode(DWORD mode, OEMDMPARAM* param) { return HandlePrivateDevMode(mode, param, ConvertOrMerge); }
