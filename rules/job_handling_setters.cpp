// Job handling: delegation, job splitting, output device and private printing.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetDelegation(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Delegation, value);
}

void SetJobSplitting(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::JobSplitting, value);
}

void SetOutputDev(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::OutputDev, value);
}

void SetPrivatePrinting(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PrivatePrinting, value);
}
