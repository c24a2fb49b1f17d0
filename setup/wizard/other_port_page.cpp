/*
 * Runs the wizard's connection page, where the printer is reached by a UNC name, an
 * Internet-printing URL, an existing port or a port made by a port monitor's dialog. OnSetActive
 * restores the checked radio and the typed text from WizardState and refills both combos. The
 * notification handlers check the radio of whichever group the user edits. Next stores the page,
 * validates the choice and makes a new port if that radio is checked; only then does it record the
 * page in PageHistory and move on. Back stores the page without validating and returns to the page
 * PopPageHistory gives.
 */
#include "setup/wizard/other_port_page.h"

#include "base/windows_class.h"
#include "setup/services/port_address.h"
#include "setup/services/printer_install.h"
#include "setup/services/spooler_lists.h"
#include "setup/services/text_helpers.h"
#include "setup/wizard/connection_url.h"
#include "setup/wizard/language_texts.h"
#include "setup/wizard/message_boxes.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/printer_name_limit.h"
#include "setup/wizard/wizard_app.h"

#include <algorithm>

namespace {

// Selected in the port combo when the stored PortName is empty or not listed; if FILE: is missing
// too, the first item is selected.
constexpr char16_t kFilePort[] = u"FILE:";
// Preselected in the monitor combo when listed, so it is the monitor whose add-port dialog is
// opened unless the user picks another.
constexpr char16_t kLocalPortMonitor[] = u"Local Port";

struct ControlText {
    int id;
    TextId text;
};

// Each control's id with the text OnSetActive puts into it on every activation.
constexpr ControlText kTexts[] = {
    {IDC_PORT_RADIO_UNC, TextId::RadioUnc},
    {IDC_PORT_UNC_LABEL, TextId::UncLabel},
    {IDC_PORT_UNC_EXAMPLE, TextId::UncExample},
    {IDC_PORT_RADIO_URL, TextId::RadioUrl},
    {IDC_PORT_URL_LABEL, TextId::UrlLabel},
    {IDC_PORT_URL_EXAMPLE, TextId::UrlExample},
    {IDC_PORT_RADIO_EXISTING, TextId::RadioExistingPort},
    {IDC_PORT_RADIO_NEW, TextId::RadioNewPort},
    {IDC_PORT_NAME_LABEL, TextId::CompletePrinterName},
};

// Controls that OnSetActive gives the property sheet's font.
constexpr int kSheetFontControls[] = {
    IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_URL,   IDC_PORT_RADIO_EXISTING, IDC_PORT_RADIO_NEW,
    IDC_PORT_UNC_LABEL, IDC_PORT_UNC_EXAMPLE, IDC_PORT_URL_LABEL,      IDC_PORT_URL_EXAMPLE,
    IDC_PORT_PORTS,     IDC_PORT_MONITORS,    IDC_PORT_NAME_LABEL,     IDC_PORT_PRINTER_NAME,
};

// The URL's narrow form in the thread's code page, which is UTF-8 here.
std::string Narrow(const std::u16string& text)
{
    // The first call only measures: with a null buffer it returns the byte count needed, and a
    // non-positive result leaves the output empty.
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Strips both ends, so "  \\server\queue  " is checked and stored as "\\server\queue".
std::u16string Trimmed(std::u16string text)
{
    TrimRight(text);
    return TrimLeft(text);
}

// Empty when the combo has no selection (GetCurSel gives the negative CB_ERR), as with a combo
// filled from an empty port list.
std::u16string SelectedItem(const CComboBox& combo)
{
    const int at = combo.GetCurSel();
    return at >= 0 ? combo.GetLBText(at) : std::u16string();
}

}  // namespace

// Editing the UNC or URL edit, or picking a port or a monitor, checks the radio of that group, so
// StorePortChoice reads the input the user touched last.
BEGIN_MESSAGE_MAP(COtherPortPage, CPropertyPageExEx)
ON_EN_CHANGE(IDC_PORT_UNC_NAME, &COtherPortPage::OnUncChange)
ON_EN_CHANGE(IDC_PORT_URL, &COtherPortPage::OnUrlChange)
ON_CBN_SELENDOK(IDC_PORT_PORTS, &COtherPortPage::OnPortSelect)
ON_CBN_SELENDOK(IDC_PORT_MONITORS, &COtherPortPage::OnMonitorSelect)
END_MESSAGE_MAP()

COtherPortPage::COtherPortPage()
    : CPropertyPageExEx(kConnectionPage, LookupText(TextId::HeadPort), LookupText(TextId::SubPort))
{
}

// Binds ports_ and monitors_ to their dialog controls; the fill, size and read methods below all
// work through these members.
void COtherPortPage::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPageExEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_PORT_PORTS, ports_);
    DDX_Control(exchange, IDC_PORT_MONITORS, monitors_);
}

BOOL COtherPortPage::OnSetActive()
{
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    WizardState& state = TheApp().State();

    // No Internet printing on the Windows 9x family.
    const BOOL urls = GetWindowsClass() != 0;
    for (int id : {IDC_PORT_URL, IDC_PORT_RADIO_URL, IDC_PORT_URL_LABEL, IDC_PORT_URL_EXAMPLE}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(urls);
    }

    // EM_LIMITTEXT only stops typing, so ValidateConnection checks the length again for text set
    // by the program.
    if (CWnd* name = GetDlgItem(IDC_PORT_PRINTER_NAME)) {
        name->SendMessage(EM_LIMITTEXT, PrinterNameLimit());
        // Shown and filled with the installed printer's name only on the installed-printer road;
        // elsewhere it is hidden and cleared, and StorePortChoice ignores it.
        name->SetWindowText(state.BasedOnInstalledPrinter ? state.Job.PrinterName : std::u16string());
        name->ShowWindow(state.BasedOnInstalledPrinter ? SW_SHOW : SW_HIDE);
    }
    if (CWnd* label = GetDlgItem(IDC_PORT_NAME_LABEL))
        label->ShowWindow(state.BasedOnInstalledPrinter ? SW_SHOW : SW_HIDE);

    for (const ControlText& t : kTexts) SetDlgItemText(t.id, LookupText(t.text));
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id : kSheetFontControls) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }

    // Restores the group stored by the last Next or Back. UNC and URL put the stored PortName back
    // into their edit, while for an existing or new port FillPortCombo below reselects it. Any
    // other value, as on a first visit, checks UNC.
    switch (state.PortChoice) {
    case IDC_PORT_RADIO_UNC:
        SetDlgItemText(IDC_PORT_UNC_NAME, state.Job.PortName);
        CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, IDC_PORT_RADIO_UNC);
        break;
    case IDC_PORT_RADIO_URL:
        SetDlgItemText(IDC_PORT_URL, state.Job.PortName);
        CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, IDC_PORT_RADIO_URL);
        break;
    case IDC_PORT_RADIO_EXISTING:
    case IDC_PORT_RADIO_NEW:
        CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, state.PortChoice);
        break;
    default:
        CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, IDC_PORT_RADIO_UNC);
        break;
    }
    // Refilled on each activation so that ports added or removed since the last visit appear and
    // the stored PortName is selected again.
    FillPortCombo();
    FillMonitorCombo();
    return CPropertyPageExEx::OnSetActive();
}

// Called by both Next and Back so that returning to the page shows what was typed. The text is
// stored untrimmed, because trimming and checking happen only in ValidateConnection. If no radio
// in the range is checked, GetCheckedRadioButton gives 0 and the UNC edit is read.
void COtherPortPage::StorePortChoice()
{
    WizardState& state = TheApp().State();
    state.PortChoice = GetCheckedRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW);
    switch (state.PortChoice) {
    case IDC_PORT_RADIO_URL:
        state.Job.PortName = GetDlgItemText(IDC_PORT_URL);
        break;
    case IDC_PORT_RADIO_EXISTING:
    case IDC_PORT_RADIO_NEW:
        state.Job.PortName = SelectedItem(ports_);
        break;
    default:
        state.Job.PortName = GetDlgItemText(IDC_PORT_UNC_NAME);
        break;
    }
    // Read only on the installed-printer road, where the edit is shown.
    if (state.BasedOnInstalledPrinter) state.Job.PrinterName = GetDlgItemText(IDC_PORT_PRINTER_NAME);
}

// Always returns false so that callers can write return Refuse(...). The control's text is
// selected and focused so the user can retype at once.
bool COtherPortPage::Refuse(TextId text, int control)
{
    ShowErrorMessage(this, LookupText(text));
    if (CWnd* window = GetDlgItem(control)) {
        window->SendMessage(EM_SETSEL, 0, -1);
        window->SetFocus();
    }
    return false;
}

bool COtherPortPage::ValidateConnection()
{
    WizardState& state = TheApp().State();
    InstallJob& job = state.Job;
    switch (state.PortChoice) {
    case IDC_PORT_RADIO_URL: {
        job.PortName = Trimmed(GetDlgItemText(IDC_PORT_URL));
        if (job.PortName.empty()) return Refuse(TextId::Error7, IDC_PORT_URL);
        std::string host;
        USHORT port = 0;
        if (!SplitConnectionUrl(Narrow(job.PortName), &host, &port)) return Refuse(TextId::Error7, IDC_PORT_URL);
        // Error3 rather than Error7: the URL is well formed, but CanConnect failed for that host
        // and port.
        if (!TheApp().Services().CanConnect(host.c_str(), port)) return Refuse(TextId::Error3, IDC_PORT_URL);
        job.ConnectionKind = kInternetPrinting;
        break;
    }
    case IDC_PORT_RADIO_EXISTING:
        job.PortName = SelectedItem(ports_);
        // With no port to choose the printer could not be made at Finish.
        if (job.PortName.empty()) return Refuse(TextId::Error7, IDC_PORT_PORTS);
        job.ConnectionKind = kExistingPort;
        break;
    case IDC_PORT_RADIO_NEW:
        break;
    default:
        job.PortName = Trimmed(GetDlgItemText(IDC_PORT_UNC_NAME));
        // Both out-pointers are null, so only the form of the name is checked; the tests accept
        // \\server and refuse \\server\.
        if (!SplitUncPath(job.PortName, nullptr, nullptr)) return Refuse(TextId::Error7, IDC_PORT_UNC_NAME);
        job.ConnectionKind = kUncName;
        break;
    }
    job.SelectedQueues.clear();
    if (state.BasedOnInstalledPrinter) {
        // On the installed-printer road the new printer's name must be non-empty and no longer
        // than PrinterNameLimit; 221 characters against a limit of 220 give Error13.
        if (job.PrinterName.empty()) return Refuse(TextId::Error9, IDC_PORT_PRINTER_NAME);
        if (job.PrinterName.size() > PrinterNameLimit()) return Refuse(TextId::Error13, IDC_PORT_PRINTER_NAME);
    }
    return true;
}

// The drop-down shows every port name whole, with room for its scroll bar,
// as far as 80 per cent of the virtual screen allows.
void COtherPortPage::SizePortDropDown(const std::vector<std::u16string>& names)
{
    // The width starts at the combo's client width, so the list never drops narrower than the
    // combo.
    const HWND combo = ports_.GetSafeHwnd();
    RECT client{};
    ::GetClientRect(combo, &client);
    LONG width = client.right - client.left;
    const HDC dc = ::GetDC(combo);
    // The combo's own font is selected so the extents match what the list draws; the old object
    // goes back before the DC is released.
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    for (const std::u16string& name : names) {
        SIZE extent{};
        if (GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &extent))
            width = std::max<LONG>(width, extent.cx + 2 * metrics.tmAveCharWidth + 2);
    }
    SelectObject(dc, before);
    ::ReleaseDC(combo, dc);
    // More names than the list shows at once means a vertical scroll bar, whose width is added.
    if (static_cast<LRESULT>(names.size()) > SendMessageW(combo, CB_GETMINVISIBLE, 0, 0))
        width += GetSystemMetrics(SM_CXVSCROLL);
    // For a virtual screen 1920 pixels wide, the cap is 1536.
    width = std::min<LONG>(width, GetSystemMetrics(SM_CXVIRTUALSCREEN) * 8 / 10);
    ports_.SetDroppedWidth(static_cast<UINT>(width));
}

// The selection order is the stored PortName, then FILE:, then the first item. An empty port list
// leaves the combo empty, with no selection and the dropped width untouched.
void COtherPortPage::FillPortCombo()
{
    ports_.ResetContent();
    std::vector<std::u16string> names;
    EnumPortNames(&names);
    if (names.empty()) return;
    for (const std::u16string& name : names) ports_.AddString(name);
    SizePortDropDown(names);
    const std::u16string& wanted = TheApp().State().Job.PortName;
    int at = wanted.empty() ? CB_ERR : ports_.FindStringExact(-1, wanted);
    if (at == CB_ERR) at = ports_.FindStringExact(-1, kFilePort);
    ports_.SetCurSel(at == CB_ERR ? 0 : at);
}

// Unlike the port combo it has no early return: with no monitors, SetCurSel(0) selects nothing and
// SelectedItem gives an empty name.
void COtherPortPage::FillMonitorCombo()
{
    monitors_.ResetContent();
    std::vector<std::u16string> names;
    EnumMonitorNames(&names);
    for (const std::u16string& name : names) monitors_.AddString(name);
    const int at = monitors_.FindStringExact(-1, kLocalPortMonitor);
    monitors_.SetCurSel(at == CB_ERR ? 0 : at);
}

// The new port is found by difference, as the first name listed after the monitor's dialog that
// was not listed before it. A cancelled dialog, or one that added no name, returns false.
bool COtherPortPage::CreateNewPort()
{
    std::vector<std::u16string> before, after;
    EnumPortNames(&before);
    if (!AddPortWithMonitor(m_hWnd, SelectedItem(monitors_))) return false;
    EnumPortNames(&after);
    auto made = std::find_if(after.begin(), after.end(), [&](const std::u16string& name) {
        return std::find(before.begin(), before.end(), name) == before.end();
    });
    if (made == after.end()) return false;
    WizardState& state = TheApp().State();
    // PortName is set before FillPortCombo so that the refill selects the new port, which the page
    // now shows as an existing port, as a later Back does too.
    state.Job.PortName = *made;
    CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, IDC_PORT_RADIO_EXISTING);
    state.PortChoice = IDC_PORT_RADIO_EXISTING;
    FillPortCombo();
    return true;
}

LRESULT COtherPortPage::OnWizardNext()
{
    CWaitCursor wait;
    WizardState& state = TheApp().State();
    StorePortChoice();
    // -1 keeps the wizard on this page; the refusal has already shown its message.
    if (!ValidateConnection()) return -1;
    if (state.PortChoice == IDC_PORT_RADIO_NEW) {
        // A failed or cancelled dialog also keeps the page, without a message.
        if (!CreateNewPort()) return -1;
        // The port just made counts as an existing port from now on, matching the PortChoice that
        // CreateNewPort switched.
        state.Job.ConnectionKind = kExistingPort;
    }
    // Pushed only after every check passed, so that Back from the next page returns here.
    state.PageHistory.push_back(kConnectionPage);
    // The installed-printer road needs no model and goes straight to completion.
    return state.SourceChoice == IDC_SOURCE_INSTALLED_PRINTER ? kCompletionPage : kModelPage;
}

LRESULT COtherPortPage::OnWizardBack()
{
    // Back does no validation, so the input is kept as typed for the next visit.
    StorePortChoice();
    return PopPageHistory(TheApp().State());
}

// Setting the text from OnSetActive fires this too, which checks the same radio that OnSetActive
// checks.
void COtherPortPage::OnUncChange() { CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, IDC_PORT_RADIO_UNC); }
void COtherPortPage::OnUrlChange() { CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, IDC_PORT_RADIO_URL); }
void COtherPortPage::OnPortSelect()
{
    CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, IDC_PORT_RADIO_EXISTING);
}
void COtherPortPage::OnMonitorSelect() { CheckRadioButton(IDC_PORT_RADIO_UNC, IDC_PORT_RADIO_NEW, IDC_PORT_RADIO_NEW); }
