// Screening, screen frequency, front/back shift, input slot and zoom.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetScreening(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // Locks Screening and stores first, so the rules below read the new method; the frame unlocks
    // when the setter returns.
    SetterFrame r(record, context, FieldId::Screening, value);
    // 1
    if (r.Is(Screening::ErrorDiff) && r.In(ScreenFreq::N43, ScreenFreq::N100)) {
        // Error diffusion with frequency 43 or 100 becomes 71; r.Set skips this when ScreenFreq is
        // locked, so a locked 100 stays.
        r.Set(ScreenFreq::N71);
    }
    // 2
    if (r.Is(Screening::Raster) && r.Is(EnvelopeProcessing::True)) {
        r.Set(EnvelopeProcessing::False);
    }
    // 3
    if (r.Is(Screening::Raster) && r.Is(DraftMode::True)) {
        r.Set(DraftMode::False);
    }
}

void SetScreenFreq(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ScreenFreq, value);
    // 1
    if (r.In(ScreenFreq::N43, ScreenFreq::N100) && r.Is(Screening::ErrorDiff)) {
        // Goes through SetScreening in the same run, so Raster also fires that setter's rules 2
        // and 3 on envelope processing and draft mode.
        r.Set(Screening::Raster);
    }
}

void SetShiftFrontBack(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ShiftFrontBack, value);
    // Only True acts; False and any index outside the table just store.
    if (r.IsNot(ShiftFrontBack::True)) {
        return;
    }
    // 1
    if (r.In(FormPrintPattern::Single, FormPrintPattern::Off) && r.Is(SealEnvelope::False) &&
        r.Is(PerfectBinding::Off) && r.Is(Duplex::Simplex)) {
        r.Set(Duplex::LongEdge);
    }
    // 2
    if (r.In(FormPrintPattern::Single, FormPrintPattern::Off) && r.Is(SealEnvelope::True) &&
        r.Is(ContentDuplex::Simplex)) {
        r.Set(ContentDuplex::LongEdge);
    }
    // 3
    if (r.In(FormPrintPattern::Single, FormPrintPattern::Off) && r.Is(SealEnvelope::True) &&
        r.Is(EnvelopeDuplex::Simplex)) {
        r.Set(EnvelopeDuplex::LongEdge);
    }
}

void SetInputSlot(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::InputSlot, value);
    // Auto and any index past Tray3 only store the slot.
    if (r.NotIn(InputSlot::Standard, InputSlot::MassFeedTray, InputSlot::Tray1, InputSlot::Tray2, InputSlot::Tray3)) {
        return;
    }
    // 1
    if (r.Is(RotateBigPages::True)) {
        r.Set(RotateBigPages::False);
    }
    // 2
    if (r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 3
    if (r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

void SetZoom(SettingsRecord& record, WORD percent, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Zoom, percent);
    // Compared as the whole 16-bit number, so 356, whose low byte is 100, still acts.
    if (r.Number(FieldId::Zoom) == 100) {
        return;
    }
    // 1
    if (r.IsNot(Imposition::Simple)) {
        r.Set(Imposition::Simple);
    }
    // 2
    if (r.IsNot(MixedPageSize::False)) {
        r.Set(MixedPageSize::False);
    }
    // 3
    if (r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 4
    if (r.Number(FieldId::CreepCompensation) != 0) {
        r.SetNumber<FieldId::CreepCompensation>(0);
    }
    // 5
    if (r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}
