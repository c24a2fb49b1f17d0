// What a user does to the controls, for tests and the text front end.
// Each acts only on a visible, enabled control and answers false (doing
// nothing) otherwise, or when the item or column does not exist.
#pragma once

#include "ui/winuser.h"

#include <string>

namespace winsim {

// Replaces the edit's text by what the user types, cut at the edit's
// limit; EN_CHANGE follows.
WINSIM_API bool UserType(HWND edit, const std::u16string& text);
// A push button, check box or radio button: auto kinds change their check
// first (an auto radio button unchecks the auto radio buttons of its group);
// BN_CLICKED follows.
WINSIM_API bool UserClick(HWND button);
// Picks an item of a combo box's list: CBN_SELENDOK, then CBN_SELCHANGE.
WINSIM_API bool UserSelectComboItem(HWND combo, int index);
// A click on a list view's item selects it, then NM_CLICK; a double click
// also sends NM_DBLCLK.  Index -1 is a click beside the items.
WINSIM_API bool UserClickListItem(HWND list, int index);
WINSIM_API bool UserDoubleClickListItem(HWND list, int index);
// A click on an item's check box (LVS_EX_CHECKBOXES), then NM_CLICK.
WINSIM_API bool UserCheckListItem(HWND list, int index, bool checked);
// A click on a column header: LVN_COLUMNCLICK.
WINSIM_API bool UserClickColumn(HWND list, int column);

}  // namespace winsim
