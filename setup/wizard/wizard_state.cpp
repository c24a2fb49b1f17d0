/*
 * Two helpers on the shared wizard state: waiting for the start-up discovery pass, and popping the
 * page history for Back.
 */
#include "setup/wizard/wizard_state.h"

bool WizardState::WaitForDiscovery(DWORD timeoutMs)
{
    // Short-circuits: with no thread this returns false at once and does not wait.
    return DiscoveryThread && DiscoveryThread->Wait(timeoutMs, &DiscoveredServers);
}

LONG_PTR PopPageHistory(WizardState& state)
{
    if (state.PageHistory.empty()) return -1;
    const UINT top = state.PageHistory.back();
    state.PageHistory.pop_back();
    return static_cast<LONG_PTR>(top);
}
