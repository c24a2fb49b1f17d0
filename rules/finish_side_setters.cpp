// The finishing side, the target paper, the orientation and the output face.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetFinishSide(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FinishSide, value);
}

void SetTargetPaperSize(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::TargetPaperSize, value);
}

void SetOrientation(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Orientation, value);
}

void SetOutputFace(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::OutputFace, value);
}
