/*
 * Handles combo-box messages headlessly from the items, selection and dropped width in the
 * window's ComboData, after HandleCommonMessage has had the first chance; unknown messages go to
 * DefWindowProcW. UserSelectComboItem acts as a user's pick: it sets the selection, then sends
 * CBN_SELENDOK and CBN_SELCHANGE.
 */
#include "ui/control_data.h"
#include "ui/control_input.h"

#include "win32/strings.h"

#include <string>
#include <vector>

namespace winsim::ui {

namespace {

// CB_GETMINVISIBLE answers this fixed count.
constexpr LRESULT kMinVisibleItems = 30;

struct ComboData : ControlData {
    std::vector<std::u16string> items;
    LRESULT current = CB_ERR;
    LRESULT droppedWidth = 0;
};

// An out-of-range index, -1 included, appends. With CBS_SORT the index is ignored and the item
// goes after every item that compares less or equal ignoring case, so {"a","c"} gets "B" at 1 and
// equal texts keep insertion order. A selection at or after the insertion point moves down one.
LRESULT Insert(HWND window, ComboData& c, LRESULT at, LPCWSTR text)
{
    std::u16string item = text ? text : u"";
    if (at < 0 || static_cast<size_t>(at) > c.items.size()) at = static_cast<LRESULT>(c.items.size());
    if (StyleOf(window) & CBS_SORT) {
        at = 0;
        while (static_cast<size_t>(at) < c.items.size() && lstrcmpiW(c.items[at].c_str(), item.c_str()) <= 0) ++at;
    }
    c.items.insert(c.items.begin() + at, item);
    if (c.current >= at) ++c.current;
    return at;
}

}  // namespace

LRESULT ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, &result)) return result;
    ComboData& c = DataOf<ComboData>(window);
    const auto count = static_cast<LRESULT>(c.items.size());
    // wParam is read as signed so that (WPARAM)-1 means -1.
    const auto index = static_cast<LRESULT>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case CB_ADDSTRING:
        return Insert(window, c, -1, reinterpret_cast<LPCWSTR>(lParam));
    case CB_INSERTSTRING:
        return Insert(window, c, index, reinterpret_cast<LPCWSTR>(lParam));
    case CB_RESETCONTENT:
        c.items.clear();
        c.current = CB_ERR;
        return 0;
    case CB_GETCOUNT:
        return count;
    case CB_GETCURSEL:
        return c.current;
    case CB_SETCURSEL:
        // An out-of-range index clears the selection and answers CB_ERR.
        c.current = index >= 0 && index < count ? index : CB_ERR;
        return c.current;
    case CB_GETLBTEXTLEN:
        return index >= 0 && index < count ? static_cast<LRESULT>(c.items[index].size()) : CB_ERR;
    case CB_GETLBTEXT: {
        if (index < 0 || index >= count || !lParam) return CB_ERR;
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        // No buffer length is given; the caller's buffer must hold the text plus its terminator.
        c.items[index].copy(out, c.items[index].size());
        out[c.items[index].size()] = u'\0';
        return static_cast<LRESULT>(c.items[index].size());
    }
    case CB_FINDSTRINGEXACT: {
        auto* text = reinterpret_cast<LPCWSTR>(lParam);
        if (!text || count == 0) return CB_ERR;
        // From the item after `index` round to the start, as Windows searches.
        LRESULT start = index >= 0 && index < count ? index + 1 : 0;
        for (LRESULT i = 0; i < count; ++i) {
            // With three items and index 1, the search checks items 2, 0 and 1.
            LRESULT at = (start + i) % count;
            if (lstrcmpiW(c.items[at].c_str(), text) == 0) return at;
        }
        return CB_ERR;
    }
    case CB_SETDROPPEDWIDTH:
        c.droppedWidth = static_cast<LRESULT>(wParam);
        return c.droppedWidth;
    case CB_GETMINVISIBLE:
        return kMinVisibleItems;
    case CB_GETDROPPEDWIDTH: {
        RECT r{};
        GetWindowRect(window, &r);
        // The dropped width is never narrower than the window itself.
        return c.droppedWidth > r.right - r.left ? c.droppedWidth : r.right - r.left;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace winsim::ui

namespace winsim {

bool UserSelectComboItem(HWND combo, int index)
{
    if (!ui::IsUsable(combo)) return false;
    // A selection is set, and both notifications sent, even when the index is already selected.
    if (index < 0 || index >= SendMessageW(combo, CB_GETCOUNT, 0, 0)) return false;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ui::NotifyCommand(combo, CBN_SELENDOK);
    ui::NotifyCommand(combo, CBN_SELCHANGE);
    return true;
}

}  // namespace winsim
