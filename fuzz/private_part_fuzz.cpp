// The plug-ins' private DEVMODE part as stored by anyone: the test for the
// current form, and the conversion of a part of another layout or form
// through the layout description the printer's data holds for its version.
//
// Input: a piece for the stored description (the printer-data value), then
// the part's bytes, all of them at hand and no more.

#include "devmode/private_devmode.h"
#include "fuzz/devmode_call.h"
#include "fuzz/findings.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_printer.h"
#include "settings/settings_record.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    HANDLE printer = ResetFuzzPrinter();
    const std::vector<BYTE> description = input.Piece();
    const std::vector<BYTE> part = input.Rest();
    StoreDescriptionFor(part.data(), part.size(), description);

    IsCurrentPrivateDevmode(part.data(), part.size());
    std::unique_ptr<SettingsRecord> record = CopySettingsRecord(GetDefaultSettings());
    ConvertStoredDevmode(*record, printer, part.data(), part.size());
    RequireValidRecord(*record);
    return 0;
}
