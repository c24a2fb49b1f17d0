// Job separator sheets, collation and duplex.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetJobSepSheet(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::JobSepSheet, value);
}

void SetCollate(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Collate, value);
}

void SetDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Duplex, value);
}
