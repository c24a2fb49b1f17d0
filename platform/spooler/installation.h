// What the spooler's installation calls share with the driver packages, the
// Setup API's file queue and the spooler's reset.
#pragma once

#include "spooler/packed_records.h"
#include "spooler/spooler_control.h"

namespace winsim {

// Where a file that a driver record names lies: a plain name in the driver
// folder of the driver's environment, a full path right inside a driver
// folder as it stands; empty for any other name (a damaged record's), which
// could lead out of the folders.
std::u16string DriverFilePath(const SpoolerDriver& driver, const std::u16string& file);

// ERROR_EXE_MACHINE_TYPE_MISMATCH for a module built for another machine
// than the environment's (null: the caller's), which its processes could
// never load; ERROR_INVALID_ENVIRONMENT for an unknown environment.  A
// file that is no module passes.
DWORD CheckModuleMachine(const std::u16string& file, LPCWSTR environment);

// What a copy of `source` to `target` may put into a driver folder, asked
// before anything is copied: a module built for the machine of the
// folder's environment only (ERROR_EXE_MACHINE_TYPE_MISMATCH), and not
// other bytes over a file that a driver other than the `installing` ones
// uses (ERROR_PRINTER_DRIVER_IN_USE, SpoolerDriverUsingFile), and only
// while the spooler's state can be read (CheckSpoolerStateReadable).  A
// target outside the driver folders passes.
DWORD CheckDriverFolderCopy(const std::u16string& source, const std::u16string& target,
                            const std::vector<std::u16string>& installing);

// A driver's record at levels 3 and 2, its files by their paths.
PackedRecord<DRIVER_INFO_3W> DriverLevel3(const SpoolerDriver& driver);
PackedRecord<DRIVER_INFO_2W> DriverLevel2(const SpoolerDriver& driver);

// Adds or replaces a driver after checking its files and its monitor:
// each lies in a driver folder (ERROR_INVALID_NAME) and the four main ones
// exist there (ERROR_FILE_NOT_FOUND).
DWORD AddDriverRecord(const SpoolerDriver& driver);

// Whether the caller may change what the machine has installed (drivers,
// driver packages, monitors, ports, printers): the print server's security
// grants SERVER_ACCESS_ADMINISTER to administrators alone, so a user who is
// none, and an administrator whose token is filtered, get
// ERROR_ACCESS_DENIED; the calls ask before they write anything.
DWORD CheckServerAdministerAccess();

// The error that keeps the spooler's state from being read (ERROR_BADDB for
// a damaged one); 0 when it can be read.  Each way of installing a driver
// asks before it copies anything, so that an installation the state
// refuses leaves the machine as it was.
DWORD CheckSpoolerStateReadable();

// Forgets the port dialog.
void ResetAddPortDialog();

}  // namespace winsim
