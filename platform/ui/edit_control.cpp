// Edits, and the keyboard focus that typing gives them.
#include "ui/control_data.h"
#include "ui/control_input.h"

#include "win32/errors.h"

#include <mutex>
#include <string>

namespace winsim::ui {
namespace {

struct EditData : ControlData {
    UINT limit = kDefaultEditLimit;
    LONG selStart = 0;
    LONG selEnd = 0;
};

LONG TextLength(HWND window) { return GetWindowTextLengthW(window); }

}  // namespace

LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // HandleCommonMessage gets the first look, and when it claims a message its result is returned
    // untouched.
    if (HandleCommonMessage(window, message, wParam, &result)) return result;
    switch (message) {
    case WM_SETTEXT: {
        // Default processing stores the text first; the selection is reset and EN_CHANGE sent only
        // after, and EN_CHANGE only when DefWindowProcW reports success.
        LRESULT done = DefWindowProcW(window, message, wParam, lParam);
        EditData& e = DataOf<EditData>(window);
        e.selStart = e.selEnd = 0;
        if (done) NotifyCommand(window, EN_CHANGE);
        return done;
    }
    case EM_LIMITTEXT:
        // A wParam of 0 restores kDefaultEditLimit rather than setting a limit of zero.
        DataOf<EditData>(window).limit = wParam == 0 ? kDefaultEditLimit : static_cast<UINT>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return DataOf<EditData>(window).limit;
    case EM_SETSEL: {
        EditData& e = DataOf<EditData>(window);
        const LONG length = TextLength(window);
        // Negative or past-the-end positions become the text length: with length 5, start 2 and
        // end 99 select 2 to 5.
        auto clamp = [length](LONG v) { return v < 0 || v > length ? length : v; };
        // The cast through INT_PTR lets a WPARAM of -1 read back as -1.
        LONG start = static_cast<LONG>(static_cast<INT_PTR>(wParam));
        LONG end = static_cast<LONG>(lParam);
        if (start == -1) {
            e.selStart = e.selEnd;  // -1 start removes the selection
            return 0;
        }
        if (start == 0 && end == -1) {
            e.selStart = 0;
            e.selEnd = length;
            return 0;
        }
        e.selStart = clamp(start);
        e.selEnd = clamp(end);
        // A reversed range is stored in order, so (4, 1) becomes 1 to 4.
        if (e.selStart > e.selEnd) std::swap(e.selStart, e.selEnd);
        return 0;
    }
    case EM_GETSEL: {
        const EditData& e = DataOf<EditData>(window);
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(e.selStart);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(e.selEnd);
        // The packed result keeps only the low 16 bits of each end; the out pointers receive the
        // full values.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(e.selStart), static_cast<WORD>(e.selEnd)));
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::ui

namespace {

// Focus is one process-wide handle; SetFocus sends its messages after releasing this non-recursive
// mutex, so a handler that calls SetFocus or GetFocus does not deadlock.
std::mutex g_focusMutex;
HWND g_focus = nullptr;

}  // namespace

HWND SetFocus(HWND window)
{
    // A null window clears focus, while a stale handle is refused with ERROR_INVALID_WINDOW_HANDLE
    // and focus stays put.
    if (window && !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND previous;
    {
        std::lock_guard<std::mutex> hold(g_focusMutex);
        previous = g_focus;
        g_focus = window;
    }
    // WM_KILLFOCUS goes only to a previous window that still exists, naming the new one; when
    // focus does not change, neither message is sent.
    if (previous && previous != window && IsWindow(previous)) {
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    }
    if (window && previous != window) SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus()
{
    std::lock_guard<std::mutex> hold(g_focusMutex);
    // A focused window destroyed since reads back as no focus.
    return g_focus && IsWindow(g_focus) ? g_focus : nullptr;
}

namespace winsim {

bool UserType(HWND edit, const std::u16string& text)
{
    if (!ui::IsUsable(edit)) return false;
    UINT limit = static_cast<UINT>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
    // Text longer than the limit is cut before it is set: with limit 3, "abcdef" becomes "abc".
    std::u16string typed = text.size() > limit ? text.substr(0, limit) : text;
    SetFocus(edit);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    // Start and end both at the length leave an empty selection with the caret after the last
    // unit.
    SendMessageW(edit, EM_SETSEL, typed.size(), static_cast<LPARAM>(typed.size()));
    return true;
}

}  // namespace winsim
