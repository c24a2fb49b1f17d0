// CWnd: a C++ object over a window handle.  Controls that a page binds
// (DDX_Control) or asks for (GetDlgItem) are CWnd objects over the
// control's handle; the object never owns the window unless it created it.
#pragma once

#include "mfc/cmd_target.h"
#include "ui/gdi_objects.h"
#include "ui/timers.h"
#include "ui/user_interface.h"

#include <map>
#include <memory>
#include <string>

class CFont {
public:
    CFont() = default;
    ~CFont() { DeleteObject(); }
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    BOOL CreateFontIndirect(const LOGFONTW* description);
    BOOL DeleteObject();
    int GetLogFont(LOGFONTW* description) const;
    HFONT GetSafeHandle() const { return m_hObject; }
    // Wraps a font the caller keeps (the object then does not delete it).
    void AttachBorrowed(HFONT font);

private:
    HFONT m_hObject = nullptr;
    bool owned_ = false;
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND window) { m_hWnd = window; }
    HWND Detach();

    CWnd* GetDlgItem(int id);
    CWnd* GetParent();
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void SetWindowText(const std::u16string& text);
    std::u16string GetWindowText() const;
    void SetDlgItemText(int id, const std::u16string& text);
    std::u16string GetDlgItemText(int id);
    BOOL ShowWindow(int command);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add);
    void GetClientRect(RECT* rect) const;
    CWnd* SetFocus();
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // The window's font, wrapped in an object this window keeps.
    CFont* GetFont();
    void CheckRadioButton(int first, int last, int check);
    // The first checked radio button among first..last, 0 when none is.
    int GetCheckedRadioButton(int first, int last);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
    BOOL KillTimer(UINT_PTR id);
    int MessageBox(const std::u16string& text, const std::u16string& caption, UINT type = MB_OK);
    BOOL DestroyWindow();

    HWND m_hWnd = nullptr;

private:
    std::map<HWND, std::unique_ptr<CWnd>> temporaries_;
    CFont font_;
};
