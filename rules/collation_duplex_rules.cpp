// Job separator sheets, collation and duplex.

#include "rules/setter_frame.h"
#include "rules/setters.h"

// Corrects the fields that a job separator sheet conflicts with. Rules 1, 2, 3 and 5 act only for
// BetweenJobs and BetweenSets, while rule 4 tests IsNot(Off) and so acts for any value but Off.
// The fold list leaves out NonFold and Z_Fold, so a Z-fold is kept.
void SetJobSepSheet(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::JobSepSheet, value);

    // 1
    if (r.In(JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets) &&
        r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 2
    if (r.In(JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets) &&
        r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        // Both the automatic split and every count from N1 to N15 fall in this range and end Off.
        r.Set(BookletSplitting::Off);
    }
    // 3
    if (r.In(JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 4
    if (r.IsNot(JobSepSheet::Off) && r.Number(FieldId::CreepCompensation) != 0) {
        r.SetNumber<FieldId::CreepCompensation>(0);
    }
    // 5
    if (r.In(JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

// Only Group clears the front and back covers from any of their five sources, as well as sealing
// and perfect binding. Only Sort clears continuous output.
void SetCollate(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Collate, value);

    // 1
    if (r.Is(Collate::Group) &&
        r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2, FrontCover::Tray3)) {
        r.Set(FrontCover::Off);
    }
    // 2
    if (r.Is(Collate::Group) &&
        r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3)) {
        r.Set(BackCover::Off);
    }
    // 3
    if (r.Is(Collate::Group) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 4
    if (r.Is(Collate::Sort) && r.Is(ContinuousOutput::True)) {
        r.Set(ContinuousOutput::False);
    }
    // 5
    if (r.Is(Collate::Group) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

// Rule 1 makes any double form pattern Single for the two duplex modes. Rules 4 and 5 end the
// booklet imposition that the mode does not suit, and Simplex falls in both lists. Rules 2, 3 and
// 6 act only for Simplex without sealing or perfect binding. Rule 7 covers the mixed-size modes as
// well.
void SetDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Duplex, value);

    // 1
    if (r.In(Duplex::LongEdge, Duplex::ShortEdge) &&
        r.In(FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
             FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge)) {
        r.Set(FormPrintPattern::Single);
    }
    // 2
    if (r.Is(Duplex::Simplex) && r.Is(FormPrintPattern::Single) && r.Is(SealEnvelope::False) &&
        r.Is(PerfectBinding::Off) && r.Is(ShiftFrontBack::True)) {
        r.Set(ShiftFrontBack::False);
    }
    // 3
    if (r.Is(Duplex::Simplex) && r.Is(FormPrintPattern::Off) && r.Is(SealEnvelope::False) &&
        r.Is(PerfectBinding::Off) && r.Is(ShiftFrontBack::True)) {
        r.Set(ShiftFrontBack::False);
    }
    // 4
    if (r.In(Duplex::Simplex, Duplex::LongEdge) && r.Is(Imposition::Booklet)) {
        // Worked example: LongEdge turns Booklet into Simple but leaves Booklet2Fold, which only
        // rule 5 catches, for Simplex and ShortEdge.
        r.Set(Imposition::Simple);
    }
    // 5
    if (r.In(Duplex::Simplex, Duplex::ShortEdge) && r.Is(Imposition::Booklet2Fold)) {
        r.Set(Imposition::Simple);
    }
    // 6
    if (r.Is(Duplex::Simplex) && r.Is(FormPrintPattern::Single) && r.Is(SealEnvelope::False) &&
        r.Is(PerfectBinding::Off) && r.Is(FormFrontBackSep::True)) {
        // Unlike rule 3, this needs the Single pattern: with FormPrintPattern Off the shift goes
        // but the separation stays.
        r.Set(FormFrontBackSep::False);
    }
    // 7
    if (r.In(Duplex::LongEdge, Duplex::ShortEdge, Duplex::MixedSizeL, Duplex::MixedSizeS) &&
        r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 8
    if (r.In(Duplex::LongEdge, Duplex::ShortEdge) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}
