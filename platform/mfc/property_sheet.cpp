/*
 * Runs a wizard-style sheet. DoModal snapshots the pages' descriptions, makes a popup with Back,
 * Next, Finish and Cancel buttons and two hidden header texts, shows the start page, and pumps
 * messages until End sets ended_. Clicks travel through SheetWindowProc and OnSheetMessage to
 * OnButton, which asks the active page's virtual handlers and then moves with Navigate or ends the
 * run. SetActivePage makes each page's window on its first show. The sheet does not own the pages
 * in pages_; sheet_ links each page back, and AddPage, RemovePage and the destructor keep those
 * links in step.
 */
#include "mfc/property_sheet.h"

#include "mfc/resources.h"
#include "ui/user_interface.h"

namespace {

constexpr char16_t kSheetClass[] = u"AfxWizardSheet";

// The sheet's font: 8-point "MS Shell Dlg" at 96 dots per inch.
LOGFONTW SheetFontDescription()
{
    LOGFONTW f{};
    // A negative height asks for character height in pixels: 8 points at 96 dpi is 8 × 96 / 72 ≈
    // 10.7, rounded to 11.
    f.lfHeight = -11;
    f.lfWeight = FW_NORMAL;
    const std::u16string face = u"MS Shell Dlg";
    // The zeroed LOGFONTW already holds the terminating null after the copied characters.
    face.copy(f.lfFaceName, face.size());
    return f;
}

struct SheetButton {
    int id;
    const char16_t* text;
};
constexpr SheetButton kSheetButtons[] = {
    {ID_WIZBACK, u"< Back"},
    {ID_WIZNEXT, u"Next >"},
    {ID_WIZFINISH, u"Finish"},
    {IDCANCEL, u"Cancel"},
};

}  // namespace

// The parent and palette arguments are not used.
CPropertySheet::CPropertySheet(const std::u16string& caption, CWnd*, UINT selectPage, HBITMAP watermark, HPALETTE,
                               HBITMAP header)
    : caption_(caption)
{
    m_psh.dwFlags = PSH_WIZARD97 | (watermark ? PSH_WATERMARK : 0) | (header ? PSH_HEADER : 0);
    m_psh.nStartPage = selectPage;
    m_psh.hbmWatermark = watermark;
    m_psh.hbmHeader = header;
}

CPropertySheet::~CPropertySheet()
{
    // Clears each page's back pointer so none is left pointing at the destroyed sheet.
    for (CPropertyPage* page : pages_) page->sheet_ = nullptr;
    if (m_hWnd) DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page) return;
    page->sheet_ = this;
    pages_.push_back(page);
}

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = pages_[index];
    if (page->m_hWnd) page->DestroyWindow();
    page->sheet_ = nullptr;
    pages_.erase(pages_.begin() + index);
    // Keeps active_ on the same page: with page 2 active, removing page 0 moves it to 1, and
    // removing the active page leaves none active.
    if (active_ == index) active_ = -1;
    if (active_ > index) --active_;
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(active_); }

void CPropertySheet::BuildPropPageArray()
{
    m_pageDescriptions.clear();
    // Copies, so changes to a page's m_psp after this call do not reach the header texts that
    // SetActivePage shows.
    for (CPropertyPage* page : pages_) m_pageDescriptions.push_back(page->m_psp);
}

void CPropertySheet::CreateSheetWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CPropertySheet::SheetWindowProc;
    wc.lpszClassName = kSheetClass;
    RegisterClassW(&wc);  // already there after the first sheet
    const LOGFONTW description = SheetFontDescription();
    font_.CreateFontIndirect(&description);
    m_hWnd = CreateWindowExW(0, kSheetClass, caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0,
                             634, 460, nullptr, nullptr, m_psh.hInstance, nullptr);
    if (!m_hWnd) return;
    // Set only after creation returns, so messages sent during creation find no sheet and go to
    // DefWindowProcW.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_.GetSafeHandle()), FALSE);
    for (const SheetButton& b : kSheetButtons) {
        HWND button =
            CreateWindowExW(0, u"Button", b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 75, 23,
                            m_hWnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(b.id)), m_psh.hInstance, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.GetSafeHandle()), FALSE);
    }
    for (int id : {ID_WIZHEADERTITLE, ID_WIZHEADERSUBTITLE}) {
        // Made without WS_VISIBLE; SetActivePage shows them for pages with a header.
        CreateWindowExW(0, u"Static", u"", WS_CHILD, 0, 0, 500, 16, m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), m_psh.hInstance, nullptr);
    }
    // Zero flags leave Back and Next shown but disabled and Finish hidden, until the first page
    // posts its own set.
    ApplyWizardButtons(0);
}

INT_PTR CPropertySheet::DoModal()
{
    ended_ = false;
    result_ = IDCANCEL;
    BuildPropPageArray();
    CreateSheetWindow();
    if (!m_hWnd || pages_.empty()) {
        DestroyWindow();
        return -1;
    }
    // A start page past the end falls back to the first.
    SetActivePage(static_cast<int>(m_psh.nStartPage) < GetPageCount() ? static_cast<int>(m_psh.nStartPage) : 0);
    while (!ended_) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
            continue;
        }
        winsim::UserInterface* user = winsim::GetUserInterface();
        // With the queue empty the user interface waits for input; with no interface, or when it
        // reports none, the run ends as a cancel.
        if (!user || !user->WaitForInput(m_hWnd)) End(IDCANCEL);
    }
    // The pages' windows end with the sheet's (each gets WM_DESTROY); the
    // page objects stay attached until the owner removes them.
    DestroyWindow();
    active_ = -1;
    font_.DeleteObject();
    return result_;
}

void CPropertySheet::End(INT_PTR result)
{
    result_ = result;
    ended_ = true;
}

int CPropertySheet::IndexOfTemplate(UINT templateId) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (pages_[i]->m_psp.templateId == templateId) return i;
    }
    return -1;
}

void CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* page = GetPage(index);
    // A page whose window cannot be made leaves the current page showing.
    if (!page || (!page->m_hWnd && !page->Create(this))) return;
    if (CPropertyPage* old = GetActivePage(); old && old != page && old->m_hWnd) old->ShowWindow(SW_HIDE);
    active_ = index;
    const PageDescription* d =
        static_cast<size_t>(index) < m_pageDescriptions.size() ? &m_pageDescriptions[index] : nullptr;
    const bool header = d && !(d->dwFlags & PSP_HIDEHEADER);
    HWND title = ::GetDlgItem(m_hWnd, ID_WIZHEADERTITLE);
    HWND subtitle = ::GetDlgItem(m_hWnd, ID_WIZHEADERSUBTITLE);
    SetWindowTextW(title, header && (d->dwFlags & PSP_USEHEADERTITLE) ? d->headerTitle.c_str() : u"");
    SetWindowTextW(subtitle, header && (d->dwFlags & PSP_USEHEADERSUBTITLE) ? d->headerSubTitle.c_str() : u"");
    ::ShowWindow(title, header ? SW_SHOW : SW_HIDE);
    ::ShowWindow(subtitle, header ? SW_SHOW : SW_HIDE);
    page->ShowWindow(SW_SHOW);
    page->OnSetActive();
}

void CPropertySheet::Navigate(LRESULT result, int step)
{
    if (result == -1) return;
    // For example, 0 from Next on index 0 goes to index 1, while 903 goes to the page whose
    // template id is 903. An unknown id or a step past either end changes nothing.
    const int target = result == 0 ? active_ + step : IndexOfTemplate(static_cast<UINT>(result));
    if (target >= 0 && target < GetPageCount()) SetActivePage(target);
}

void CPropertySheet::OnButton(int id)
{
    CPropertyPage* page = GetActivePage();
    if (!page) return;
    switch (id) {
    case ID_WIZBACK:
        Navigate(page->OnWizardBack(), -1);
        break;
    case ID_WIZNEXT:
        Navigate(page->OnWizardNext(), +1);
        break;
    case ID_WIZFINISH:
        // Finish and Cancel end the run only when the page agrees; a refusal leaves everything as
        // it was.
        if (page->OnWizardFinish()) End(ID_WIZFINISH);
        break;
    case IDCANCEL:
        if (page->OnQueryCancel()) End(IDCANCEL);
        break;
    default:
        break;
    }
}

void CPropertySheet::ApplyWizardButtons(DWORD flags)
{
    // Either finish flag swaps Next for Finish, and PSWIZB_DISABLEDFINISH shows Finish disabled.
    // Back is always shown but enabled only by PSWIZB_BACK. So PSWIZB_BACK | PSWIZB_DISABLEDFINISH
    // gives an enabled Back, a hidden Next and a greyed Finish.
    const bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    auto set = [this](int id, bool shown, bool enabled) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        ::ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
        ::EnableWindow(button, enabled ? TRUE : FALSE);
    };
    set(ID_WIZBACK, true, flags & PSWIZB_BACK);
    set(ID_WIZNEXT, !finish, !finish && (flags & PSWIZB_NEXT));
    set(ID_WIZFINISH, finish, flags & PSWIZB_FINISH);
}

LRESULT CPropertySheet::OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The message map gets the first chance at every message.
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) OnButton(LOWORD(static_cast<DWORD>(wParam)));
        return 0;
    case PSM_SETWIZBUTTONS:
        ApplyWizardButtons(static_cast<DWORD>(lParam));
        return 0;
    case PSM_PRESSBUTTON: {
        // As on Windows the press happens after the caller returns, and
        // only on a button the user could press.
        static constexpr int kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH};
        // PSBTN_BACK, PSBTN_NEXT and PSBTN_FINISH index kIds and PSBTN_CANCEL maps to IDCANCEL.
        // The values 3, 4 and anything above 5 map to 0 and press nothing.
        const int id = wParam == PSBTN_CANCEL ? IDCANCEL : wParam <= PSBTN_FINISH ? kIds[wParam] : 0;
        HWND button = id ? ::GetDlgItem(m_hWnd, id) : nullptr;
        if (button && ::IsWindowVisible(button) && ::IsWindowEnabled(button)) {
            PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
        }
        return 0;
    }
    case WM_CLOSE:
        // Closing the window goes through Cancel, so the page can refuse it.
        OnButton(IDCANCEL);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_.GetSafeHandle());
    case WM_SETFONT:
        return 0;
    default:
        return DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

LRESULT CPropertySheet::SheetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* sheet = reinterpret_cast<CPropertySheet*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!sheet || sheet->m_hWnd != window) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Cleared so that the DestroyWindow calls in DoModal and the destructor find no window
        // left.
        sheet->m_hWnd = nullptr;
        return 0;
    }
    return sheet->OnSheetMessage(message, wParam, lParam);
}
