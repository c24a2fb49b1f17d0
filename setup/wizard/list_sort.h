// Sorting a list view by a clicked column heading: the model page's lists
// and the installed-printer list sort with the same ordering.
#pragma once

#include "mfc/controls.h"

struct ListSortContext {
    int column;
    bool ascending;
    CListCtrl* list;
};

// The LVM_SORTITEMSEX compare function over item indexes; `context` is a
// ListSortContext.  Column 0 compares the items' texts ignoring case (the
// other way round unless ascending); other columns, a missing context or
// list, and an index outside the list compare equal.
int CompareItemTexts(LPARAM first, LPARAM second, LPARAM context);

// Sorts the list by the column and inverts the flag, so that the next
// click sorts the other way.
void SortListByColumn(CListCtrl& list, int column, bool* ascending);
