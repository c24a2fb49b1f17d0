// Opening printers and reading printers into the caller's buffer.
#include "spooler/printers.h"

#include "spooler/installation.h"
#include "spooler/packed_records.h"
#include "spooler/spooler_handles.h"
#include "spooler/spooler_store.h"
#include "spooler/winspool.h"
#include "win32/faults.h"
#include "win32/security.h"

#include <cstring>
#include <limits>
#include <utility>

namespace winsim {
namespace {

// Joins the ports with commas and no spaces: "LPT1:" and "FILE:" give "LPT1:,FILE:". A printer
// with no ports gives an empty string.
std::u16string PortList(const PrinterRecord& printer)
{
    std::u16string list;
    for (std::u16string_view port : printer.ports()) {
        if (!list.empty()) list += u',';
        list += port;
    }
    return list;
}

// The fixed fields are set here, and each string is listed with the member it belongs to, so the
// packing code can place the strings in the caller's buffer and point those members at them.
PackedRecord<PRINTER_INFO_2W> InfoLevel2(const PrinterRecord& printer)
{
    PackedRecord<PRINTER_INFO_2W> r;
    r.record.Attributes = printer.attributes();
    r.record.Priority = 1;  // the lowest, as a new printer has
    // A local printer has no server name, default DEVMODE or security
    // descriptor here; its other texts are empty.
    r.texts = {{&PRINTER_INFO_2W::pPrinterName, std::u16string(printer.name())},
               {&PRINTER_INFO_2W::pShareName, u""},
               {&PRINTER_INFO_2W::pPortName, PortList(printer)},
               {&PRINTER_INFO_2W::pDriverName, std::u16string(printer.driverName())},
               {&PRINTER_INFO_2W::pComment, u""},
               {&PRINTER_INFO_2W::pLocation, u""},
               {&PRINTER_INFO_2W::pSepFile, u""},
               {&PRINTER_INFO_2W::pPrintProcessor, u""},
               {&PRINTER_INFO_2W::pDatatype, u""},
               {&PRINTER_INFO_2W::pParameters, u""}};
    return r;
}

// Only the name and the attributes are filled; every other field keeps its default.
PackedRecord<PRINTER_INFO_4W> InfoLevel4(const PrinterRecord& printer)
{
    PackedRecord<PRINTER_INFO_4W> r;
    r.record.Attributes = printer.attributes();
    r.texts = {{&PRINTER_INFO_4W::pPrinterName, std::u16string(printer.name())}};
    return r;
}

// The port list is added to the fields that level 4 fills.
PackedRecord<PRINTER_INFO_5W> InfoLevel5(const PrinterRecord& printer)
{
    PackedRecord<PRINTER_INFO_5W> r;
    r.record.Attributes = printer.attributes();
    r.texts = {{&PRINTER_INFO_5W::pPrinterName, std::u16string(printer.name())},
               {&PRINTER_INFO_5W::pPortName, PortList(printer)}};
    return r;
}

// The printers an enumeration lists, each made for the caller's buffer.
template <typename Record>
DWORD EnumPrinterRecords(const SpoolerState& state, bool listed, PackedRecord<Record> (*make)(const PrinterRecord&),
                         LPBYTE buffer, DWORD size, DWORD* needed, DWORD* returned)
{
    return EnumRecords<Record>(
        [&](const auto& pack) {
            // When the flags select no printers, nothing is handed to pack, so the enumeration
            // lists none.
            if (!listed) return;
            for (const PrinterRecord& printer : state.printers) pack(make(printer));
        },
        buffer, size, needed, returned);
}

// What the caller's token may be granted on a printer of Windows' default
// security: every user the Print permission, administrators full control.
// The check is the token's, as the installing calls' is, so an
// administrator whose token is filtered manages printers only elevated.
ACCESS_MASK TokenPrinterAccess() { return ProcessTokenIsAdministrator() ? PRINTER_ALL_ACCESS : PRINTER_EXECUTE; }

}  // namespace

DWORD OpenPrinterFor(std::u16string_view name, ACCESS_MASK desired, HANDLE* handle, SpoolerPrinter* printer)
{
    PrinterHandleEntry entry;
    DWORD error = ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, name);
        if (!record) return ERROR_INVALID_PRINTER_NAME;
        // The grant is the intersection of what the printer allows and what the token may have. A
        // non-administrator token gets at most PRINTER_EXECUTE, so a request for
        // PRINTER_ACCESS_ADMINISTER is refused even on a printer granting PRINTER_ALL_ACCESS.
        const ACCESS_MASK granted = record->grantedAccess() & TokenPrinterAccess();
        if ((desired & ~granted) != 0) return ERROR_ACCESS_DENIED;
        entry.printer = record->name();
        // The handle remembers the rights asked for, not all those granted. A handle opened for
        // use alone is therefore later refused by SetValue's administer check.
        entry.access = desired;
        if (printer) *printer = record->Printer();
        return ERROR_SUCCESS;
    });
    // The handle is added only on success and only after the state is released, so a failed open
    // leaves *handle untouched and no handle to close.
    if (error == ERROR_SUCCESS) *handle = AddPrinterHandle(entry);
    return error;
}

}  // namespace winsim

using namespace winsim;

BOOL OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault)
{
    // *phPrinter is cleared before any other failure, so every later failure leaves the caller a
    // null handle.
    if (!phPrinter) return Fail(ERROR_INVALID_PARAMETER);
    *phPrinter = nullptr;
    if (CallFails("OpenPrinterW")) return FALSE;
    // Only printers are simulated, not the print server's own handle.
    if (!pPrinterName || !*pPrinterName) return Fail(ERROR_INVALID_PRINTER_NAME);
    // A missing or zero DesiredAccess asks for PRINTER_ACCESS_USE.
    ACCESS_MASK desired = pDefault && pDefault->DesiredAccess ? pDefault->DesiredAccess : PRINTER_ACCESS_USE;
    std::u16string_view name(pPrinterName);
    // A name beginning with a comma, such as ",XcvPort LPT1:", opens an Xcv handle instead of a
    // printer handle.
    if (name.substr(0, 1) == u",") return Result(OpenXcv(name, desired, phPrinter));
    return Result(OpenPrinterFor(name, desired, phPrinter));
}

BOOL ClosePrinter(HANDLE hPrinter)
{
    if (CallFails("ClosePrinter")) return FALSE;
    return Result(RemovePrinterHandle(hPrinter) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
}

BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded)
{
    if (CallFails("GetPrinterW")) return FALSE;
    PrinterHandleEntry handle;
    if (!FindPrinterHandle(hPrinter, &handle)) return Fail(ERROR_INVALID_HANDLE);
    // Only level 2 is answered. The handle is checked first, so a bad handle is reported before a
    // bad level.
    if (Level != 2) return Fail(ERROR_INVALID_LEVEL);
    if (!pcbNeeded) return Fail(RPC_X_NULL_REF_POINTER);
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, handle.printer);
        if (!record) return ERROR_PRINTER_DELETED;
        return PackRecord(InfoLevel2(*record), pPrinter, cbBuf, pcbNeeded);
    }));
}

BOOL GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                       LPDWORD pcbNeeded)
{
    if (CallFails("GetPrinterDriverW")) return FALSE;
    PrinterHandleEntry handle;
    if (!FindPrinterHandle(hPrinter, &handle)) return Fail(ERROR_INVALID_HANDLE);
    if (Level != 2 && Level != 3) return Fail(ERROR_INVALID_LEVEL);
    if (!pcbNeeded) return Fail(RPC_X_NULL_REF_POINTER);
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, handle.printer);
        if (!record) return ERROR_PRINTER_DELETED;
        const std::u16string_view environment =
            pEnvironment && *pEnvironment ? std::u16string_view(pEnvironment) : CallerEnvironment();
        const DriverRecord* driver = FindDriver(state, record->driverName(), environment);
        // The printer names its driver, but a driver installed only for another environment is not
        // found.
        if (!driver) return ERROR_UNKNOWN_PRINTER_DRIVER;
        if (Level == 3) return PackRecord(DriverLevel3(driver->Driver()), pDriverInfo, cbBuf, pcbNeeded);
        return PackRecord(DriverLevel2(driver->Driver()), pDriverInfo, cbBuf, pcbNeeded);
    }));
}

BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                   LPDWORD pcReturned)
{
    if (CallFails("EnumPrintersW")) return FALSE;
    // *pcReturned is zeroed right after the pointers are checked, so every later failure reports
    // zero printers.
    if (!pcbNeeded || !pcReturned) return Fail(RPC_X_NULL_REF_POINTER);
    *pcReturned = 0;
    // Only this machine's printers are simulated.
    if (Name && *Name) return Fail(ERROR_INVALID_NAME);
    if (Level != 2 && Level != 4 && Level != 5) return Fail(ERROR_INVALID_LEVEL);
    // Every printer is local; no connections are simulated.
    const bool listed = (Flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_NAME)) != 0;
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        if (Level == 2)
            return EnumPrinterRecords(state, listed, InfoLevel2, pPrinterEnum, cbBuf, pcbNeeded, pcReturned);
        if (Level == 4)
            return EnumPrinterRecords(state, listed, InfoLevel4, pPrinterEnum, cbBuf, pcbNeeded, pcReturned);
        return EnumPrinterRecords(state, listed, InfoLevel5, pPrinterEnum, cbBuf, pcbNeeded, pcReturned);
    }));
}
