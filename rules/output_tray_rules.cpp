// The output tray and the offset of sets and jobs in it.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetOutputTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::OutputTray, value);
}

void SetJogMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::JogMode, value);
}
