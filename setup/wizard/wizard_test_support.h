// A wizard run for tests: a clean process state (no language file, a
// configuration folder of its own), a recording user, and the application
// object with fake services (by default a discovery that finds nothing and
// sends nothing, queries that resolve nothing, no connection, and an
// installation that installs nothing).  Actions queued on
// `user` run whenever the sheet waits for input; `Press` and `ActivePage`
// help write them.
#pragma once

#include "setup/wizard/wizard_app.h"
#include "setup/wizard/wizard_sheet.h"
#include "ui/recording_user.h"

#include <initializer_list>
#include <string>
#include <vector>

class WizardRun {
public:
    explicit WizardRun(WizardServices services = QuietServices());
    static WizardServices QuietServices();
    ~WizardRun();
    WizardRun(const WizardRun&) = delete;
    WizardRun& operator=(const WizardRun&) = delete;

    // Writes ql2.lng beside the program as started.
    void WriteLanguageFile(const std::string& text) const;
    std::u16string ProgramPath() const;

    CQL2Sheet& Sheet() { return *static_cast<CQL2Sheet*>(app.m_pMainWnd); }
    HWND SheetWindow() { return app.m_pMainWnd ? app.m_pMainWnd->m_hWnd : nullptr; }
    // The template id of the page on show, 0 for none.
    UINT ActivePage();
    HWND Control(int id);
    // Clicks a control of the active page, or a button of the sheet.
    bool Press(int id);
    // Queues a click on each control in turn; the ids of clicks that found
    // nothing to click go to missedPresses.
    void PressInTurn(std::initializer_list<int> ids);
    // The text of a control of the active page (or of the sheet).
    std::u16string Text(int id);

    std::string dir;
    std::vector<int> missedPresses;
    winsim::RecordingUser user;
    CQL2AppRetail app;
};
