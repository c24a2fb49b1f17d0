// Front and back covers and the duplex of the perfect-binding body.

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// A cover fed from one of the five trays; Off and unnamed values are not.
bool FrontCoverFromATray(const RuleScope& r)
{
    // Matches only the five named trays; Off and any index past Tray3 give false, so Tray3 + 1
    // applies none of the tray rules.
    return r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2,
                FrontCover::Tray3);
}

bool BackCoverFromATray(const RuleScope& r)
{
    // The same five trays for the back cover; the tests rely on each tray having the same index in
    // both fields.
    return r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3);
}

}  // namespace

void SetFrontCover(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // The frame ties this setter to FrontCover and its new value; the run fixture checks that the
    // lock list ends each setter as it began.
    SetterFrame r(record, context, FieldId::FrontCover, value);
    // Null when the run has no hardware; only rule 12 reads it, and it tests for null first.
    const InstallableOptionsRecord* io = r.Hardware();

    // 1: Half, HalfStaple and Z_Fold stay.
    if (FrontCoverFromATray(r) && r.In(FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold)) {
        // Example: Tray1 with N2Fold leaves FoldMode at NonFold.
        r.Set(FoldMode::NonFold);
    }
    // 2
    if (FrontCoverFromATray(r) && r.Is(Collate::Group)) {
        r.Set(Collate::Sort);
    }
    // 3
    if (FrontCoverFromATray(r) && r.Is(Delegation::True)) {
        r.Set(Delegation::False);
    }
    // 4
    if (FrontCoverFromATray(r) && r.In(JobSplitting::ByPages, JobSplitting::ByCopies)) {
        r.Set(JobSplitting::Off);
    }
    // 5
    if (FrontCoverFromATray(r) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        // Both ends count: the tests expect Auto and N15 alike to be switched Off.
        r.Set(BookletSplitting::Off);
    }
    // 6
    if (FrontCoverFromATray(r) && r.Is(TrayPPS::True)) {
        r.Set(TrayPPS::False);
    }
    // 7
    if (FrontCoverFromATray(r) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 8
    if (FrontCoverFromATray(r) && r.Is(PunchMode::N2Holes) && r.Is(OutputTray::Top)) {
        // Rules 8 to 10 differ only in the hole count. Tray1 with N2Holes and Top gives Auto,
        // while Top with no punching, or punching into Stacker, stays as it is.
        r.Set(OutputTray::Auto);
    }
    // 9
    if (FrontCoverFromATray(r) && r.Is(PunchMode::N3Holes) && r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 10
    if (FrontCoverFromATray(r) && r.Is(PunchMode::N4Holes) && r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 11
    if (FrontCoverFromATray(r) && r.Is(Imposition::Booklet) && r.In(FoldMode::Half, FoldMode::HalfStaple) &&
        r.Is(BookletPages::OnlyCover)) {
        // Only OnlyCover becomes All, and only for Imposition Booklet; Booklet2Fold with OnlyCover
        // keeps OnlyCover.
        r.Set(BookletPages::All);
    }
    // 12: with the optional trays fitted.
    if (r.Is(FrontCover::Off) && r.Is(Imposition::Booklet) && r.In(FoldMode::Half, FoldMode::HalfStaple) && io &&
        io->OptionalTrays() != 0 &&
        r.In(BookletPages::ArchiveExceptCover, BookletPages::ExceptCover, BookletPages::AllPages)) {
        // Example: FrontCover Off, Booklet, Half, ExceptCover and any non-zero optional-tray byte
        // give All. A null hardware pointer or a zero byte leaves ExceptCover, and OnlyCover is
        // never changed by this rule.
        r.Set(BookletPages::All);
    }
    // 13
    if (FrontCoverFromATray(r) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

void SetBackCover(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // The same tray rules as the front cover, except for a wider fold rule and a creep rule on any
    // value but Off, with no booklet-page rules and no hardware read.
    SetterFrame r(record, context, FieldId::BackCover, value);
    // 1: every fold but Z_Fold.
    if (BackCoverFromATray(r) &&
        r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold)) {
        // Unlike the front cover, the half folds go too: Tray1 with Half gives NonFold.
        r.Set(FoldMode::NonFold);
    }
    // 2
    if (BackCoverFromATray(r) && r.Is(Collate::Group)) {
        r.Set(Collate::Sort);
    }
    // 3
    if (BackCoverFromATray(r) && r.Is(Delegation::True)) {
        r.Set(Delegation::False);
    }
    // 4
    if (BackCoverFromATray(r) && r.In(JobSplitting::ByPages, JobSplitting::ByCopies)) {
        r.Set(JobSplitting::Off);
    }
    // 5
    if (BackCoverFromATray(r) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        r.Set(BookletSplitting::Off);
    }
    // 6
    if (BackCoverFromATray(r) && r.Is(TrayPPS::True)) {
        r.Set(TrayPPS::False);
    }
    // 7
    if (BackCoverFromATray(r) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 8
    if (BackCoverFromATray(r) && r.Is(PunchMode::N2Holes) && r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 9
    if (BackCoverFromATray(r) && r.Is(PunchMode::N3Holes) && r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 10
    if (BackCoverFromATray(r) && r.Is(PunchMode::N4Holes) && r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 11: any value but Off, unnamed ones too.
    if (r.IsNot(BackCover::Off) && r.Number(FieldId::CreepCompensation) != 0) {
        // Example: an index past Tray3 with creep 300 gives 0, while Off keeps 300.
        r.SetNumber<FieldId::CreepCompensation>(0);
    }
    // 12
    if (BackCoverFromATray(r) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

void SetPbBodyDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // Two groups. On Simplex, rules 1 and 2 clear the front/back separation for a Single pattern;
    // on LongEdge, rules 3 to 10 set any two-sided pattern Off. Each rule needs PrePrinted or
    // OneInOne binding, so without perfect binding nothing changes.
    SetterFrame r(record, context, FieldId::PbBodyDuplex, value);
    // 1
    if (r.Is(PbBodyDuplex::Simplex) && r.Is(PerfectBinding::PrePrinted) && r.Is(FormPrintPattern::Single) &&
        r.Is(FormFrontBackSep::True)) {
        // This goes through the separation's own setter: with Form2 Custom4 on the record, the
        // tests expect Form2 to end as NoForm too.
        r.Set(FormFrontBackSep::False);
    }
    // 2
    if (r.Is(PbBodyDuplex::Simplex) && r.Is(PerfectBinding::OneInOne) && r.Is(FormPrintPattern::Single) &&
        r.Is(FormFrontBackSep::True)) {
        r.Set(FormFrontBackSep::False);
    }
    // 3
    if (r.Is(PbBodyDuplex::LongEdge) && r.Is(PerfectBinding::PrePrinted) && r.Is(FormPrintPattern::DoubleLongEdge)) {
        // Example: LongEdge, PrePrinted and DoubleLongEdge give Off, and the pattern's own Off
        // rules then set both forms to NoForm. Simplex keeps every two-sided pattern, and LongEdge
        // keeps Single.
        r.Set(FormPrintPattern::Off);
    }
    // 4
    if (r.Is(PbBodyDuplex::LongEdge) && r.Is(PerfectBinding::OneInOne) && r.Is(FormPrintPattern::DoubleLongEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    // 5
    if (r.Is(PbBodyDuplex::LongEdge) && r.Is(PerfectBinding::PrePrinted) && r.Is(FormPrintPattern::DoubleShortEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    // 6
    if (r.Is(PbBodyDuplex::LongEdge) && r.Is(PerfectBinding::OneInOne) && r.Is(FormPrintPattern::DoubleShortEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    // 7
    if (r.Is(PbBodyDuplex::LongEdge) && r.Is(PerfectBinding::PrePrinted) &&
        r.Is(FormPrintPattern::SingleDoubleLongEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    // 8
    if (r.Is(PbBodyDuplex::LongEdge) && r.Is(PerfectBinding::OneInOne) &&
        r.Is(FormPrintPattern::SingleDoubleLongEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    // 9
    if (r.Is(PbBodyDuplex::LongEdge) && r.Is(PerfectBinding::PrePrinted) &&
        r.Is(FormPrintPattern::SingleDoubleShortEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    // 10
    if (r.Is(PbBodyDuplex::LongEdge) && r.Is(PerfectBinding::OneInOne) &&
        r.Is(FormPrintPattern::SingleDoubleShortEdge)) {
        // The last of eight pattern rules, which pair the two bindings with the four two-sided
        // patterns.
        r.Set(FormPrintPattern::Off);
    }
}
