// Splitting a booklet into sub-booklets.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetBookletSplitting(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::BookletSplitting, value);
}
