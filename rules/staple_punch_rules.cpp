// Stapling and punching.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetStapleMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::StapleMode, value);
}

void SetPunchMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PunchMode, value);
}
