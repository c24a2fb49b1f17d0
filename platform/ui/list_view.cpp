/*
 * Keeps a list view's columns and rows as plain vectors in the window's ListData and answers the
 * LVM_ messages on them without drawing. Each item holds one text per column (column 0 its label),
 * its lParam and a state word for selection, focus and the check state image; InsertItem,
 * ApplyState and the column messages keep these aligned with the columns. The winsim User* helpers
 * at the end act as a person would: they send the same messages to change selection or checks,
 * then report NM_ or LVN_ notifications to the parent through NotifyParent.
 */
#include "ui/commctrl.h"
#include "ui/control_data.h"
#include "ui/control_input.h"

#include "win32/strings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace winsim::ui {
namespace {

struct Column {
    std::u16string text;
    int width = 0;
    int fmt = LVCFMT_LEFT;
};

struct Item {
    std::vector<std::u16string> texts;  // by column; missing ones are empty
    LPARAM data = 0;
    // LVIS_ bits, with the check state image index held under LVIS_STATEIMAGEMASK.
    UINT state = 0;
};

struct ListData : ControlData {
    std::vector<Column> columns;
    std::vector<Item> items;
    // LVS_EX_ flags, changed only through LVM_SETEXTENDEDLISTVIEWSTYLE.
    DWORD exStyle = 0;
};

// A negative or absent column reads as one shared empty string, so reading never grows an item's
// texts.
const std::u16string& TextOf(const Item& item, int column)
{
    static const std::u16string empty;
    return column >= 0 && static_cast<size_t>(column) < item.texts.size() ? item.texts[column] : empty;
}

void SetTextOf(Item& item, int column, LPCWSTR text)
{
    if (column < 0) return;
    // Writing grows the texts on demand: setting column 3 on an item with one text pads columns 1
    // and 2 with empty strings.
    if (item.texts.size() <= static_cast<size_t>(column)) item.texts.resize(column + 1);
    item.texts[column] = text ? text : u"";
}

// Copies at most size - 1 units and terminates, returning the count without the terminator:
// "Ports" into size 4 gives "Por" and 3. A null buffer or non-positive size writes nothing and
// gives 0.
int CopyText(const std::u16string& text, LPWSTR out, int size)
{
    if (!out || size <= 0) return 0;
    size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
    text.copy(out, n);
    out[n] = u'\0';
    return static_cast<int>(n);
}

void ApplyState(ListData& l, HWND window, int index, UINT state, UINT mask)
{
    Item& item = l.items[index];
    // In a single-selection list every item loses its selected bit first, the target included, and
    // the line below sets it again on the target alone.
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (StyleOf(window) & LVS_SINGLESEL)) {
        for (Item& other : l.items) other.state &= ~LVIS_SELECTED;
    }
    // Bits outside the mask keep their earlier values.
    item.state = (item.state & ~mask) | (state & mask);
}

LRESULT InsertItem(HWND window, ListData& l, const LVITEMW& in)
{
    Item item;
    // Only the label is taken on insert; iSubItem is ignored.
    if (in.mask & LVIF_TEXT) SetTextOf(item, 0, in.pszText);
    if (in.mask & LVIF_PARAM) item.data = in.lParam;
    // Checkbox lists start new items at state image 1, the unchecked image UserCheckListItem uses;
    // a state given with LVIF_STATE is applied afterwards and can override it.
    if (l.exStyle & LVS_EX_CHECKBOXES) item.state = INDEXTOSTATEIMAGEMASK(1);
    // A negative or past-the-end iItem appends: with 3 items, iItem 10 inserts at 3.
    size_t at =
        in.iItem < 0 || static_cast<size_t>(in.iItem) > l.items.size() ? l.items.size() : static_cast<size_t>(in.iItem);
    // A sorted list ignores iItem and compares labels case-insensitively.
    if (StyleOf(window) & LVS_SORTASCENDING) {
        // A binary search for the place after every item that sorts equal.
        const auto after = std::upper_bound(l.items.begin(), l.items.end(), TextOf(item, 0),
                                            [](const std::u16string& text, const Item& other) {
                                                return lstrcmpiW(text.c_str(), TextOf(other, 0).c_str()) < 0;
                                            });
        // Equal labels keep insertion order: inserting "beta" after "apple" and "Beta" lands at
        // index 2.
        at = static_cast<size_t>(after - l.items.begin());
    }
    l.items.insert(l.items.begin() + static_cast<std::ptrdiff_t>(at), item);
    // State is applied after the item is in place, so the single-selection clearing reaches every
    // other item and uses the index where it landed.
    if (in.mask & LVIF_STATE) ApplyState(l, window, static_cast<int>(at), in.state, in.stateMask);
    return static_cast<LRESULT>(at);
}

// A bottom-up merge sort over the items' starting indexes.  Every step
// stays within its runs whatever the compare function answers, so a
// function that is no strict weak order gives some order, never an
// overrun.
std::vector<size_t> MergeSortOrder(size_t count, PFNLVCOMPARE compare, LPARAM context)
{
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    std::vector<size_t> merged(count);
    // Runs of 1, 2, 4 and so on are merged pass by pass; a count of 0 or 1 skips the loop and
    // returns the identity order.
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t left = 0; left < count; left += 2 * width) {
            // Both bounds clamp to count, so a short final run is merged or copied as it stands.
            const size_t mid = left + width < count ? left + width : count;
            const size_t right = left + 2 * width < count ? left + 2 * width : count;
            size_t a = left, b = mid, out = left;
            while (a < mid && b < right) {
                // The compare function gets the items' starting indexes as its first two
                // arguments; the right entry goes first only when strictly smaller, so ties keep
                // their order.
                bool takeRight = compare(static_cast<LPARAM>(order[b]), static_cast<LPARAM>(order[a]), context) < 0;
                merged[out++] = takeRight ? order[b++] : order[a++];
            }
            while (a < mid) merged[out++] = order[a++];
            while (b < right) merged[out++] = order[b++];
        }
        // Every position is written in each pass, so swapping the buffers loses nothing.
        order.swap(merged);
    }
    return order;
}

}  // namespace

LRESULT ListViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, &result)) return result;
    ListData& l = DataOf<ListData>(window);
    const int count = static_cast<int>(l.items.size());
    // The cast through INT_PTR keeps a wParam of -1 as -1 for the messages below that treat wParam
    // as an item or column index.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const bool valid = index >= 0 && index < count;
    switch (message) {
    case LVM_GETITEMCOUNT:
        return count;
    case LVM_INSERTITEMW:
        // A null LVITEMW inserts nothing and returns -1.
        return lParam ? InsertItem(window, l, *reinterpret_cast<const LVITEMW*>(lParam)) : -1;
    case LVM_DELETEITEM:
        if (!valid) return FALSE;
        l.items.erase(l.items.begin() + index);
        return TRUE;
    case LVM_DELETEALLITEMS:
        l.items.clear();
        return TRUE;
    case LVM_SETITEMW:
    case LVM_GETITEMW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        // These two take the item index from the struct's iItem, not from wParam.
        if (!item || item->iItem < 0 || item->iItem >= count) return FALSE;
        Item& it = l.items[item->iItem];
        if (message == LVM_SETITEMW) {
            if (item->mask & LVIF_TEXT) SetTextOf(it, item->iSubItem, item->pszText);
            if (item->mask & LVIF_PARAM) it.data = item->lParam;
            if (item->mask & LVIF_STATE) ApplyState(l, window, item->iItem, item->state, item->stateMask);
        } else {
            if (item->mask & LVIF_TEXT) CopyText(TextOf(it, item->iSubItem), item->pszText, item->cchTextMax);
            if (item->mask & LVIF_PARAM) item->lParam = it.data;
            // The state returned is filtered by the caller's stateMask.
            if (item->mask & LVIF_STATE) item->state = it.state & item->stateMask;
        }
        return TRUE;
    }
    case LVM_SETITEMTEXTW: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!valid || !item) return FALSE;
        SetTextOf(l.items[index], item->iSubItem, item->pszText);
        return TRUE;
    }
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item) return 0;
        // An unknown item still leaves the buffer as an empty string and returns 0.
        if (!valid) return CopyText(std::u16string(), item->pszText, item->cchTextMax);
        return CopyText(TextOf(l.items[index], item->iSubItem), item->pszText, item->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item) return FALSE;
        // An index of -1 writes every item's bits directly, bypassing ApplyState and its
        // single-selection rule; SelectOnly uses this to clear all items.
        if (index == -1) {
            for (int i = 0; i < count; ++i)
                l.items[i].state = (l.items[i].state & ~item->stateMask) | (item->state & item->stateMask);
            return TRUE;
        }
        if (!valid) return FALSE;
        ApplyState(l, window, index, item->state, item->stateMask);
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        // lParam is the mask of state bits wanted.
        return valid ? static_cast<LRESULT>(l.items[index].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM: {
        const UINT flags = static_cast<UINT>(lParam);
        // The search starts after the given index, or at 0 for a negative one: with item 2 alone
        // selected and LVNI_SELECTED, a wParam of -1 gives 2 and a wParam of 2 gives -1.
        for (int i = index < 0 ? 0 : index + 1; i < count; ++i) {
            if (!(flags & LVNI_SELECTED) || (l.items[i].state & LVIS_SELECTED)) return i;
        }
        return -1;
    }
    case LVM_FINDITEMW: {
        auto* find = reinterpret_cast<const LVFINDINFOW*>(lParam);
        if (!find) return -1;
        for (int i = index < 0 ? 0 : index + 1; i < count; ++i) {
            const Item& it = l.items[i];
            if (find->flags & LVFI_PARAM) {
                // With LVFI_PARAM only the lParam is matched and the text is never read.
                if (it.data == find->lParam) return i;
                continue;
            }
            // A null search string ends the search at the first item it would compare.
            if (!find->psz) return -1;
            const std::u16string wanted = find->psz;
            const std::u16string& text = TextOf(it, 0);
            // LVFI_PARTIAL compares only the first units of the label: "po" finds "Port", and a
            // search string longer than the label compares the whole label.
            const std::u16string head = (find->flags & LVFI_PARTIAL) ? text.substr(0, wanted.size()) : text;
            if (lstrcmpiW(head.c_str(), wanted.c_str()) == 0) return i;
        }
        return -1;
    }
    case LVM_SORTITEMSEX: {
        // wParam is the context handed through to each compare call.
        auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (!compare) return FALSE;
        // The compare function reads the items through their starting
        // indexes, so the items stay in place until the order is known.
        std::vector<size_t> order = MergeSortOrder(l.items.size(), compare, static_cast<LPARAM>(wParam));
        // The compare function can send messages that insert or delete items, so the list is read
        // again and an order of the wrong length is dropped with FALSE.
        ListData& after = DataOf<ListData>(window);
        if (after.items.size() != order.size()) return FALSE;
        std::vector<Item> sorted;
        sorted.reserve(order.size());
        for (size_t i : order) sorted.push_back(after.items[i]);
        after.items.swap(sorted);
        return TRUE;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        // A wParam of 0 means every bit is changed.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~0u;
        const DWORD old = l.exStyle;
        l.exStyle = (l.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        // Turning checkboxes on gives state image 1 only to items without a state image, so
        // existing checks survive.
        if ((l.exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
            for (Item& it : l.items) {
                if (!(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(1);
            }
        }
        // The previous extended style is returned.
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return l.exStyle;
    case LVM_INSERTCOLUMNW: {
        auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        // A negative index is refused and one past the end appends.
        if (!column || index < 0) return -1;
        Column c;
        if (column->mask & LVCF_TEXT) c.text = column->pszText ? column->pszText : u"";
        if (column->mask & LVCF_WIDTH) c.width = column->cx;
        if (column->mask & LVCF_FMT) c.fmt = column->fmt;
        size_t at = static_cast<size_t>(index) > l.columns.size() ? l.columns.size() : static_cast<size_t>(index);
        l.columns.insert(l.columns.begin() + static_cast<std::ptrdiff_t>(at), c);
        // Items whose texts reach the new column get an empty text there and their later texts
        // shift right: {a, b} inserted at 1 becomes {a, "", b}; shorter items already read empty
        // there.
        for (Item& it : l.items) {
            if (it.texts.size() > at) it.texts.insert(it.texts.begin() + static_cast<std::ptrdiff_t>(at), u"");
        }
        return static_cast<LRESULT>(at);
    }
    case LVM_DELETECOLUMN:
        if (index < 0 || static_cast<size_t>(index) >= l.columns.size()) return FALSE;
        l.columns.erase(l.columns.begin() + index);
        for (Item& it : l.items) {
            // Texts past the removed column shift left to stay under their columns.
            if (it.texts.size() > static_cast<size_t>(index)) it.texts.erase(it.texts.begin() + index);
        }
        return TRUE;
    case LVM_GETCOLUMNW: {
        auto* column = reinterpret_cast<LVCOLUMNW*>(lParam);
        if (!column || index < 0 || static_cast<size_t>(index) >= l.columns.size()) return FALSE;
        const Column& c = l.columns[index];
        if (column->mask & LVCF_TEXT) CopyText(c.text, column->pszText, column->cchTextMax);
        if (column->mask & LVCF_WIDTH) column->cx = c.width;
        if (column->mask & LVCF_FMT) column->fmt = c.fmt;
        return TRUE;
    }
    case LVM_SETCOLUMNWIDTH:
        if (index < 0 || static_cast<size_t>(index) >= l.columns.size()) return FALSE;
        l.columns[index].width = static_cast<int>(lParam);
        return TRUE;
    case LVM_GETCOLUMNWIDTH:
        // An unknown column reads as width 0.
        return index >= 0 && static_cast<size_t>(index) < l.columns.size() ? l.columns[index].width : 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::ui

namespace winsim {
namespace {

// Asks the control itself, so the count is current at each call.
bool HasItem(HWND list, int index) { return index >= 0 && index < SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); }

// Clears selection and focus on every item through the -1 index, then sets both on the one item;
// an index of -1 leaves nothing selected.
void SelectOnly(HWND list, int index)
{
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    if (index < 0) return;
    LVITEMW item{};
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// The notification carries only the item index; every other field stays zero.
void NotifyItem(HWND list, UINT code, int index)
{
    NMITEMACTIVATE n{};
    n.iItem = index;
    ui::NotifyParent(list, code, &n.hdr);
}

}  // namespace

bool UserClickListItem(HWND list, int index)
{
    // An index of -1 stands for a click on no item: it clears the selection and reports NM_CLICK
    // with iItem -1. The list takes focus before the selection changes.
    if (!ui::IsUsable(list) || (index != -1 && !HasItem(list, index))) return false;
    SetFocus(list);
    SelectOnly(list, index);
    NotifyItem(list, NM_CLICK, index);
    return true;
}

bool UserDoubleClickListItem(HWND list, int index)
{
    // A double click is a full click first, so the parent sees NM_CLICK before NM_DBLCLK.
    if (!UserClickListItem(list, index)) return false;
    NotifyItem(list, NM_DBLCLK, index);
    return true;
}

bool UserCheckListItem(HWND list, int index, bool checked)
{
    if (!ui::IsUsable(list) || !HasItem(list, index)) return false;
    // Checks are refused unless the list has LVS_EX_CHECKBOXES.
    if (!(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES)) return false;
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // Image 2 is checked and 1 unchecked; only the state image bits change, so selection is
    // untouched.
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    NotifyItem(list, NM_CLICK, index);
    return true;
}

bool UserClickColumn(HWND list, int column)
{
    // A list with LVS_NOSORTHEADER refuses header clicks.
    if (!ui::IsUsable(list) || (ui::StyleOf(list) & LVS_NOSORTHEADER)) return false;
    // The probe's empty mask makes LVM_GETCOLUMNW only confirm that the column exists, copying
    // nothing.
    LVCOLUMNW probe{};
    if (column < 0 ||
        !SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&probe))) {
        return false;
    }
    NMLISTVIEW n{};
    // The column click names no item, so iItem is -1.
    n.iItem = -1;
    n.iSubItem = column;
    ui::NotifyParent(list, LVN_COLUMNCLICK, &n.hdr);
    return true;
}

}  // namespace winsim
