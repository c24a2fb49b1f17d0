// Windows and their messages, headless: a window is a record (class, style,
// rectangle, parent and children, procedure, long slots, text) and nothing
// is drawn.  Tests drive windows with messages and read what they hold.
//
// What differs from Windows, on purpose:
//   - A window has no non-client area: its client rectangle is its window
//     rectangle moved to (0, 0).
//   - SendMessageW calls the procedure at once, whichever thread owns the
//     window.  Broadcasts (HWND_BROADCAST, SendSystemBroadcast) reach windows
//     of other threads as sent messages, which that thread's next
//     PeekMessageW delivers, as Windows delivers them while a thread waits.
//   - Position and size changes send no messages.
//   - Class names are texts only (no atoms).
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using HMENU = struct HMENU__*;
using HICON = struct HICON__*;
using HCURSOR = HICON;
using HBRUSH = struct HBRUSH__*;
using ATOM = WORD;

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// The header of WM_NOTIFY's lParam.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD DS_SETFONT = 0x00000040;
constexpr DWORD DS_SHELLFONT = 0x00000048;  // DS_SETFONT | DS_FIXEDSYS
constexpr DWORD DS_CONTROL = 0x00000400;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);
#define HWND_BROADCAST (reinterpret_cast<HWND>(static_cast<uintptr_t>(0xFFFF)))

// Long slots: negative indexes name the window's own values; from 0 up the
// class's extra bytes (a dialog's DWLP_ slots among them).
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC));
constexpr int DLGWINDOWEXTRA = 30;

// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// GetWindow.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// PeekMessageW.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// GetSystemMetrics: the indexes the system reads.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYFULLSCREEN = 17;

// Dialog results and the commands of their buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Dialog templates as resources hold them: the extended form begins with
// version 1 and the signature 0xFFFF; both are WORD-packed and followed by
// the menu, class and title (each a text or 0xFFFF and an ordinal), the font
// when DS_SETFONT is set, and the items, each DWORD-aligned.
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    SHORT x;
    SHORT y;
    SHORT cx;
    SHORT cy;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18);
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_WININICHANGE = 0x001A;
constexpr UINT WM_SETTINGCHANGE = WM_WININICHANGE;
constexpr UINT WM_DEVMODECHANGE = 0x001B;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Errors of the window calls.
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_INVALID_INDEX = 1413;

extern "C" {
WINSIM_API ATOM RegisterClassW(const WNDCLASSW* windowClass);
WINSIM_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// x, y are in the parent's client coordinates for a child, screen
// coordinates otherwise; CW_USEDEFAULT gives (0, 0) and 640 by 480.
// WM_NCCREATE and WM_CREATE are sent with the CREATESTRUCTW; FALSE or -1
// destroys the window again and gives null.
WINSIM_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Owned windows go first, then WM_DESTROY to the window, then its children
// (each the same way), then WM_NCDESTROY; the handle is invalid afterwards.
WINSIM_API BOOL DestroyWindow(HWND window);
WINSIM_API BOOL IsWindow(HWND window);

// The parent of a child window, the owner of a popup, null otherwise.
WINSIM_API HWND GetParent(HWND window);
WINSIM_API HWND GetWindow(HWND window, UINT relation);
// Children of parent (top-level windows for a null parent) after
// childAfter, in creation order, whose class and text equal the given ones
// (a null text or class matches any; class names ignore case).
WINSIM_API HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
WINSIM_API HWND GetDlgItem(HWND dialog, int id);
WINSIM_API int GetDlgCtrlID(HWND window);
WINSIM_API int GetClassNameW(HWND window, LPWSTR buffer, int size);

WINSIM_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
// Returns the slot's previous value; 0 with ERROR_INVALID_INDEX for a slot
// outside the window's extra bytes.
WINSIM_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

// Screen coordinates.
WINSIM_API BOOL GetWindowRect(HWND window, LPRECT rect);
WINSIM_API BOOL GetClientRect(HWND window, LPRECT rect);
WINSIM_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
WINSIM_API BOOL ShowWindow(HWND window, int command);
WINSIM_API BOOL IsWindowVisible(HWND window);
WINSIM_API BOOL EnableWindow(HWND window, BOOL enable);
WINSIM_API BOOL IsWindowEnabled(HWND window);

WINSIM_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
WINSIM_API int GetWindowTextW(HWND window, LPWSTR buffer, int size);
WINSIM_API int GetWindowTextLengthW(HWND window);

// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH on the window's text; WM_CLOSE
// destroys the window; everything else gives 0.
WINSIM_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINSIM_API LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

WINSIM_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's thread; a null window posts to the
// calling thread, HWND_BROADCAST to every top-level window.
WINSIM_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINSIM_API void PostQuitMessage(int exitCode);
// Delivers the sent messages waiting for the calling thread, then looks at
// its posted messages: a null window matches all of them, (HWND)-1 those
// posted without a window; first and last 0 match every message.
WINSIM_API BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove);
WINSIM_API LRESULT DispatchMessageW(const MSG* message);

// A modeless dialog from a template (either form): the dialog class unless
// the template names another, its size from dialog units at base units of
// 6 by 13 pixels, the items as child windows with their ids and texts; then
// WM_INITDIALOG with param, and shown when the template's style says so.
// Null for a template that does not parse or a dialog that destroyed itself
// while it started.
WINSIM_API HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                           DLGPROC dialogProc, LPARAM param);

WINSIM_API int GetSystemMetrics(int index);
}

namespace winsim {

// Test controls.
// The value GetSystemMetrics gives for index until ResetWindows.
WINSIM_API void SetSystemMetric(int index, int value);
// A broadcast from another process (the spooler's settings change): every
// top-level window gets the message as a sent message, delivered by its
// thread's next PeekMessageW.  The text, when given, is kept until delivery
// and passed as lParam.
WINSIM_API void SendSystemBroadcast(UINT message, WPARAM wParam, const char16_t* text);
// The dialog-template reader behind CreateDialogIndirectParamW, for a
// template of known size (a resource): false when it does not parse within
// size bytes.
struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT units{};  // dialog units
    DWORD id = 0;
    std::u16string className;
    std::u16string text;
};
struct DialogTemplate {
    bool extended = false;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT units{};
    std::u16string className;  // empty: the dialog class
    std::u16string title;
    WORD pointSize = 0;
    std::u16string faceName;
    std::vector<DialogItem> items;
};
WINSIM_API bool ReadDialogTemplate(const void* data, size_t size, DialogTemplate* out);
WINSIM_API HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND parent,
                                         DLGPROC dialogProc, LPARAM param);

// Windows that exist now.
WINSIM_API size_t WindowCount();
// Forgets every window (no messages), queue, metric and registered class.
WINSIM_API void ResetWindows();

}  // namespace winsim
