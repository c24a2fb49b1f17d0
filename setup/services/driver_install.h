// Installing the printer driver of one model of a driver INF: through the
// spooler's driver packages where it has them, else by walking the INF,
// copying its files, writing its registry entries and adding its language
// monitor and driver.
#pragma once

#include "setup/services/install_records.h"
#include "setupapi/setupapi.h"

#include <string>
#include <vector>

// 0 on success; on the package path the package calls' HRESULT, on the INF
// walk the Win32 error of the step that failed (never 0 for a failure).
// The INF walk appends the colour profiles it copies to `colorProfiles`.
// A model name with a control character is refused (ERROR_INVALID_NAME).
// `owner` owns the Setup API's dialogs (may be null).
DWORD InstallPrinterDriver(HWND owner, const DriverSource& source, std::vector<std::u16string>* colorProfiles);

// The INF walk alone.
DWORD InstallPrinterDriverFromInf(HWND owner, const DriverSource& source, std::vector<std::u16string>* colorProfiles);

// The file queue's callback: an error while deleting a file is skipped,
// everything else goes to the default callback.
UINT DriverQueueCallback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR param2);
