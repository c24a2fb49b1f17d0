/*
 * Runs the server-choice page. On each arrival, OnSetActive rebuilds the two-column list from the
 * shown servers. If the start-up discovery pass ends within the arrival wait, it takes those
 * results; otherwise it leaves a timer to pick them up later. Search replaces the shown servers
 * with a fresh discovery. Each list item owns a heap copy of its ServerRecord, which EmptyList
 * frees before every refill, on destroy and in the destructor. On Next, the checked radio button
 * chooses between the connection page and QueryServer.
 */
#include "setup/wizard/network_search_page.h"

#include "setup/wizard/language_texts.h"
#include "setup/wizard/list_compare.h"
#include "setup/wizard/list_items.h"
#include "setup/wizard/message_boxes.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_app.h"

BEGIN_MESSAGE_MAP(CNetworkSearchPage, CPropertyPageExEx)
ON_BN_CLICKED(IDC_SEARCH_BUTTON, &CNetworkSearchPage::OnSearch)
ON_NOTIFY(NM_DBLCLK, IDC_SEARCH_LIST, &CNetworkSearchPage::PressNext)
ON_EN_CHANGE(IDC_SEARCH_NAME, &CNetworkSearchPage::OnServerNameChange)
ON_NOTIFY(NM_CLICK, IDC_SEARCH_LIST, &CNetworkSearchPage::OnServerListClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_SEARCH_LIST, &CNetworkSearchPage::OnServerColumnClick)
END_MESSAGE_MAP()

namespace {

// The item data is the record copy that FillServerList allocated, or zero once EmptyList has run
// or for the Search placeholder row.
ServerRecord* RecordOf(const CListCtrl& list, int index)
{
    return reinterpret_cast<ServerRecord*>(list.GetItemData(index));
}

// Strips leading and trailing whitespace, so " nowhere " becomes "nowhere"; all-whitespace text
// becomes empty, which QueryServer refuses.
std::u16string Trimmed(const std::u16string& text)
{
    constexpr char16_t kSpace[] = u" \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::u16string::npos) return {};
    // Once some character is not whitespace, find_last_not_of cannot return npos, so the length is
    // at least 1.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Queue names and the resolved flag play no part in this comparison. A server that answers with
// the same three names keeps the job's queue choice.
bool SameServer(const ServerRecord& a, const ServerRecord& b)
{
    return a.Address == b.Address && a.HostName == b.HostName && a.DisplayName == b.DisplayName;
}

}  // namespace

CNetworkSearchPage::CNetworkSearchPage()
    : CPropertyPageExEx(kNetworkSearchPage, LookupText(TextId::HeadNetworkSearch), LookupText(TextId::SubNetworkSearch))
{
}

// The window may outlive this class's part of the page (the base destroys
// it), so the record copies go here.
CNetworkSearchPage::~CNetworkSearchPage()
{
    if (list_.m_hWnd) EmptyList();
}

void CNetworkSearchPage::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPageExEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_SEARCH_LIST, list_);
}

void CNetworkSearchPage::EmptyList()
{
    // Zeroes each item's data after deleting its record, so no item keeps a pointer to a freed
    // record if the list is read before the items go.
    for (int i = 0; i < list_.GetItemCount(); ++i) {
        delete RecordOf(list_, i);
        list_.SetItemData(i, 0);
    }
    list_.DeleteAllItems();
}

BOOL CNetworkSearchPage::OnSetActive()
{
    WizardState& state = TheApp().State();
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    list_.SetExtendedStyle(list_.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Items and columns are dropped and rebuilt on each arrival, so a return visit never doubles
    // them.
    EmptyList();
    while (list_.GetColumnCount() > 0) list_.DeleteColumn(0);

    // The two columns split the width 3:2. For example, a space of 302 becomes 300, giving widths
    // of 180 and 120.
    const int space = ListColumnSpace(list_) - 2;
    list_.InsertColumn(0, LookupText(TextId::ColumnFoundPrinters), LVCFMT_LEFT, 3 * space / 5);
    list_.InsertColumn(1, LookupText(TextId::ColumnIp), LVCFMT_LEFT, 2 * space / 5);

    SetDlgItemText(IDC_SEARCH_FOUND, LookupText(TextId::RadioUdp));
    SetDlgItemText(IDC_SEARCH_TYPED, LookupText(TextId::RadioNetworkName));
    SetDlgItemText(IDC_SEARCH_OTHER, LookupText(TextId::RadioOtherPort));
    SetDlgItemText(IDC_SEARCH_OTHER_INFO, LookupText(TextId::OtherPortInfo));
    SetDlgItemText(IDC_SEARCH_BUTTON, LookupText(TextId::Search));
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id : {IDC_SEARCH_FOUND, IDC_SEARCH_TYPED, IDC_SEARCH_OTHER, IDC_SEARCH_OTHER_INFO, IDC_SEARCH_BUTTON,
                   IDC_SEARCH_LIST}) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }

    // Only the typed and other choices are remembered; any other stored value falls back to the
    // found-servers button.
    const bool keep = state.NetworkChoice == IDC_SEARCH_TYPED || state.NetworkChoice == IDC_SEARCH_OTHER;
    CheckRadioButton(IDC_SEARCH_FOUND, IDC_SEARCH_OTHER, keep ? state.NetworkChoice : IDC_SEARCH_FOUND);

    // The discovery thread is still set only while the start-up pass has not been collected.
    // Search stays disabled during the blocking wait.
    if (state.DiscoveryThread) {
        CWnd* search = GetDlgItem(IDC_SEARCH_BUTTON);
        if (search) search->EnableWindow(FALSE);
        // Waits up to kArrivalWaitMs. If the pass has not ended by then, a kDiscoveryTimerMs timer
        // polls for it instead.
        if (state.WaitForDiscovery(kArrivalWaitMs)) {
            // Results of a Search that ran before the pass ended are not overwritten.
            if (state.ShownServers.empty()) state.ShownServers = state.DiscoveredServers;
            state.DiscoveryThread.reset();
        } else {
            SetTimer(kDiscoveryTimer, kDiscoveryTimerMs);
        }
        // Search may be pressed while the start-up pass still runs.
        if (search) search->EnableWindow(TRUE);
    }

    // This list is empty when the pass is still running and nothing was searched; the timer fills
    // it later.
    FillServerList(state.ShownServers);
    return CPropertyPageExEx::OnSetActive();
}

void CNetworkSearchPage::OnTimer(UINT_PTR id)
{
    if (id != kDiscoveryTimer) return;
    WizardState& state = TheApp().State();
    // The arrival wait already collected the pass, so the timer has nothing left to do.
    if (!state.DiscoveryThread) {
        KillTimer(kDiscoveryTimer);
        return;
    }
    // A zero wait only polls, so the timer never blocks the page.
    if (!state.WaitForDiscovery(0)) return;
    KillTimer(kDiscoveryTimer);
    // Same rule as on arrival: Search results win. The list is refilled only when the pass found
    // something.
    if (state.ShownServers.empty() && !state.DiscoveredServers.empty()) {
        state.ShownServers = state.DiscoveredServers;
        FillServerList(state.ShownServers);
    }
    state.DiscoveryThread.reset();
}

void CNetworkSearchPage::OnDestroy()
{
    if (list_.m_hWnd) EmptyList();
}

void CNetworkSearchPage::FillServerList(const ServerList& servers)
{
    EmptyList();
    for (const RefPtr<ServerRecord>& server : servers) {
        if (!server) continue;
        // Label precedence is host name, then display name, then address. A record with no host
        // name and display name "Bee" is listed as "Bee".
        const std::u16string& name = !server->HostName.empty()      ? server->HostName
                                     : !server->DisplayName.empty() ? server->DisplayName
                                                                    : server->Address;
        // A server whose label and address match a row already listed is skipped, so a second
        // report of the same host name and address is dropped even if its display name differs.
        bool listed = false;
        for (int i = 0; i < list_.GetItemCount() && !listed; ++i) {
            listed = list_.GetItemText(i, 0) == name && list_.GetItemText(i, 1) == server->Address;
        }
        if (listed) continue;
        const int at = list_.InsertItem(list_.GetItemCount(), name);
        // A failed insert allocates no copy, so nothing leaks.
        if (at < 0) continue;
        list_.SetItemText(at, 1, server->Address);
        list_.SetItemData(at, reinterpret_cast<DWORD_PTR>(new ServerRecord(*server)));
    }
    // Reselects the row whose address was chosen last time, else the first row.
    int chosen = 0;
    if (!selectedAddress_.empty()) {
        for (int i = 0; i < list_.GetItemCount(); ++i) {
            if (list_.GetItemText(i, 1) == selectedAddress_) {
                chosen = i;
                break;
            }
        }
    }
    SelectListItem(list_, chosen);
}

bool CNetworkSearchPage::IsServerSelected()
{
    if (list_.GetItemCount() == 0) return false;
    const int selected = SelectedListItem(list_);
    if (selected < 0) return false;
    const ServerRecord* record = RecordOf(list_, selected);
    // The Search placeholder row has no record, so it never counts as a selection.
    return record && record->Address == list_.GetItemText(selected, 1);
}

void CNetworkSearchPage::OnSearch()
{
    // Search always switches the choice back to the found-servers button.
    CheckRadioButton(IDC_SEARCH_FOUND, IDC_SEARCH_OTHER, IDC_SEARCH_FOUND);
    CWaitCursor wait;
    WizardState& state = TheApp().State();
    CWnd* search = GetDlgItem(IDC_SEARCH_BUTTON);
    if (search) search->EnableWindow(FALSE);
    // Cleared first so that RunDiscovery fills it from scratch. If it stays empty, the start-up
    // pass's results can still be taken later.
    state.ShownServers.clear();
    TheApp().Services().RunDiscovery(&state.ShownServers);
    if (search) search->EnableWindow(TRUE);
    if (!state.ShownServers.empty()) {
        FillServerList(state.ShownServers);
        return;
    }
    EmptyList();
    // The placeholder text has no item data, so IsServerSelected rejects it on Next.
    list_.InsertItem(0, LookupText(TextId::Error1));
}

void CNetworkSearchPage::PressNext(NMHDR*, LRESULT*)
{
    // A double-click on a row acts exactly like pressing Next.
    if (CPropertySheet* sheet = GetSheet()) sheet->PressButton(PSBTN_NEXT);
}

void CNetworkSearchPage::OnServerNameChange()
{
    // Typing in the name field selects the typed-name button; a click on the list selects the
    // found-servers button.
    CheckRadioButton(IDC_SEARCH_FOUND, IDC_SEARCH_OTHER, IDC_SEARCH_TYPED);
}

void CNetworkSearchPage::OnServerListClick(NMHDR*, LRESULT*)
{
    CheckRadioButton(IDC_SEARCH_FOUND, IDC_SEARCH_OTHER, IDC_SEARCH_FOUND);
}

void CNetworkSearchPage::OnServerColumnClick(NMHDR* header, LRESULT*)
{
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!click) return;
    // Sorts by the clicked sub-item with CompareAddressItems. A single flag serves both columns
    // and flips after every click.
    ListSortContext context{click->iSubItem, sortAscending_, &list_};
    list_.SortItemsEx(&CompareAddressItems, reinterpret_cast<DWORD_PTR>(&context));
    sortAscending_ = !sortAscending_;
}

bool CNetworkSearchPage::QueryServer()
{
    WizardState& state = TheApp().State();
    // Copied before the query overwrites state.Server, so the old and new servers can be compared.
    const ServerRecord before = state.Server;
    const bool typed = state.NetworkChoice == IDC_SEARCH_TYPED;
    CWnd* nameEdit = GetDlgItem(IDC_SEARCH_NAME);
    if (!typed) {
        if (!IsServerSelected()) {
            ShowErrorMessage(this, LookupText(TextId::Error2));
            return false;
        }
        const int selected = SelectedListItem(list_);
        selectedAddress_ = list_.GetItemText(selected, 1);
        selectedAddress_ = RecordOf(list_, selected)->Address;
        TheApp().Services().QueryServer(selectedAddress_, &state.Server);
    } else {
        const std::u16string text = Trimmed(GetDlgItemText(IDC_SEARCH_NAME));
        if (text.empty()) {
            ShowErrorMessage(this, LookupText(TextId::Error4));
            if (nameEdit) nameEdit->SetFocus();
            return false;
        }
        TheApp().Services().QueryServer(text, &state.Server);
    }
    // A failed query leaves its unresolved result in state.Server and leaves the job untouched.
    // For a typed name, the whole text is selected for retyping.
    if (!state.Server.Resolved) {
        ShowErrorMessage(this, LookupText(TextId::Error3));
        if (typed && nameEdit) {
            nameEdit->SendMessage(EM_SETSEL, 0, -1);
            nameEdit->SetFocus();
        }
        return false;
    }
    // Every successful query returns the job to queue ports.
    state.Job.ConnectionKind = kQueuePorts;
    if (!SameServer(before, state.Server)) {
        // A different server resets the choice to all of its queues; the same server keeps
        // whatever was chosen before.
        state.Job.SelectedQueues.assign(state.Server.QueueNames.begin(), state.Server.QueueNames.end());
    }
    return true;
}

LRESULT CNetworkSearchPage::OnWizardNext()
{
    CWaitCursor wait;
    WizardState& state = TheApp().State();
    // The radio choice is stored before anything else, so Back and later arrivals restore it even
    // when Next is refused.
    state.NetworkChoice = GetCheckedRadioButton(IDC_SEARCH_FOUND, IDC_SEARCH_OTHER);
    // The chosen row's address is remembered even on the typed path, so the row is reselected on
    // the next fill.
    if (IsServerSelected()) selectedAddress_ = list_.GetItemText(SelectedListItem(list_), 1);
    if (state.NetworkChoice == IDC_SEARCH_OTHER) {
        state.PageHistory.push_back(kNetworkSearchPage);
        return kConnectionPage;
    }
    // Returning -1 keeps the page. The history is pushed only after a successful query, so a
    // refused Next leaves no trace in it.
    if (!QueryServer()) return -1;
    state.PageHistory.push_back(kNetworkSearchPage);
    return kQueuePage;
}

LRESULT CNetworkSearchPage::OnWizardBack()
{
    // A pass that is still running is collected on the next arrival's wait instead.
    KillTimer(kDiscoveryTimer);
    WizardState& state = TheApp().State();
    state.NetworkChoice = GetCheckedRadioButton(IDC_SEARCH_FOUND, IDC_SEARCH_OTHER);
    // Goes back to whichever page the history recorded last.
    return PopPageHistory(state);
}
