// The common property-sheet UI as a printer driver and its plug-ins meet it:
// the sheet's information block and its reasons, the result of a sheet, the
// driver's option items and the item callback's parameter, with their
// Windows layouts.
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

// What a sheet or an item callback reports.
constexpr LONG CPSUI_OK = 1;

// What an item callback asks of the sheet afterwards.
constexpr LONG CPSUICB_ACTION_NONE = 0;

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

// The 64-bit Windows layouts.
static_assert(sizeof(void*) == 8, "the property-sheet layouts are the 64-bit ones");
static_assert(offsetof(PROPSHEETUI_INFO, hComPropSheet) == 8 && offsetof(PROPSHEETUI_INFO, lParamInit) == 24 &&
              offsetof(PROPSHEETUI_INFO, Result) == 40 && sizeof(PROPSHEETUI_INFO) == 48);
static_assert(offsetof(SETRESULT_INFO, hSetResult) == 8 && offsetof(SETRESULT_INFO, Result) == 16 &&
              sizeof(SETRESULT_INFO) == 24);
static_assert(offsetof(OPTITEM, Flags) == 4 && offsetof(OPTITEM, pName) == 16 && offsetof(OPTITEM, Sel) == 24 &&
              offsetof(OPTITEM, pOptType) == 40 && offsetof(OPTITEM, HelpIndex) == 48 &&
              offsetof(OPTITEM, DMPubID) == 52 && offsetof(OPTITEM, pOIExt) == 56 && sizeof(OPTITEM) == 88);
static_assert(offsetof(OPTPARAM, pData) == 8 && offsetof(OPTPARAM, IconID) == 16 && offsetof(OPTPARAM, lParam) == 24 &&
              sizeof(OPTPARAM) == 48);
static_assert(offsetof(OPTTYPE, Count) == 4 && offsetof(OPTTYPE, pOptParam) == 8 && offsetof(OPTTYPE, Style) == 16 &&
              sizeof(OPTTYPE) == 48);
static_assert(offsetof(EXTCHKBOX, pTitle) == 8 && offsetof(EXTCHKBOX, pCheckedName) == 24 &&
              offsetof(EXTCHKBOX, IconID) == 32 && sizeof(EXTCHKBOX) == 64);
static_assert(offsetof(CPSUICBPARAM, hDlg) == 8 && offsetof(CPSUICBPARAM, cOptItem) == 24 &&
              offsetof(CPSUICBPARAM, pCurItem) == 32 && offsetof(CPSUICBPARAM, UserData) == 48 &&
              offsetof(CPSUICBPARAM, Result) == 56 && sizeof(CPSUICBPARAM) == 64);
