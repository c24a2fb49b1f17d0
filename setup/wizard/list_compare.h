// The orders the wizard's lists sort by when a column header is clicked.
// The list's SortItemsEx hands the compare functions the two items' indexes
// and the address of a ListSortContext.
#pragma once

#include "mfc/controls.h"

struct ListSortContext {
    int column;
    bool ascending;
    CListCtrl* list;
};

// Column 0 by text ignoring case; other columns compare equal.  0 for a
// missing context or list, or an index outside the list.
int CompareItemTexts(LPARAM first, LPARAM second, LPARAM context);

// Column 0 by text ignoring case.  Column 1 by address: IPv4 (with a
// period) before IPv6 (with a colon); two IPv4 addresses part by part as
// numbers, a shorter one first when all its parts are equal; others by text
// ignoring case.  Descending inverts the order.
int CompareAddressItems(LPARAM first, LPARAM second, LPARAM context);

// Sorts by CompareItemTexts, then inverts the direction flag.
void SortListByColumn(CListCtrl& list, int column, bool* ascending);
