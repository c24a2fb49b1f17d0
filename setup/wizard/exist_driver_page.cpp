/*
 * Asks whether the installed driver is kept or replaced. OnSetActive sets the texts, fonts and
 * buttons and restores the radio from WizardState::DriverChoice. Next stores the radio and
 * KeepExistingDriver, records the page in PageHistory and goes to the completion page. Back stores
 * only the radio and returns to the page before.
 */
#include "setup/wizard/exist_driver_page.h"

#include "setup/wizard/language_texts.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_app.h"

CExistDriverPage::CExistDriverPage()
    : CPropertyPageExEx(kExistingDriverPage, LookupText(TextId::HeadExist), LookupText(TextId::SubExist))
{
}

BOOL CExistDriverPage::OnSetActive()
{
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    SetDlgItemText(IDC_EXIST_SELECT, LookupText(TextId::SelectOption));
    SetDlgItemText(IDC_EXIST_KEEP, LookupText(TextId::RadioKeepDriver));
    SetDlgItemText(IDC_EXIST_REPLACE, LookupText(TextId::RadioReplaceDriver));
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id : {IDC_EXIST_SELECT, IDC_EXIST_KEEP, IDC_EXIST_REPLACE}) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }
    // Keeping the driver is the default.
    const bool replace = TheApp().State().DriverChoice == IDC_EXIST_REPLACE;
    // Any stored value but the replace radio, including none yet, checks keep.
    CheckRadioButton(IDC_EXIST_KEEP, IDC_EXIST_REPLACE, replace ? IDC_EXIST_REPLACE : IDC_EXIST_KEEP);
    return CPropertyPageExEx::OnSetActive();
}

LRESULT CExistDriverPage::OnWizardNext()
{
    WizardState& state = TheApp().State();
    state.DriverChoice = GetCheckedRadioButton(IDC_EXIST_KEEP, IDC_EXIST_REPLACE);
    state.KeepExistingDriver = state.DriverChoice == IDC_EXIST_KEEP;
    state.PageHistory.push_back(kExistingDriverPage);
    return kCompletionPage;
}

LRESULT CExistDriverPage::OnWizardBack()
{
    WizardState& state = TheApp().State();
    state.DriverChoice = GetCheckedRadioButton(IDC_EXIST_KEEP, IDC_EXIST_REPLACE);
    // KeepExistingDriver is left as it was, so only Next decides it.
    return PopPageHistory(state);
}
