#include "setup/wizard/wizard_test_support.h"

#include "setup/wizard/language_texts.h"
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
    return mkdtemp(pattern);
}

}  // namespace

WizardServices WizardRun::QuietServices()
{
    WizardServices services;
    services.RunDiscovery = [](ServerList*) {};
    return services;
}

WizardRun::WizardRun(WizardServices services) : dir(MakeDir()), app(std::move(services))
{
    winsim::SetCommandLine(u"\"" + ProgramPath() + u"\"");
    ResetLanguageFilePathForTest();
    winsim::SetSimulatedConfigDir(dir + "/config");
}

WizardRun::~WizardRun()
{
    winsim::SetCommandLine(u"");
    ResetLanguageFilePathForTest();
    winsim::ResetSimulation();
    winsim::ResetTimers();
    winsim::ResetWindows();
    winsim::ResetSysColors();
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
    CPropertyPage* page = app.m_pMainWnd ? Sheet().GetActivePage() : nullptr;
    return page ? page->m_psp.templateId : 0;
}

HWND WizardRun::Control(int id)
{
    if (HWND sheetControl = GetDlgItem(SheetWindow(), id)) return sheetControl;
    CPropertyPage* page = Sheet().GetActivePage();
    return page ? GetDlgItem(page->m_hWnd, id) : nullptr;
}

bool WizardRun::Press(int id) { return winsim::UserClick(Control(id)); }
