/*
 * Fills the welcome page on each arrival: it sets the window icon once, enables only Next, writes
 * the texts and the version line, and gives the headline a bold font built from the sheet's. Next
 * records this page in the history before moving on.
 */
#include "setup/wizard/welcome_page.h"

#include "setup/wizard/file_version_line.h"
#include "setup/wizard/language_texts.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_app.h"

namespace {

// Loaded once per process, on the first arrival with a main window.
HICON g_welcomeIcon = nullptr;

}  // namespace

CWelcomePage::CWelcomePage() : CPropertyPageExEx(kWelcomePage, u"", u"") { m_psp.dwFlags |= PSP_HIDEHEADER; }

BOOL CWelcomePage::OnSetActive()
{
    CWinApp* app = AfxGetApp();
    // Without a main window nothing is loaded, and a later arrival tries again; both icon sizes
    // get the same handle.
    if (app && app->m_pMainWnd && !g_welcomeIcon) {
        g_welcomeIcon = app->LoadIcon(kProgramIcon);
        app->m_pMainWnd->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_welcomeIcon));
        app->m_pMainWnd->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_welcomeIcon));
    }
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_NEXT);

    SetDlgItemText(IDC_WELCOME_HEAD, LookupText(TextId::WelcomeHead));
    SetDlgItemText(IDC_WELCOME_TEXT, LookupText(TextId::Welcome));
    SetDlgItemText(IDC_WELCOME_CONTINUE, LookupText(TextId::Continue));
    DWORD major = 0, minor = 0, build = 0;
    ReadFileVersion(&major, &minor, &build);
    SetDlgItemText(IDC_WELCOME_VERSION, FormatVersionLine(major, minor, build, LookupText(TextId::Local)));

    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id : {IDC_WELCOME_HEAD, IDC_WELCOME_TEXT, IDC_WELCOME_CONTINUE, IDC_WELCOME_VERSION}) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }
    LOGFONTW description{};
    // A negative lfHeight asks for a character height of 16 pixels; with no sheet font, or if
    // creation fails, the headline keeps the sheet font set just above.
    if (sheetFont && sheetFont->GetLogFont(&description)) {
        description.lfHeight = -16;
        description.lfWeight = FW_BOLD;
        auto headline = std::make_unique<CFont>();
        if (headline->CreateFontIndirect(&description)) {
            if (CWnd* head = GetDlgItem(IDC_WELCOME_HEAD)) head->SetFont(headline.get());
            // The new font is set on the control before the move, so the old font is deleted only
            // once the headline no longer uses it.
            headlineFont_ = std::move(headline);  // the previous arrival's font goes
        }
    }
    return CPropertyPageExEx::OnSetActive();
}

LRESULT CWelcomePage::OnWizardNext()
{
    TheApp().State().PageHistory.push_back(kWelcomePage);
    return kSourcePage;
}
