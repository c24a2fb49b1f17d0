// Folding.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetFoldMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FoldMode, value);
}
