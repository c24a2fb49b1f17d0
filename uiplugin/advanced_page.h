// The advanced page: a tree page of the common property-sheet UI with the
// driver settings of kAdvancedItems, built from the public DEVMODE and the
// driver's private part when the sheet opens, written back when the user
// applies.
#pragma once

#include "psdriver/oem_ui.h"
#include "uiplugin/sheet_context.h"

// An OPTTYPE with n zeroed OPTPARAMs, each with its cbSize, from the heap;
// null (nothing left allocated) when an allocation fails.
POPTTYPE CreateOptType(HANDLE heap, WORD n);

// A zeroed buffer of 260 characters from the heap holding string `id` of the
// driver's UI module "PS5UI.DLL" (at most 259 characters); null without an
// information block, when the allocation fails or the string is not there.
LPWSTR LoadDriverUiString(HANDLE heap, const PROPSHEETUI_INFO* info, UINT id);

// Builds the items and adds the page with CPSFUNC_ADD_PCOMPROPSHEETUIW,
// whose result it returns; 0 without items or a public DEVMODE, or when an
// allocation fails (nothing added).
LONG_PTR AddAdvancedPage(PPROPSHEETUI_INFO info, SheetContext* context);

// Gives the items' blocks back to the sheet's heap (at the sheet's end).
void FreeAdvancedPage(SheetContext* context);

// APPLYNOW writes the items back; SETACTIVE fits the tree view into the
// page.  CPSUICB_ACTION_NONE for every reason.
LONG AdvancedPageCallback(PCPSUICBPARAM param);
