// Print quality and proofs.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetBarcodeAreaDefinition(SettingsRecord& record, DWORD value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::BarcodeAreaDefinition, value);
}

void SetLineSmoothing(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::LineSmoothing, value);
}

void SetWaitAfterProof(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::WaitAfterProof, value);
}

void SetBarcodeAreaProof(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::BarcodeAreaProof, value);
}

void SetEnvelopeProofPrint(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::EnvelopeProofPrint, value);
}

void SetResolution(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Resolution, value);
}

void SetDraftMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::DraftMode, value);
}

void SetEnvelopeProcessing(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::EnvelopeProcessing, value);
}

void SetMediaType(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::MediaType, value);
}
