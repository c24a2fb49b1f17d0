// The render plug-in's DevMode entry point, convert and merge: a private part
// of any stated sizes, current or not, at any offset of an input DEVMODE
// from outside, into the driver's output DEVMODE or in place; then what the
// render hooks read of the DEVMODE that comes out.
//
// Input: a piece for the stored layout description, pieces for the probe
// maps "PScriptOffsets" and "PScriptValues", then the DevMode call
// (fuzz/devmode_call.h).

#include "devmode/private_devmode.h"
#include "fuzz/devmode_call.h"
#include "fuzz/findings.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_printer.h"
#include "renderplugin/hook_table.h"
#include "renderplugin/render_devmode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    HANDLE printer = ResetFuzzPrinter();
    const std::vector<BYTE> description = input.Piece();
    SetFuzzPrinterValue(u"PScriptOffsets", input.Piece());
    SetFuzzPrinterValue(u"PScriptValues", input.Piece());
    FuzzDevModeCall call(input, printer);
    OEMDMPARAM* param = call.param();
    StoreDescriptionFor(param->pOEMDMIn, PrivatePartBytes(param->pPublicDMIn, param->pOEMDMIn), description);
    // The record may hold what the public DEVMODE brought after its
    // validation (convert validates before): the job validates it again.
    if (HandleDevMode(call.mode(), param)) RequireCurrentPart(param->pOEMDMOut, param->cbBufSize);

    // What the render hooks read of the job's DEVMODE afterwards.
    DEVOBJ device{};
    device.hPrinter = printer;
    device.pPublicDM = param->pPublicDMOut;
    device.pOEMDM = param->pOEMDMOut;
    HasCurrentPrivatePart(&device);
    ReadCoreDriverFlag(param->pPublicDMOut);
    return 0;
}
