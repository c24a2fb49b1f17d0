// The standard controls: static texts, buttons (push, check box, radio),
// edits and combo boxes, headless.  Each keeps its state in its window and
// tells its parent what happens as Windows does:
//   - an edit's text set by WM_SETTEXT sends EN_CHANGE; its text limit binds
//     typing only;
//   - selecting or checking from code (BM_SETCHECK, CB_SETCURSEL) sends
//     nothing;
//   - user actions (control_input.h) send BN_CLICKED and CBN_SELENDOK.
// Every control keeps the font of WM_SETFONT and answers it to WM_GETFONT.
#pragma once

#include "ui/winuser.h"

using HFONT = struct HFONT__*;

constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(MAKELONG(low, high)); }

// Button styles (the low four bits name the kind) and states.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_MULTILINE = 0x2000;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BN_CLICKED = 0;

// Static styles.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_BITMAP = 0xE;
constexpr DWORD SS_EDITCONTROL = 0x2000;

// Edit styles, messages and notifications.
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EN_CHANGE = 0x0300;
// The limit of an edit that was never limited.
constexpr UINT kDefaultEditLimit = 0x7FFFFFFE;

// Combo box styles, messages and notifications.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
// The items the drop-down list shows before it scrolls (30 unless set).
constexpr UINT CB_GETMINVISIBLE = 0x1702;
constexpr LRESULT CB_ERR = -1;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_SELENDOK = 9;

extern "C" {
// Checks `check` and unchecks the other radio buttons among first..last;
// ids in the range that name no radio button are skipped.
WINSIM_API BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
WINSIM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
WINSIM_API UINT IsDlgButtonChecked(HWND dialog, int id);
WINSIM_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);

// The keyboard focus: one window per process here.
WINSIM_API HWND SetFocus(HWND window);
WINSIM_API HWND GetFocus();
}

namespace winsim::ui {
// The control procedures of the predefined classes.
LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace winsim::ui
