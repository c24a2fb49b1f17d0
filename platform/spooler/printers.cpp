// Opening printers and reading printers and forms into the caller's buffer.
#include "spooler/printers.h"

#include "spooler/spooler_handles.h"
#include "spooler/spooler_store.h"
#include "spooler/winspool.h"
#include "win32/faults.h"

#include <cstring>
#include <limits>
#include <utility>

namespace winsim {
namespace {

// One record as the Get/Enum calls return it: fixed members, and texts
// that go after all the records, with the record's pointers to them.
template <typename Record>
struct PackedRecord {
    Record record{};
    std::vector<std::pair<LPWSTR Record::*, std::u16string>> texts;
};

// Lays the records out at the front of the buffer and their texts behind
// them, as the spooler does; reports the size needed in any case.
template <typename Record>
DWORD PackRecords(const std::vector<PackedRecord<Record>>& records, LPBYTE buffer, DWORD size, DWORD* needed)
{
    size_t total = records.size() * sizeof(Record);
    for (const auto& r : records) {
        for (const auto& text : r.texts) total += (text.second.size() + 1) * sizeof(WCHAR);
    }
    if (total > std::numeric_limits<DWORD>::max()) return ERROR_NOT_ENOUGH_MEMORY;
    *needed = static_cast<DWORD>(total);
    if (size < total) return ERROR_INSUFFICIENT_BUFFER;
    if (total != 0 && !buffer) return ERROR_INVALID_USER_BUFFER;
    size_t at = records.size() * sizeof(Record);
    for (size_t i = 0; i < records.size(); ++i) {
        Record record = records[i].record;
        for (const auto& [member, text] : records[i].texts) {
            size_t bytes = text.size() * sizeof(WCHAR);
            std::memcpy(buffer + at, text.data(), bytes);
            std::memset(buffer + at + bytes, 0, sizeof(WCHAR));
            record.*member = reinterpret_cast<LPWSTR>(buffer + at);
            at += bytes + sizeof(WCHAR);
        }
        // Copied whole: the caller's buffer need not be aligned.
        std::memcpy(buffer + i * sizeof(Record), &record, sizeof(Record));
    }
    return ERROR_SUCCESS;
}

std::u16string PortList(const SpoolerPrinter& printer)
{
    std::u16string list;
    for (const std::u16string& port : printer.ports) {
        if (!list.empty()) list += u',';
        list += port;
    }
    return list;
}

PackedRecord<PRINTER_INFO_2W> InfoLevel2(const SpoolerPrinter& printer)
{
    PackedRecord<PRINTER_INFO_2W> r;
    r.record.Attributes = printer.attributes;
    r.record.Priority = 1;  // the lowest, as a new printer has
    // A local printer has no server name, default DEVMODE or security
    // descriptor here; its other texts are empty.
    r.texts = {{&PRINTER_INFO_2W::pPrinterName, printer.name},
               {&PRINTER_INFO_2W::pShareName, u""},
               {&PRINTER_INFO_2W::pPortName, PortList(printer)},
               {&PRINTER_INFO_2W::pDriverName, printer.driverName},
               {&PRINTER_INFO_2W::pComment, u""},
               {&PRINTER_INFO_2W::pLocation, u""},
               {&PRINTER_INFO_2W::pSepFile, u""},
               {&PRINTER_INFO_2W::pPrintProcessor, u""},
               {&PRINTER_INFO_2W::pDatatype, u""},
               {&PRINTER_INFO_2W::pParameters, u""}};
    return r;
}

PackedRecord<PRINTER_INFO_4W> InfoLevel4(const SpoolerPrinter& printer)
{
    PackedRecord<PRINTER_INFO_4W> r;
    r.record.Attributes = printer.attributes;
    r.texts = {{&PRINTER_INFO_4W::pPrinterName, printer.name}};
    return r;
}

PackedRecord<PRINTER_INFO_5W> InfoLevel5(const SpoolerPrinter& printer)
{
    PackedRecord<PRINTER_INFO_5W> r;
    r.record.Attributes = printer.attributes;
    r.texts = {{&PRINTER_INFO_5W::pPrinterName, printer.name}, {&PRINTER_INFO_5W::pPortName, PortList(printer)}};
    return r;
}

PackedRecord<FORM_INFO_1W> FormLevel1(const SpoolerForm& form)
{
    PackedRecord<FORM_INFO_1W> r;
    r.record.Flags = form.flags;
    r.record.Size = form.size;
    r.record.ImageableArea = form.imageableArea;
    r.texts = {{&FORM_INFO_1W::pName, form.name}};
    return r;
}

template <typename Record, typename Source, typename Make>
DWORD EnumRecords(const std::vector<Source>& sources, Make make, LPBYTE buffer, DWORD size, DWORD* needed,
                  DWORD* returned)
{
    std::vector<PackedRecord<Record>> records;
    for (const Source& source : sources) records.push_back(make(source));
    DWORD error = PackRecords(records, buffer, size, needed);
    *returned = error == ERROR_SUCCESS ? static_cast<DWORD>(records.size()) : 0;
    return error;
}

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

BOOL Result(DWORD error) { return error == ERROR_SUCCESS ? TRUE : Fail(error); }

}  // namespace

DWORD OpenPrinterFor(std::u16string_view name, ACCESS_MASK desired, HANDLE* handle, SpoolerPrinter* printer)
{
    PrinterHandleEntry entry;
    DWORD error = ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, name);
        if (!record) return ERROR_INVALID_PRINTER_NAME;
        if ((desired & ~record->printer.grantedAccess) != 0) return ERROR_ACCESS_DENIED;
        entry.printer = record->printer.name;
        entry.access = desired;
        if (printer) *printer = record->printer;
        return ERROR_SUCCESS;
    });
    if (error == ERROR_SUCCESS) *handle = AddPrinterHandle(entry);
    return error;
}

}  // namespace winsim

using namespace winsim;

BOOL OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault)
{
    if (!phPrinter) return Fail(ERROR_INVALID_PARAMETER);
    *phPrinter = nullptr;
    if (CallFails("OpenPrinterW")) return FALSE;
    // Only printers are simulated, not the print server's own handle.
    if (!pPrinterName || !*pPrinterName) return Fail(ERROR_INVALID_PRINTER_NAME);
    ACCESS_MASK desired = pDefault && pDefault->DesiredAccess ? pDefault->DesiredAccess : PRINTER_ACCESS_USE;
    return Result(OpenPrinterFor(pPrinterName, desired, phPrinter));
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
    if (Level != 2) return Fail(ERROR_INVALID_LEVEL);
    if (!pcbNeeded) return Fail(RPC_X_NULL_REF_POINTER);
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, handle.printer);
        if (!record) return ERROR_PRINTER_DELETED;
        return PackRecords(std::vector<PackedRecord<PRINTER_INFO_2W>>{InfoLevel2(record->printer)}, pPrinter, cbBuf,
                           pcbNeeded);
    }));
}

BOOL GetPrinterDriverW(HANDLE hPrinter, LPWSTR, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf, LPDWORD pcbNeeded)
{
    if (CallFails("GetPrinterDriverW")) return FALSE;
    PrinterHandleEntry handle;
    if (!FindPrinterHandle(hPrinter, &handle)) return Fail(ERROR_INVALID_HANDLE);
    if (Level != 2) return Fail(ERROR_INVALID_LEVEL);
    if (!pcbNeeded) return Fail(RPC_X_NULL_REF_POINTER);
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, handle.printer);
        if (!record) return ERROR_PRINTER_DELETED;
        const SpoolerDriver* driver = FindDriver(state, record->printer.driverName);
        if (!driver) return ERROR_UNKNOWN_PRINTER_DRIVER;
        PackedRecord<DRIVER_INFO_2W> r;
        r.record.cVersion = driver->version;
        r.texts = {{&DRIVER_INFO_2W::pName, driver->name},
                   {&DRIVER_INFO_2W::pEnvironment, u"Windows x64"},
                   {&DRIVER_INFO_2W::pDriverPath, driver->driverPath},
                   {&DRIVER_INFO_2W::pDataFile, driver->dataFile},
                   {&DRIVER_INFO_2W::pConfigFile, driver->configFile}};
        return PackRecords(std::vector<PackedRecord<DRIVER_INFO_2W>>{r}, pDriverInfo, cbBuf, pcbNeeded);
    }));
}

BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf, LPDWORD pcbNeeded,
                   LPDWORD pcReturned)
{
    if (CallFails("EnumPrintersW")) return FALSE;
    if (!pcbNeeded || !pcReturned) return Fail(RPC_X_NULL_REF_POINTER);
    *pcReturned = 0;
    // Only this machine's printers are simulated.
    if (Name && *Name) return Fail(ERROR_INVALID_NAME);
    if (Level != 4 && Level != 5) return Fail(ERROR_INVALID_LEVEL);
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        std::vector<SpoolerPrinter> listed;
        // Every printer is local; no connections are simulated.
        if (Flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_NAME)) {
            for (const PrinterRecord& record : state.printers) listed.push_back(record.printer);
        }
        if (Level == 4) {
            return EnumRecords<PRINTER_INFO_4W>(listed, InfoLevel4, pPrinterEnum, cbBuf, pcbNeeded, pcReturned);
        }
        return EnumRecords<PRINTER_INFO_5W>(listed, InfoLevel5, pPrinterEnum, cbBuf, pcbNeeded, pcReturned);
    }));
}

BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned)
{
    if (CallFails("EnumFormsW")) return FALSE;
    if (!pcbNeeded || !pcReturned) return Fail(RPC_X_NULL_REF_POINTER);
    *pcReturned = 0;
    PrinterHandleEntry handle;
    if (!FindPrinterHandle(hPrinter, &handle)) return Fail(ERROR_INVALID_HANDLE);
    if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
    // The forms are the print server's, the same for every printer.
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        if (!FindPrinter(state, handle.printer)) return ERROR_PRINTER_DELETED;
        return EnumRecords<FORM_INFO_1W>(state.forms, FormLevel1, pForm, cbBuf, pcbNeeded, pcReturned);
    }));
}
