// A thin layer over the print spooler, for the settings model and the
// wizard: a holder for an open printer with its printer information, opening
// a printer by name, the device-capability query, and printer-data reads and
// writes with uniform error codes.
#pragma once

#include "base/owned_buffer.h"
#include "spooler/winspool.h"

#include <cstddef>
#include <memory>

// A spooler printer handle with a heap copy of the printer's
// PRINTER_INFO_2.  Usable when it has both.  An owning holder closes the
// handle when it is released; the information always belongs to the holder.
struct PrinterHandle {
    HANDLE handle = nullptr;
    std::unique_ptr<BYTE[]> infoBuffer;  // PRINTER_INFO_2W and its texts
    bool owns = false;

    PrinterHandle() = default;
    PrinterHandle(const PrinterHandle&) = delete;
    PrinterHandle& operator=(const PrinterHandle&) = delete;
    // DestroyPrinterHandle.
    ~PrinterHandle();

    const PRINTER_INFO_2W* Info() const { return reinterpret_cast<const PRINTER_INFO_2W*>(infoBuffer.get()); }
    bool IsUsable() const { return handle != nullptr && infoBuffer != nullptr; }
};

// Opens the printer of that name (none: the empty name) with full access and
// reads its information; the holder owns the handle.
void OpenPrinterHandle(PrinterHandle* holder, LPCWSTR printerName);
// The same for use only: the wizard's access to installed printers.
void OpenPrinterForUse(PrinterHandle* holder, LPCWSTR printerName);
// Opens the printer of that name with full access, as OpenPrinterHandle
// does, but that printer only: where the name falls back to a printer
// whose name merely begins with it, the holder is left unusable.  What
// writes a printer's own data opens it so, so that a printer this user may
// not manage never has another printer's data written.
void OpenNamedPrinterHandle(PrinterHandle* holder, LPCWSTR printerName);
// Wraps a handle the caller keeps open, reading its information.
void AttachPrinterHandle(PrinterHandle* holder, HANDLE printer);
// Closes an owned handle and frees the information.
void ClosePrinterHandle(PrinterHandle* holder);

// Opens a printer for use (useAccess) or with full access.  A name no printer
// has opens the first local printer whose name begins with it, so that a
// name cut short (as a DEVMODE's 31 characters) still finds its printer;
// the empty name opens none.
// The thread's last error is that of the last open attempt.
HANDLE OpenPrinterByName(LPCWSTR printerName, bool useAccess);

// Copies handed to the spooler, whose calls take writable texts and bytes:
// a text with room for two more characters, zero-filled (none gives an
// empty buffer), and n bytes (none gives an empty buffer).
OwnedBuffer<WCHAR> MakeWideBuffer(LPCWSTR text);
OwnedBuffer<BYTE> MakeByteBuffer(const BYTE* bytes, size_t n);

// DeviceCapabilitiesW for the holder's printer and port (the empty texts
// when it has no information), without a DEVMODE.
int QueryDeviceCapabilities(const PrinterHandle& holder, WORD capability, LPWSTR output);

// Error codes: the spooler's own, or ERROR_INVALID_PRINTER_NAME for a holder
// that is not usable, or ERROR_INCORRECT_SIZE for a size beyond 32 bits.
DWORD SetPrinterBinaryData(const PrinterHandle& holder, LPCWSTR valueName, const BYTE* data, size_t length);
// GetPrinterDataW.  `needed` (none: 0) goes in and the size the spooler
// reports comes back; no buffer and size 0 asks for the value's size.
DWORD GetPrinterDataValue(const PrinterHandle& holder, LPCWSTR valueName, DWORD* type, BYTE* buffer, size_t bufferSize,
                          size_t* needed);
// The same for the value "printBinNames" under the key "DsDriver".
DWORD GetPrintBinNames(const PrinterHandle& holder, BYTE* buffer, size_t bufferSize, size_t* needed);
