/*
 * Drives the wizard page where the user picks between a new driver and the driver of an installed
 * printer. OnSetActive labels the controls, gives them the sheet's font and checks the radio that
 * matches WizardState::SourceChoice. Next and Back both call StoreChoice first, so the choice
 * survives either way. Next then records this page in PageHistory and picks the following page
 * from the choice, while Back returns whatever PopPageHistory gives.
 */
#include "setup/wizard/new_old_page.h"

#include "setup/wizard/language_texts.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_app.h"

CNewOldPage::CNewOldPage()
    : CPropertyPageExEx(kSourcePage, LookupText(TextId::HeadNewOld), LookupText(TextId::SubNewOld))
{
}

BOOL CNewOldPage::OnSetActive()
{
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    SetDlgItemText(IDC_SOURCE_SELECT, LookupText(TextId::SelectOption));
    SetDlgItemText(IDC_SOURCE_NEW_DRIVER, LookupText(TextId::RadioNewPrinter));
    SetDlgItemText(IDC_SOURCE_INSTALLED_PRINTER, LookupText(TextId::RadioOldPrinter));
    SetDlgItemText(IDC_SOURCE_INFO, LookupText(TextId::InfoNewOld));
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id : {IDC_SOURCE_SELECT, IDC_SOURCE_NEW_DRIVER, IDC_SOURCE_INSTALLED_PRINTER, IDC_SOURCE_INFO}) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }
    // Any stored value other than the installed-printer radio checks the new-driver radio, as on a
    // first visit.
    const bool installed = TheApp().State().SourceChoice == IDC_SOURCE_INSTALLED_PRINTER;
    CheckRadioButton(IDC_SOURCE_NEW_DRIVER, IDC_SOURCE_INSTALLED_PRINTER,
                     installed ? IDC_SOURCE_INSTALLED_PRINTER : IDC_SOURCE_NEW_DRIVER);
    return CPropertyPageExEx::OnSetActive();
}

void CNewOldPage::StoreChoice()
{
    WizardState& state = TheApp().State();
    state.SourceChoice = GetCheckedRadioButton(IDC_SOURCE_NEW_DRIVER, IDC_SOURCE_INSTALLED_PRINTER);
    // Kept beside SourceChoice because later pages test this flag instead of the radio id.
    state.BasedOnInstalledPrinter = state.SourceChoice == IDC_SOURCE_INSTALLED_PRINTER;
}

LRESULT CNewOldPage::OnWizardNext()
{
    StoreChoice();
    WizardState& state = TheApp().State();
    // Pushed before leaving so that Back on the next page returns here.
    state.PageHistory.push_back(kSourcePage);
    return state.BasedOnInstalledPrinter ? kInstalledPrinterPage : kNetworkSearchPage;
}

LRESULT CNewOldPage::OnWizardBack()
{
    StoreChoice();
    return PopPageHistory(TheApp().State());
}
