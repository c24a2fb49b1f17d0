// The finishing pass: every active finishing is checked against the paper it
// will work on and the edge it will use, and one that no longer fits is moved
// to the alternative finishing side or switched off, through the setters of
// the run and with their lock tests.
#pragma once

#include "rules/correction_context.h"
#include "settings/settings_record.h"

void ApplyFinishingConstraints(SettingsRecord& record, CorrectionContext& context);
