/*
 * Wraps window handles and fonts for the framework. CFont deletes only a font it created itself; a
 * borrowed handle is released without being deleted. Most CWnd methods forward to the Win32 call
 * of the same name on m_hWnd. GetDlgItem and GetParent hand out wrapper CWnds kept in
 * temporaries_, one per handle, owned by the asking window. Those pointers therefore stay valid as
 * long as that window object, and the wrappers never destroy their windows. GetFont reuses a
 * single member CFont for each answer.
 */
#include "mfc/wnd.h"

#include <vector>

BOOL CFont::CreateFontIndirect(const LOGFONTW* description)
{
    // Any previous font is released first, and deleted only if this object created it.
    DeleteObject();
    m_hObject = CreateFontIndirectW(description);
    // The object owns the font only when creation succeeded.
    owned_ = m_hObject != nullptr;
    return m_hObject ? TRUE : FALSE;
}

BOOL CFont::DeleteObject()
{
    HFONT font = m_hObject;
    const bool owned = owned_;
    // The object is emptied before the delete, so it ends up holding nothing even if
    // ::DeleteObject fails. The result is FALSE for a borrowed or absent font.
    m_hObject = nullptr;
    owned_ = false;
    return font && owned ? ::DeleteObject(font) : FALSE;
}

int CFont::GetLogFont(LOGFONTW* description) const
{
    // The result is the number of bytes written, or 0 when no font is held.
    return m_hObject ? GetObjectW(m_hObject, sizeof(LOGFONTW), description) : 0;
}

void CFont::AttachBorrowed(HFONT font)
{
    DeleteObject();
    // DeleteObject left owned_ false, so this handle is never deleted by this object.
    m_hObject = font;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    m_hWnd = nullptr;
    return window;
}

CWnd* CWnd::GetDlgItem(int id)
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (!control) return nullptr;
    // The same handle always maps to the same wrapper, so repeated calls return one pointer.
    // Entries are only ever added and live until this CWnd is destroyed.
    auto& slot = temporaries_[control];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->Attach(control);
    }
    return slot.get();
}

CWnd* CWnd::GetParent()
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return nullptr;
    auto& slot = temporaries_[parent];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->Attach(parent);
    }
    return slot.get();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(const std::u16string& text) { SetWindowTextW(m_hWnd, text.c_str()); }

std::u16string CWnd::GetWindowText() const
{
    const int length = GetWindowTextLengthW(m_hWnd);
    // Room for the terminator. The length is rechecked through n, since the text may be shorter
    // than reported or the call may fail.
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, u'\0');
    const int n = GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    return std::u16string(buffer.data(), static_cast<size_t>(n > 0 ? n : 0));
}

void CWnd::SetDlgItemText(int id, const std::u16string& text) { SetDlgItemTextW(m_hWnd, id, text.c_str()); }

std::u16string CWnd::GetDlgItemText(int id)
{
    CWnd* control = GetDlgItem(id);
    return control ? control->GetWindowText() : std::u16string();
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    const DWORD style = GetStyle();
    // For example, style 0x50010000 with remove 0x00010000 and add 0 gives 0x50000000. When
    // nothing changes, no write is made and the result is FALSE.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    return TRUE;
}

void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }

CWnd* CWnd::SetFocus()
{
    ::SetFocus(m_hWnd);
    // Returns this window, not the one that had the focus before.
    return this;
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // A null font sends a null handle, which asks the control for the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

CFont* CWnd::GetFont()
{
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (!font) return nullptr;
    // Each call rewraps the one font_ member, so a pointer from an earlier call now shows the
    // latest font. That font is borrowed and never deleted here.
    font_.AttachBorrowed(font);
    return &font_;
}

void CWnd::CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }

int CWnd::GetCheckedRadioButton(int first, int last)
{
    for (int id = first; id <= last; ++id) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        if (!button) continue;
        const DWORD kind = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE)) & BS_TYPEMASK;
        // Only radio-style buttons count; a checked check box in the range is passed over.
        if ((kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) &&
            SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return id;
        }
    }
    return 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

int CWnd::MessageBox(const std::u16string& text, const std::u16string& caption, UINT type)
{
    return MessageBoxW(m_hWnd, text.c_str(), caption.c_str(), type);
}

BOOL CWnd::DestroyWindow()
{
    // The object is emptied first, so it holds no handle even when ::DestroyWindow fails.
    HWND window = Detach();
    return window ? ::DestroyWindow(window) : FALSE;
}
