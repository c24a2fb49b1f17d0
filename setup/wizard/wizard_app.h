// The application object: it owns the wizard's state and runs the whole
// wizard inside InitInstance, which always answers false (no message loop
// follows).
#pragma once

#include "mfc/win_app.h"
#include "setup/wizard/discovery_thread.h"
#include "setup/wizard/header_bitmap.h"
#include "setup/wizard/wizard_state.h"

// The outside services the wizard calls, replaceable so that tests run
// with fakes.
struct WizardServices {
    // One discovery pass into the list; runs on the discovery thread.
    DiscoveryThread::Pass RunDiscovery;
};

// What the wizard uses unless a test says otherwise.
WizardServices DefaultWizardServices();

class CQL2AppRetail : public CWinApp {
public:
    explicit CQL2AppRetail(WizardServices services = DefaultWizardServices());
    BOOL InitInstance() override;

    WizardState& State() { return state_; }
    const WizardServices& Services() const { return services_; }
    // The interior pages' header picture after start-up's recolouring.
    const DibPixels& HeaderPixels() const { return headerPixels_; }
    // True when the start-up pass still ran after the last wait: the
    // process should then end without tearing down what the pass may use.
    bool DiscoveryStillRunning() const { return discoveryStillRunning_; }

    // How long the end of InitInstance waits for the start-up pass.
    static constexpr DWORD kDiscoveryShutdownWaitMs = 3500;

private:
    WizardServices services_;
    WizardState state_;
    DibPixels headerPixels_;
    bool discoveryStillRunning_ = false;
};

// The one application object, through which pages reach the state.
CQL2AppRetail& TheApp();
