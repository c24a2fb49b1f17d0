// The state that each control keeps beside its window record, and what all
// controls share: the font, notifications to the parent, and the end of
// their state at WM_NCDESTROY.  Controls are used by the thread that owns
// them; the table itself is locked.
#pragma once

#include "ui/controls.h"

#include <memory>

namespace winsim::ui {

struct ControlData {
    virtual ~ControlData() = default;
    HFONT font = nullptr;
};

ControlData* FindControlData(HWND window);
void SetControlData(HWND window, std::unique_ptr<ControlData> data);

// The control's data of type T, made on first use.
template <typename T>
T& DataOf(HWND window)
{
    if (auto* data = dynamic_cast<T*>(FindControlData(window))) return *data;
    auto made = std::make_unique<T>();
    T& result = *made;
    SetControlData(window, std::move(made));
    return result;
}

// WM_SETFONT, WM_GETFONT and WM_NCDESTROY for every control; false for any
// other message.
bool HandleCommonMessage(HWND window, UINT message, WPARAM wParam, LRESULT* result);

// WM_COMMAND with the control's id and the code, sent to the parent.
void NotifyCommand(HWND control, UINT code);
// WM_NOTIFY to the parent; fills the header's sender, id and code.
LRESULT NotifyParent(HWND control, UINT code, NMHDR* header);

DWORD StyleOf(HWND window);
bool IsUsable(HWND window);  // exists, visible and enabled

}  // namespace winsim::ui
