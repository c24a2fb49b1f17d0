/*
 * Small helpers over a list view: selecting by index, reading the first selected item, the width a
 * single column can take, and a stable case-insensitive order for filling a list.
 */
#include "setup/wizard/list_items.h"

#include "win32/strings.h"

#include <algorithm>
#include <numeric>

bool SelectListItem(CListCtrl& list, int index)
{
    if (index < 0 || index >= list.GetItemCount()) return false;
    return list.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED) != FALSE;
}

int SelectedListItem(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

int ListColumnSpace(const CListCtrl& list)
{
    RECT client{};
    list.GetClientRect(&client);
    // The scroll bar's width is always subtracted, whether or not one is shown.
    return (client.right - client.left) - GetSystemMetrics(SM_CXVSCROLL);
}

std::vector<size_t> SortedListOrder(const std::vector<std::u16string>& texts)
{
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The sort is stable, so texts equal ignoring case keep their given order.
    std::stable_sort(order.begin(), order.end(),
                     [&texts](size_t a, size_t b) { return lstrcmpiW(texts[a].c_str(), texts[b].c_str()) < 0; });
    return order;
}
