// The tray map: the bins the printer's driver reports (codes and names, in
// counts that may differ), the bin names it publishes ("printBinNames") and
// its installed hardware, turned into InputSlot values.
//
// Input: a piece for "InstallableOptions", U8 count and that many U16 bin
// codes, U8 count and that many names of 24 UTF-16 units, then the
// published names (REG_MULTI_SZ, as they are).

#include "base/printer_handle.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_printer.h"
#include "settings/printer_data_values.h"
#include "settings/tray_map.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    HANDLE printer = ResetFuzzPrinter();
    SetFuzzPrinterValue(u"InstallableOptions", input.Piece());
    std::vector<WORD> codes(input.U8());
    for (WORD& code : codes) code = input.U16();
    std::vector<std::u16string> names(input.U8());
    for (std::u16string& name : names) {
        const std::vector<BYTE> bytes = input.Bytes(24 * sizeof(char16_t));
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            name.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    SetFuzzPrinterBins(codes, names);
    SetFuzzPrinterValue(u"printBinNames", input.Rest(), u"DsDriver", REG_MULTI_SZ);

    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    const InstallableOptionsRecord hardware = ReadInstallableOptions(holder);
    TrayMapEntry entry;
    BuildTrayMapEntry(holder, hardware, &entry);
    for (WORD code : codes) LookupTraySlot(holder, hardware, code);
    return 0;
}
