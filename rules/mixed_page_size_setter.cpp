// Jobs that mix paper sizes.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetMixedPageSize(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::MixedPageSize, value);
}
