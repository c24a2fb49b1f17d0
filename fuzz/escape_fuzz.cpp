// The render plug-in's escape hook: an application's support query and n-up
// query (input and output of the sizes it gives), for a printer that
// declines the pass-through escapes, with the job's DEVMODE from outside.
//
// Input: U8 escape (even: QUERYESCSUPPORT, odd: GET_PS_FEATURESETTING), U8
// output size, a piece for the escape's input, then the job's DEVMODE.

#include "fuzz/devmode_buffer.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_printer.h"
#include "gdi/escapes.h"
#include "psdriver/oem_render.h"
#include "renderplugin/hook_table.h"
#include "renderplugin/render_pdev_block.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

ULONG DriverEscape(SURFOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID) { return 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const ULONG escape = input.U8() % 2 ? GET_PS_FEATURESETTING : QUERYESCSUPPORT;
    const ULONG cjOut = input.U8();
    const std::vector<BYTE> in = input.Piece();
    HANDLE printer = ResetFuzzPrinter();
    SetFuzzPrinterValue(u"DeclinePassThroughAndData", {1, 0, 0, 0}, winsim::kPrinterDriverDataKey, REG_DWORD);
    std::vector<BYTE> devmode = StatedDevmode(input.Rest());

    RenderPdevBlock block{};
    const size_t position =
        static_cast<size_t>(std::find(std::begin(kHookedFunctions), std::end(kHookedFunctions), INDEX_DrvEscape) -
                            std::begin(kHookedFunctions));
    block.savedDriverEntries[position] = reinterpret_cast<PFN>(&DriverEscape);
    DEVOBJ device{};
    device.dwSize = sizeof device;
    device.hPrinter = printer;
    device.pPublicDM = AsDevmode(devmode);
    device.pdevOEM = &block;
    SURFOBJ surface{};
    surface.dhpdev = reinterpret_cast<DHPDEV>(&device);

    // Exactly the sizes given, so that a read or write past them is caught.
    std::unique_ptr<BYTE[]> pvIn(in.empty() ? nullptr : new BYTE[in.size()]);
    std::copy(in.begin(), in.end(), pvIn.get());
    std::unique_ptr<BYTE[]> pvOut(cjOut ? new BYTE[cjOut] : nullptr);
    DrvEscape(&surface, escape, static_cast<ULONG>(in.size()), pvIn.get(), cjOut, pvOut.get());
    return 0;
}
