// Selection in the wizard's single-selection lists.
#pragma once

#include "mfc/controls.h"

#include <string>
#include <vector>

// Selects and focuses the item; false when there is no such item.
bool SelectListItem(CListCtrl& list, int index);
// The selected item, -1 for none.
int SelectedListItem(const CListCtrl& list);
// The width of the list's client area less a vertical scroll bar.
int ListColumnSpace(const CListCtrl& list);
// The indexes of the texts in the order a list sorted ascending shows them:
// ignoring case, equal texts in their given order.  Inserted in this order,
// each item's place is the list's end, so a long list fills in n log n.
std::vector<size_t> SortedListOrder(const std::vector<std::u16string>& texts);
