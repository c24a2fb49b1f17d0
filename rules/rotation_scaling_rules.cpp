// Rotation of big pages, scaling to the paper and image rotation.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetRotateBigPages(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::RotateBigPages, value);
}

void SetScaleToFit(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ScaleToFit, value);
}

void SetImageRotation(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ImageRotation, value);
}
