// The drivers' answers to DeviceCapabilitiesW registered in this process.
#pragma once

namespace winsim {

void RemoveDeviceCapabilitiesHooks();

}  // namespace winsim
