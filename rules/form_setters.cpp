// Forms, prepended and appended jobs, and the print position.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetForm1(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Form1, value);
}

void SetForm2(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Form2, value);
}

void SetPrepend(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Prepend, value);
}

void SetAppend(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Append, value);
}

void SetPrintPosition(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PrintPosition, value);
}
