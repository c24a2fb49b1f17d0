// Reading and writing printer data values: the plain calls work on the key
// "PrinterDriverData", the Ex calls on the key they are given.
#include "spooler/spooler_handles.h"
#include "spooler/spooler_store.h"
#include "spooler/winspool.h"
#include "win32/faults.h"

#include <cstring>
#include <utility>

namespace winsim {
namespace {

// Shared by GetPrinterDataW and GetPrinterDataExW. The checks run in a fixed order, so a failure
// set with FailCall wins over bad arguments, and a bad handle is reported only after the pointers
// pass.
DWORD GetValue(const char* call, HANDLE printer, LPCWSTR key, LPCWSTR name, LPDWORD type, LPBYTE data, DWORD size,
               LPDWORD needed)
{
    if (CallFails(call)) return GetLastError();
    if (!key || !*key || !name) return ERROR_INVALID_PARAMETER;
    if (!needed) return RPC_X_NULL_REF_POINTER;
    // A null buffer is allowed only with size 0, which is how a caller asks for the size alone:
    // the lookup still runs, and any nonempty value then answers ERROR_MORE_DATA with *needed
    // filled in.
    if (!data && size != 0) return ERROR_INVALID_USER_BUFFER;
    PrinterHandleEntry handle;
    if (!FindPrinterHandle(printer, &handle)) return ERROR_INVALID_HANDLE;
    return ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, handle.printer);
        // The handle keeps the printer's name, so a printer removed after the handle was opened is
        // reported here as deleted.
        if (!record) return ERROR_PRINTER_DELETED;
        const ValueRecord* value = FindValue(*record, key, name);
        if (!value) {
            *needed = 0;
            return ERROR_FILE_NOT_FOUND;
        }
        *needed = static_cast<DWORD>(value->size());
        if (type) *type = value->type();
        if (size < value->size()) return ERROR_MORE_DATA;
        if (value->size() != 0) std::memcpy(data, value->data(), value->size());
        return ERROR_SUCCESS;
    });
}

// Every write goes to the journal, a refused one with its error.
DWORD SetValue(const char* call, HANDLE printer, LPCWSTR key, LPCWSTR name, DWORD type, const BYTE* data, DWORD size)
{
    // The handle is looked up before any check, so that even a refused write can name its printer
    // in the journal.
    PrinterHandleEntry handle;
    const bool opened = FindPrinterHandle(printer, &handle);
    SpoolerWrite write;
    write.printer = handle.printer;
    write.key = key ? key : u"";
    write.name = name ? name : u"";
    write.type = type;
    // A null buffer is recorded as size 0, the same size the stored value would get.
    write.size = data ? size : 0;
    const DWORD error = [&] {
        if (CallFails(call)) return GetLastError();
        if (!key || !*key || !name) return ERROR_INVALID_PARAMETER;
        if (!data && size != 0) return ERROR_INVALID_PARAMETER;
        if (!opened) return ERROR_INVALID_HANDLE;
        // Changing a printer's data is managing the printer.
        if (!(handle.access & PRINTER_ACCESS_ADMINISTER)) return ERROR_ACCESS_DENIED;
        // The value is built before the state is taken, so only the store itself runs while the
        // state is held.
        const ValueRecord value(key, name, type, data, data ? size : 0);
        return UpdateSpoolerState([&](SpoolerState& state) {
            PrinterRecord* record = ChangePrinter(state, handle.printer);
            if (!record) return ERROR_PRINTER_DELETED;
            StoreValue(*record, value);
            // Set again only on success, from the record the value went into.
            write.printer = record->name();
            return ERROR_SUCCESS;
        });
    }();
    write.error = error;
    // Every attempt is added, successful or not, and the error travels with it; SpoolerJournal
    // uses that error to leave refused writes out.
    AddSpoolerWrite(std::move(write));
    return error;
}

}  // namespace
}  // namespace winsim

using namespace winsim;

DWORD GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded)
{
    // The plain calls fix the key to kPrinterDriverDataKey, so they and the Ex calls given that
    // key read and write the same values.
    return GetValue("GetPrinterDataW", hPrinter, kPrinterDriverDataKey, pValueName, pType, pData, nSize, pcbNeeded);
}

DWORD GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                        LPDWORD pcbNeeded)
{
    return GetValue("GetPrinterDataExW", hPrinter, pKeyName, pValueName, pType, pData, nSize, pcbNeeded);
}

DWORD SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData)
{
    return SetValue("SetPrinterDataW", hPrinter, kPrinterDriverDataKey, pValueName, Type, pData, cbData);
}

DWORD SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData)
{
    return SetValue("SetPrinterDataExW", hPrinter, pKeyName, pValueName, Type, pData, cbData);
}
