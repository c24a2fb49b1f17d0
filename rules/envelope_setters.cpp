// Envelope making.

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// True for the two Double patterns and the two SingleDouble patterns, and false for Single, Off
// and any other index. Rules 26 and 27 and the duplex setters' pattern rules use it so that, while
// sealing, a two-sided contents or envelope and one of these patterns do not stay on together.
bool IsDoubleFormPattern(const RuleScope& r)
{
    return r.In(FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
                FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge);
}

// Rules 1 to 31: what an envelope job does not take, and the duplex of
// contents and envelope against the form pattern and the back-side shift.
void ApplySealingOnRules(SetterFrame& r)
{
    // 1
    if (r.Is(ScaleToFit::True)) {
        r.Set(ScaleToFit::False);
    }
    // 2
    if (r.Number(FieldId::Zoom) != 100) {
        r.SetNumber<FieldId::Zoom>(100);
    }
    // 3
    if (r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy)) {
        r.Set(Imposition::Simple);
    }
    // 4: one rule per tray, in this order, since the output tray's cascade
    // can leave another tray there even when it is locked.
    for (OutputTray::Value tray :
         {OutputTray::FaceDown, OutputTray::FaceDownOffsetStaple, OutputTray::Top, OutputTray::Stacker,
          OutputTray::AutoStacker, OutputTray::WideStacker, OutputTray::MassVolume}) {
        // Is reads the tray as it is on each pass, so a tray that an earlier pass's cascade left
        // behind is still tested against the later entries of the list.
        if (r.Is(tray)) {
            r.Set(OutputTray::Auto);
        }
    }
    // 5
    if (r.Number(FieldId::CreepCompensation) != 0) {
        r.SetNumber<FieldId::CreepCompensation>(0);
    }
    // 6
    if (r.Number(FieldId::GutterDistance) != 0) {
        r.SetNumber<FieldId::GutterDistance>(0);
    }
    // 7
    if (r.Is(GutterAutoReducing::True)) {
        r.Set(GutterAutoReducing::False);
    }
    // 8
    if (r.Is(ContinuousOutput::True)) {
        r.Set(ContinuousOutput::False);
    }
    // 9
    if (r.Is(Collate::Group)) {
        r.Set(Collate::Sort);
    }
    // 10
    if (r.Is(ReverseOrder::True)) {
        r.Set(ReverseOrder::False);
    }
    // 11
    if (r.In(JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets)) {
        r.Set(JobSepSheet::Off);
    }
    // 12
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples)) {
        r.Set(StapleMode::NonStaple);
    }
    // 13
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) {
        r.Set(PunchMode::NonPunch);
    }
    // 14
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,
             FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 15
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) {
        r.Set(JogMode::Off);
    }
    // 16
    if (r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2, FrontCover::Tray3)) {
        r.Set(FrontCover::Off);
    }
    // 17
    if (r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3)) {
        r.Set(BackCover::Off);
    }
    // 18
    if (r.Is(HeaderPage::True)) {
        r.Set(HeaderPage::False);
    }
    // 19
    if (r.Between(Prepend::Custom1, Prepend::Dynamic)) {
        // The test expects both Custom3 and Dynamic to be switched off, so the range includes its
        // upper end.
        r.Set(Prepend::Off);
    }
    // 20
    if (r.Between(Append::Custom1, Append::Dynamic)) {
        r.Set(Append::Off);
    }
    // 21
    if (r.In(PrintPosition::TopLeft, PrintPosition::Top, PrintPosition::TopRight, PrintPosition::Left,
             PrintPosition::Right, PrintPosition::BottomLeft, PrintPosition::Bottom, PrintPosition::BottomRight)) {
        r.Set(PrintPosition::Center);
    }
    // 22
    if (r.Is(WaitAfterProof::True)) {
        r.Set(WaitAfterProof::False);
    }
    // 23
    if (r.IsNot(TargetPaperSize::Auto)) {
        // IsNot catches every size other than Auto, so the test's A4 is reset just as any fixed
        // size would be.
        r.Set(TargetPaperSize::Auto);
    }
    // 24
    if (r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {
        r.Set(ImageRotation::Auto);
    }
    // 25
    if (r.Is(EnvelopeDuplex::Simplex) && r.Is(EnvelopeIncludeContents::False)) {
        // Runs before rules 26 to 31, so it sees the envelope duplex as the caller left it. In the
        // double-pattern test the envelope is still two-sided here, and the contents come on only
        // after rule 27 has made it one-sided.
        r.Set(EnvelopeIncludeContents::True);
    }
    // 26
    if (IsDoubleFormPattern(r) && r.In(ContentDuplex::LongEdge, ContentDuplex::ShortEdge)) {
        // Rules 26 and 27 settle a clash with a double pattern by making the duplex one-sided and
        // keeping the pattern.
        r.Set(ContentDuplex::Simplex);
    }
    // 27
    if (IsDoubleFormPattern(r) && r.In(EnvelopeDuplex::LongEdge, EnvelopeDuplex::ShortEdge)) {
        r.Set(EnvelopeDuplex::Simplex);
    }
    // 28
    if (r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) && r.Is(ContentDuplex::Simplex)) {
        // Rules 28 and 29 must come before 30 and 31. Take a Single pattern with separation and
        // shift on and both duplexes one-sided: 28 and 29 make both LongEdge, so 30 and 31 find no
        // one-sided duplex and leave the shift and separation on. Run first, 30 and 31 would
        // switch both off.
        r.Set(ContentDuplex::LongEdge);
    }
    // 29
    if (r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) && r.Is(EnvelopeDuplex::Simplex)) {
        r.Set(EnvelopeDuplex::LongEdge);
    }
    // 30
    if (r.Is(ShiftFrontBack::True) && r.In(FormPrintPattern::Single, FormPrintPattern::Off) &&
        (r.Is(ContentDuplex::Simplex) || r.Is(EnvelopeDuplex::Simplex))) {
        // This fires if either duplex is still one-sided. For example, when ContentDuplex is
        // locked at Simplex, rule 28 cannot move it and rule 29 still makes the envelope LongEdge,
        // yet the shift here and the separation below are switched off. With pattern Off, rule 28
        // never fires, so any one-sided duplex ends the shift.
        r.Set(ShiftFrontBack::False);
    }
    // 31
    if (r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) &&
        (r.Is(ContentDuplex::Simplex) || r.Is(EnvelopeDuplex::Simplex))) {
        r.Set(FormFrontBackSep::False);
    }
}

// Rules 32 and 33: without envelopes the job's own duplex carries the form
// pattern and the back-side shift.
void ApplySealingOffRules(SetterFrame& r)
{
    // 32
    if (r.Is(PerfectBinding::Off) && r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) &&
        r.Is(Duplex::Simplex)) {
        // Both off rules need PerfectBinding Off and read the job's own Duplex, not the contents
        // or envelope duplex. Rule 32 first makes a one-sided job LongEdge, so rule 33 then finds
        // no Simplex and keeps the shift.
        r.Set(Duplex::LongEdge);
    }
    // 33
    if (r.Is(PerfectBinding::Off) && r.In(FormPrintPattern::Single, FormPrintPattern::Off) && r.Is(Duplex::Simplex) &&
        r.Is(ShiftFrontBack::True)) {
        // This is reached with Duplex still Simplex only when Duplex is locked or the pattern is
        // Off, which rule 32 skips. The separation is never changed by the off rules.
        r.Set(ShiftFrontBack::False);
    }
}

}  // namespace

void SetSealEnvelope(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // Every rule below reads the record with the new index in place; the test with index 2 shows
    // the index is stored even when no rule runs.
    SetterFrame r(record, context, FieldId::SealEnvelope, value);
    // Only the True and False indices start rules. Any other index, such as 2, changes nothing but
    // the stored value.
    if (r.Is(SealEnvelope::True)) {
        ApplySealingOnRules(r);
    } else if (r.Is(SealEnvelope::False)) {
        ApplySealingOffRules(r);
    }
}

void SetEnvelopeIncludeContents(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::EnvelopeIncludeContents, value);
    // 1
    if (r.Is(EnvelopeIncludeContents::False) && r.Is(SealEnvelope::True) && r.Is(EnvelopeDuplex::Simplex)) {
        // This mirrors SetEnvelopeDuplex rule 1. A one-sided envelope without contents is not kept
        // while sealing, so when the contents are switched off the envelope becomes two-sided
        // instead. With EnvelopeDuplex locked the combination stays, as the test shows.
        r.Set(EnvelopeDuplex::LongEdge);
    }
}

void SetContentDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ContentDuplex, value);
    // 1
    if (r.Is(SealEnvelope::True) && r.In(ContentDuplex::LongEdge, ContentDuplex::ShortEdge) && IsDoubleFormPattern(r)) {
        // Here the duplex just chosen is kept and the pattern gives way. For example, LongEdge
        // with SingleDoubleShortEdge ends as LongEdge with Single.
        r.Set(FormPrintPattern::Single);
    }
    // 2
    if (r.Is(SealEnvelope::True) && r.Is(ContentDuplex::Simplex) &&
        r.In(FormPrintPattern::Single, FormPrintPattern::Off) && r.Is(ShiftFrontBack::True)) {
        // Only this setter's duplex is tested, not also the envelope's as in rule 30. With pattern
        // Off the shift goes but the separation stays, because rule 3 needs Single.
        r.Set(ShiftFrontBack::False);
    }
    // 3
    if (r.Is(SealEnvelope::True) && r.Is(ContentDuplex::Simplex) && r.Is(FormPrintPattern::Single) &&
        r.Is(FormFrontBackSep::True)) {
        r.Set(FormFrontBackSep::False);
    }
}

void SetEnvelopeDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::EnvelopeDuplex, value);
    // 1
    if (r.Is(SealEnvelope::True) && r.Is(EnvelopeDuplex::Simplex) && r.Is(EnvelopeIncludeContents::False)) {
        // This is the same check as sealing rule 25, made when the envelope duplex changes rather
        // than the sealing. Without sealing, none of this setter's rules act.
        r.Set(EnvelopeIncludeContents::True);
    }
    // 2
    if (r.Is(SealEnvelope::True) && r.In(EnvelopeDuplex::LongEdge, EnvelopeDuplex::ShortEdge) &&
        IsDoubleFormPattern(r)) {
        // Rules 2 to 4 repeat SetContentDuplex's rules 1 to 3, with the envelope duplex as the
        // deciding side.
        r.Set(FormPrintPattern::Single);
    }
    // 3
    if (r.Is(SealEnvelope::True) && r.Is(EnvelopeDuplex::Simplex) &&
        r.In(FormPrintPattern::Single, FormPrintPattern::Off) && r.Is(ShiftFrontBack::True)) {
        r.Set(ShiftFrontBack::False);
    }
    // 4
    if (r.Is(SealEnvelope::True) && r.Is(EnvelopeDuplex::Simplex) && r.Is(FormPrintPattern::Single) &&
        r.Is(FormFrontBackSep::True)) {
        r.Set(FormFrontBackSep::False);
    }
}
