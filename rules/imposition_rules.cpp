// Imposition, reverse order and the fold direction of booklets.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetImposition(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Imposition, value);
}

void SetReverseOrder(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ReverseOrder, value);
}

void SetFoldInOut(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FoldInOut, value);
}
