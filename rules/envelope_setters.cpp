// Envelope making.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetSealEnvelope(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::SealEnvelope, value);
}

void SetEnvelopeIncludeContents(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::EnvelopeIncludeContents, value);
}

void SetContentDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ContentDuplex, value);
}

void SetEnvelopeDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::EnvelopeDuplex, value);
}
