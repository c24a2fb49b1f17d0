// Rotation of big pages, scaling to the paper and image rotation.

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// The four fixed rotations; Auto applies no rule.
bool FixedRotation(const RuleScope& r)
{
    // Matches only the four named rotations by index, so Auto, and any index that names no
    // rotation (such as one past N270), fails every rule that starts with this test.
    return r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270);
}

}  // namespace

// Runs six rules in order; each condition reads the record as the earlier rules, and the setters
// they call, left it, and each action skips a field the caller locked.
void SetRotateBigPages(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // The frame is the RuleScope the rules read through; the tests expect the own field to hold
    // the value afterwards, and the conditions below see that value in the record.
    SetterFrame r(record, context, FieldId::RotateBigPages, value);
    // 1
    if (r.Is(RotateBigPages::True) &&
        r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy)) {
        r.Set(Imposition::Simple);
    }
    // 2
    if (r.Is(RotateBigPages::True) &&
        r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold)) {
        // NonFold is left alone, and so is Z_Fold, which is not in the list; every other listed
        // fold, both tri-folds included, becomes Z_Fold.
        r.Set(FoldMode::Z_Fold);
    }
    // 3
    if (r.Is(RotateBigPages::True) &&
        r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
             FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    // 4: Tray3 stays.
    if (r.Is(RotateBigPages::True) &&
        r.In(InputSlot::Standard, InputSlot::MassFeedTray, InputSlot::Tray1, InputSlot::Tray2)) {
        // Runs before rule 5: a Tray3 slot survives this rule, but if rule 5 then turns mixed
        // sizes on, the setter it calls moves the slot to Auto as well, as the tests show.
        r.Set(InputSlot::Auto);
    }
    // 5
    if (r.Is(RotateBigPages::True) && r.Is(MixedPageSize::False)) {
        // Here mixed page sizes are turned on, where SetScaleToFit and a fixed image rotation turn
        // them off.
        r.Set(MixedPageSize::True);
    }
    // 6
    if (r.Is(RotateBigPages::True) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

void SetScaleToFit(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ScaleToFit, value);
    // 1
    if (r.Is(ScaleToFit::True) && r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 2
    if (r.Is(ScaleToFit::True) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 3
    if (r.Is(ScaleToFit::True) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

// Seventeen rules, each gated on FixedRotation, so ImageRotation Auto changes nothing else; order
// matters because each condition reads the record as the earlier rules left it.
void SetImageRotation(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ImageRotation, value);
    // 1
    if (FixedRotation(r) && r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 2
    if (FixedRotation(r) && r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy)) {
        r.Set(Imposition::Simple);
    }
    // 3
    if (FixedRotation(r) && r.Number(FieldId::GutterDistance) != 0) {
        // Number reads 16 or 32 bits by the field's length; SetNumber skips a locked field, so a
        // locked gutter keeps its distance.
        r.SetNumber<FieldId::GutterDistance>(0);
    }
    // 4
    if (FixedRotation(r) && r.Is(GutterAutoReducing::True)) {
        r.Set(GutterAutoReducing::False);
    }
    // 5
    if (FixedRotation(r) && r.Number(FieldId::CreepCompensation) != 0) {
        r.SetNumber<FieldId::CreepCompensation>(0);
    }
    // 6
    if (FixedRotation(r) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples)) {
        r.Set(StapleMode::NonStaple);
    }
    // 7
    if (FixedRotation(r) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) {
        r.Set(PunchMode::NonPunch);
    }
    // 8
    if (FixedRotation(r) &&
        r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
             FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    // 9
    if (FixedRotation(r) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 10
    if (FixedRotation(r) && r.In(FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold)) {
        // Tri-folds and Z-fold are cleared here, and the half folds and 2Fold in rule 13, after
        // the split and booklet page rules; the test case 13 after 11 turns both a half fold and a
        // split of 3 off in one run.
        r.Set(FoldMode::NonFold);
    }
    // 11
    if (FixedRotation(r) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        r.Set(BookletSplitting::Off);
    }
    // 12
    if (FixedRotation(r) && r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover,
                                 BookletPages::AllPages)) {
        r.Set(BookletPages::All);
    }
    // 13
    if (FixedRotation(r) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 14
    if (FixedRotation(r) && r.Between(Prepend::Custom1, Prepend::Dynamic)) {
        // Every index from Custom1 to Dynamic, both ends included, turns Prepend off; rule 15 does
        // the same for Append.
        r.Set(Prepend::Off);
    }
    // 15
    if (FixedRotation(r) && r.Between(Append::Custom1, Append::Dynamic)) {
        r.Set(Append::Off);
    }
    // 16
    if (FixedRotation(r) && r.Is(TrayPPS::True)) {
        r.Set(TrayPPS::False);
    }
    // 17
    if (FixedRotation(r) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}
