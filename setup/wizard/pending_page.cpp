/*
 * Runs the pages not yet built from one static table: each template id maps to a row with its
 * header texts, whether it is exterior, and the rule that picks the page after it. The constructor
 * reads the row for the header texts and flags. OnSetActive posts the buttons and a notice.
 * OnWizardNext records the page in the shared WizardState history and returns the next id chosen
 * from the current state, and OnWizardBack pops that history. Only the row with the Finish rule
 * accepts Finish.
 */
#include "setup/wizard/pending_page.h"

#include "setup/wizard/language_texts.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_app.h"

#include <iterator>

namespace {

enum class NextRule {
    Always,           // to `next`
    BasedOnPrinter,   // `next` when BasedOnInstalledPrinter, else `otherwise`
    SourceIs1003,     // `next` when SourceChoice is 1003, else `otherwise`
    DriverInstalled,  // `next` when DriverInstalled, else `otherwise`
    Finish,           // the last page: Finish closes the sheet
};

// `next` and `otherwise` are template ids; 0 marks one the rule never picks.
struct PendingPageRow {
    UINT id;
    bool exterior;  // no header texts
    TextId headerTitle;
    TextId headerSubTitle;
    NextRule rule;
    UINT next;
    UINT otherwise;
};

// The navigation table for the pages still to come; the network search
// page goes on as if its query succeeded, the installed-printer page as if
// the printer's port named no server.
constexpr PendingPageRow kPendingPages[] = {
    {kNetworkSearchPage, false, TextId::HeadNetworkSearch, TextId::SubNetworkSearch, NextRule::Always, kQueuePage, 0},
    {kQueuePage, false, TextId::HeadQueues, TextId::SubQueues, NextRule::BasedOnPrinter, kCompletionPage, kModelPage},
    {kConnectionPage, false, TextId::HeadPort, TextId::SubPort, NextRule::SourceIs1003, kCompletionPage, kModelPage},
    {kModelPage, false, TextId::HeadModel, TextId::SubModel, NextRule::DriverInstalled, kExistingDriverPage,
     kCompletionPage},
    {kInstalledPrinterPage, false, TextId::HeadPrinters, TextId::SubPrinters, NextRule::Always, kConnectionPage, 0},
    {kExistingDriverPage, false, TextId::HeadExist, TextId::SubExist, NextRule::Always, kCompletionPage, 0},
    {kCompletionPage, true, TextId::HeadExist, TextId::SubExist, NextRule::Finish, 0, 0},
};

// Linear search; an id not in the table gets the last row, the exterior completion page with the
// Finish rule.
const PendingPageRow& RowOf(UINT id)
{
    for (const PendingPageRow& row : kPendingPages) {
        if (row.id == id) return row;
    }
    return kPendingPages[std::size(kPendingPages) - 1];
}

// Exterior rows skip the text lookup and give empty headers.
std::u16string HeaderText(UINT id, TextId text) { return RowOf(id).exterior ? std::u16string() : LookupText(text); }

}  // namespace

CPendingPage::CPendingPage(UINT templateId)
    : CPropertyPageExEx(templateId, HeaderText(templateId, RowOf(templateId).headerTitle),
                        HeaderText(templateId, RowOf(templateId).headerSubTitle)),
      templateId_(templateId)
{
    if (RowOf(templateId).exterior) m_psp.dwFlags |= PSP_HIDEHEADER;
}

BOOL CPendingPage::OnSetActive()
{
    const bool last = RowOf(templateId_).rule == NextRule::Finish;
    if (CPropertySheet* sheet = GetSheet()) {
        // The last page adds Finish and keeps Back and Next.
        sheet->SetWizardButtons(last ? PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH : PSWIZB_BACK | PSWIZB_NEXT);
    }
    SetDlgItemText(IDC_PENDING_NOTICE, u"This page is not built yet.");
    return CPropertyPageExEx::OnSetActive();
}

// Relies on OnWizardNext having pushed each page left forwards, so Back returns along the path
// actually taken.
LRESULT CPendingPage::OnWizardBack() { return PopPageHistory(TheApp().State()); }

LRESULT CPendingPage::OnWizardNext()
{
    const PendingPageRow& row = RowOf(templateId_);
    WizardState& state = TheApp().State();
    // Stays true for Always, which always takes `next`.
    bool first = true;
    switch (row.rule) {
    case NextRule::Always:
        break;
    case NextRule::BasedOnPrinter:
        first = state.BasedOnInstalledPrinter;
        break;
    case NextRule::SourceIs1003:
        first = state.SourceChoice == IDC_SOURCE_INSTALLED_PRINTER;
        break;
    case NextRule::DriverInstalled:
        first = state.DriverInstalled;
        break;
    case NextRule::Finish:
        // -1 keeps the sheet on this page; nothing is pushed onto the history.
        return -1;
    }
    // Pushed only when leaving forwards. For example, on the queue page with
    // BasedOnInstalledPrinter false, the queue page is recorded and the model page is returned; if
    // DriverInstalled is then true, the model page leads to the existing-driver page.
    state.PageHistory.push_back(templateId_);
    return first ? row.next : row.otherwise;
}

// Other rows answer FALSE, so Finish on them leaves the sheet open.
BOOL CPendingPage::OnWizardFinish() { return RowOf(templateId_).rule == NextRule::Finish; }
