// What the spooler's installation calls share with the driver packages and
// the spooler's reset.
#pragma once

#include "spooler/spooler_control.h"

namespace winsim {

// Adds or replaces a driver after checking its files and its monitor.
DWORD AddDriverRecord(const SpoolerDriver& driver);

// Forgets the port dialog.
void ResetAddPortDialog();

}  // namespace winsim
