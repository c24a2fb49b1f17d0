// Form overlays: print pattern and front/back separation.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetFormPrintPattern(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FormPrintPattern, value);
}

void SetFormFrontBackSep(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FormFrontBackSep, value);
}
