// One correction run over a settings record: the fields locked against the
// rules, the record as it was before the run, and the installed hardware.
#pragma once

#include <memory>
#include <vector>

#include "settings/installable_options.h"
#include "settings/settings_record.h"

// The locked fields, oldest first: first the fields that the operation
// starting the run wrote itself, then, as a stack, the fields of the setters
// running on the current chain of calls.  Fields are named by id, never by
// address, so that a test against the wrong record's copy cannot slip
// through.  The same field may stand more than once.
struct LockList {
    std::vector<FieldId> entries;
};

struct CorrectionContext {
    SettingsRecord& settings;  // the record under correction; not owned
    LockList lockList;
    // The record before the run's first write; read by the previous-value rule.
    std::unique_ptr<SettingsRecord> snapshot;
    // The printer's installed hardware for this run, or null for none; not owned.
    const InstallableOptionsRecord* installableOptions;
};

// Starts a run: an empty lock list and a heap copy of the record.  Running
// out of memory throws std::bad_alloc; nothing here catches it.
CorrectionContext CreateCorrectionContext(SettingsRecord& record, const InstallableOptionsRecord* installableOptions);

// Frees the snapshot and the lock list; the record and the hardware bytes
// stay the caller's.  (The context's destructor frees them as well, so a run
// abandoned by an exception leaks nothing.)
void DestroyCorrectionContext(CorrectionContext& context);

// Whether the field is on the run's lock list.
bool IsFieldLocked(const CorrectionContext& context, FieldId field);

// Appends a field to the lock list.  The operation that starts a run uses it
// for every field it writes itself, before it calls the first setter; the
// setter frame uses it for its own field.
void AppendToLockList(CorrectionContext& context, FieldId field);

// Removes the newest entry of the lock list.
void RemoveLastLock(CorrectionContext& context);

// Whether any field that decides the paper is locked: PageSize,
// TargetPaperSize, Orientation and the four custom sizes.  The rules choose
// no target paper while it is true.
bool IsPaperOptionLocked(const SettingsRecord& record, const CorrectionContext& context);
