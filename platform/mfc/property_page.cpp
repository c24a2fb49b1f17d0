/*
 * Builds a wizard page's child window from its dialog resource and dispatches the page's messages.
 * The constructor fills m_psp, and Create turns the resource into a hidden child of the sheet.
 * PageDialogProc ties the window to the page object on WM_INITDIALOG and forwards later messages
 * to the message map and the virtual handlers.
 */
#include "mfc/property_sheet.h"

#include "mfc/resources.h"
#include "win32/modules.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
{
    m_psp.templateId = templateId;
    m_psp.hInstance = GetModuleHandleW(nullptr);
    if (captionId) {
        WCHAR caption[256];
        // LoadStringW returns the characters copied without the null, at most 255 here, and 0 when
        // the string is missing, in which case the page keeps no title.
        const int n = LoadStringW(m_psp.hInstance, captionId, caption, 256);
        if (n > 0) {
            m_psp.title.assign(caption, static_cast<size_t>(n));
            m_psp.dwFlags |= PSP_USETITLE;
        }
    }
}

CPropertyPage::~CPropertyPage()
{
    if (m_hWnd) DestroyWindow();
}

BOOL CPropertyPage::OnInitDialog()
{
    // FALSE runs the exchange in the loading direction; this is where DDX_Control binds member
    // controls to the new window.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

bool CPropertyPage::Create(CPropertySheet* sheet)
{
    HRSRC resource = FindResourceW(m_psp.hInstance, MAKEINTRESOURCEW(static_cast<WORD>(m_psp.templateId)), RT_DIALOG);
    const void* bytes = LockResource(LoadResource(m_psp.hInstance, resource));
    winsim::DialogTemplate child;
    if (!bytes || !winsim::ReadDialogTemplate(bytes, SizeofResource(m_psp.hInstance, resource), &child)) return false;
    // Dropping the popup, caption, system menu and visible styles and adding WS_CHILD and
    // DS_CONTROL embeds the page in the sheet, hidden until the sheet shows it.
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE)) | WS_CHILD | DS_CONTROL;
    sheet_ = sheet;
    return winsim::CreateDialogFromTemplate(m_psp.hInstance, child, sheet->m_hWnd, &CPropertyPage::PageDialogProc,
                                            reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CPropertyPage::PageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* page = reinterpret_cast<CPropertyPage*>(lParam);
        // Keeps the page pointer with the window so that later messages, which no longer carry it,
        // can find the page.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        page->m_hWnd = window;
        return page->OnInitDialog();
    }
    auto* page = reinterpret_cast<CPropertyPage*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages arriving before WM_INITDIALOG find no page and fall to default handling.
    if (!page || page->m_hWnd != window) return FALSE;
    LRESULT result = 0;
    switch (message) {
    case WM_COMMAND:
        return page->OnCmdMsg(WM_COMMAND, HIWORD(static_cast<DWORD>(wParam)), LOWORD(static_cast<DWORD>(wParam)),
                              nullptr, &result);
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || !page->OnCmdMsg(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), header, &result)) {
            return FALSE;
        }
        // A dialog procedure returns only handled or not, so the notification's answer goes
        // through DWLP_MSGRESULT.
        SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_TIMER:
        page->OnTimer(wParam);
        return TRUE;
    case WM_DESTROY:
        page->OnDestroy();
        return TRUE;
    case WM_NCDESTROY:
        // Cleared here so the destructor does not destroy the window a second time.
        page->m_hWnd = nullptr;
        return FALSE;
    default:
        if (page->OnWndMsg(message, wParam, lParam, &result)) {
            SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
            return TRUE;
        }
        return FALSE;
    }
}
