// Output speed: simplex speed priority, continuous output and tray paper switching.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetSimplexPrintSpeedPriority(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::SimplexPrintSpeedPriority, value);
}

void SetContinuousOutput(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ContinuousOutput, value);
}

void SetTrayPPS(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::TrayPPS, value);
}
