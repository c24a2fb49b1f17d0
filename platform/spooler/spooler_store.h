// Where the spooler's state lives: in the process, or in the folder that
// the simulated setting WINSIM_SPOOLER_DIR names, shared by every process
// that names it.
//
// In a folder the state is the file "spooler.state".  A change is made
// under an exclusive lock of "spooler.lock" on the state brought up to the
// file, and appended to the file as a block of what it changed, so that a
// change costs what it changes: the length of what the state holds is
// kept as it changes, never measured whole.  Once the file outgrows twice
// what the state holds (as after a large value was removed), the whole
// state is written to a
// temporary file renamed over the state.  A reader or a crash only ever
// sees whole changes: a block cut short is not read, and the next change
// writes over it.  The store's files are never opened through a link.
#pragma once

#include "spooler/spooler_state.h"

#include <filesystem>
#include <functional>

namespace winsim {

// The largest state file: a change that would make it larger is refused
// with ERROR_REGISTRY_QUOTA_LIMIT, as Windows refuses a registry beyond its
// quota, and a larger file is not one the spooler wrote.
constexpr size_t kDefaultSpoolerStateLimit = 256 * 1024 * 1024;

// Runs `read` on the current state and returns its result, or the error
// that kept the state from being read (ERROR_BADDB for a damaged file).
DWORD ReadSpoolerState(const std::function<DWORD(const SpoolerState&)>& read);

// Runs `change` on the current state and keeps the changed state when it
// returns 0; returns its result or the error of reading or storing.  A
// change that fails does so before it changes anything; a printer it
// changes in place it finds with ChangePrinter.  A debug build checks both
// on every change to a small state, and stops the process when one is
// broken.
DWORD UpdateSpoolerState(const std::function<DWORD(SpoolerState&)>& change);

// True when the host path leads to one of the files the store keeps in
// its folder, by whatever way.
bool IsSpoolerStoreFile(const std::filesystem::path& path);

// Empties the state in the process and in the folder, if one is named, and
// the journal.
DWORD ClearSpoolerState();

// The journal of the writes this process's printer handles tried, stored
// or refused: kept in the process that reads it, apart from the state that
// processes share, the last kJournalWrites of them.  Adding a write gives
// it its number.
void AddSpoolerWrite(SpoolerWrite write);
std::vector<SpoolerWrite> SpoolerWrites();

// Sets the limit of the state file (tests reach a small one cheaply);
// returns the one before.
size_t SetSpoolerStateLimit(size_t bytes);

}  // namespace winsim
