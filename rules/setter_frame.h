// The frame every setter shares: lock its own field, store the value, let the
// setter's rules run, unlock.  The setter body holds the frame as a local, so
// the unlock happens on every way out, an exception included.
#pragma once

#include "rules/correction_context.h"
#include "rules/rule_scope.h"
#include "settings/settings_record.h"

class SetterFrame : public RuleScope {
public:
    // An option field: one byte, stored unchanged without a range test.
    SetterFrame(SettingsRecord& record, CorrectionContext& context, FieldId field, BYTE value);
    // Zoom: 16 bits, stored big-endian.
    SetterFrame(SettingsRecord& record, CorrectionContext& context, FieldId field, WORD value);
    // The lengths and BarcodeAreaDefinition: 32 bits, stored big-endian.
    SetterFrame(SettingsRecord& record, CorrectionContext& context, FieldId field, DWORD value);
    ~SetterFrame();

    SetterFrame(const SetterFrame&) = delete;
    SetterFrame& operator=(const SetterFrame&) = delete;

    // The value the option field had before the run when the field is the
    // run's first lock entry (the run was started for this field), else the
    // value being set.  Taken before the store.
    BYTE PreviousValue() const { return previousValue_; }

private:
    BYTE previousValue_ = 0;
};
