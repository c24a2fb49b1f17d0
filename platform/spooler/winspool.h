// The print spooler calls the system makes, under their Windows names and
// with their Windows layouts, answered by the simulated spooler.
#pragma once

#include "win32/errors.h"
#include "win32/registry.h"  // the value types of printer data
#include "win32/types.h"

#include <cstddef>

// Printer access rights.  A printer of the default security grants every
// user PRINTER_EXECUTE and an administrator's token (full or elevated, not
// a filtered one) PRINTER_ALL_ACCESS; OpenPrinterW with no defaults, or
// none asked, opens with PRINTER_ACCESS_USE.  Changing a printer's data
// takes PRINTER_ACCESS_ADMINISTER.
constexpr ACCESS_MASK PRINTER_ACCESS_ADMINISTER = 0x00000004;
constexpr ACCESS_MASK PRINTER_ACCESS_USE = 0x00000008;
constexpr ACCESS_MASK PRINTER_ALL_ACCESS = STANDARD_RIGHTS_REQUIRED | PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE;

// EnumPrintersW flags.
constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;
constexpr DWORD PRINTER_ENUM_NAME = 0x00000008;

// PRINTER_INFO_*W Attributes.
constexpr DWORD PRINTER_ATTRIBUTE_DO_COMPLETE_FIRST = 0x00000200;
constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;
constexpr DWORD PRINTER_ATTRIBUTE_RAW_ONLY = 0x00001000;
constexpr DWORD PRINTER_ATTRIBUTE_NETWORK = 0x00000010;
constexpr DWORD PRINTER_ATTRIBUTE_ENABLE_BIDI = 0x00000800;

// READ_CONTROL: the right an XcvPort handle is opened with.
constexpr ACCESS_MASK READ_CONTROL = 0x00020000;
// What the Print permission grants: printing on the printer and reading it.
constexpr ACCESS_MASK PRINTER_EXECUTE = READ_CONTROL | PRINTER_ACCESS_USE;

// UploadPrinterDriverPackageW flags.
constexpr DWORD UPDP_SILENT_UPLOAD = 0x00000001;
constexpr DWORD UPDP_UI_UPLOAD = 0x00000002;

// PORT_INFO_2W fPortType.
constexpr DWORD PORT_TYPE_WRITE = 0x0001;

// XcvDataW "GetConfigInfo" of the standard TCP/IP port monitor.
constexpr DWORD PROTOCOL_RAWTCP_TYPE = 1;
constexpr DWORD PROTOCOL_LPR_TYPE = 2;

// FORM_INFO_1W Flags.
constexpr DWORD FORM_USER = 0x00000000;
constexpr DWORD FORM_BUILTIN = 0x00000001;
constexpr DWORD FORM_PRINTER = 0x00000002;

// DeviceCapabilitiesW capabilities: one WORD per paper or bin, one POINT
// in 0.1 mm per paper size, 64 characters per paper name and 24 per bin
// name (not terminated when they fill the slot).
constexpr WORD DC_PAPERS = 2;
constexpr WORD DC_PAPERSIZE = 3;
constexpr WORD DC_BINS = 6;
constexpr WORD DC_BINNAMES = 12;
constexpr WORD DC_PAPERNAMES = 16;
constexpr size_t CCHPAPERNAME = 64;
constexpr size_t CCHBINNAME = 24;

struct PRINTER_DEFAULTSW {
    LPWSTR pDatatype;
    LPDEVMODEW pDevMode;
    ACCESS_MASK DesiredAccess;
};
using PPRINTER_DEFAULTSW = PRINTER_DEFAULTSW*;
using LPPRINTER_DEFAULTSW = PRINTER_DEFAULTSW*;

struct PRINTER_INFO_2W {
    LPWSTR pServerName;
    LPWSTR pPrinterName;
    LPWSTR pShareName;
    LPWSTR pPortName;
    LPWSTR pDriverName;
    LPWSTR pComment;
    LPWSTR pLocation;
    LPDEVMODEW pDevMode;
    LPWSTR pSepFile;
    LPWSTR pPrintProcessor;
    LPWSTR pDatatype;
    LPWSTR pParameters;
    PSECURITY_DESCRIPTOR pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};
using PPRINTER_INFO_2W = PRINTER_INFO_2W*;
using LPPRINTER_INFO_2W = PRINTER_INFO_2W*;

struct PRINTER_INFO_4W {
    LPWSTR pPrinterName;
    LPWSTR pServerName;
    DWORD Attributes;
};
using PPRINTER_INFO_4W = PRINTER_INFO_4W*;

struct PRINTER_INFO_5W {
    LPWSTR pPrinterName;
    LPWSTR pPortName;
    DWORD Attributes;
    DWORD DeviceNotSelectedTimeout;
    DWORD TransmissionRetryTimeout;
};
using PPRINTER_INFO_5W = PRINTER_INFO_5W*;

struct FORM_INFO_1W {
    DWORD Flags;
    LPWSTR pName;
    SIZEL Size;           // 1/1000 mm
    RECTL ImageableArea;  // 1/1000 mm
};
using PFORM_INFO_1W = FORM_INFO_1W*;

struct PRINTER_INFO_1W {
    DWORD Flags;
    LPWSTR pDescription;
    LPWSTR pName;
    LPWSTR pComment;
};

struct DRIVER_INFO_1W {
    LPWSTR pName;
};

struct DRIVER_INFO_2W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
};

struct DRIVER_INFO_3W {
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
    LPWSTR pHelpFile;
    LPWSTR pDependentFiles;  // texts each ended by a null, the list by one more
    LPWSTR pMonitorName;
    LPWSTR pDefaultDataType;
};

struct PORT_INFO_1W {
    LPWSTR pName;
};

struct PORT_INFO_2W {
    LPWSTR pPortName;
    LPWSTR pMonitorName;
    LPWSTR pDescription;
    DWORD fPortType;
    DWORD Reserved;
};

struct MONITOR_INFO_1W {
    LPWSTR pName;
};

struct MONITOR_INFO_2W {
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDLLName;
};

struct DRIVER_DIRECTORY_1W {
    WCHAR Directory[MAX_PATH];
};

struct CONFIG_INFO_DATA_1 {
    BYTE Reserved[128];
    DWORD dwVersion;
};

struct PORT_DATA_1 {
    WCHAR sztPortName[64];
    DWORD dwVersion;
    DWORD dwProtocol;
    DWORD cbSize;
    DWORD dwReserved;
    WCHAR sztHostAddress[49];
    WCHAR sztSNMPCommunity[33];
    DWORD dwDoubleSpool;
    WCHAR sztQueue[33];
    WCHAR sztIPAddress[16];
    BYTE Reserved[540];
    DWORD dwPortNumber;
    DWORD dwSNMPEnabled;
    DWORD dwSNMPDevIndex;
};

// The Windows layouts, of the 64-bit build and of the 32-bit one.
constexpr bool kSpoolerLayout64 = sizeof(void*) == 8;
static_assert(sizeof(void*) == 8 || sizeof(void*) == 4);
static_assert(offsetof(PRINTER_DEFAULTSW, pDevMode) == (kSpoolerLayout64 ? 8 : 4) &&
              offsetof(PRINTER_DEFAULTSW, DesiredAccess) == (kSpoolerLayout64 ? 16 : 8) &&
              sizeof(PRINTER_DEFAULTSW) == (kSpoolerLayout64 ? 24 : 12));
static_assert(offsetof(PRINTER_INFO_2W, pPrinterName) == (kSpoolerLayout64 ? 8 : 4) &&
              offsetof(PRINTER_INFO_2W, pPortName) == (kSpoolerLayout64 ? 24 : 12) &&
              offsetof(PRINTER_INFO_2W, pDriverName) == (kSpoolerLayout64 ? 32 : 16) &&
              offsetof(PRINTER_INFO_2W, pDevMode) == (kSpoolerLayout64 ? 56 : 28) &&
              offsetof(PRINTER_INFO_2W, pSecurityDescriptor) == (kSpoolerLayout64 ? 96 : 48) &&
              offsetof(PRINTER_INFO_2W, Attributes) == (kSpoolerLayout64 ? 104 : 52) &&
              offsetof(PRINTER_INFO_2W, AveragePPM) == (kSpoolerLayout64 ? 132 : 80) &&
              sizeof(PRINTER_INFO_2W) == (kSpoolerLayout64 ? 136 : 84));
static_assert(offsetof(PRINTER_INFO_4W, pServerName) == (kSpoolerLayout64 ? 8 : 4) &&
              offsetof(PRINTER_INFO_4W, Attributes) == (kSpoolerLayout64 ? 16 : 8) &&
              sizeof(PRINTER_INFO_4W) == (kSpoolerLayout64 ? 24 : 12));
static_assert(offsetof(PRINTER_INFO_5W, pPortName) == (kSpoolerLayout64 ? 8 : 4) &&
              offsetof(PRINTER_INFO_5W, Attributes) == (kSpoolerLayout64 ? 16 : 8) &&
              offsetof(PRINTER_INFO_5W, TransmissionRetryTimeout) == (kSpoolerLayout64 ? 24 : 16) &&
              sizeof(PRINTER_INFO_5W) == (kSpoolerLayout64 ? 32 : 20));
static_assert(offsetof(FORM_INFO_1W, pName) == (kSpoolerLayout64 ? 8 : 4) &&
              offsetof(FORM_INFO_1W, Size) == (kSpoolerLayout64 ? 16 : 8) &&
              offsetof(FORM_INFO_1W, ImageableArea) == (kSpoolerLayout64 ? 24 : 16) &&
              sizeof(FORM_INFO_1W) == (kSpoolerLayout64 ? 40 : 32));

static_assert(offsetof(DRIVER_INFO_2W, pName) == (kSpoolerLayout64 ? 8 : 4) &&
              offsetof(DRIVER_INFO_2W, pDataFile) == (kSpoolerLayout64 ? 32 : 16) &&
              offsetof(DRIVER_INFO_2W, pConfigFile) == (kSpoolerLayout64 ? 40 : 20) &&
              sizeof(DRIVER_INFO_2W) == (kSpoolerLayout64 ? 48 : 24));
static_assert(offsetof(DRIVER_INFO_3W, pHelpFile) == (kSpoolerLayout64 ? 48 : 24) &&
              offsetof(DRIVER_INFO_3W, pDependentFiles) == (kSpoolerLayout64 ? 56 : 28) &&
              offsetof(DRIVER_INFO_3W, pDefaultDataType) == (kSpoolerLayout64 ? 72 : 36) &&
              sizeof(DRIVER_INFO_3W) == (kSpoolerLayout64 ? 80 : 40));
static_assert(offsetof(PORT_INFO_2W, fPortType) == (kSpoolerLayout64 ? 24 : 12) &&
              sizeof(PORT_INFO_2W) == (kSpoolerLayout64 ? 32 : 20));
static_assert(sizeof(MONITOR_INFO_2W) == (kSpoolerLayout64 ? 24 : 12));
static_assert(sizeof(CONFIG_INFO_DATA_1) == 132 && offsetof(CONFIG_INFO_DATA_1, dwVersion) == 128);
static_assert(offsetof(PORT_DATA_1, dwVersion) == 128 && offsetof(PORT_DATA_1, sztHostAddress) == 144 &&
              offsetof(PORT_DATA_1, dwDoubleSpool) == 308 && offsetof(PORT_DATA_1, sztQueue) == 312 &&
              offsetof(PORT_DATA_1, sztIPAddress) == 378 && offsetof(PORT_DATA_1, dwPortNumber) == 952 &&
              sizeof(PORT_DATA_1) == 964);

extern "C" {
WINSIM_API BOOL OpenPrinterW(LPWSTR pPrinterName, LPHANDLE phPrinter, LPPRINTER_DEFAULTSW pDefault);
WINSIM_API BOOL ClosePrinter(HANDLE hPrinter);
WINSIM_API BOOL GetPrinterW(HANDLE hPrinter, DWORD Level, LPBYTE pPrinter, DWORD cbBuf, LPDWORD pcbNeeded);
WINSIM_API BOOL EnumPrintersW(DWORD Flags, LPWSTR Name, DWORD Level, LPBYTE pPrinterEnum, DWORD cbBuf,
                              LPDWORD pcbNeeded, LPDWORD pcReturned);
// Level 2 or 3 of the driver the printer uses, of the environment asked
// (none: the calling program's, so a 32-bit one under WOW64 gets the
// driver's "Windows NT x86" version, ERROR_UNKNOWN_PRINTER_DRIVER without
// one).
WINSIM_API BOOL GetPrinterDriverW(HANDLE hPrinter, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                                  LPDWORD pcbNeeded);
// Level 1.  The forms are the print server's: its built-in forms
// (FORM_BUILTIN, one for each paper code in code order, so that the form
// at position N is paper code N) and then the forms added to it.  A
// built-in form can be neither changed nor deleted (ERROR_INVALID_PARAMETER).
WINSIM_API BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded,
                           LPDWORD pcReturned);
// Changing the forms takes a handle opened with PRINTER_ACCESS_ADMINISTER
// (ERROR_ACCESS_DENIED).  SetFormW, level 1, sets the form's size, which
// must be positive, and its printable area, which must lie on the paper
// (ERROR_INVALID_PARAMETER).
WINSIM_API BOOL SetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm);
WINSIM_API BOOL DeleteFormW(HANDLE hPrinter, LPWSTR pFormName);
WINSIM_API DWORD GetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, LPDWORD pType, LPBYTE pData, DWORD nSize,
                                 LPDWORD pcbNeeded);
WINSIM_API DWORD GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, LPDWORD pType, LPBYTE pData,
                                   DWORD nSize, LPDWORD pcbNeeded);
WINSIM_API DWORD SetPrinterDataW(HANDLE hPrinter, LPWSTR pValueName, DWORD Type, LPBYTE pData, DWORD cbData);
WINSIM_API DWORD SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type, LPBYTE pData,
                                   DWORD cbData);

// Installing: drivers, ports, monitors and printers.  Only the local
// machine (a null server) is simulated.  Names compare ignoring case.
// Levels: EnumPrintersW 2, 4 and 5; EnumPrinterDriversW 1 to 3 (the
// environment "all" lists every one); EnumPortsW and EnumMonitorsW 1 and 2.
// An environment not named (null) is the calling program's.
WINSIM_API BOOL EnumPrinterDriversW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverInfo, DWORD cbBuf,
                                    LPDWORD pcbNeeded, LPDWORD pcReturned);
WINSIM_API BOOL EnumPortsW(LPWSTR pName, DWORD Level, LPBYTE pPort, DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned);
WINSIM_API BOOL EnumMonitorsW(LPWSTR pName, DWORD Level, LPBYTE pMonitor, DWORD cbBuf, LPDWORD pcbNeeded,
                              LPDWORD pcReturned);
// Sizes in bytes, the terminator included.
WINSIM_API BOOL GetPrinterDriverDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pDriverDirectory,
                                           DWORD cbBuf, LPDWORD pcbNeeded);
WINSIM_API BOOL GetPrintProcessorDirectoryW(LPWSTR pName, LPWSTR pEnvironment, DWORD Level, LPBYTE pPrintProcessorInfo,
                                            DWORD cbBuf, LPDWORD pcbNeeded);
// Level 2 or 3.  The driver, data and configuration files (and the help
// file when one is named) must exist; the language monitor, when named,
// must be installed.  A driver of the same name and environment is replaced.
// Its driver, configuration and dependent modules must be built for the
// environment's machine, else ERROR_EXE_MACHINE_TYPE_MISMATCH.
WINSIM_API BOOL AddPrinterDriverW(LPWSTR pName, DWORD Level, LPBYTE pDriverInfo);
// Level 2.  The monitor's DLL must lie in the system directory.
WINSIM_API BOOL AddMonitorW(LPWSTR pName, DWORD Level, LPBYTE pMonitors);
// The monitor's own dialog makes the port (see SpoolerSetAddPortDialog).
WINSIM_API BOOL AddPortW(LPWSTR pName, HWND hWnd, LPWSTR pMonitorName);
// Level 1, through the "Local Port" monitor only.
WINSIM_API BOOL AddPortExW(LPWSTR pName, DWORD Level, LPBYTE pBuffer, LPWSTR pMonitorName);
// Level 2.  The driver must be installed for this machine's environment and
// every port must exist, except an http:// or https:// URL, which the
// Internet-printing provider takes; returns a handle with full access.
WINSIM_API HANDLE AddPrinterW(LPWSTR pName, DWORD Level, LPBYTE pPrinter);
// On a handle opened as ",XcvPort <port>": "GetConfigInfo" answers a
// PORT_DATA_1 for a standard TCP/IP port; other ports and commands get
// ERROR_NOT_SUPPORTED in *pdwStatus.  FALSE only for a handle that is not
// an Xcv handle.
WINSIM_API BOOL XcvDataW(HANDLE hXcv, PCWSTR pszDataName, PBYTE pInputData, DWORD cbInputData, PBYTE pOutputData,
                         DWORD cbOutputData, PDWORD pcbOutputNeeded, PDWORD pdwStatus);
// Driver packages, which winspool.drv exports from Windows Vista on.  The
// upload copies the INF and its [SourceDisksFiles] into the driver store
// and answers the INF's path there; the install installs the named model
// of such an INF.
WINSIM_API HRESULT UploadPrinterDriverPackageW(LPCWSTR pszServer, LPCWSTR pszInfPath, LPCWSTR pszEnvironment,
                                               DWORD dwFlags, HWND hwnd, LPWSTR pszDestInfPath, PULONG pcchDestInfPath);
WINSIM_API HRESULT InstallPrinterDriverFromPackageW(LPCWSTR pszServer, LPCWSTR pszInfPath, LPCWSTR pszDriverName,
                                                    LPCWSTR pszEnvironment, DWORD dwFlags);

// Answered by the printer's driver (see spooler_control.h); -1 on failure.
WINSIM_API int DeviceCapabilitiesW(LPCWSTR pDevice, LPCWSTR pPort, WORD fwCapability, LPWSTR pOutput,
                                   const DEVMODEW* pDevMode);
}
