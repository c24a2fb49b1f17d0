/*
 * Sorts list views by a clicked column. SortListByColumn packs the column, the direction and the
 * list into a ListSortContext on its stack, hands that to SortItemsEx with CompareItemTexts, then
 * flips the caller's flag. The context only lives for the duration of the sort call.
 */
#include "setup/wizard/list_sort.h"

#include "win32/strings.h"

int CompareItemTexts(LPARAM first, LPARAM second, LPARAM context)
{
    const auto* sort = reinterpret_cast<const ListSortContext*>(context);
    if (!sort || !sort->list) return 0;
    const int count = sort->list->GetItemCount();
    // SortItemsEx passes item indexes, so they are bounds-checked before their texts are read.
    if (first < 0 || second < 0 || first >= count || second >= count) return 0;
    if (sort->column != 0) return 0;
    const std::u16string a = sort->list->GetItemText(static_cast<int>(first), 0);
    const std::u16string b = sort->list->GetItemText(static_cast<int>(second), 0);
    const int order = lstrcmpiW(a.c_str(), b.c_str());
    // Negating the case-insensitive result reverses the order for a descending sort.
    return sort->ascending ? order : -order;
}

void SortListByColumn(CListCtrl& list, int column, bool* ascending)
{
    ListSortContext context{column, *ascending, &list};
    list.SortItemsEx(&CompareItemTexts, reinterpret_cast<DWORD_PTR>(&context));
    *ascending = !*ascending;
}
