// Buttons: push buttons, check boxes and radio buttons.
#include "ui/control_data.h"
#include "ui/control_input.h"

#include "win32/errors.h"

#include <algorithm>
#include <string>
#include <vector>

namespace winsim::ui {
namespace {

struct ButtonData : ControlData {
    // Holds the value last passed with BM_SETCHECK, so a new button reads as unchecked until one
    // is sent.
    WPARAM check = BST_UNCHECKED;
};

// The low style bits pick the button kind, so an auto radio button and a plain radio button fall
// into different cases below.
DWORD ButtonKind(HWND window) { return StyleOf(window) & BS_TYPEMASK; }

bool IsRadio(HWND window)
{
    DWORD kind = ButtonKind(window);
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool IsButton(HWND window)
{
    WCHAR name[16];
    // Only windows whose class name reads exactly Button count, whatever their style bits say.
    return GetClassNameW(window, name, 16) > 0 && std::u16string(name) == u"Button";
}

// The auto radio buttons of the group the button is in: its siblings from
// the nearest WS_GROUP at or before it to the next WS_GROUP.
void UncheckGroupOf(HWND button)
{
    HWND parent = GetParent(button);
    if (!parent) return;
    std::vector<HWND> group;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // A WS_GROUP child closes the current run. If the button was already collected, that run
        // is its group; otherwise collection restarts at this child. Without any WS_GROUP, every
        // child is in one group.
        if (StyleOf(child) & WS_GROUP) {
            if (std::find(group.begin(), group.end(), button) != group.end()) break;
            group.clear();
        }
        group.push_back(child);
    }
    for (HWND other : group) {
        // The group includes the button itself, so it is skipped here; plain radio buttons and
        // other controls are left unchanged.
        if (other != button && IsButton(other) && ButtonKind(other) == BS_AUTORADIOBUTTON) {
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

}  // namespace

LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Messages shared by all controls are handled first, and the switch sees only what that call
    // passes on.
    if (HandleCommonMessage(window, message, wParam, &result)) return result;
    switch (message) {
    case BM_GETCHECK:
        return static_cast<LRESULT>(DataOf<ButtonData>(window).check);
    case BM_SETCHECK:
        // Any wParam is stored as given, so BM_GETCHECK returns exactly what the last BM_SETCHECK
        // sent.
        DataOf<ButtonData>(window).check = wParam;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::ui

using winsim::ui::IsRadio;

BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    if (!IsWindow(dialog)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // If first is greater than last, no id is visited and the call still returns TRUE. A check
    // outside the range unchecks every radio button in it.
    for (int id = first; id <= last; ++id) {
        HWND button = GetDlgItem(dialog, id);
        if (!button || !IsRadio(button)) continue;
        SendMessageW(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessageW(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    return button ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : 0;
}

namespace winsim {

bool UserClick(HWND button)
{
    if (!ui::IsUsable(button) || !ui::IsButton(button)) return false;
    switch (ui::ButtonKind(button)) {
    case BS_AUTORADIOBUTTON:
        // Siblings are cleared before this one is checked, so clicking an already checked radio
        // button leaves it checked.
        ui::UncheckGroupOf(button);
        SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
        break;
    case BS_AUTOCHECKBOX:
        // Any nonzero state, including BST_INDETERMINATE, becomes unchecked; only BST_UNCHECKED
        // turns checked.
        SendMessageW(button, BM_SETCHECK, SendMessageW(button, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    default:
        break;
    }
    SetFocus(button);
    ui::NotifyCommand(button, BN_CLICKED);
    return true;
}

}  // namespace winsim
