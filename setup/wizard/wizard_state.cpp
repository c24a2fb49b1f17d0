#include "setup/wizard/wizard_state.h"

bool WizardState::WaitForDiscovery(DWORD timeoutMs)
{
    return DiscoveryThread && DiscoveryThread->Wait(timeoutMs, &DiscoveredServers);
}
