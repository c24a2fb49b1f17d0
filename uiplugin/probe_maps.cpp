/*
 * Keeps the two probe maps in the printer's data and skips any write whose stored bytes already
 * match. Unchanged asks for the value's size first, then reads the bytes, and treats a size
 * mismatch or a failed read as a change. WriteProbeMaps records each write's error; only when some
 * write was refused with ERROR_ACCESS_DENIED does it open the printer again by name and repeat
 * just the failed writes.
 */
#include "uiplugin/probe_maps.h"

#include <vector>

namespace {

struct ProbeValue {
    LPCWSTR name;
    std::vector<BYTE> bytes;
    DWORD error;
};

bool Unchanged(const PrinterHandle& printer, const ProbeValue& value)
{
    size_t size = 0;
    // A null buffer of size 0 asks only for the value's size.
    GetPrinterDataValue(printer, value.name, nullptr, nullptr, 0, &size);
    if (size != value.bytes.size()) return false;
    std::vector<BYTE> current(size);
    size_t read = size;
    return GetPrinterDataValue(printer, value.name, nullptr, current.data(), size, &read) == ERROR_SUCCESS &&
           read == size && current == value.bytes;
}

}  // namespace

void WriteProbeMaps(const PrinterHandle& printer, const ProbeMap& offsets, const ProbeMap& values)
{
    ProbeValue stored[] = {{u"PScriptOffsets", ProbeMapBytes(offsets), ERROR_SUCCESS},
                           {u"PScriptValues", ProbeMapBytes(values), ERROR_SUCCESS}};
    bool denied = false;
    for (ProbeValue& value : stored) {
        if (Unchanged(printer, value)) continue;
        value.error = SetPrinterBinaryData(printer, value.name, value.bytes.data(), value.bytes.size());
        denied = denied || value.error == ERROR_ACCESS_DENIED;
    }
    // No retry unless a write was denied and the handle still gives the printer's information.
    if (!denied || !printer.IsUsable()) return;
    // The sheet's handle may be one for printing only.  Another printer,
    // whose name begins with this one's, does not get this one's probe.
    PrinterHandle full;
    OpenNamedPrinterHandle(&full, printer.Info()->pPrinterName);
    for (const ProbeValue& value : stored) {
        if (value.error != ERROR_SUCCESS)
            SetPrinterBinaryData(full, value.name, value.bytes.data(), value.bytes.size());
    }
}
