// The application object: it owns the wizard's state and runs the whole
// wizard inside InitInstance, which always answers false (no message loop
// follows).
#pragma once

#include "mfc/win_app.h"
#include "setup/services/printer_install.h"
#include "setup/wizard/discovery_thread.h"
#include "setup/wizard/header_bitmap.h"
#include "setup/wizard/wizard_state.h"

#include <functional>
#include <string>

// The outside services the wizard calls, replaceable so that tests run
// with fakes.
struct WizardServices {
    // One discovery pass into the list: the start-up pass on the discovery
    // thread, the Search button's on the UI thread.
    DiscoveryThread::Pass RunDiscovery;
    // The installation engine, as Finish calls it.
    std::function<DWORD(HWND owner, const DriverSource&, std::vector<std::u16string>* colorProfiles)>
        InstallPrinterDriver;
    std::function<PrintersOutcome(const InstallJob&, const ServerRecord&,
                                  const std::vector<std::u16string>& colorProfiles, std::vector<MadePrinter>* made)>
        InstallPrinters;
    // Whether a TCP connection to the host's port can be made.
    std::function<bool(const char* host, USHORT port)> CanConnect;
    // Fills the record for a server's name or address: its queues and name;
    // false when the server could not be asked.
    std::function<bool(const std::u16string& address, ServerRecord* server)> QueryServer;
};

// The print servers of the network (print-server discovery and queries),
// unless a test says otherwise.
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
