// Selection in the wizard's single-selection lists.
#pragma once

#include "mfc/controls.h"

// Selects and focuses the item; false when there is no such item.
bool SelectListItem(CListCtrl& list, int index);
// The selected item, -1 for none.
int SelectedListItem(const CListCtrl& list);
// The width of the list's client area less a vertical scroll bar.
int ListColumnSpace(const CListCtrl& list);
