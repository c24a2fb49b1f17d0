// What the plug-in keeps for one document sheet, from the sheet's INIT to
// its DESTROY: on the driver's heap of the sheet, zeroed at allocation, in
// the parameters' pOEMUserData.
#pragma once

#include "psdriver/oem_ui.h"
#include "ui/html_help.h"

constexpr size_t kSheetPathChars = 65542;  // the PPD file name and the library path
constexpr size_t kSheetPrinterNameChars = 512;
constexpr size_t kAdvancedItemSlots = 14;
constexpr WORD kNoAdvancedItem = 0xFFFF;

struct SheetContext {
    HANDLE sheet;  // hComPropSheet
    PFNCOMPROPSHEET sheetFunction;
    OEMUIPSPARAM* parameters;
    // The driver's helper.  The context holds a reference of its own, taken
    // at INIT and released at DESTROY, so the interface lives as long as the
    // sheet whatever the driver does with the plug-in object meanwhile.
    IPrintOemDriverUI* driverInterface;
    HANDLE ownPage;     // what the sheet function returned for the own page
    BYTE applied;       // set by every Apply of the own page
    BYTE changeNotice;  // a settings-change broadcast came during the last accepted Apply
    WCHAR ppdFileName[kSheetPathChars];
    WCHAR printerName[kSheetPrinterNameChars];
    // The advanced page (uiplugin/advanced_page.h): the printer is raw-only,
    // its items on the sheet's heap, and each item's position among them
    // (kNoAdvancedItem when it is not shown), by kAdvancedItems index.
    BYTE rawOnly;
    OPTITEM* advancedItems;
    WORD advancedItemCount;
    WORD advancedItemPositions[kAdvancedItemSlots];
    // The settings library (uiplugin/external_ui.h).
    HMODULE libraryModule;
    BYTE temporaryCopy;  // loaded from a temporary copy at libraryPath
    BYTE counted;        // counted in the process's library load count
    WCHAR libraryPath[kSheetPathChars];
    // HTML Help (uiplugin/help.h).
    HMODULE helpModule;
    HTMLHELPW helpFunction;
    DWORD_PTR helpCookie;
};
