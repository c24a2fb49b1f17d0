// The wizard's choices and results: what every page reads and writes, and
// what the installation engine is handed.  Only the UI thread touches it;
// the start-up discovery pass writes into its own results, which reach
// DiscoveredServers when the UI thread has seen the pass end.
#pragma once

#include "setup/services/install_records.h"
#include "setup/services/server_record.h"
#include "setup/wizard/discovery_thread.h"
#include "win32/types.h"

#include <memory>
#include <vector>

struct WizardState {
    ServerRecord Server;
    InstallJob Job;
    DriverSource Driver;
    ExistingPrinter Existing;
    LONG NetworkChoice = 0;  // checked radio of page 11: 1031, 1033 or 1035
    LONG PortChoice = 0;     // checked radio of page 8: 1037 to 1040
    LONG DriverChoice = 0;   // checked radio of page 13: 1028 or 1029
    bool DriverInstalled = false;
    bool KeepExistingDriver = false;
    LONG SourceChoice = 0;  // checked radio of page 7: 1002 or 1003
    bool BasedOnInstalledPrinter = false;
    ServerList DiscoveredServers;
    // Null once page 11 has seen the start-up pass end (or when it could not
    // start).
    std::unique_ptr<::DiscoveryThread> DiscoveryThread;
    ServerList ShownServers;
    std::vector<UINT> PageHistory;  // dialog template ids, the top at the back
    // The printers that this run's Finish presses made: pressed again after
    // a failure, Finish keeps them.
    std::vector<MadePrinter> PrintersMade;

    // Waits for the start-up pass at most timeoutMs; when it has ended, its
    // results are in DiscoveredServers.  False without a pass.
    bool WaitForDiscovery(DWORD timeoutMs);
};

// Every page's Back: pops the top of PageHistory and answers it, so the
// sheet goes back the way it came; -1 (stay) on an empty history.
LONG_PTR PopPageHistory(WizardState& state);
