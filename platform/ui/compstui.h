// The common property-sheet UI as a printer driver and its plug-ins meet it:
// the sheet's information block and its reasons, the sheet's services, the
// result of a sheet, the driver's option items, tree pages and the item
// callback's parameter, with their Windows layouts.
#pragma once

#include <cstddef>

#include "win32/types.h"

// The sheet's services, called through PROPSHEETUI_INFO.pfnComPropSheet.
using PFNCOMPROPSHEET = LONG_PTR (*)(HANDLE hComPropSheet, UINT Function, LPARAM lParam1, LPARAM lParam2);

// Why a sheet function of a driver or plug-in is called.
constexpr WORD PROPSHEETUI_REASON_INIT = 0;
constexpr WORD PROPSHEETUI_REASON_GET_INFO_HEADER = 1;
constexpr WORD PROPSHEETUI_REASON_DESTROY = 2;
constexpr WORD PROPSHEETUI_REASON_SET_RESULT = 3;
constexpr WORD PROPSHEETUI_REASON_GET_ICON = 4;
constexpr WORD PROPSHEETUI_REASON_BEFORE_INIT = 5;

struct PROPSHEETUI_INFO {
    WORD cbSize;
    WORD Version;
    WORD Flags;
    WORD Reason;
    HANDLE hComPropSheet;
    PFNCOMPROPSHEET pfnComPropSheet;
    LPARAM lParamInit;
    ULONG_PTR UserData;
    ULONG_PTR Result;
};
using PPROPSHEETUI_INFO = PROPSHEETUI_INFO*;

// The lParam of PROPSHEETUI_REASON_SET_RESULT.
struct SETRESULT_INFO {
    WORD cbSize;
    WORD wReserved;
    HANDLE hSetResult;
    LRESULT Result;
};
using PSETRESULT_INFO = SETRESULT_INFO*;

// The sheet's services (the Function of pfnComPropSheet).  lParam1 and
// lParam2 by function:
//   CPSFUNC_ADD_PROPSHEETPAGEW     a PROPSHEETPAGEW (version 1 to 4), 0;
//                                  returns the page's handle, 0 on failure
//   CPSFUNC_ADD_PCOMPROPSHEETUIW   a COMPROPSHEETUI, the DWORD that gets the
//                                  number of pages added (or null); returns
//                                  the pages' handle, 0 on failure
//   CPSFUNC_SET_RESULT             a page handle, the result; the sheet
//                                  hands the result to the page's owner
//                                  (PROPSHEETUI_REASON_SET_RESULT)
constexpr UINT CPSFUNC_ADD_HPROPSHEETPAGE = 0;
constexpr UINT CPSFUNC_ADD_PROPSHEETPAGEW = 1;
constexpr UINT CPSFUNC_ADD_PCOMPROPSHEETUIA = 2;
constexpr UINT CPSFUNC_ADD_PCOMPROPSHEETUIW = 3;
constexpr UINT CPSFUNC_ADD_PFNPROPSHEETUIA = 4;
constexpr UINT CPSFUNC_ADD_PFNPROPSHEETUIW = 5;
constexpr UINT CPSFUNC_DELETE_HCOMPROPSHEET = 6;
constexpr UINT CPSFUNC_SET_HSTARTPAGE = 7;
constexpr UINT CPSFUNC_GET_PAGECOUNT = 8;
constexpr UINT CPSFUNC_SET_RESULT = 9;

// A sheet function's failure: the thread's last error tells.
constexpr LONG_PTR ERR_CPSUI_GETLASTERROR = -1;

// What a sheet or an item callback reports.
constexpr LONG CPSUI_CANCEL = 0;
constexpr LONG CPSUI_OK = 1;

// What an item callback asks of the sheet afterwards.
constexpr LONG CPSUICB_ACTION_NONE = 0;

// Why an item callback is called.
constexpr WORD CPSUICB_REASON_APPLYNOW = 6;
constexpr WORD CPSUICB_REASON_SETACTIVE = 10;

// OPTITEM.Flags.
constexpr DWORD OPTIF_COLLAPSE = 0x00000001;
constexpr DWORD OPTIF_CALLBACK = 0x00000004;
constexpr DWORD OPTIF_DISABLED = 0x00000020;
constexpr DWORD OPTIF_ECB_CHECKED = 0x00000040;

// OPTTYPE.Type: how an item is edited.  An up-down item's first parameter
// holds the unit text and icon, its second the range (IconID the lowest
// value, lParam the highest).
constexpr BYTE TVOT_2STATES = 0;
constexpr BYTE TVOT_UDARROW = 2;
constexpr BYTE TVOT_LISTBOX = 5;

// One choice of an item; texts here and below are text pointers or
// resource numbers of the caller's module or of the common UI.
struct OPTPARAM {
    WORD cbSize;
    BYTE Flags;
    BYTE Style;
    LPWSTR pData;
    ULONG_PTR IconID;
    LPARAM lParam;
    ULONG_PTR dwReserved[2];
};
using POPTPARAM = OPTPARAM*;

struct OPTTYPE {
    WORD cbSize;
    BYTE Type;
    BYTE Flags;
    WORD Count;
    WORD BegCtrlID;
    POPTPARAM pOptParam;
    WORD Style;
    WORD wReserved[3];
    ULONG_PTR dwReserved[3];
};
using POPTTYPE = OPTTYPE*;

// A check box beside an item.
struct EXTCHKBOX {
    WORD cbSize;
    WORD Flags;
    LPWSTR pTitle;
    LPWSTR pSeparator;
    LPWSTR pCheckedName;
    ULONG_PTR IconID;
    WORD wReserved[4];
    ULONG_PTR dwReserved[2];
};
using PEXTCHKBOX = EXTCHKBOX*;

// Only passed on here: an item's push button and its extension.
struct EXTPUSH;
struct OIEXT;

// One item of a property sheet's tree.
struct OPTITEM {
    WORD cbSize;
    BYTE Level;
    BYTE DlgPageIdx;
    DWORD Flags;
    ULONG_PTR UserData;
    LPWSTR pName;
    union {
        LONG Sel;
        LPWSTR pSel;
    };
    union {
        EXTCHKBOX* pExtChkBox;
        EXTPUSH* pExtPush;
    };
    OPTTYPE* pOptType;
    DWORD HelpIndex;
    BYTE DMPubID;
    BYTE UserItemID;
    WORD wReserved;
    OIEXT* pOIExt;
    ULONG_PTR dwReserved[3];
};
using POPTITEM = OPTITEM*;

// The parameter of an item callback.
struct CPSUICBPARAM {
    WORD cbSize;
    WORD Reason;
    HWND hDlg;
    POPTITEM pOptItem;
    WORD cOptItem;
    WORD Flags;
    POPTITEM pCurItem;
    union {
        LONG OldSel;
        LPWSTR pOldSel;
    };
    ULONG_PTR UserData;
    ULONG_PTR Result;
};
using PCPSUICBPARAM = CPSUICBPARAM*;

// A tree page of items that a caller adds to the sheet.
struct DLGPAGE;
using PDLGPAGE = DLGPAGE*;
using _CPSUICALLBACK = LONG (*)(PCPSUICBPARAM pCPSUICBParam);

// COMPROPSHEETUI.Flags and pDlgPage.
constexpr WORD CPSUIF_UPDATE_PERMISSION = 0x0001;
#define CPSUI_PDLGPAGE_ADVDOCPROP (reinterpret_cast<PDLGPAGE>(static_cast<ULONG_PTR>(2)))

struct COMPROPSHEETUI {
    WORD cbSize;
    WORD Flags;
    HINSTANCE hInstCaller;
    LPWSTR pCallerName;
    ULONG_PTR UserData;
    LPWSTR pHelpFile;
    _CPSUICALLBACK pfnCallBack;
    POPTITEM pOptItem;
    PDLGPAGE pDlgPage;
    WORD cOptItem;
    WORD cDlgPage;
    ULONG_PTR IconID;
    LPWSTR pOptItemName;
    WORD CallerVersion;
    WORD OptItemVersion;
    ULONG_PTR dwReserved[4];
};
using PCOMPROPSHEETUI = COMPROPSHEETUI*;

// The Windows layouts, of the 64-bit build and of the 32-bit one.
constexpr bool kSheetLayout64 = sizeof(void*) == 8;
static_assert(offsetof(PROPSHEETUI_INFO, hComPropSheet) == 8 &&
              offsetof(PROPSHEETUI_INFO, lParamInit) == (kSheetLayout64 ? 24 : 16) &&
              offsetof(PROPSHEETUI_INFO, Result) == (kSheetLayout64 ? 40 : 24) &&
              sizeof(PROPSHEETUI_INFO) == (kSheetLayout64 ? 48 : 28));
static_assert(offsetof(SETRESULT_INFO, hSetResult) == (kSheetLayout64 ? 8 : 4) &&
              offsetof(SETRESULT_INFO, Result) == (kSheetLayout64 ? 16 : 8) &&
              sizeof(SETRESULT_INFO) == (kSheetLayout64 ? 24 : 12));
static_assert(offsetof(OPTITEM, Flags) == 4 && offsetof(OPTITEM, pName) == (kSheetLayout64 ? 16 : 12) &&
              offsetof(OPTITEM, Sel) == (kSheetLayout64 ? 24 : 16) &&
              offsetof(OPTITEM, pOptType) == (kSheetLayout64 ? 40 : 24) &&
              offsetof(OPTITEM, HelpIndex) == (kSheetLayout64 ? 48 : 28) &&
              offsetof(OPTITEM, DMPubID) == (kSheetLayout64 ? 52 : 32) &&
              offsetof(OPTITEM, pOIExt) == (kSheetLayout64 ? 56 : 36) && sizeof(OPTITEM) == (kSheetLayout64 ? 88 : 52));
static_assert(offsetof(OPTPARAM, pData) == (kSheetLayout64 ? 8 : 4) &&
              offsetof(OPTPARAM, IconID) == (kSheetLayout64 ? 16 : 8) &&
              offsetof(OPTPARAM, lParam) == (kSheetLayout64 ? 24 : 12) &&
              sizeof(OPTPARAM) == (kSheetLayout64 ? 48 : 24));
static_assert(offsetof(OPTTYPE, Count) == 4 && offsetof(OPTTYPE, pOptParam) == 8 &&
              offsetof(OPTTYPE, Style) == (kSheetLayout64 ? 16 : 12) && sizeof(OPTTYPE) == (kSheetLayout64 ? 48 : 32));
static_assert(offsetof(EXTCHKBOX, pTitle) == (kSheetLayout64 ? 8 : 4) &&
              offsetof(EXTCHKBOX, pCheckedName) == (kSheetLayout64 ? 24 : 12) &&
              offsetof(EXTCHKBOX, IconID) == (kSheetLayout64 ? 32 : 16) &&
              sizeof(EXTCHKBOX) == (kSheetLayout64 ? 64 : 36));
static_assert(offsetof(COMPROPSHEETUI, hInstCaller) == (kSheetLayout64 ? 8 : 4) &&
              offsetof(COMPROPSHEETUI, pfnCallBack) == (kSheetLayout64 ? 40 : 20) &&
              offsetof(COMPROPSHEETUI, cOptItem) == (kSheetLayout64 ? 64 : 32) &&
              offsetof(COMPROPSHEETUI, IconID) == (kSheetLayout64 ? 72 : 36) &&
              offsetof(COMPROPSHEETUI, CallerVersion) == (kSheetLayout64 ? 88 : 44) &&
              sizeof(COMPROPSHEETUI) == (kSheetLayout64 ? 128 : 64));
static_assert(offsetof(CPSUICBPARAM, hDlg) == (kSheetLayout64 ? 8 : 4) &&
              offsetof(CPSUICBPARAM, cOptItem) == (kSheetLayout64 ? 24 : 12) &&
              offsetof(CPSUICBPARAM, pCurItem) == (kSheetLayout64 ? 32 : 16) &&
              offsetof(CPSUICBPARAM, UserData) == (kSheetLayout64 ? 48 : 24) &&
              offsetof(CPSUICBPARAM, Result) == (kSheetLayout64 ? 56 : 28) &&
              sizeof(CPSUICBPARAM) == (kSheetLayout64 ? 64 : 32));
