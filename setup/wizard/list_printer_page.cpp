/*
 * Shows the local printers in a one-column list, preselects one, and on Next copies the chosen
 * printer's driver and name into the wizard state and asks the print server named by its port, if
 * there is one. OnSetActive rebuilds the list on every visit. FillPrinterList restores the earlier
 * choice by name from selectedPrinterName_, which Back and Next save; with no earlier choice it
 * picks the first enumerated name that CanBeDefault accepts. SelectInstalledPrinter fills
 * state.Existing, state.Job and state.Server. OnWizardNext uses its result to choose the queue
 * page or the connection page, and pushes this page on the history that OnWizardBack pops.
 */
#include "setup/wizard/list_printer_page.h"

#include "setup/services/port_address.h"
#include "setup/services/spooler_lists.h"
#include "setup/wizard/language_texts.h"
#include "setup/wizard/list_compare.h"
#include "setup/wizard/list_items.h"
#include "setup/wizard/message_boxes.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_app.h"

#include <algorithm>

namespace {

// Printers whose names hold these are never the default choice (case told
// apart): fax and document-writer printers, not real ones.
constexpr const char16_t* kNotDefault[] = {u"Fax", u"Adobe", u"Microsoft"};

// True when no word of kNotDefault appears anywhere in the name. The search is case-sensitive, so
// "faxserver" passes while "Fax" fails.
bool CanBeDefault(const std::u16string& name)
{
    return std::none_of(std::begin(kNotDefault), std::end(kNotDefault),
                        [&](const char16_t* word) { return name.find(word) != std::u16string::npos; });
}

// The item whose text is exactly the name, -1 for none.
int ItemNamed(const CListCtrl& list, const std::u16string& name)
{
    // Linear scan comparing the first column exactly; when names repeat, the lowest index wins.
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (list.GetItemText(i, 0) == name) return i;
    }
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CListPrinterPage, CPropertyPageExEx)
ON_NOTIFY(NM_DBLCLK, IDC_PRINTERS_LIST, &CListPrinterPage::OnListDoubleClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_PRINTERS_LIST, &CListPrinterPage::OnColumnClick)
END_MESSAGE_MAP()

CListPrinterPage::CListPrinterPage()
    : CPropertyPageExEx(kInstalledPrinterPage, LookupText(TextId::HeadPrinters), LookupText(TextId::SubPrinters))
{
}

void CListPrinterPage::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPageExEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_PRINTERS_LIST, printers_);
}

BOOL CListPrinterPage::OnSetActive()
{
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    SetDlgItemText(IDC_PRINTERS_INFO, LookupText(TextId::SelectPrinter));
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id : {IDC_PRINTERS_INFO, IDC_PRINTERS_LIST}) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }
    printers_.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    printers_.DeleteAllItems();
    // The column is added only on the first visit. Later visits find one column already there, so
    // the heading is not doubled.
    if (printers_.GetColumnCount() != 1) {
        printers_.InsertColumn(0, LookupText(TextId::ColumnInstalledPrinters), LVCFMT_LEFT);
        printers_.SetColumnWidth(0, ListColumnSpace(printers_) - 2);
    }
    FillPrinterList();
    return CPropertyPageExEx::OnSetActive();
}

void CListPrinterPage::FillPrinterList()
{
    printers_.DeleteAllItems();
    std::vector<std::u16string> names;
    EnumLocalPrinterNames(&names);
    for (const std::u16string& name : names) printers_.InsertItem(printers_.GetItemCount(), name);

    // Chosen by name once the list is complete: an index reported while
    // filling moves when later names sort before it.
    int selected = -1;
    // With no earlier choice, the first acceptable name in enumeration order, not list order, is
    // looked up in the list. When every name holds a blocked word, nothing is selected.
    if (selectedPrinterName_.empty()) {
        auto first = std::find_if(names.begin(), names.end(), CanBeDefault);
        if (first != names.end()) selected = ItemNamed(printers_, *first);
    } else {
        selected = ItemNamed(printers_, selectedPrinterName_);
        // If the exact name is gone, a prefix search from the top takes the first item that starts
        // with it. If there is none, selected stays -1 and nothing is selected.
        if (selected < 0) {
            LVFINDINFOW find{};
            find.flags = LVFI_STRING | LVFI_PARTIAL;
            find.psz = selectedPrinterName_.c_str();
            selected = printers_.FindItem(&find, -1);
        }
    }
    if (selected >= 0) printers_.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
}

bool CListPrinterPage::SelectInstalledPrinter()
{
    CQL2AppRetail& app = TheApp();
    WizardState& state = app.State();
    const int item = SelectedListItem(printers_);
    // An empty selection clears the saved name, so the next fill falls back to the default rule.
    selectedPrinterName_ = item >= 0 ? printers_.GetItemText(item, 0) : std::u16string();
    // A printer that cannot be read leaves the record as it was.
    LoadExistingPrinter(selectedPrinterName_, &state.Existing);
    // Job copies whatever Existing holds, which after a failed load is the record of an earlier
    // choice.
    state.Job.DriverName = state.Existing.DriverName;
    state.Job.PrinterName = state.Existing.PrinterName;

    // The server address parsed from the port is written straight into Server.DisplayName; the
    // kind says whether there was one.
    const PortServerKind kind = GetPortServerAddress(state.Existing.PortName, &state.Server.DisplayName);
    // A local port names no server: there is nobody to ask.
    if (kind == kPortNamesNoServer) return false;
    // The address is copied before QueryServer can overwrite DisplayName, so the two can be
    // compared afterwards.
    const std::u16string address = state.Server.DisplayName;
    // A failed query leads to the connection page and leaves Job.PrinterName as the installed
    // printer's name.
    if (!app.Services().QueryServer(address, &state.Server)) return false;
    // The server's own name becomes the printer name when it differs from the address asked. For
    // example, asking "printhost" and getting back "Print Room" gives "Print Room". It is also
    // used when the installed printer had no name.
    if (state.Server.DisplayName != address || state.Job.PrinterName.empty()) {
        state.Job.PrinterName = state.Server.DisplayName;
    }
    return true;
}

LRESULT CListPrinterPage::OnWizardNext()
{
    CWaitCursor wait;
    // With nothing selected an error box shows, and -1 keeps the wizard on this page.
    if (SelectedListItem(printers_) < 0) {
        ShowErrorMessage(this, LookupText(TextId::Error2));
        return -1;
    }
    const bool server = SelectInstalledPrinter();
    WizardState& state = TheApp().State();
    // Pushed only when the page is left forward, so Back from the next page pops back to here.
    state.PageHistory.push_back(kInstalledPrinterPage);
    return server ? kQueuePage : kConnectionPage;
}

LRESULT CListPrinterPage::OnWizardBack()
{
    const int item = SelectedListItem(printers_);
    // Back saves the choice only when an item is selected; with none, the earlier name is kept.
    if (item >= 0) selectedPrinterName_ = printers_.GetItemText(item, 0);
    return PopPageHistory(TheApp().State());
}

void CListPrinterPage::OnListDoubleClick(NMHDR*, LRESULT*)
{
    if (CPropertySheet* sheet = GetSheet()) sheet->PressButton(PSBTN_NEXT);
}

void CListPrinterPage::OnColumnClick(NMHDR* header, LRESULT*)
{
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    // ascending_ is passed by pointer so the direction alternates from click to click. In the
    // test, the first click gives descending order and the second gives ascending.
    SortListByColumn(printers_, click->iSubItem, &ascending_);
}
