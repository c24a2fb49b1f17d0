// Form overlays: print pattern and front/back separation.

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// Every pattern that prints a form.
bool PrintsForms(const RuleScope& r)
{
    // Off is not one of the five, so every rule gated on this leaves an Off record alone; the test
    // rows named "Off keeps ..." rest on that.
    return r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
                FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge);
}

// The Double and SingleDouble patterns: forms on both sides of the sheet.
bool PrintsFormsOnBothSides(const RuleScope& r)
{
    // Single is left out, so a Single pattern keeps a two-sided Duplex.
    return r.In(FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
                FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge);
}

}  // namespace

// Runs the pattern rules in order, and each rule reads the record as the earlier ones left it. For
// example, rule 4 must see Duplex::Simplex before rule 12 turns it into LongEdge, so the rules
// cannot be reordered freely.
void SetFormPrintPattern(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // Is/In on FormPrintPattern below see the value passed in. The tests show that a field changed
    // with r.Set also runs that field's own setter, so rules 10 and 11 re-enter
    // SetFormFrontBackSep.
    SetterFrame r(record, context, FieldId::FormPrintPattern, value);
    // 1
    if (PrintsForms(r) && r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 2
    if (PrintsForms(r) && r.Is(RotateBigPages::True)) {
        r.Set(RotateBigPages::False);
    }
    // 3
    if (PrintsFormsOnBothSides(r) && r.In(Duplex::LongEdge, Duplex::ShortEdge)) {
        // Only the two plain duplex values are cleared; other values such as MixedSizeL stay.
        r.Set(Duplex::Simplex);
    }
    // 4
    if (r.In(FormPrintPattern::Off, FormPrintPattern::Single) && r.Is(Duplex::Simplex) && r.Is(SealEnvelope::False) &&
        r.Is(PerfectBinding::Off) && r.Is(ShiftFrontBack::True)) {
        r.Set(ShiftFrontBack::False);
    }
    // 5
    if (PrintsFormsOnBothSides(r) && r.Is(SealEnvelope::True) &&
        r.In(ContentDuplex::LongEdge, ContentDuplex::ShortEdge)) {
        r.Set(ContentDuplex::Simplex);
    }
    // 6
    if (r.In(FormPrintPattern::Off, FormPrintPattern::Single) && r.Is(SealEnvelope::True) &&
        r.Is(ContentDuplex::Simplex) && r.Is(ShiftFrontBack::True)) {
        // Rules 6 and 8 are the sealed-envelope forms of rule 4, reading ContentDuplex or
        // EnvelopeDuplex instead of Duplex; with both of those two-sided, no shift rule fires.
        r.Set(ShiftFrontBack::False);
    }
    // 7
    if (PrintsFormsOnBothSides(r) && r.Is(SealEnvelope::True) &&
        r.In(EnvelopeDuplex::LongEdge, EnvelopeDuplex::ShortEdge)) {
        r.Set(EnvelopeDuplex::Simplex);
    }
    // 8
    if (r.In(FormPrintPattern::Off, FormPrintPattern::Single) && r.Is(SealEnvelope::True) &&
        r.Is(EnvelopeDuplex::Simplex) && r.Is(ShiftFrontBack::True)) {
        r.Set(ShiftFrontBack::False);
    }
    // 9
    if (PrintsForms(r) && r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy)) {
        r.Set(Imposition::Simple);
    }
    // 10
    if (r.In(FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge) &&
        r.Is(FormFrontBackSep::False)) {
        // Rules 10 and 11 tie SingleDouble to separation on and Double to separation off.
        // SetFormFrontBackSep's rules 2 and 3 keep the same pairing, so the call it makes never
        // sends the pattern back.
        r.Set(FormFrontBackSep::True);
    }
    // 11
    if (r.In(FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge) && r.Is(FormFrontBackSep::True)) {
        r.Set(FormFrontBackSep::False);
    }
    // 12
    if (r.Is(FormPrintPattern::Single) && r.Is(FormFrontBackSep::True) && r.Is(SealEnvelope::False) &&
        r.Is(PerfectBinding::Off) && r.Is(Duplex::Simplex)) {
        // Rules 12 to 14, 18 and 19 make a separated Single form two-sided. Whichever duplex
        // applies (Duplex with no sealing or binding, both envelope duplexes when sealing, the
        // body duplex with binding) goes from Simplex to LongEdge.
        r.Set(Duplex::LongEdge);
    }
    // 13
    if (r.Is(FormPrintPattern::Single) && r.Is(FormFrontBackSep::True) && r.Is(SealEnvelope::True) &&
        r.Is(ContentDuplex::Simplex)) {
        r.Set(ContentDuplex::LongEdge);
    }
    // 14
    if (r.Is(FormPrintPattern::Single) && r.Is(FormFrontBackSep::True) && r.Is(SealEnvelope::True) &&
        r.Is(EnvelopeDuplex::Simplex)) {
        r.Set(EnvelopeDuplex::LongEdge);
    }
    // 15
    if (r.Is(FormPrintPattern::Off) && r.IsNot(Form1::NoForm)) {
        // An Off pattern clears both form slots.
        r.Set(Form1::NoForm);
    }
    // 16
    if (r.Is(FormPrintPattern::Off) && r.IsNot(Form2::NoForm)) {
        r.Set(Form2::NoForm);
    }
    // 17
    if (PrintsForms(r) && r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {
        r.Set(ImageRotation::Auto);
    }
    // 18
    if (r.Is(FormPrintPattern::Single) && r.Is(FormFrontBackSep::True) && r.Is(PerfectBinding::PrePrinted) &&
        r.Is(PbBodyDuplex::Simplex)) {
        r.Set(PbBodyDuplex::LongEdge);
    }
    // 19
    if (r.Is(FormPrintPattern::Single) && r.Is(FormFrontBackSep::True) && r.Is(PerfectBinding::OneInOne) &&
        r.Is(PbBodyDuplex::Simplex)) {
        r.Set(PbBodyDuplex::LongEdge);
    }
    // 20
    if (r.Is(FormPrintPattern::DoubleLongEdge) && r.Is(PerfectBinding::PrePrinted) && r.Is(PbBodyDuplex::LongEdge)) {
        // Rules 20 to 27 pair each two-sided pattern with each binding kind and turn a LongEdge
        // body back to Simplex.
        r.Set(PbBodyDuplex::Simplex);
    }
    // 21
    if (r.Is(FormPrintPattern::DoubleLongEdge) && r.Is(PerfectBinding::OneInOne) && r.Is(PbBodyDuplex::LongEdge)) {
        r.Set(PbBodyDuplex::Simplex);
    }
    // 22
    if (r.Is(FormPrintPattern::DoubleShortEdge) && r.Is(PerfectBinding::PrePrinted) && r.Is(PbBodyDuplex::LongEdge)) {
        r.Set(PbBodyDuplex::Simplex);
    }
    // 23
    if (r.Is(FormPrintPattern::DoubleShortEdge) && r.Is(PerfectBinding::OneInOne) && r.Is(PbBodyDuplex::LongEdge)) {
        r.Set(PbBodyDuplex::Simplex);
    }
    // 24
    if (r.Is(FormPrintPattern::SingleDoubleLongEdge) && r.Is(PerfectBinding::PrePrinted) &&
        r.Is(PbBodyDuplex::LongEdge)) {
        r.Set(PbBodyDuplex::Simplex);
    }
    // 25
    if (r.Is(FormPrintPattern::SingleDoubleLongEdge) && r.Is(PerfectBinding::OneInOne) &&
        r.Is(PbBodyDuplex::LongEdge)) {
        r.Set(PbBodyDuplex::Simplex);
    }
    // 26
    if (r.Is(FormPrintPattern::SingleDoubleShortEdge) && r.Is(PerfectBinding::PrePrinted) &&
        r.Is(PbBodyDuplex::LongEdge)) {
        r.Set(PbBodyDuplex::Simplex);
    }
    // 27
    if (r.Is(FormPrintPattern::SingleDoubleShortEdge) && r.Is(PerfectBinding::OneInOne) &&
        r.Is(PbBodyDuplex::LongEdge)) {
        r.Set(PbBodyDuplex::Simplex);
    }
}

// Runs the separation rules. Rules 2 and 3 move the pattern to Single, which runs
// SetFormPrintPattern for Single before rules 4 to 9 here read the record.
void SetFormFrontBackSep(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FormFrontBackSep, value);
    // 1
    if (r.Is(FormFrontBackSep::True) && r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 2
    if (r.Is(FormFrontBackSep::False) &&
        r.In(FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge)) {
        // Separation off drops SingleDouble to Single, matching rule 10 of the pattern setter.
        r.Set(FormPrintPattern::Single);
    }
    // 3
    if (r.Is(FormFrontBackSep::True) && r.In(FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge)) {
        // Separation on drops Double to Single; the pattern setter then runs, and its rule 12 can
        // set Duplex LongEdge already.
        r.Set(FormPrintPattern::Single);
    }
    // 4
    if (r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) && r.Is(SealEnvelope::False) &&
        r.Is(PerfectBinding::Off) && r.Is(Duplex::Simplex)) {
        // Rules 4 to 6, 8 and 9 repeat the pattern setter's rules 12 to 14, 18 and 19, so a
        // separated Single form becomes two-sided whichever of the two fields changes.
        r.Set(Duplex::LongEdge);
    }
    // 5
    if (r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) && r.Is(SealEnvelope::True) &&
        r.Is(ContentDuplex::Simplex)) {
        r.Set(ContentDuplex::LongEdge);
    }
    // 6
    if (r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) && r.Is(SealEnvelope::True) &&
        r.Is(EnvelopeDuplex::Simplex)) {
        r.Set(EnvelopeDuplex::LongEdge);
    }
    // 7: every value but True.
    if (r.IsNot(FormFrontBackSep::True) && r.IsNot(Form2::NoForm)) {
        // IsNot also covers any byte outside the table, e.g. True + 1, so only True keeps a second
        // form.
        r.Set(Form2::NoForm);
    }
    // 8
    if (r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) && r.Is(PerfectBinding::PrePrinted) &&
        r.Is(PbBodyDuplex::Simplex)) {
        r.Set(PbBodyDuplex::LongEdge);
    }
    // 9
    if (r.Is(FormFrontBackSep::True) && r.Is(FormPrintPattern::Single) && r.Is(PerfectBinding::OneInOne) &&
        r.Is(PbBodyDuplex::Simplex)) {
        r.Set(PbBodyDuplex::LongEdge);
    }
}
