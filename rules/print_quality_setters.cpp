// Print quality and proofs.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetBarcodeAreaDefinition(SettingsRecord& record, DWORD value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::BarcodeAreaDefinition, value);

    // BarcodeAreaDefinition is a DWORD number, so any stored area other than Off counts, including
    // 0x01020304 in the tests; testing IsNot(False) rather than Is(True) also clears an unnamed
    // draft index such as 5.
    if (r.Number(FieldId::BarcodeAreaDefinition) != BarcodeAreaDefinition::Off && r.IsNot(DraftMode::False)) {  // 1
        r.Set(DraftMode::False);
    }
}

void SetLineSmoothing(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::LineSmoothing, value);

    // Only Low forces the resolution down; High or Off leave 300x600 dpi alone, while
    // SetResolution settles the same conflict the other way by raising smoothing to High, so the
    // field being set wins.
    if (r.Is(LineSmoothing::Low) && r.Is(Resolution::N300x600dpi)) r.Set(Resolution::N300x300dpi);  // 1
}

void SetWaitAfterProof(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::WaitAfterProof, value);
    // Read once after the frame has stored the new value, so a False value skips all three
    // corrections and is only stored.
    const bool on = r.Is(WaitAfterProof::True);

    if (on && r.Is(BarcodeAreaProof::On)) r.Set(BarcodeAreaProof::Off);                                // 1
    if (on && r.Is(SealEnvelope::True)) r.Set(SealEnvelope::False);                                    // 2
    // Only the pre-printed and one-in-one binding modes conflict with waiting; any other binding
    // value is kept.
    if (on && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) r.Set(PerfectBinding::Off);  // 3
}

void SetBarcodeAreaProof(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::BarcodeAreaProof, value);
    const bool on = r.Is(BarcodeAreaProof::On);

    // These three steps mirror step 1 of SetWaitAfterProof, SetEnvelopeProofPrint and step 4 of
    // SetDraftMode, so whichever field was set last keeps its value and the other is cleared.
    if (on && r.Is(WaitAfterProof::True)) r.Set(WaitAfterProof::False);          // 1
    if (on && r.Is(EnvelopeProofPrint::True)) r.Set(EnvelopeProofPrint::False);  // 2
    if (on && r.Is(DraftMode::True)) r.Set(DraftMode::False);                    // 3
}

void SetEnvelopeProofPrint(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::EnvelopeProofPrint, value);

    if (r.Is(EnvelopeProofPrint::True) && r.Is(BarcodeAreaProof::On)) r.Set(BarcodeAreaProof::Off);  // 1
}

void SetResolution(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Resolution, value);
    // Only 300x600 dpi triggers corrections; 300x300 dpi stores the value and leaves draft mode
    // and Low smoothing as they are.
    const bool fine = r.Is(Resolution::N300x600dpi);

    if (fine && r.Is(DraftMode::True)) r.Set(DraftMode::False);        // 1
    if (fine && r.Is(LineSmoothing::Low)) r.Set(LineSmoothing::High);  // 2
}

void SetDraftMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::DraftMode, value);
    const bool on = r.Is(DraftMode::True);
    // on and notOff differ for an unnamed index such as 2: it is neither True nor False, so steps
    // 1 to 4 skip it but step 5 still clears the barcode area.
    const bool notOff = r.IsNot(DraftMode::False);

    if (on && r.Is(Resolution::N300x600dpi)) r.Set(Resolution::N300x300dpi);                 // 1
    if (on && r.Is(EnvelopeProcessing::True)) r.Set(EnvelopeProcessing::False);              // 2
    if (on && r.Is(Screening::Raster)) r.Set(Screening::ErrorDiff);                          // 3
    if (on && r.Is(BarcodeAreaProof::On)) r.Set(BarcodeAreaProof::Off);                      // 4
    if (notOff && r.Number(FieldId::BarcodeAreaDefinition) != BarcodeAreaDefinition::Off) {  // 5
        // The barcode area is a DWORD number rather than a byte option, so it is cleared through
        // SetNumber for that field instead of Set with an option value.
        r.SetNumber<FieldId::BarcodeAreaDefinition>(BarcodeAreaDefinition::Off);
    }
}

void SetEnvelopeProcessing(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::EnvelopeProcessing, value);
    const bool on = r.Is(EnvelopeProcessing::True);

    // Mirrors steps 2 and 3 of SetDraftMode from the other side, and draft mode gives way here
    // because envelope processing is the field being set.
    if (on && r.Is(DraftMode::True)) r.Set(DraftMode::False);        // 1
    if (on && r.Is(Screening::Raster)) r.Set(Screening::ErrorDiff);  // 2
}

void SetMediaType(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::MediaType, value);

    // Every media type but Auto counts here, unnamed indexes such as 30 included, while other
    // binding modes are left as they are.
    if (r.IsNot(MediaType::Auto) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {  // 1
        r.Set(PerfectBinding::Off);
    }
}
