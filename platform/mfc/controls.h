// The control classes the wizard's pages use, and DDX_Control, which binds
// a page's member to the control of an id when the page's window is made.
#pragma once

#include "mfc/wnd.h"

#include <string>

class CStatic : public CWnd {};

class CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int check) { SendMessageW(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
};

class CEdit : public CWnd {
public:
    // Binds typing only: text set from code may be longer.
    void LimitText(int limit) { SendMessageW(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
    // 0, -1 selects all.
    void SetSel(int start, int end) { SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), end); }
};

class CComboBox : public CWnd {
public:
    int AddString(const std::u16string& text);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // Exact match ignoring case, searching after `startAfter` (-1: all).
    int FindStringExact(int startAfter, const std::u16string& text) const;
    std::u16string GetLBText(int index) const;
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
};

class CListCtrl : public CWnd {
public:
    int InsertColumn(int column, const std::u16string& heading, int format = LVCFMT_LEFT, int width = -1);
    BOOL DeleteColumn(int column);
    // The columns the list has.
    int GetColumnCount() const;
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    // Returns the index the item was put at (its place in a sorted list).
    int InsertItem(int index, const std::u16string& text);
    BOOL SetItemText(int index, int column, const std::u16string& text);
    std::u16string GetItemText(int index, int column) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int GetItemCount() const;
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetNextItem(int start, UINT flags) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    BOOL GetCheck(int index) const;
    BOOL SetCheck(int index, BOOL check = TRUE);
    int FindItem(const LVFINDINFOW* find, int start = -1) const;
    BOOL SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data);
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
