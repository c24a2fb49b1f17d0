// The UI plug-in's paper and bin capabilities, which add the printer's
// custom papers to the driver's lists and filter its bins by the installed
// hardware: asked for the count, then with an output buffer of exactly that
// many entries, as an application asks.
//
// Input: U8 capability (one of the seven handled), a piece for
// "InstallableOptions", then "LastCustomPapers".

#include "base/printer_handle.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_printer.h"
#include "settings/printer_data_values.h"
#include "settings/tray_map.h"
#include "uiplugin/capabilities.h"

#include <iterator>

namespace {

constexpr WORD kCapabilities[] = {DC_PAPERS,   DC_PAPERSIZE,        DC_PAPERNAMES,          DC_BINS,
                                  DC_BINNAMES, kCapabilityTrayBins, kCapabilityTrayBinNames};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const WORD capability = kCapabilities[input.U8() % std::size(kCapabilities)];
    HANDLE printer = ResetFuzzPrinter();
    SetFuzzPrinterValue(u"InstallableOptions", input.Piece());
    SetFuzzPrinterValue(u"LastCustomPapers", input.Rest());

    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    const DWORD old = static_cast<DWORD>(QueryDeviceCapabilities(holder, capability, nullptr));
    const CapabilityAnswer count = AnswerDeviceCapabilities(printer, capability, old, nullptr);
    // A count past what the value can hold is a finding of its own.
    if (count.result > 1 + size / sizeof(CustomPaperRecord) + 64) __builtin_trap();
    std::vector<WCHAR> output(count.result * CapabilityEntrySize(capability) / sizeof(WCHAR));
    AnswerDeviceCapabilities(printer, capability, old, output.data());
    return 0;
}
