/*
 * Lists the server's installable queues with check boxes and, when the new printer is based on an
 * installed one, an editable printer name. OnSetActive rebuilds the list from state.Server on
 * every visit. The first visit checks every queue; later visits check only those that
 * StoreSelectedQueues saved on Back or Next. OnWizardNext needs at least one checked queue and, on
 * the installed-printer road, a non-empty name within PrinterNameLimit. It then records the
 * connection kind and the queues and goes to the completion page, or else to the model page.
 */
#include "setup/wizard/list_queues_page.h"

#include "base/windows_class.h"
#include "setup/services/printer_install.h"
#include "setup/wizard/language_texts.h"
#include "setup/wizard/list_items.h"
#include "setup/wizard/message_boxes.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/printer_name_limit.h"
#include "setup/wizard/wizard_app.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CListQueuesPage, CPropertyPageExEx)
ON_BN_CLICKED(IDC_QUEUE_SELECT_ALL, &CListQueuesPage::OnSelectAll)
ON_BN_CLICKED(IDC_QUEUE_UNSELECT_ALL, &CListQueuesPage::OnUnselectAll)
ON_NOTIFY(NM_CLICK, IDC_QUEUE_LIST, &CListQueuesPage::OnQueueListClick)
END_MESSAGE_MAP()

CListQueuesPage::CListQueuesPage()
    : CPropertyPageExEx(kQueuePage, LookupText(TextId::HeadQueues), LookupText(TextId::SubQueues))
{
}

CListQueuesPage::~CListQueuesPage() = default;

void CListQueuesPage::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPageExEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_QUEUE_LIST, list_);
}

BOOL CListQueuesPage::OnSetActive()
{
    const WizardState& state = TheApp().State();
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const int windowsClass = GetWindowsClass();
    // The internet option is enabled only when GetWindowsClass returns non-zero.
    if (CWnd* internet = GetDlgItem(IDC_QUEUE_INTERNET)) internet->EnableWindow(windowsClass != 0);
    for (int id : {IDC_QUEUE_PRINTER_NAME, IDC_QUEUE_NAME_LABEL}) {
        // The name field and its label show only when the printer is based on an installed one.
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(state.BasedOnInstalledPrinter ? SW_SHOW : SW_HIDE);
    }
    CWnd* name = GetDlgItem(IDC_QUEUE_PRINTER_NAME);
    if (name) name->SendMessage(EM_LIMITTEXT, PrinterNameLimit());

    list_.SetExtendedStyle(list_.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    list_.DeleteAllItems();
    // No column yet means this is the first visit. The column is inserted once, so only the first
    // fill checks every queue.
    const bool firstArrival = list_.GetColumnCount() == 0;
    if (firstArrival) list_.InsertColumn(0, u"", LVCFMT_LEFT, ListColumnSpace(list_) - 2);

    SetDlgItemText(IDC_QUEUE_HEAD, LookupText(TextId::ListQueues));
    SetDlgItemText(IDC_QUEUE_SELECT_ALL, LookupText(TextId::SelectAll));
    SetDlgItemText(IDC_QUEUE_UNSELECT_ALL, LookupText(TextId::UnselectAll));
    SetDlgItemText(IDC_QUEUE_INTERNET, LookupText(TextId::InternetPrinter));
    SetDlgItemText(IDC_QUEUE_NAME_LABEL, LookupText(TextId::CompletePrinterName));
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id : {IDC_QUEUE_HEAD, IDC_QUEUE_SELECT_ALL, IDC_QUEUE_UNSELECT_ALL, IDC_QUEUE_INTERNET,
                   IDC_QUEUE_NAME_LABEL, IDC_QUEUE_PRINTER_NAME, IDC_QUEUE_LIST}) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }

    FillQueueList(firstArrival);
    return CPropertyPageExEx::OnSetActive();
}

void CListQueuesPage::FillQueueList(bool firstArrival)
{
    const WizardState& state = TheApp().State();
    const auto& chosen = state.Job.SelectedQueues;
    for (const std::u16string& queue : state.Server.QueueNames) {
        if (!IsInstallableQueue(queue, state.Server)) continue;  // offered only what can be installed
        const int at = list_.InsertItem(list_.GetItemCount(), queue);
        if (at < 0) continue;
        // For example, with queues Colour and Mono and only Mono saved, the first visit checks
        // both and later visits check only Mono.
        list_.SetCheck(at, firstArrival || std::find(chosen.begin(), chosen.end(), queue) != chosen.end());
    }
    if (!state.BasedOnInstalledPrinter) return;
    // The name the user typed here earlier wins, then the server's display name, then the
    // installed printer's name.
    const std::u16string& name = !typedPrinterName_.empty()          ? typedPrinterName_
                                 : !state.Server.DisplayName.empty() ? state.Server.DisplayName
                                                                     : state.Existing.PrinterName;
    SetDlgItemText(IDC_QUEUE_PRINTER_NAME, name);
}

void CListQueuesPage::StoreSelectedQueues()
{
    // The list is rebuilt from scratch, so queues that are unchecked drop out.
    std::vector<std::u16string>& chosen = TheApp().State().Job.SelectedQueues;
    chosen.clear();
    for (int i = 0; i < list_.GetItemCount(); ++i) {
        if (list_.GetCheck(i)) chosen.push_back(list_.GetItemText(i, 0));
    }
}

bool CListQueuesPage::AnyQueueChecked() const
{
    for (int i = 0; i < list_.GetItemCount(); ++i) {
        if (list_.GetCheck(i)) return true;
    }
    return false;
}

void CListQueuesPage::CheckAll(BOOL check)
{
    for (int i = 0; i < list_.GetItemCount(); ++i) list_.SetCheck(i, check);
}

void CListQueuesPage::OnSelectAll() { CheckAll(TRUE); }

void CListQueuesPage::OnUnselectAll() { CheckAll(FALSE); }

void CListQueuesPage::OnQueueListClick(NMHDR*, LRESULT*) {}

LRESULT CListQueuesPage::OnWizardNext()
{
    WizardState& state = TheApp().State();
    if (!AnyQueueChecked()) {
        ShowErrorMessage(this, LookupText(TextId::Error8));
        return -1;
    }
    if (state.BasedOnInstalledPrinter) {
        // Job.PrinterName is set before the check, so a rejected name stays in the job and in
        // typedPrinterName_.
        typedPrinterName_ = GetDlgItemText(IDC_QUEUE_PRINTER_NAME);
        state.Job.PrinterName = typedPrinterName_;
        // An empty name shows Error9 and a name over the limit shows Error13; -1 keeps the page.
        if (typedPrinterName_.empty() || typedPrinterName_.size() > PrinterNameLimit()) {
            ShowErrorMessage(this, LookupText(typedPrinterName_.empty() ? TextId::Error9 : TextId::Error13));
            return -1;
        }
    }
    CWnd* internet = GetDlgItem(IDC_QUEUE_INTERNET);
    const bool internetPrinter = internet && internet->SendMessage(BM_GETCHECK) == BST_CHECKED;
    state.Job.ConnectionKind = internetPrinter ? kInternetPrinting : kQueuePorts;
    StoreSelectedQueues();
    // The driver is copied again from Existing, so the installed printer's driver goes on to the
    // completion page.
    if (state.BasedOnInstalledPrinter) state.Job.DriverName = state.Existing.DriverName;
    // Pushed only on a successful Next, matching the pop that OnWizardBack does.
    state.PageHistory.push_back(kQueuePage);
    return state.BasedOnInstalledPrinter ? kCompletionPage : kModelPage;
}

LRESULT CListQueuesPage::OnWizardBack()
{
    // Back saves the checks and the typed name without validating them, so the next visit shows
    // them again.
    StoreSelectedQueues();
    typedPrinterName_ = GetDlgItemText(IDC_QUEUE_PRINTER_NAME);
    return PopPageHistory(TheApp().State());
}
