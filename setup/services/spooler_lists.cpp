#include "setup/services/spooler_lists.h"

#include "base/printer_handle.h"
#include "spooler/winspool.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The two-call pattern: the size, then the entries into a zeroed buffer of
// that size (plus `extra` bytes).  The count starts at 0 for each call, so
// a second call that fails lists nothing.
template <typename Record>
void EnumNames(const std::function<BOOL(LPBYTE, DWORD, LPDWORD, LPDWORD)>& call, LPWSTR Record::*member, size_t extra,
               std::vector<std::u16string>* names)
{
    DWORD needed = 0;
    DWORD count = 0;
    call(nullptr, 0, &needed, &count);
    std::unique_ptr<BYTE[]> buffer(new BYTE[needed + extra]());
    count = 0;
    call(buffer.get(), needed, &needed, &count);
    names->clear();
    // An entry count past what the buffer holds is not believed.
    if (count > needed / sizeof(Record)) count = 0;
    const auto* records = reinterpret_cast<const Record*>(buffer.get());
    for (DWORD i = 0; i < count; ++i) {
        const WCHAR* name = records[i].*member;
        names->push_back(name ? name : u"");
    }
}

}  // namespace

void EnumPortNames(std::vector<std::u16string>* names)
{
    EnumNames<PORT_INFO_2W>([](LPBYTE b, DWORD s, LPDWORD n, LPDWORD c) { return EnumPortsW(nullptr, 2, b, s, n, c); },
                            &PORT_INFO_2W::pPortName, 0, names);
}

void EnumDriverNames(std::vector<std::u16string>* names)
{
    EnumNames<DRIVER_INFO_1W>(
        [](LPBYTE b, DWORD s, LPDWORD n, LPDWORD c) { return EnumPrinterDriversW(nullptr, nullptr, 1, b, s, n, c); },
        &DRIVER_INFO_1W::pName, 0, names);
}

void EnumMonitorNames(std::vector<std::u16string>* names)
{
    EnumNames<MONITOR_INFO_1W>(
        [](LPBYTE b, DWORD s, LPDWORD n, LPDWORD c) { return EnumMonitorsW(nullptr, 1, b, s, n, c); },
        &MONITOR_INFO_1W::pName, 0, names);
}

void EnumLocalPrinterNames(std::vector<std::u16string>* names)
{
    names->clear();
    EnumNames<PRINTER_INFO_4W>([](LPBYTE b, DWORD s, LPDWORD n,
                                  LPDWORD c) { return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, b, s, n, c); },
                               &PRINTER_INFO_4W::pPrinterName, 1, names);
    // std::u16string compares code units as unsigned numbers, a beginning first.
    std::stable_sort(names->begin(), names->end());
}

bool LoadExistingPrinter(const std::u16string& printerName, ExistingPrinter* printer)
{
    PrinterHandle holder;
    OpenPrinterForUse(&holder, printerName.c_str());
    if (!holder.IsUsable()) return false;
    const PRINTER_INFO_2W* info = holder.Info();
    auto text = [](LPCWSTR s) { return std::u16string(s ? s : u""); };
    printer->PrinterName = text(info->pPrinterName);
    printer->DriverName = text(info->pDriverName);
    printer->PortName = text(info->pPortName);
    return true;
}
