/*
 * Wraps combo box and list view window messages in CComboBox and CListCtrl methods. Each method
 * turns its arguments into one or a few SendMessageW calls on m_hWnd and casts the reply back.
 * Strings go out as pointers into std::u16string buffers. Text coming back is read into a WCHAR
 * vector that is either sized from the control's answer or grown until it fits. DDX_Control binds
 * a member control to a dialog child by id, and the other methods need that binding, or another
 * attachment, made first.
 */
#include "mfc/controls.h"

#include <vector>

namespace {

// SendMessageW returns only after the control has handled the message, so pointers to locals and
// to string buffers passed through it stay valid for the whole call.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageW(window, message, wParam, lParam);
}

template <typename T>
LPARAM Ptr(T* p)
{
    return reinterpret_cast<LPARAM>(p);
}

}  // namespace

int CComboBox::AddString(const std::u16string& text)
{
    return static_cast<int>(Send(m_hWnd, CB_ADDSTRING, 0, Ptr(text.c_str())));
}
void CComboBox::ResetContent() { Send(m_hWnd, CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(Send(m_hWnd, CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(Send(m_hWnd, CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return static_cast<int>(Send(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index))); }

int CComboBox::FindStringExact(int startAfter, const std::u16string& text) const
{
    return static_cast<int>(Send(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), Ptr(text.c_str())));
}

std::u16string CComboBox::GetLBText(int index) const
{
    // CB_GETLBTEXTLEN answers CB_ERR, a negative value, for an index outside the list, which
    // yields an empty string.
    const LRESULT length = Send(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0) return {};
    // One element more than the length leaves room for the terminating null the control writes,
    // and the returned string drops it: an item "abc" reads length 3 into a 4-element buffer.
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, u'\0');
    Send(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index), Ptr(buffer.data()));
    return std::u16string(buffer.data(), static_cast<size_t>(length));
}

int CComboBox::SetDroppedWidth(UINT width) { return static_cast<int>(Send(m_hWnd, CB_SETDROPPEDWIDTH, width)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(Send(m_hWnd, CB_GETDROPPEDWIDTH)); }

int CListCtrl::InsertColumn(int column, const std::u16string& heading, int format, int width)
{
    LVCOLUMNW c{};
    // The default width of -1 leaves LVCF_WIDTH out of the mask, so cx is ignored and the control
    // picks the width.
    c.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0);
    c.fmt = format;
    c.cx = width;
    c.pszText = const_cast<LPWSTR>(heading.c_str());
    return static_cast<int>(Send(m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), Ptr(&c)));
}

BOOL CListCtrl::DeleteColumn(int column)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
}

int CListCtrl::GetColumnCount() const
{
    int count = 0;
    LVCOLUMNW c{};
    while (Send(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(count), Ptr(&c))) ++count;
    return count;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width));
}

int CListCtrl::GetColumnWidth(int column) const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

int CListCtrl::InsertItem(int index, const std::u16string& text)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text.c_str());
    return static_cast<int>(Send(m_hWnd, LVM_INSERTITEMW, 0, Ptr(&item)));
}

BOOL CListCtrl::SetItemText(int index, int column, const std::u16string& text)
{
    LVITEMW item{};
    // The item index goes in wParam; the structure carries only the column and the text.
    item.iSubItem = column;
    item.pszText = const_cast<LPWSTR>(text.c_str());
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), Ptr(&item)));
}

std::u16string CListCtrl::GetItemText(int index, int column) const
{
    // Grows the buffer until the text fits, as the framework does.
    for (int size = 256;; size *= 2) {
        std::vector<WCHAR> buffer(static_cast<size_t>(size), u'\0');
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        const int n = static_cast<int>(Send(m_hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), Ptr(&item)));
        // A result of size - 1 may mean the text was cut to fit, so only a shorter one is taken as
        // complete: a 255-character text in the 256 buffer retries with 512.
        if (n < size - 1) return std::u16string(buffer.data(), static_cast<size_t>(n));
    }
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMW, 0, Ptr(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // A failed lookup also gives 0, the same as an item whose data is 0.
    return Send(m_hWnd, LVM_GETITEMW, 0, Ptr(&item)) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

int CListCtrl::GetItemCount() const { return static_cast<int>(Send(m_hWnd, LVM_GETITEMCOUNT)); }
BOOL CListCtrl::DeleteItem(int index)
{
    return static_cast<BOOL>(Send(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(index)));
}
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(Send(m_hWnd, LVM_DELETEALLITEMS)); }

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    return static_cast<int>(Send(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index), Ptr(&item)));
}

UINT CListCtrl::GetItemState(int index, UINT mask) const
{
    return static_cast<UINT>(Send(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}

BOOL CListCtrl::GetCheck(int index) const
{
    // The state image index sits in bits 12 to 15, with index 2 checked and 1 unchecked. Checked:
    // 0x2000 >> 12 = 2, minus 1 gives 1, so TRUE. With no state image, 0 - 1 wraps as unsigned and
    // gives FALSE.
    return ((GetItemState(index, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1 ? TRUE : FALSE;
}

BOOL CListCtrl::SetCheck(int index, BOOL check)
{
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::FindItem(const LVFINDINFOW* find, int start) const
{
    return static_cast<int>(Send(m_hWnd, LVM_FINDITEMW, static_cast<WPARAM>(start), Ptr(find)));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data)
{
    // LVM_SORTITEMSEX takes the caller's data in wParam and the comparison function in lParam, and
    // hands the function item indexes rather than item data.
    return static_cast<BOOL>(
        Send(m_hWnd, LVM_SORTITEMSEX, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
}

DWORD CListCtrl::SetExtendedStyle(DWORD style)
{
    return static_cast<DWORD>(Send(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(Send(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE)); }

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // Attaches only when the member has no window yet, so later UpdateData calls leave the binding
    // alone. The control is found by id among the dialog window's children, whichever direction
    // the exchange goes.
    if (!control.m_hWnd) control.Attach(::GetDlgItem(exchange->m_pDlgWnd->m_hWnd, id));
}
