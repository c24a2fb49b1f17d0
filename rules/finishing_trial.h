// Trials on copies of the record: would another finishing side make a
// finishing fit without disturbing anything else, and which target paper
// would.  Asking never changes the record; the caller applies the answer
// through the setters.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "feasibility/finishing_tables.h"
#include "rules/correction_context.h"
#include "settings/installable_options.h"
#include "settings/settings_record.h"

// The target-paper choice: mode 1 for every finishing but the Z-fold,
// mode 3 for the Z-fold.
constexpr int kTargetPaperModeFinishing = 1;
constexpr int kTargetPaperModeZFold = 3;

// A correction run of its own over the record (callers pass a copy): locks
// FinishSide as the run's first entry, stores the side and runs
// SetFinishSide with it.  Installed hardware or null for none.
void TrialSetFinishSide(SettingsRecord& record, BYTE finishSide, const InstallableOptionsRecord* installableOptions);

// True when a trial of that side on a copy of the record changes no field
// but FinishSide and the finishing of that kind then fits.  Called only while
// FinishSide is unlocked in the caller's run.
bool TryFinishSide(BYTE finishSide, const SettingsRecord& record, const InstallableOptionsRecord* installableOptions,
                   FinishingKind kind);

// Whether two fixed-size text fields of `size` bytes hold the same text: equal
// bytes up to a NUL that both have at the same place.  A field without a NUL
// within its size never equals anything; neither does a null text, nor a
// field compared with itself (the trial always compares two records).
bool TextFieldEquals(const char* a, const char* b, size_t size);

// The TargetPaperSize value on which the finishing of that kind works (0,
// Auto, when it works without one).  Called only while TargetPaperSize is
// unlocked and no paper option is locked.
BYTE ChooseTargetPaperSize(const SettingsRecord& record, const CorrectionContext& context, int mode,
                           FinishingKind kind);

// 0 when the finishing fits without a target paper, else the first candidate
// on which it fits, directly or after a trial of the alternative side, else
// the first candidate.
BYTE PickTargetPaper(const SettingsRecord& record, const CorrectionContext& context, FinishingKind kind,
                     std::initializer_list<BYTE> candidates);
