/*
 * Keeps each control's state in one process-wide map from window handle to an owned ControlData,
 * guarded by a mutex, and answers the messages every control shares. WM_SETFONT may arrive before
 * a control has made its own typed data, so it stores a plain ControlData that SetControlData
 * later replaces, carrying the font over. WM_NCDESTROY drops the entry. The notify helpers send
 * WM_COMMAND and WM_NOTIFY to the parent, tagged with the control's id.
 */
#include "ui/control_data.h"

#include <map>
#include <mutex>

namespace winsim::ui {
namespace {

struct Table {
    std::mutex mutex;
    std::map<HWND, std::unique_ptr<ControlData>> controls;
};

Table& TheTable()
{
    // A function-local static is built on first use, and C++ makes that first construction
    // thread-safe.
    static Table t;
    return t;
}

}  // namespace

ControlData* FindControlData(HWND window)
{
    Table& t = TheTable();
    std::lock_guard<std::mutex> hold(t.mutex);
    auto it = t.controls.find(window);
    // The pointer outlives the lock. It stays valid only until SetControlData or WM_NCDESTROY
    // replaces or erases this entry.
    return it == t.controls.end() ? nullptr : it->second.get();
}

void SetControlData(HWND window, std::unique_ptr<ControlData> data)
{
    Table& t = TheTable();
    // Declared before the lock guard, so it is destroyed after the guard: the replaced data's
    // destructor runs outside the mutex.
    std::unique_ptr<ControlData> old;
    std::lock_guard<std::mutex> hold(t.mutex);
    auto& slot = t.controls[window];
    if (slot && data) data->font = slot->font;
    old.swap(slot);
    slot = std::move(data);
}

bool HandleCommonMessage(HWND window, UINT message, WPARAM wParam, LRESULT* result)
{
    switch (message) {
    case WM_SETFONT:
        if (ControlData* d = FindControlData(window)) {
            d->font = reinterpret_cast<HFONT>(wParam);
        } else {
            auto data = std::make_unique<ControlData>();
            data->font = reinterpret_cast<HFONT>(wParam);
            SetControlData(window, std::move(data));
        }
        *result = 0;
        return true;
    case WM_GETFONT: {
        ControlData* d = FindControlData(window);
        *result = reinterpret_cast<LRESULT>(d ? d->font : nullptr);
        return true;
    }
    case WM_NCDESTROY: {
        Table& t = TheTable();
        // As in SetControlData, the removed data is destroyed only after the inner block has
        // released the mutex.
        std::unique_ptr<ControlData> gone;
        {
            std::lock_guard<std::mutex> hold(t.mutex);
            auto it = t.controls.find(window);
            if (it != t.controls.end()) {
                gone = std::move(it->second);
                t.controls.erase(it);
            }
        }
        *result = 0;
        return true;
    }
    default:
        return false;
    }
}

void NotifyCommand(HWND control, UINT code)
{
    HWND parent = GetParent(control);
    if (!parent) return;
    // Low word is the control id, cut to 16 bits; high word is the code; lParam is the sender.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code, NMHDR* header)
{
    HWND parent = GetParent(control);
    // With no parent the header is left unfilled and the result is 0.
    if (!parent) return 0;
    header->hwndFrom = control;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header->code = code;
    return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }

bool IsUsable(HWND window) { return IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window); }

}  // namespace winsim::ui
