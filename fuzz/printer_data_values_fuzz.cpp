// The printer-data values the settings model reads: the input, as it is,
// is the value of each of "InstallableOptions", "LastCustomPapers",
// "PScriptOffsets" and "PScriptValues".

#include "base/printer_handle.h"
#include "fuzz/fuzz_printer.h"
#include "settings/printer_data_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HANDLE printer = ResetFuzzPrinter();
    const std::vector<BYTE> value(data, data + size);
    for (const char16_t* name : {u"InstallableOptions", u"LastCustomPapers", u"PScriptOffsets", u"PScriptValues"})
        SetFuzzPrinterValue(name, value);

    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    ReadInstallableOptions(holder);
    std::vector<CustomPaperRecord> papers;
    ReadLastCustomPapers(holder, &papers);
    for (const CustomPaperRecord& paper : papers) CustomPaperName(paper);
    ProbeMap map;
    ReadOffsetMap(holder, &map);
    ReadValueMap(holder, &map);
    return 0;
}
