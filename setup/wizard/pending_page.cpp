#include "setup/wizard/pending_page.h"

#include "setup/wizard/language_texts.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_app.h"

#include <iterator>

namespace {

enum class NextRule {
    Always,          // to `next`
    BasedOnPrinter,  // `next` when BasedOnInstalledPrinter, else `otherwise`
    DriverInstalled, // `next` when DriverInstalled, else `otherwise`
};

struct PendingPageRow {
    UINT id;
    TextId headerTitle;
    TextId headerSubTitle;
    NextRule rule;
    UINT next;
    UINT otherwise;
};

// The navigation table for the pages still to come; the network search
// page goes on as if its query succeeded.
constexpr PendingPageRow kPendingPages[] = {
    {kNetworkSearchPage, TextId::HeadNetworkSearch, TextId::SubNetworkSearch, NextRule::Always, kQueuePage, 0},
    {kQueuePage, TextId::HeadQueues, TextId::SubQueues, NextRule::BasedOnPrinter, kCompletionPage, kModelPage},
    {kModelPage, TextId::HeadModel, TextId::SubModel, NextRule::DriverInstalled, kExistingDriverPage,
     kCompletionPage},
};

const PendingPageRow& RowOf(UINT id)
{
    for (const PendingPageRow& row : kPendingPages) {
        if (row.id == id) return row;
    }
    return kPendingPages[std::size(kPendingPages) - 1];
}

}  // namespace

CPendingPage::CPendingPage(UINT templateId)
    : CPropertyPageExEx(templateId, LookupText(RowOf(templateId).headerTitle),
                        LookupText(RowOf(templateId).headerSubTitle)),
      templateId_(templateId)
{
}

BOOL CPendingPage::OnSetActive()
{
    if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    SetDlgItemText(IDC_PENDING_NOTICE, u"This page is not built yet.");
    return CPropertyPageExEx::OnSetActive();
}

LRESULT CPendingPage::OnWizardBack() { return PopPageHistory(TheApp().State()); }

LRESULT CPendingPage::OnWizardNext()
{
    const PendingPageRow& row = RowOf(templateId_);
    WizardState& state = TheApp().State();
    bool first = true;
    switch (row.rule) {
    case NextRule::Always: break;
    case NextRule::BasedOnPrinter: first = state.BasedOnInstalledPrinter; break;
    case NextRule::DriverInstalled: first = state.DriverInstalled; break;
    }
    state.PageHistory.push_back(templateId_);
    return first ? row.next : row.otherwise;
}
