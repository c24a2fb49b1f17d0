// Front and back covers and the duplex of the perfect-binding body.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetFrontCover(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FrontCover, value);
}

void SetBackCover(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::BackCover, value);
}

void SetPbBodyDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbBodyDuplex, value);
}
