// The document property sheet's pages: the plug-in's own page, which hosts
// the settings library, and the advanced page.
#pragma once

#include "psdriver/oem_ui.h"

// IOemUI::DocumentPropertySheets below the COM surface, by the sheet's
// reason; the result is also stored in the information's Result.  A null
// information: 0.
LONG_PTR AddDocumentPages(PPROPSHEETUI_INFO info, LPARAM lParam, IPrintOemDriverUI* driverInterface);
