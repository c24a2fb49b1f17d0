/*
 * Prepares and tears down a simulated wizard run for tests. The constructor makes a temporary
 * folder, points the command line and configuration folder into it and resets the spooler. The
 * destructor resets each simulated subsystem and deletes the folder. QuietServices swaps the
 * application's outside services for fakes. The lookup helpers find controls on the sheet or on
 * its active page so queued user actions can click and read them.
 */
#include "setup/wizard/wizard_test_support.h"

#include "setup/wizard/language_texts.h"
#include "spooler/spooler_control.h"
#include "ui/control_input.h"
#include "ui/gdi_objects.h"
#include "ui/timers.h"
#include "win32/command_line.h"
#include "win32/paths.h"
#include "win32/simulation.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

std::string MakeDir()
{
    char pattern[] = "/tmp/quillan_test.XXXXXX";
    // mkdtemp replaces the six X characters in place with a unique name, so the pattern must be a
    // writable array rather than a literal.
    return mkdtemp(pattern);
}

}  // namespace

WizardServices WizardRun::QuietServices()
{
    WizardServices services = DefaultWizardServices();
    services.RunDiscovery = [](ServerList*) {};
    // Every address resolves: the fake server takes the address as its host and display name and
    // offers the two queues Hold and Normal.
    services.QueryServer = [](const std::u16string& address, ServerRecord* server) {
        *server = ServerRecord();
        server->Address = server->HostName = server->DisplayName = address;
        server->QueueNames = {u"Hold", u"Normal"};
        return true;
    };
    // No connection attempt ever succeeds.
    services.CanConnect = [](const char*, USHORT) { return false; };
    // Finish leaves this machine as it is.
    services.InstallPrinterDriver = [](HWND, const DriverSource&, std::vector<std::u16string>*) { return 0u; };
    services.InstallPrinters = [](const InstallJob&, const ServerRecord&, const std::vector<std::u16string>&,
                                  std::vector<MadePrinter>*) { return PrintersOutcome{}; };
    return services;
}

// dir is declared before app, so the folder exists before the application object is built.
WizardRun::WizardRun(WizardServices services) : dir(MakeDir()), app(std::move(services))
{
    // The program path lies inside dir, so the ql2.lng written by WriteLanguageFile sits beside
    // the program.
    winsim::SetCommandLine(u"\"" + ProgramPath() + u"\"");
    ResetLanguageFilePathForTest();
    winsim::SetSimulatedConfigDir(dir + "/config");
    winsim::SpoolerReset();
}

WizardRun::~WizardRun()
{
    winsim::SetCommandLine(u"");
    ResetLanguageFilePathForTest();
    winsim::SpoolerReset();
    winsim::ResetSimulation();
    winsim::ResetTimers();
    winsim::ResetWindows();
    winsim::ResetSysColors();
    // The error_code overload of remove_all does not throw, so a failed removal cannot escape the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::u16string WizardRun::ProgramPath() const { return winsim::WindowsPathFromHost(dir + "/Quillan.exe"); }

void WizardRun::WriteLanguageFile(const std::string& text) const
{
    std::ofstream(dir + "/ql2.lng", std::ios::binary) << text;
}

UINT WizardRun::ActivePage()
{
    // Without a main window there is no sheet to ask, so the answer is 0.
    CPropertyPage* page = app.m_pMainWnd ? Sheet().GetActivePage() : nullptr;
    return page ? page->m_psp.templateId : 0;
}

HWND WizardRun::Control(int id)
{
    // The sheet's own buttons are searched first; an id found on both the sheet and the page
    // resolves to the sheet's control.
    if (HWND sheetControl = GetDlgItem(SheetWindow(), id)) return sheetControl;
    CPropertyPage* page = Sheet().GetActivePage();
    return page ? GetDlgItem(page->m_hWnd, id) : nullptr;
}

bool WizardRun::Press(int id) { return winsim::UserClick(Control(id)); }

void WizardRun::PressInTurn(std::initializer_list<int> ids)
{
    for (int id : ids) {
        // The action captures this and runs later, while the sheet waits for input, so the
        // WizardRun must outlive the queued actions.
        user.actions.push_back([this, id](HWND) {
            if (!Press(id)) missedPresses.push_back(id);
        });
    }
}

std::u16string WizardRun::Text(int id)
{
    HWND window = Control(id);
    const int length = GetWindowTextLengthW(window);
    // One extra slot holds the terminating null that GetWindowTextW writes.
    std::vector<WCHAR> text(static_cast<size_t>(length) + 1, u'\0');
    const int n = GetWindowTextW(window, text.data(), length + 1);
    // A zero or failing length gives an empty string.
    return std::u16string(text.data(), static_cast<size_t>(n > 0 ? n : 0));
}
