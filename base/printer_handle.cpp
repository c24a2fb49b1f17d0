/*
 * Wraps the spooler calls used to open printers and to read or write their data. OpenPrinterByName
 * tries the exact name; when that fails, it walks the local printer list and opens the first
 * printer whose name extends it. The holder openers store that handle in a PrinterHandle and cache
 * its PRINTER_INFO_2. The data helpers check that the holder is usable and that each size fits a
 * DWORD, then pass writable copies of names and bytes to the spooler.
 */
#include "base/printer_handle.h"

#include "base/windows_class.h"
#include "win32/strings.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr char16_t kDsDriverKey[] = u"DsDriver";
constexpr char16_t kPrintBinNamesValue[] = u"printBinNames";

// Spooler sizes are DWORDs; a larger size_t would be truncated by the cast.
bool FitsInDword(size_t n) { return n <= std::numeric_limits<DWORD>::max(); }

// Opens one printer by its exact name as OpenPrinterByName does.
HANDLE OpenOne(LPCWSTR name, ACCESS_MASK access)
{
    // OpenPrinterW takes a non-const name, so a writable copy is passed.
    OwnedBuffer<WCHAR> nameCopy = MakeWideBuffer(name);
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
    HANDLE printer = nullptr;
    // Failure is reported as a null handle; the spooler's last error is left for the caller.
    if (!OpenPrinterW(nameCopy.data, &printer, &defaults)) printer = nullptr;
    return printer;
}

// Whether `name` begins with `prefix` over the prefix's whole length
// (case-sensitive) without being equal to it.
bool ExtendsName(LPCWSTR name, LPCWSTR prefix)
{
    if (!name) return false;
    size_t i = 0;
    // Stops at the prefix's terminator. A shorter name fails at its own terminator: "HP La"
    // against "HP Laser" differs at i = 5.
    for (; prefix[i] != 0; ++i) {
        if (name[i] != prefix[i]) return false;
    }
    // Requiring more characters keeps the exact name, already tried, from matching again.
    return name[i] != 0;
}

// The local printers' names as EnumPrintersW lists them (level 4, or 5 on
// the Windows 9x family), in a buffer that the names point into.
struct LocalPrinterList {
    std::unique_ptr<BYTE[]> buffer;
    DWORD count = 0;
    DWORD level = 4;

    LPCWSTR Name(DWORD i) const
    {
        // Buffer entries are level-specific structs, so the index must step by the right struct
        // size.
        if (level == 4) return reinterpret_cast<const PRINTER_INFO_4W*>(buffer.get())[i].pPrinterName;
        return reinterpret_cast<const PRINTER_INFO_5W*>(buffer.get())[i].pPrinterName;
    }
};

LocalPrinterList EnumLocalPrinters()
{
    LocalPrinterList list;
    // Class 0 lists at level 5; every other class lists at level 4.
    list.level = GetWindowsClass() == 0 ? 5 : 4;
    DWORD needed = 0;
    DWORD returned = 0;
    // A sizing call with no buffer: only `needed` is used from it.
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, list.level, nullptr, 0, &needed, &returned);
    if (needed == 0 || needed == std::numeric_limits<DWORD>::max()) return list;
    // One byte more than asked for, zeroed.
    list.buffer.reset(new BYTE[needed + 1]());
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, list.level, list.buffer.get(), needed + 1, &needed, &returned)) {
        // On failure the buffer is dropped and count stays 0, so callers see an empty list.
        list.buffer.reset();
        return list;
    }
    list.count = returned;
    return list;
}

// Reads the printer's PRINTER_INFO_2 into the holder, when it can.
void ReadPrinterInfo(PrinterHandle* holder)
{
    DWORD needed = 0;
    // A sizing call; when needed stays 0, nothing is cached and the holder is not usable.
    GetPrinterW(holder->handle, 2, nullptr, 0, &needed);
    if (needed == 0) return;
    std::unique_ptr<BYTE[]> buffer(new BYTE[needed]());
    // The information is installed only when the second call succeeds.
    if (GetPrinterW(holder->handle, 2, buffer.get(), needed, &needed)) holder->infoBuffer = std::move(buffer);
}

}  // namespace

OwnedBuffer<WCHAR> MakeWideBuffer(LPCWSTR text)
{
    OwnedBuffer<WCHAR> buffer;
    if (!text) return buffer;
    const size_t length = std::char_traits<WCHAR>::length(text);
    // Length + 2 with zero fill gives the text followed by at least two zeros: "ab" gives 4 units.
    AllocateWideBuffer(&buffer, length + 2, 1);
    std::copy(text, text + length, buffer.data);
    return buffer;
}

OwnedBuffer<BYTE> MakeByteBuffer(const BYTE* bytes, size_t n)
{
    OwnedBuffer<BYTE> buffer;
    // A null or empty input gives null data with count 0.
    if (!bytes || n == 0) return buffer;
    buffer.data = new BYTE[n];
    buffer.count = n;
    std::copy(bytes, bytes + n, buffer.data);
    return buffer;
}

PrinterHandle::~PrinterHandle() { ClosePrinterHandle(this); }

HANDLE OpenPrinterByName(LPCWSTR printerName, bool useAccess)
{
    if (!printerName) return nullptr;
    const ACCESS_MASK access = useAccess ? PRINTER_ACCESS_USE : PRINTER_ALL_ACCESS;
    HANDLE printer = OpenOne(printerName, access);
    // Saved at once, because the enumeration below may change the thread's last error.
    DWORD lastError = GetLastError();
    // The empty name is no name cut short: it would begin every printer's.
    if (!printer && *printerName != 0) {
        const LocalPrinterList list = EnumLocalPrinters();
        // The loop stops at the first printer that opens; a candidate whose open fails moves on to
        // the next.
        for (DWORD i = 0; i < list.count && !printer; ++i) {
            if (!ExtendsName(list.Name(i), printerName)) continue;
            printer = OpenOne(list.Name(i), access);
            lastError = GetLastError();
        }
    }
    // The saved error comes from the last open attempt, not from the enumeration.
    SetLastError(lastError);
    return printer;
}

namespace {

void OpenOwned(PrinterHandle* holder, LPCWSTR printerName, bool useAccess)
{
    // The old handle is closed first, so reopening a holder never leaks a handle.
    ClosePrinterHandle(holder);
    holder->owns = true;
    // A null name becomes the empty name, which is only tried exactly and never falls back to a
    // prefix.
    holder->handle = OpenPrinterByName(printerName ? printerName : u"", useAccess);
    if (holder->handle) ReadPrinterInfo(holder);
}

}  // namespace

void OpenPrinterHandle(PrinterHandle* holder, LPCWSTR printerName) { OpenOwned(holder, printerName, false); }

void OpenPrinterForUse(PrinterHandle* holder, LPCWSTR printerName) { OpenOwned(holder, printerName, true); }

void OpenNamedPrinterHandle(PrinterHandle* holder, LPCWSTR printerName)
{
    OpenPrinterHandle(holder, printerName);
    // The name the spooler reports is compared, ignoring case, with the requested one; a prefix
    // match reports the longer name and is closed.
    if (!holder->IsUsable() || !printerName || !holder->Info()->pPrinterName ||
        lstrcmpiW(holder->Info()->pPrinterName, printerName) != 0)
        ClosePrinterHandle(holder);
}

void AttachPrinterHandle(PrinterHandle* holder, HANDLE printer)
{
    ClosePrinterHandle(holder);
    // Not owned, so ClosePrinterHandle only drops the handle and leaves it open.
    holder->owns = false;
    holder->handle = printer;
    if (holder->handle) ReadPrinterInfo(holder);
}

void ClosePrinterHandle(PrinterHandle* holder)
{
    // The owns flag is not reset here; the next open or attach sets it.
    if (holder->handle && holder->owns) ClosePrinter(holder->handle);
    holder->handle = nullptr;
    holder->infoBuffer.reset();
}

int QueryDeviceCapabilities(const PrinterHandle& holder, WORD capability, LPWSTR output)
{
    const PRINTER_INFO_2W* info = holder.Info();
    // Without information, empty texts are passed rather than null pointers.
    LPCWSTR name = info && info->pPrinterName ? info->pPrinterName : u"";
    LPCWSTR port = info && info->pPortName ? info->pPortName : u"";
    return DeviceCapabilitiesW(name, port, capability, output, nullptr);
}

DWORD SetPrinterBinaryData(const PrinterHandle& holder, LPCWSTR valueName, const BYTE* data, size_t length)
{
    if (!holder.IsUsable()) return ERROR_INVALID_PRINTER_NAME;
    if (!FitsInDword(length)) return ERROR_INCORRECT_SIZE;
    OwnedBuffer<WCHAR> name = MakeWideBuffer(valueName);
    OwnedBuffer<BYTE> bytes = MakeByteBuffer(data, length);
    return SetPrinterDataW(holder.handle, name.data, REG_BINARY, bytes.data, static_cast<DWORD>(length));
}

DWORD GetPrinterDataValue(const PrinterHandle& holder, LPCWSTR valueName, DWORD* type, BYTE* buffer, size_t bufferSize,
                          size_t* needed)
{
    if (!holder.IsUsable()) return ERROR_INVALID_PRINTER_NAME;
    if (!FitsInDword(bufferSize) || (needed && !FitsInDword(*needed))) return ERROR_INCORRECT_SIZE;
    OwnedBuffer<WCHAR> name = MakeWideBuffer(valueName);
    // `needed` goes in as the size field, and the spooler overwrites it.
    DWORD size = needed ? static_cast<DWORD>(*needed) : 0;
    const DWORD error = GetPrinterDataW(holder.handle, name.data, type, buffer, static_cast<DWORD>(bufferSize), &size);
    // The reported size is handed back on errors as well, such as a buffer that is too small.
    if (needed) *needed = size;
    return error;
}

DWORD GetPrintBinNames(const PrinterHandle& holder, BYTE* buffer, size_t bufferSize, size_t* needed)
{
    if (!holder.IsUsable()) return ERROR_INVALID_PRINTER_NAME;
    if (!FitsInDword(bufferSize) || (needed && !FitsInDword(*needed))) return ERROR_INCORRECT_SIZE;
    DWORD size = needed ? static_cast<DWORD>(*needed) : 0;
    // Reads the value under the key; the value type is not asked for.
    const DWORD error = GetPrinterDataExW(holder.handle, kDsDriverKey, kPrintBinNamesValue, nullptr, buffer,
                                          static_cast<DWORD>(bufferSize), &size);
    if (needed) *needed = size;
    return error;
}
