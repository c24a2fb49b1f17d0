/*
 * Runs the wizard's last page. Each arrival sets the texts and fonts and fills the summary of
 * printer name, driver and planned ports. Finish stores the INF path, then installs the driver
 * unless one is kept or borrowed, then installs the printers. On any failure it shows a message
 * and returns FALSE, so the page stays. Back pops the page history. Both installs go through the
 * app's Services(), so they can be replaced.
 */
#include "setup/wizard/complete_page.h"

#include "setup/services/printer_install.h"
#include "setup/wizard/language_texts.h"
#include "setup/wizard/message_boxes.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_app.h"
#include "win32/messages.h"

namespace {

// Pairs a control id with the text it shows; every entry of kTexts is set on each arrival.
struct ControlText {
    int id;
    TextId text;
};

constexpr ControlText kTexts[] = {
    {IDC_COMPLETE_HEAD, TextId::CompleteHead},
    {IDC_COMPLETE_SUB, TextId::CompleteSub},
    {IDC_COMPLETE_NAME_LABEL, TextId::CompletePrinterName},
    {IDC_COMPLETE_DRIVER_LABEL, TextId::CompleteDriver},
    {IDC_COMPLETE_FINISH, TextId::FinishInfo},
};

// The label controls that get their own copy of the sheet font.
constexpr int kLabels[] = {IDC_COMPLETE_NAME_LABEL, IDC_COMPLETE_DRIVER_LABEL, IDC_COMPLETE_PORT_LABEL};

// A font of the sheet font's description, changed by `adjust`; null when
// it cannot be made.
template <typename Adjust>
std::unique_ptr<CFont> FontFrom(CFont* sheetFont, Adjust adjust)
{
    LOGFONTW description{};
    // No sheet font, or one whose description cannot be read, gives null; the controls then keep
    // the sheet font set earlier.
    if (!sheetFont || !sheetFont->GetLogFont(&description)) return nullptr;
    adjust(description);
    auto font = std::make_unique<CFont>();
    return font->CreateFontIndirect(&description) ? std::move(font) : nullptr;
}

// A system text's insert names the driver: Finish knows no single file.
void ReportFailure(CWnd* page, DWORD code, const std::u16string& driver, TextId fallback)
{
    // When ShowSystemError shows nothing for the code, the page's own text for the failure is
    // shown.
    if (!ShowSystemError(page, code, driver)) ShowErrorMessage(page, LookupText(fallback));
}

// The batch's failure names every queue whose printer was not made, each
// with the system's text for why.
void ReportFailedQueues(CWnd* page, const std::vector<QueueFailure>& failures)
{
    std::u16string text = LookupText(TextId::Error11);
    for (const QueueFailure& failure : failures) {
        // A queue without a system text gets a line with its name alone; otherwise the line is,
        // for example, Mono: Access is denied.
        const std::u16string why = winsim::SystemMessageText(failure.Code, failure.Queue);
        text += u"\r\n" + failure.Queue + (why.empty() ? u"" : u": " + why);
    }
    ShowErrorMessage(page, text);
}

}  // namespace

CCompletePage::CCompletePage() : CPropertyPageExEx(kCompletionPage, u"", u"") { m_psp.dwFlags |= PSP_HIDEHEADER; }

BOOL CCompletePage::OnSetActive()
{
    // SS_EDITCONTROL makes the static show its text as a multiline edit control would, so a list
    // of several ports wraps and keeps its lines.
    if (CWnd* ports = GetDlgItem(IDC_COMPLETE_PORTS)) ports->ModifyStyle(0, SS_EDITCONTROL);
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH);

    // The port label's text follows the summary (FillSummary).
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (const ControlText& t : kTexts) {
        SetDlgItemText(t.id, LookupText(t.text));
        if (CWnd* control = GetDlgItem(t.id)) control->SetFont(sheetFont);
    }
    if (CWnd* control = GetDlgItem(IDC_COMPLETE_PORT_LABEL)) control->SetFont(sheetFont);

    // Each arrival makes its fonts; the previous arrival's go.
    headlineFont_ = FontFrom(sheetFont, [](LOGFONTW& d) {
        d.lfHeight = -16;
        d.lfWeight = FW_BOLD;
    });
    // The headline uses a character height of 16 logical units, in bold; without that font it
    // keeps the sheet font.
    if (CWnd* head = GetDlgItem(IDC_COMPLETE_HEAD); head && headlineFont_) head->SetFont(headlineFont_.get());
    labelFont_ = FontFrom(sheetFont, [](LOGFONTW&) {});
    for (int id : kLabels) {
        if (CWnd* label = GetDlgItem(id); label && labelFont_) label->SetFont(labelFont_.get());
    }
    FillSummary();
    return CPropertyPageExEx::OnSetActive();
}

void CCompletePage::FillSummary()
{
    const WizardState& state = TheApp().State();
    const InstallJob& job = state.Job;
    SetDlgItemText(IDC_COMPLETE_NAME, job.PrinterName);
    SetDlgItemText(IDC_COMPLETE_DRIVER, job.DriverName);

    // Exactly the ports InstallPrinters will make, so that what the user
    // confirms is what is installed.
    const std::vector<std::u16string> ports = PlannedPortNames(job, state.Server);
    std::u16string lines;
    for (const std::u16string& port : ports) lines += port + u"\n";
    // With no queue selected, the connection page's single port is shown in place of the planned
    // list, with no trailing newline.
    if (job.SelectedQueues.empty()) lines = job.PortName;
    // More than one planned port picks the plural label; two queues give Ports:, and one queue or
    // none gives Port:.
    SetDlgItemText(IDC_COMPLETE_PORT_LABEL, LookupText(ports.size() > 1 ? TextId::PortPlural : TextId::PortSingular));
    SetDlgItemText(IDC_COMPLETE_PORTS, lines);

    CPropertySheet* sheet = GetSheet();
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id : {IDC_COMPLETE_NAME, IDC_COMPLETE_DRIVER, IDC_COMPLETE_PORTS}) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }
}

// The page to return to comes from the state's page history.
LRESULT CCompletePage::OnWizardBack() { return PopPageHistory(TheApp().State()); }

BOOL CCompletePage::OnWizardFinish()
{
    CWaitCursor wait;
    CQL2AppRetail& app = TheApp();
    WizardState& state = app.State();
    // Written before anything is installed: it stays also when the
    // installation fails.
    if (!state.Driver.InfPath.empty())
        app.WriteProfileString(kInfProfileSection, kInfProfileEntry, state.Driver.InfPath);

    std::vector<std::u16string> colorProfiles;
    // A kept driver, or one borrowed from an installed printer, is not installed, so no colour
    // profiles go to the printers either.
    if (!state.KeepExistingDriver && !state.BasedOnInstalledPrinter) {
        const DWORD code = app.Services().InstallPrinterDriver(m_hWnd, state.Driver, &colorProfiles);
        if (code != 0) {
            ReportFailure(this, code, state.Driver.ModelName, TextId::Error10);
            return FALSE;
        }
    }
    const PrintersOutcome outcome =
        app.Services().InstallPrinters(state.Job, state.Server, colorProfiles, &state.PrintersMade);
    // Queue failures are checked before Code, so the message names each refused queue; a refused
    // batch never reaches the generic failure below.
    if (!outcome.FailedQueues.empty()) {
        ReportFailedQueues(this, outcome.FailedQueues);
        return FALSE;
    }
    if (outcome.Code != 0) {
        ReportFailure(this, outcome.Code, state.Job.DriverName, TextId::Error11);
        return FALSE;
    }
    // Only when every step succeeded does the base class finish, which closes the sheet.
    return CPropertyPageExEx::OnWizardFinish();
}
