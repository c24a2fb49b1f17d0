// The public DEVMODE import: an application's DEVMODE of any size and fields
// read into the record and the paper state, for a printer whose installed
// hardware and custom papers come from the input too; then the record and
// the paper state written back into it.
//
// Input: U8 flags (bit 0: through the driver's merge into a DEVMODE of the
// test PPD, which fixes the driver's own selections; else as stated), a
// piece for "InstallableOptions", a piece for "LastCustomPapers", then the
// DEVMODE's bytes.

#include "devmode/public_devmode.h"
#include "fuzz/devmode_buffer.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_printer.h"
#include "fuzz/test_ppd.h"
#include "pssim/driver_devmode.h"
#include "settings/paper_state.h"
#include "settings/settings_record.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t flags = input.U8();
    HANDLE printer = ResetFuzzPrinter();
    SetFuzzPrinterValue(u"InstallableOptions", input.Piece());
    SetFuzzPrinterValue(u"LastCustomPapers", input.Piece());

    std::vector<BYTE> devmode;
    if (flags & 1) {
        const std::vector<BYTE> given = input.Rest();
        devmode = MakeDriverDevmode(FuzzTestPpd(), u"Fuzz Printer", 0);
        PluginPartView plugin;
        std::string error;
        if (!MergeDriverDevmode(FuzzTestPpd(), given.data(), given.size(), AsDevmode(devmode), plugin, error)) return 0;
    } else {
        devmode = StatedDevmode(input.Rest());
    }

    std::unique_ptr<SettingsRecord> record = CopySettingsRecord(GetDefaultSettings());
    PaperState paperState;
    MakeDefaultPaperState(&paperState);
    ApplyPublicDevmode(AsDevmode(devmode), record.get(), &paperState, printer);
    ExportSettingsToDevmode(record.get(), AsDevmode(devmode));
    ExportPaperStateToDevmode(&paperState, AsDevmode(devmode));
    return 0;
}
