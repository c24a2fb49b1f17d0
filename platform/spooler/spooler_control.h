// Control of the simulated spooler for tests and hosts: printers, forms and
// printer data to start from, the journal of the writes the system made,
// and the drivers' device-capability answers.  A spooler call is made to
// fail, by its Windows name, with FailCall (win32/faults.h); it then fails
// the way the real call reports a failure.
//
// The state lives in the process, or, when the simulated setting
// WINSIM_SPOOLER_DIR names a folder, in that folder, where every process
// that names it sees the same printers and printer data.  Every call returns
// a Win32 error code, 0 for success; ERROR_BADDB means the stored state
// cannot be read (SpoolerReset starts it afresh).
#pragma once

#include "spooler/winspool.h"

#include <functional>
#include <string>
#include <vector>

namespace winsim {

struct SpoolerPrinter {
    std::u16string name;
    std::u16string driverName;
    std::vector<std::u16string> ports;  // pPortName lists them separated by ","
    DWORD attributes = PRINTER_ATTRIBUTE_LOCAL;
    // The rights the printer grants: an OpenPrinterW asking for more is
    // refused with ERROR_ACCESS_DENIED (PRINTER_ACCESS_USE alone is a
    // printer the user may print on but not manage).
    ACCESS_MASK grantedAccess = PRINTER_ALL_ACCESS;
};

// An installed driver; printers name it by its name.  Paths are Windows
// paths.
struct SpoolerDriver {
    std::u16string name;
    DWORD version = 3;
    std::u16string driverPath;
    std::u16string dataFile;
    std::u16string configFile;
};

struct SpoolerForm {
    std::u16string name;
    DWORD flags = FORM_USER;
    SIZEL size{};           // 1/1000 mm
    RECTL imageableArea{};  // 1/1000 mm
};

// A printer-data value; the plain calls keep theirs under this key.
constexpr char16_t kPrinterDriverDataKey[] = u"PrinterDriverData";

struct SpoolerValue {
    std::u16string key;
    std::u16string name;
    DWORD type = REG_BINARY;
    std::vector<BYTE> data;
};

// One successful SetPrinterDataW / SetPrinterDataExW, in the order made.
struct SpoolerWrite {
    std::u16string printer;
    SpoolerValue value;
};

// The printer driver's answer to DeviceCapabilitiesW, called on the
// caller's thread with a handle the spooler opened for use (and closes
// after); it may call the spooler again, DeviceCapabilitiesW included.
// The result is the call's result ((DWORD)-1 for failure).
using DeviceCapabilitiesHook = std::function<DWORD(HANDLE printer, LPCWSTR device, WORD capability,
                                                   LPWSTR output, const DEVMODEW* devMode)>;

// Empties the spooler (printers, data, forms, journal), closes this
// process's printer handles and forgets the device-capability hooks.
// Failures set with FailCall stay until ResetFaults.
WINSIM_API DWORD SpoolerReset();

WINSIM_API DWORD SpoolerAddPrinter(const SpoolerPrinter& printer);
WINSIM_API DWORD SpoolerRemovePrinter(const std::u16string& name);

// Adds the driver, or replaces the one of the same name.
WINSIM_API DWORD SpoolerAddDriver(const SpoolerDriver& driver);
WINSIM_API DWORD SpoolerAddForm(const SpoolerForm& form);

// Sets or removes a value as if written from outside the system: the
// journal does not list it.
WINSIM_API DWORD SpoolerSetPrinterData(const std::u16string& printer, const SpoolerValue& value);
WINSIM_API DWORD SpoolerDeletePrinterData(const std::u16string& printer, const std::u16string& key,
                                          const std::u16string& name);
WINSIM_API DWORD SpoolerGetPrinterData(const std::u16string& printer, std::vector<SpoolerValue>* values);

WINSIM_API DWORD SpoolerJournal(std::vector<SpoolerWrite>* writes);

// The printer handles this process holds open.
WINSIM_API size_t SpoolerOpenHandleCount();

// Registers the answer of a driver in this process; an empty hook removes it.
WINSIM_API void SpoolerSetDeviceCapabilitiesHook(const std::u16string& driverName, DeviceCapabilitiesHook hook);

}  // namespace winsim
