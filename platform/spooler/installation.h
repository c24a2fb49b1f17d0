// What the spooler's installation calls share with the driver packages and
// the spooler's reset.
#pragma once

#include "spooler/packed_records.h"
#include "spooler/spooler_control.h"

namespace winsim {

// A driver's record at levels 3 and 2.
PackedRecord<DRIVER_INFO_3W> DriverLevel3(const SpoolerDriver& driver);
PackedRecord<DRIVER_INFO_2W> DriverLevel2(const SpoolerDriver& driver);

// Adds or replaces a driver after checking its files and its monitor.
DWORD AddDriverRecord(const SpoolerDriver& driver);

// Forgets the port dialog.
void ResetAddPortDialog();

}  // namespace winsim
