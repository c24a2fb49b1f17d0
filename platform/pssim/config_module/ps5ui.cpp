// The PostScript driver's configuration module PS5UI.DLL, as the spooler
// loads it from the driver's files: its printer-event, upgrade and
// device-capability exports.
#include "pssim/driver_events.h"

#define DRIVER_EXPORT extern "C" __attribute__((visibility("default")))

DRIVER_EXPORT BOOL DrvPrinterEvent(LPWSTR pPrinterName, INT DriverEvent, DWORD Flags, LPARAM)
{
    return HandleDriverPrinterEvent(pPrinterName, DriverEvent, Flags);
}

DRIVER_EXPORT BOOL DrvUpgradePrinter(DWORD Level, LPBYTE pDriverUpgradeInfo)
{
    return HandleDriverUpgrade(Level, pDriverUpgradeInfo);
}

DRIVER_EXPORT DWORD DrvDeviceCapabilities(HANDLE hPrinter, LPWSTR pDeviceName, WORD iDevCap, PVOID pvOutput,
                                          DEVMODEW* pdm)
{
    return HandleDriverDeviceCapabilities(hPrinter, pDeviceName, iDevCap, pvOutput, pdm);
}
