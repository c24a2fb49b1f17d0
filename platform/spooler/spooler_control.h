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

#include "spooler/name_list.h"
#include "spooler/winspool.h"

#include <functional>
#include <string>
#include <vector>

namespace winsim {

struct SpoolerPrinter {
    std::u16string name;
    std::u16string driverName;
    NameList ports;  // pPortName lists them separated by ","
    DWORD attributes = PRINTER_ATTRIBUTE_LOCAL;
    // The most the printer grants anyone, and a caller no more than the
    // default security gives its token (winspool.h): an OpenPrinterW
    // asking for more is refused with ERROR_ACCESS_DENIED
    // (PRINTER_ACCESS_USE alone is a printer no user may manage).
    ACCESS_MASK grantedAccess = PRINTER_ALL_ACCESS;
};

struct SpoolerForm {
    std::u16string name;
    DWORD flags = FORM_USER;
    SIZEL size{};           // 1/1000 mm
    RECTL imageableArea{};  // 1/1000 mm
};

// An installed printer driver (DRIVER_INFO_3W), for one environment.
struct SpoolerDriver {
    std::u16string name;
    std::u16string environment;
    DWORD version = 3;
    std::u16string driverPath;
    std::u16string dataFile;
    std::u16string configFile;
    std::u16string helpFile;
    NameList dependentFiles;
    std::u16string monitorName;
    std::u16string defaultDataType;
};

// A port with the monitor that made it; a standard TCP/IP port also has
// the configuration that XcvDataW "GetConfigInfo" reports.
struct SpoolerPort {
    std::u16string name;
    std::u16string monitor;
    std::u16string description;
    std::u16string hostAddress;
    std::u16string ipAddress;
    std::u16string queue;
    DWORD portNumber = 0;
};

struct SpoolerMonitor {
    std::u16string name;
    std::u16string environment;
    std::u16string dllName;
};

// A colour profile (its file name in the colour directory) associated
// with a printer.
struct SpoolerColorAssociation {
    std::u16string printer;
    std::u16string profile;
};

// The monitors and ports every spooler has; the state holds the others.
constexpr char16_t kLocalPortMonitor[] = u"Local Port";
constexpr char16_t kTcpPortMonitor[] = u"Standard TCP/IP Port";

// A printer-data value; the plain calls keep theirs under this key.
constexpr char16_t kPrinterDriverDataKey[] = u"PrinterDriverData";

struct SpoolerValue {
    std::u16string key;
    std::u16string name;
    DWORD type = REG_BINARY;
    std::vector<BYTE> data;
};

// One SetPrinterDataW / SetPrinterDataExW as tried: what the commands
// report of it, without the bytes (a stored value's are in the printer's
// data).
struct SpoolerWrite {
    // How many writes this process tried before it since the spooler was
    // last reset: its place, which stays as older writes leave the journal.
    size_t number = 0;
    std::u16string printer;  // empty where the handle is none
    std::u16string key;
    std::u16string name;
    DWORD type = REG_BINARY;
    DWORD size = 0;               // of the data, in bytes
    DWORD error = ERROR_SUCCESS;  // why the spooler refused it; 0 when stored
};

// The most writes the journal keeps, the last ones tried: a process that
// writes for long holds a journal of bounded size.
constexpr size_t kJournalWrites = 1024;

// A test's answer to DeviceCapabilitiesW in place of a driver's
// configuration module, called as the module's DrvDeviceCapabilities is: on
// the caller's thread with a handle the spooler opened for use (and closes
// after); it may call the spooler again, DeviceCapabilitiesW included.
// The result is the call's result ((DWORD)-1 for failure).
using DeviceCapabilitiesHook =
    std::function<DWORD(HANDLE printer, LPCWSTR device, WORD capability, LPWSTR output, const DEVMODEW* devMode)>;

// The port monitor's own dialog of AddPortW: answers the port it made, or
// an error (ERROR_CANCELLED when the user cancels).
using AddPortDialog = std::function<DWORD(const std::u16string& monitor, std::u16string* port)>;

// Empties the spooler (printers, data, added forms, journal, drivers, ports,
// monitors, colour associations), closes this process's printer handles and
// forgets the device-capability hooks and the port dialog.
// Failures set with FailCall stay until ResetFaults.
WINSIM_API DWORD SpoolerReset();

WINSIM_API DWORD SpoolerAddPrinter(const SpoolerPrinter& printer);
// Whether AddPrinterW takes the name for a new printer (else it fails with
// ERROR_INVALID_PRINTER_NAME): 1 to 220 characters, none "\\" or ",".  A
// program that installs a driver for the printer asks first.
WINSIM_API bool SpoolerTakesPrinterName(const std::u16string& name);
WINSIM_API DWORD SpoolerRemovePrinter(const std::u16string& name);

// Adds the driver, or replaces the one of the same name and environment
// (none given: the caller's, as AddPrinterDriverW takes it).
WINSIM_API DWORD SpoolerAddDriver(const SpoolerDriver& driver);
// A form added to the print server, after its built-in ones: a name no
// form has (ERROR_FILE_EXISTS), flagged FORM_USER or FORM_PRINTER.
WINSIM_API DWORD SpoolerAddForm(const SpoolerForm& form);

// Sets or removes a value as if written from outside the system: the
// journal does not list it.
WINSIM_API DWORD SpoolerSetPrinterData(const std::u16string& printer, const SpoolerValue& value);
WINSIM_API DWORD SpoolerDeletePrinterData(const std::u16string& printer, const std::u16string& key,
                                          const std::u16string& name);
WINSIM_API DWORD SpoolerGetPrinterData(const std::u16string& printer, std::vector<SpoolerValue>* values);
// The same, one value at a time (as SpoolerVisitPrinters below).
WINSIM_API DWORD SpoolerVisitPrinterData(const std::u16string& printer,
                                         const std::function<void(const SpoolerValue&)>& visit);

// The writes this process made through printer handles, of the last
// kJournalWrites it tried (the journal is the process's own; other
// processes' writes show in the printers' data).
WINSIM_API DWORD SpoolerJournal(std::vector<SpoolerWrite>* writes);
// Those and the ones the spooler refused, in the order tried: where a
// program that hands a printer to its driver (the driver's setup in
// AddPrinterW, a plug-in's page) learns why the driver's data is not there.
WINSIM_API DWORD SpoolerWriteAttempts(std::vector<SpoolerWrite>* writes);

// Ports and monitors made as if from outside the system.
WINSIM_API DWORD SpoolerAddPort(const SpoolerPort& port);
WINSIM_API DWORD SpoolerAddMonitor(const SpoolerMonitor& monitor);

// What is installed, built-in monitors and ports first.
WINSIM_API DWORD SpoolerDrivers(std::vector<SpoolerDriver>* drivers);
WINSIM_API DWORD SpoolerPorts(std::vector<SpoolerPort>* ports);
WINSIM_API DWORD SpoolerMonitors(std::vector<SpoolerMonitor>* monitors);
WINSIM_API DWORD SpoolerPrinters(std::vector<SpoolerPrinter>* printers);
WINSIM_API DWORD SpoolerColorAssociations(std::vector<SpoolerColorAssociation>* associations);
// The same lists one record at a time, made as it is visited: listing a
// large state costs what one of its records does, not a copy of the list.
// `visit` runs while the spooler's state is held, and must not call the
// spooler.
WINSIM_API DWORD SpoolerVisitDrivers(const std::function<void(const SpoolerDriver&)>& visit);
WINSIM_API DWORD SpoolerVisitPorts(const std::function<void(const SpoolerPort&)>& visit);
WINSIM_API DWORD SpoolerVisitMonitors(const std::function<void(const SpoolerMonitor&)>& visit);
WINSIM_API DWORD SpoolerVisitPrinters(const std::function<void(const SpoolerPrinter&)>& visit);
WINSIM_API DWORD SpoolerVisitColorAssociations(const std::function<void(const SpoolerColorAssociation&)>& visit);

// The spooler's folders for an environment ("Windows x64", "Windows NT x86"
// or "Windows 4.0"; null is the caller's), in Windows form: under the
// folder WINSIM_SPOOLER_DIR names, else under the system directory's
// "spool".  False for an unknown environment.
enum class SpoolerFolder { Drivers, PrintProcessors, Color, DriverStore };
WINSIM_API bool SpoolerFolderPath(SpoolerFolder folder, LPCWSTR environment, std::u16string* path);

// Who uses the file of a driver folder that copying `source` over
// `target` (Windows paths) would replace with other bytes: the name of a
// driver, none of the `installing` ones, whose record names `target`;
// empty when none does, when either file is not there, or when both hold
// the same bytes (the same build's files are shared).  Each way of
// installing a driver asks before it copies a file into a driver folder,
// so that it changes no other driver's file.
WINSIM_API DWORD SpoolerDriverUsingFile(const std::u16string& source, const std::u16string& target,
                                        const std::vector<std::u16string>& installing, std::u16string* driver);

// Answers AddPortW in this process; an empty dialog cancels.
WINSIM_API void SpoolerSetAddPortDialog(AddPortDialog dialog);

// The printer handles this process holds open.
WINSIM_API size_t SpoolerOpenHandleCount();

// Registers a test's answer for the printers of the driver of that name in
// this process, which then takes the place of the driver's configuration
// module; an empty hook removes it.
WINSIM_API void SpoolerSetDeviceCapabilitiesHook(const std::u16string& driverName, DeviceCapabilitiesHook hook);

}  // namespace winsim
