// Control of the simulated Setup API for tests: the registry entries that
// INF sections wrote, and the handles still open.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

namespace winsim {

// One "AddReg" line as SetupInstallFromInfSectionW wrote it.
struct SetupRegistryEntry {
    std::u16string root;  // HKLM, HKCU, HKCR, HKU or HKR
    std::u16string subkey;
    std::u16string valueName;
    DWORD flags = 0;
    std::vector<std::u16string> values;
};

WINSIM_API std::vector<SetupRegistryEntry> SetupRegistryEntries();

// INF handles, file queues and default-callback contexts not yet closed.
WINSIM_API size_t SetupOpenObjectCount();

// Forgets the registry entries.
WINSIM_API void SetupApiReset();

}  // namespace winsim
