// Screening, screen frequency, front/back shift, input slot and zoom.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetScreening(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Screening, value);
}

void SetScreenFreq(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ScreenFreq, value);
}

void SetShiftFrontBack(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ShiftFrontBack, value);
}

void SetInputSlot(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::InputSlot, value);
}

void SetZoom(SettingsRecord& record, WORD percent, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Zoom, percent);
}
