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
constexpr DWORD OPTIF_CALLBACK = 0x00000004;
constexpr DWORD OPTIF_DISABLED = 0x00000020;

// Only passed on here: the item's option type, its check box or push
// button, and its extension.
struct OPTTYPE;
struct EXTCHKBOX;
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
static_assert(offsetof(CPSUICBPARAM, hDlg) == 8 && offsetof(CPSUICBPARAM, cOptItem) == 24 &&
              offsetof(CPSUICBPARAM, pCurItem) == 32 && offsetof(CPSUICBPARAM, UserData) == 48 &&
              offsetof(CPSUICBPARAM, Result) == 56 && sizeof(CPSUICBPARAM) == 64);
