// The document property sheet's pages: the plug-in's own page, an empty
// dialog that the settings library fills, which brings the application's
// DEVMODE into the settings record before the library sees it and on Apply
// writes the library's result into the DEVMODE and the driver's PPD
// features.
#pragma once

#include "psdriver/oem_ui.h"
#include "settings/settings_record.h"
#include "uiplugin/sheet_context.h"

// IOemUI::DocumentPropertySheets below the COM surface, by the sheet's
// reason; the result is also stored in the information's Result.  A null
// information: 0.
LONG_PTR AddDocumentPages(PPROPSHEETUI_INFO info, LPARAM lParam, IPrintOemDriverUI* driverInterface);

// The own page's dialog procedure; the page keeps the sheet's OEMUIPSPARAM
// in its DWLP_USER slot.
INT_PTR OwnPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The file part of the printer driver's data file (the PPD), at most
// kSheetPathChars - 1 characters; empty when the driver cannot be read.
void GetPpdFileName(HANDLE printer, LPWSTR buffer);
