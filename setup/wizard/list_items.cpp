#include "setup/wizard/list_items.h"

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
    return (client.right - client.left) - GetSystemMetrics(SM_CXVSCROLL);
}
