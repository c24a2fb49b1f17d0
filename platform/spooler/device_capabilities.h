// The answers to DeviceCapabilitiesW that tests register in this process in
// place of drivers' configuration modules.
#pragma once

namespace winsim {

void RemoveDeviceCapabilitiesHooks();

}  // namespace winsim
