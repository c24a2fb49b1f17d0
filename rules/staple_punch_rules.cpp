// Stapling and punching.

#include "rules/setter_frame.h"
#include "rules/setters.h"

// The rules run top to bottom on the record as earlier rules left it, so a later rule sees an
// earlier rule's change. Moving, merging or reordering rules changes the results.
void SetStapleMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::StapleMode, value);
    // io may be null. Every rule below that calls IsTriFoldUnavailable or IsOutputTrayUnavailable
    // tests io != nullptr first, so with no hardware those rules are skipped.
    const InstallableOptionsRecord* io = r.Hardware();

    // 1
    if (r.In(StapleMode::N1StapleLeft, StapleMode::N1StapleRight) && r.In(FinishSide::Left, FinishSide::Right)) {
        // Rule 1 handles only the side-stapling modes: a Left or Right finishing side becomes Top.
        // N1Staple is handled by rules 9 to 11.
        r.Set(FinishSide::Top);
    }
    // 2
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.In(Imposition::Booklet, Imposition::Booklet2Fold)) {
        // Rules 2 and 3 drop booklet imposition and every listed fold mode whenever any of the
        // four staple modes is chosen.
        r.Set(Imposition::Simple);
    }
    // 3
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 4
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.Is(OutputTray::AutoStacker)) {
        // Rules 4 to 7 send any of the four staple modes on the AutoStacker, WideStacker, FaceDown
        // or Top tray back to the Auto tray. Later rules 20 to 35 then test the Auto tray.
        r.Set(OutputTray::Auto);
    }
    // 5
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.Is(OutputTray::WideStacker)) {
        r.Set(OutputTray::Auto);
    }
    // 6
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.Is(OutputTray::FaceDown)) {
        r.Set(OutputTray::Auto);
    }
    // 7
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 8
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.Is(ContinuousOutput::True)) {
        // Rule 8 turns continuous output off for any of the four staple modes.
        r.Set(ContinuousOutput::False);
    }
    // 9
    if (r.Is(StapleMode::N1Staple) && r.PreviousValue() == StapleMode::N1StapleLeft && r.Is(FinishSide::Top)) {
        // Rules 9 and 10 compare r.PreviousValue() with the side modes. Going from N1StapleLeft to
        // N1Staple with a Top side sets Left, and going from N1StapleRight sets Right.
        r.Set(FinishSide::Left);
    }
    // 10
    if (r.Is(StapleMode::N1Staple) && r.PreviousValue() == StapleMode::N1StapleRight && r.Is(FinishSide::Top)) {
        r.Set(FinishSide::Right);
    }
    // 11
    if (r.Is(StapleMode::N1Staple) && r.Is(FinishSide::Top)) {
        // Rule 11 runs after 9 and 10. If one of them already moved FinishSide off Top, it no
        // longer matches. Otherwise a Top side becomes Left.
        r.Set(FinishSide::Left);
    }
    // 12
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.Is(JogMode::BetweenJobs)) {
        // Rule 12 turns jogging between jobs off for any of the four staple modes.
        r.Set(JogMode::Off);
    }
    // 13
    if (r.Is(StapleMode::NonStaple) && r.Is(SimplexPrintSpeedPriority::True)) {
        // Rule 13 is the only rule that acts on NonStaple: it clears simplex print speed priority.
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 14
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.Is(SealEnvelope::True)) {
        // Rule 14 turns envelope sealing off for any of the four staple modes.
        r.Set(SealEnvelope::False);
    }
    // 15
    if (r.IsNot(StapleMode::NonStaple) && r.Number(FieldId::CreepCompensation) != 0) {
        // IsNot tests for any value other than NonStaple, not just the four staple modes listed
        // elsewhere. Any such value zeroes CreepCompensation if it is not already 0.
        r.SetNumber<FieldId::CreepCompensation>(0);
    }
    // 16
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {
        // Rule 16 replaces each fixed image rotation (0, 90, 180 or 270) with Auto for any of the
        // four staple modes.
        r.Set(ImageRotation::Auto);
    }
    // 17
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        // Rule 17 turns perfect binding off for the PrePrinted and OneInOne values only.
        r.Set(PerfectBinding::Off);
    }
    // 18
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        io != nullptr && !IsTriFoldUnavailable(*io) && r.Is(FoldMode::NonFold) && r.Is(MixedPageSize::True)) {
        // Rules 18 and 19 split on the hardware. When IsTriFoldUnavailable is false, mixed page
        // size is cleared only with NonFold. When it is true, mixed page size is cleared whatever
        // the fold mode. With io null, neither rule runs.
        r.Set(MixedPageSize::False);
    }
    // 19
    if (r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples) &&
        io != nullptr && IsTriFoldUnavailable(*io) && r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 20
    if (r.Is(StapleMode::N1StapleLeft) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        // Rules 20 to 27 cover the Auto tray when a Stacker is available. For each staple mode,
        // the side rule comes first, then the paper rule. The paper rule calls Feasible again, so
        // it acts only if the case is still not feasible after the side rule, and only when
        // PaperOptionLocked is false.
        r.SetAlternativeSide();
    }
    // 21
    if (r.Is(StapleMode::N1StapleLeft) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        // The target paper is chosen for StapleFinisher in finishing mode, the same kind the
        // condition tested.
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 22
    if (r.Is(StapleMode::N1StapleRight) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        // Same pair as rules 20 and 21, for N1StapleRight.
        r.SetAlternativeSide();
    }
    // 23
    if (r.Is(StapleMode::N1StapleRight) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 24
    if (r.Is(StapleMode::N1Staple) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        // Same pair, for N1Staple.
        r.SetAlternativeSide();
    }
    // 25
    if (r.Is(StapleMode::N1Staple) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 26
    if (r.Is(StapleMode::N2Staples) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        // Same pair, for N2Staples.
        r.SetAlternativeSide();
    }
    // 27
    if (r.Is(StapleMode::N2Staples) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 28
    if (r.Is(StapleMode::N1StapleLeft) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        // Rules 28 to 35 apply when IsOutputTrayUnavailable is true for Stacker but false for
        // FaceDownOffsetStaple. They mirror rules 20 to 27 but test StapleOffsetTray instead of
        // StapleFinisher. The two groups cannot both match on one record.
        r.SetAlternativeSide();
    }
    // 29
    if (r.Is(StapleMode::N1StapleLeft) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        // The paper rule follows the side rule for the same mode and kind, just as in rules 20 to
        // 27.
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 30
    if (r.Is(StapleMode::N1StapleRight) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 31
    if (r.Is(StapleMode::N1StapleRight) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 32
    if (r.Is(StapleMode::N1Staple) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        // Rules 32 and 33 are the N1Staple pair of this group, rules 34 and 35 the N2Staples pair.
        r.SetAlternativeSide();
    }
    // 33
    if (r.Is(StapleMode::N1Staple) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 34
    if (r.Is(StapleMode::N2Staples) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 35
    if (r.Is(StapleMode::N2Staples) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 36
    if (r.Is(StapleMode::N1Staple) && r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        // Rules 36 to 43 cover an explicit Stacker tray and rules 44 to 51 an explicit
        // FaceDownOffsetStaple tray. Neither group tests io, so both run even when no hardware is
        // passed.
        r.SetAlternativeSide();
    }
    // 37
    if (r.Is(StapleMode::N1Staple) && r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        // Same side-then-paper order as the Auto-tray rules, one pair per staple mode.
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 38
    if (r.Is(StapleMode::N1StapleLeft) && r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 39
    if (r.Is(StapleMode::N1StapleLeft) && r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 40
    if (r.Is(StapleMode::N1StapleRight) && r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 41
    if (r.Is(StapleMode::N1StapleRight) && r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 42
    if (r.Is(StapleMode::N2Staples) && r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 43
    if (r.Is(StapleMode::N2Staples) && r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 44
    if (r.Is(StapleMode::N1Staple) && r.Is(OutputTray::FaceDownOffsetStaple) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        // Rules 44 to 51 use StapleOffsetTray, the kind that matches the offset-staple tray.
        r.SetAlternativeSide();
    }
    // 45
    if (r.Is(StapleMode::N1Staple) && r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 46
    if (r.Is(StapleMode::N1StapleLeft) && r.Is(OutputTray::FaceDownOffsetStaple) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 47
    if (r.Is(StapleMode::N1StapleLeft) && r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 48
    if (r.Is(StapleMode::N1StapleRight) && r.Is(OutputTray::FaceDownOffsetStaple) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 49
    if (r.Is(StapleMode::N1StapleRight) && r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 50
    if (r.Is(StapleMode::N2Staples) && r.Is(OutputTray::FaceDownOffsetStaple) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 51
    if (r.Is(StapleMode::N2Staples) && r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        // Rule 51 is the last field rule, so the finishing pass below sees every change made
        // above.
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 52
    r.RunFinishingPass();
}

// Unlike stapling, rules 1 to 6 run the side-then-paper pair for each hole count without testing
// the tray or the hardware. Each pair uses the FinishingKind that matches its hole count.
void SetPunchMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PunchMode, value);
    // io is read only by rules 35 and 36, and both test it for null first.
    const InstallableOptionsRecord* io = r.Hardware();

    // 1
    if (r.Is(PunchMode::N2Holes) && !r.Feasible(FinishingKind::Punch2Holes) &&
        r.TryAlternativeSide(FinishingKind::Punch2Holes)) {
        // The paper rule that follows calls Feasible again. It acts only if the side rule did not
        // make the case feasible, and only when PaperOptionLocked is false.
        r.SetAlternativeSide();
    }
    // 2
    if (r.Is(PunchMode::N2Holes) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::Punch2Holes)) {
        r.SetTargetPaper(FinishingKind::Punch2Holes, kTargetPaperModeFinishing);
    }
    // 3
    if (r.Is(PunchMode::N3Holes) && !r.Feasible(FinishingKind::Punch3Holes) &&
        r.TryAlternativeSide(FinishingKind::Punch3Holes)) {
        r.SetAlternativeSide();
    }
    // 4
    if (r.Is(PunchMode::N3Holes) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::Punch3Holes)) {
        r.SetTargetPaper(FinishingKind::Punch3Holes, kTargetPaperModeFinishing);
    }
    // 5
    if (r.Is(PunchMode::N4Holes) && !r.Feasible(FinishingKind::Punch4Holes) &&
        r.TryAlternativeSide(FinishingKind::Punch4Holes)) {
        r.SetAlternativeSide();
    }
    // 6
    if (r.Is(PunchMode::N4Holes) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::Punch4Holes)) {
        r.SetTargetPaper(FinishingKind::Punch4Holes, kTargetPaperModeFinishing);
    }
    // 7
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) &&
        r.In(Imposition::Booklet, Imposition::Booklet2Fold)) {
        // Rules 7 and 8 drop booklet imposition and the listed fold modes for any punch mode.
        // These match staple rules 2 and 3.
        r.Set(Imposition::Simple);
    }
    // 8
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) &&
        r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 9
    if (r.Is(PunchMode::N2Holes) && r.Is(OutputTray::WideStacker)) {
        // Rules 9 to 20 move every hole count off the WideStacker, AutoStacker, FaceDown and
        // FaceDownOffsetStaple trays to Auto. Stapling, in contrast, keeps FaceDownOffsetStaple.
        r.Set(OutputTray::Auto);
    }
    // 10
    if (r.Is(PunchMode::N2Holes) && r.Is(OutputTray::AutoStacker)) {
        r.Set(OutputTray::Auto);
    }
    // 11
    if (r.Is(PunchMode::N3Holes) && r.Is(OutputTray::WideStacker)) {
        r.Set(OutputTray::Auto);
    }
    // 12
    if (r.Is(PunchMode::N3Holes) && r.Is(OutputTray::AutoStacker)) {
        r.Set(OutputTray::Auto);
    }
    // 13
    if (r.Is(PunchMode::N4Holes) && r.Is(OutputTray::WideStacker)) {
        r.Set(OutputTray::Auto);
    }
    // 14
    if (r.Is(PunchMode::N4Holes) && r.Is(OutputTray::AutoStacker)) {
        r.Set(OutputTray::Auto);
    }
    // 15
    if (r.Is(PunchMode::N2Holes) && r.Is(OutputTray::FaceDown)) {
        r.Set(OutputTray::Auto);
    }
    // 16
    if (r.Is(PunchMode::N2Holes) && r.Is(OutputTray::FaceDownOffsetStaple)) {
        r.Set(OutputTray::Auto);
    }
    // 17
    if (r.Is(PunchMode::N3Holes) && r.Is(OutputTray::FaceDown)) {
        r.Set(OutputTray::Auto);
    }
    // 18
    if (r.Is(PunchMode::N3Holes) && r.Is(OutputTray::FaceDownOffsetStaple)) {
        r.Set(OutputTray::Auto);
    }
    // 19
    if (r.Is(PunchMode::N4Holes) && r.Is(OutputTray::FaceDown)) {
        r.Set(OutputTray::Auto);
    }
    // 20
    if (r.Is(PunchMode::N4Holes) && r.Is(OutputTray::FaceDownOffsetStaple)) {
        r.Set(OutputTray::Auto);
    }
    // 21
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(SealEnvelope::True)) {
        // Rule 21 turns envelope sealing off for any punch mode.
        r.Set(SealEnvelope::False);
    }
    // 22
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(FrontCover::Standard) &&
        r.Is(OutputTray::Top)) {
        // Rules 22 to 31 move a punch job off the Top tray when the front or back cover comes from
        // Standard, MassFeedTray, Tray1, Tray2 or Tray3. Any other cover value leaves the Top tray
        // alone.
        r.Set(OutputTray::Auto);
    }
    // 23
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(FrontCover::MassFeedTray) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 24
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(FrontCover::Tray1) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 25
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(FrontCover::Tray2) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 26
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(FrontCover::Tray3) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 27
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(BackCover::Standard) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 28
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(BackCover::MassFeedTray) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 29
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(BackCover::Tray1) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 30
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(BackCover::Tray2) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 31
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && r.Is(BackCover::Tray3) &&
        r.Is(OutputTray::Top)) {
        r.Set(OutputTray::Auto);
    }
    // 32
    if (r.IsNot(PunchMode::NonPunch) && r.Number(FieldId::CreepCompensation) != 0) {
        // As in stapling, any value other than NonPunch zeroes a nonzero CreepCompensation.
        r.SetNumber<FieldId::CreepCompensation>(0);
    }
    // 33
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) &&
        r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {
        // Rules 33 and 34 reset fixed image rotation and the PrePrinted and OneInOne binding
        // values, as staple rules 16 and 17 do.
        r.Set(ImageRotation::Auto);
    }
    // 34
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 35
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && io != nullptr &&
        !IsTriFoldUnavailable(*io) && r.Is(FoldMode::NonFold) && r.Is(MixedPageSize::True)) {
        // Rules 35 and 36 follow staple rules 18 and 19. With tri-fold available, mixed page size
        // is cleared only under NonFold. Without it, mixed page size is cleared in every case.
        // Neither rule runs when io is null.
        r.Set(MixedPageSize::False);
    }
    // 36
    if (r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes) && io != nullptr &&
        IsTriFoldUnavailable(*io) && r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 37
    r.RunFinishingPass();
}
