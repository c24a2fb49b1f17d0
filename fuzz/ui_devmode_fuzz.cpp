// The UI plug-in's DevMode entry point, convert and merge: a private part
// of any stated sizes, current or not, at any offset of an input DEVMODE
// from outside, into the driver's output DEVMODE or in place.
//
// Input: a piece for the stored layout description, then the
// DevMode call (fuzz/devmode_call.h).

#include "devmode/private_devmode.h"
#include "fuzz/devmode_call.h"
#include "fuzz/findings.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_printer.h"
#include "uiplugin/ui_devmode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    HANDLE printer = ResetFuzzPrinter();
    const std::vector<BYTE> description = input.Piece();
    FuzzDevModeCall call(input, printer);
    OEMDMPARAM* param = call.param();
    StoreDescriptionFor(param->pOEMDMIn, PrivatePartBytes(param->pPublicDMIn, param->pOEMDMIn), description);
    if (HandleDevMode(call.mode(), param)) {
        // The UI plug-in hands on a validated record.
        RequireCurrentPart(param->pOEMDMOut, param->cbBufSize);
        RequireValidRecord(*PrivateRecordOf(param->pOEMDMOut));
    }
    return 0;
}
