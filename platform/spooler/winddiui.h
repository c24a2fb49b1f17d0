// What the spooler calls in a printer driver's configuration module (the
// driver record's config file): the printer events, the driver upgrade of
// each printer using a driver installed again, and the device capabilities
// DeviceCapabilitiesW asks for.
#pragma once

#include "win32/devmode.h"
#include "win32/types.h"

// DrvUpgradePrinter levels 1 and 2; both begin with the printer's name.
struct DRIVER_UPGRADE_INFO_1W {
    LPWSTR pPrinterName;
    LPWSTR pOldDriverDirectory;
};
struct DRIVER_UPGRADE_INFO_2W {
    LPWSTR pPrinterName;
    LPWSTR pOldDriverDirectory;
    DWORD cVersion;
    LPWSTR pName;
    LPWSTR pEnvironment;
    LPWSTR pDriverPath;
    LPWSTR pDataFile;
    LPWSTR pConfigFile;
    LPWSTR pHelpFile;
    LPWSTR pDependentFiles;
    LPWSTR pMonitorName;
    LPWSTR pDefaultDataType;
    LPWSTR pszzPreviousNames;
};

// DrvPrinterEvent events.
constexpr INT PRINTER_EVENT_ADD_CONNECTION = 1;
constexpr INT PRINTER_EVENT_DELETE_CONNECTION = 2;
constexpr INT PRINTER_EVENT_INITIALIZE = 3;
constexpr INT PRINTER_EVENT_DELETE = 4;
constexpr INT PRINTER_EVENT_ATTRIBUTES_CHANGED = 7;
constexpr INT PRINTER_EVENT_CONFIGURATION_UPDATE = 8;

// The event comes with no user to ask.
constexpr DWORD PRINTER_EVENT_FLAG_NO_UI = 0x00000001;

// The exports, as the spooler finds them with GetProcAddress.
using PFN_DrvPrinterEvent = BOOL (*)(LPWSTR pPrinterName, INT DriverEvent, DWORD Flags, LPARAM lParam);
using PFN_DrvUpgradePrinter = BOOL (*)(DWORD Level, LPBYTE pDriverUpgradeInfo);
// The result is DeviceCapabilitiesW's ((DWORD)-1 for failure, with the last
// error set).
using PFN_DrvDeviceCapabilities = DWORD (*)(HANDLE hPrinter, LPWSTR pDeviceName, WORD iDevCap, PVOID pvOutput,
                                            DEVMODEW* pdm);
