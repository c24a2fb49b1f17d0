// Property sheet pages as a page describes itself to a sheet, and the
// notifications and messages between a sheet and its pages.
#pragma once

#include <cstddef>

#include "ui/winuser.h"
#include "win32/types.h"

struct PROPSHEETPAGEW;
using LPFNPSPCALLBACKW = UINT (*)(HWND hwnd, UINT message, PROPSHEETPAGEW* page);
using HPROPSHEETPAGE = struct _PSP*;
using HBITMAP = struct HBITMAP__*;

// PROPSHEETPAGEW.dwFlags.
constexpr DWORD PSP_DEFAULT = 0x00000000;
constexpr DWORD PSP_DLGINDIRECT = 0x00000001;
constexpr DWORD PSP_USETITLE = 0x00000008;
constexpr DWORD PSP_HASHELP = 0x00000020;
constexpr DWORD PSP_USECALLBACK = 0x00000080;

struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCWSTR pszTemplate;
        const DLGTEMPLATE* pResource;
    };
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
    // Version 2
    LPCWSTR pszHeaderTitle;
    LPCWSTR pszHeaderSubTitle;
    // Version 3
    HANDLE hActCtx;
    // Version 4
    union {
        HBITMAP hbmHeader;
        LPCWSTR pszbmHeader;
    };
};
using LPPROPSHEETPAGEW = PROPSHEETPAGEW*;
using LPCPROPSHEETPAGEW = const PROPSHEETPAGEW*;

// The sizes of the versions: each ends with its last member.
constexpr DWORD PROPSHEETPAGEW_V1_SIZE = offsetof(PROPSHEETPAGEW, pcRefParent) + sizeof(UINT*);
constexpr DWORD PROPSHEETPAGEW_V2_SIZE = offsetof(PROPSHEETPAGEW, pszHeaderSubTitle) + sizeof(LPCWSTR);
constexpr DWORD PROPSHEETPAGEW_V3_SIZE = offsetof(PROPSHEETPAGEW, hActCtx) + sizeof(HANDLE);
constexpr DWORD PROPSHEETPAGEW_V4_SIZE = sizeof(PROPSHEETPAGEW);
// The Windows layouts, of the 64-bit build and of the 32-bit one.
static_assert(sizeof(void*) == 8
                  ? offsetof(PROPSHEETPAGEW, pszTemplate) == 16 && offsetof(PROPSHEETPAGEW, pszTitle) == 32 &&
                        offsetof(PROPSHEETPAGEW, pfnDlgProc) == 40 && offsetof(PROPSHEETPAGEW, lParam) == 48
                  : offsetof(PROPSHEETPAGEW, pszTemplate) == 12 && offsetof(PROPSHEETPAGEW, pszTitle) == 20 &&
                        offsetof(PROPSHEETPAGEW, pfnDlgProc) == 24 && offsetof(PROPSHEETPAGEW, lParam) == 28);
static_assert(sizeof(void*) == 8 ? PROPSHEETPAGEW_V1_SIZE == 72 && PROPSHEETPAGEW_V2_SIZE == 88 &&
                                       PROPSHEETPAGEW_V3_SIZE == 96 && PROPSHEETPAGEW_V4_SIZE == 104
                                 : PROPSHEETPAGEW_V1_SIZE == 40 && PROPSHEETPAGEW_V2_SIZE == 48 &&
                                       PROPSHEETPAGEW_V3_SIZE == 52 && PROPSHEETPAGEW_V4_SIZE == 56);

// Notifications a sheet sends its pages (WM_NOTIFY with a PSHNOTIFY).
constexpr UINT PSN_FIRST = 0U - 200U;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;
constexpr UINT PSN_WIZBACK = PSN_FIRST - 6;
constexpr UINT PSN_WIZNEXT = PSN_FIRST - 7;
constexpr UINT PSN_WIZFINISH = PSN_FIRST - 8;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;  // PSN_APPLY: TRUE when the sheet closes (OK), FALSE for Apply
};
using LPPSHNOTIFY = PSHNOTIFY*;

// What a page answers to PSN_APPLY (in DWLP_MSGRESULT).
constexpr LONG_PTR PSNRET_NOERROR = 0;
constexpr LONG_PTR PSNRET_INVALID = 1;
constexpr LONG_PTR PSNRET_INVALID_NOCHANGEPAGE = 2;

// Messages a page sends its sheet.
constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
