// Static texts.
#include "ui/control_data.h"

namespace winsim::ui {

// Messages that HandleCommonMessage takes end with its result; all others go to DefWindowProcW.
LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, &result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace winsim::ui

// Returns FALSE when GetDlgItem finds no control with that id.
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextW(control, text) : FALSE;
}
