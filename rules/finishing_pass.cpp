#include "rules/finishing_pass.h"

#include "rules/rule_scope.h"

namespace {

// One check whose condition holds: when the finishing of that kind does not
// fit, move it to the alternative side if the side is free and the move
// changes nothing else, else switch the option off unless it is locked.
template <class V>
void Repair(RuleScope& r, FinishingKind kind, V off)
{
    if (r.Feasible(kind)) {
        return;
    }
    if (r.TryAlternativeSide(kind)) {
        r.SetAlternativeSide();
        return;
    }
    r.Set(off);
}

// The four staple checks, each made only while the output tray is still the
// one that decided the kind.
void CheckStaples(RuleScope& r, OutputTray::Value tray, FinishingKind kind)
{
    constexpr StapleMode::Value kOrder[] = {StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N1Staple,
                                            StapleMode::N2Staples};
    for (StapleMode::Value staple : kOrder) {
        if (r.Is(tray) && r.Is(staple)) {
            Repair(r, kind, StapleMode::NonStaple);
        }
    }
}

// The two jog checks into a named output tray, each made only while the
// tray is still that tray.
void CheckJogs(RuleScope& r, OutputTray::Value tray, FinishingKind kind)
{
    if (r.Is(tray) && r.Is(JogMode::BetweenJobs)) {
        Repair(r, kind, JogMode::Off);
    }
    if (r.Is(tray) && r.Is(JogMode::BetweenSets)) {
        Repair(r, kind, JogMode::Off);
    }
}

}  // namespace

void ApplyFinishingConstraints(SettingsRecord& record, CorrectionContext& context)
{
    RuleScope r(record, context);
    const InstallableOptionsRecord* io = r.Hardware();

    // 1 to 3
    if (r.Is(PunchMode::N2Holes)) {
        Repair(r, FinishingKind::Punch2Holes, PunchMode::NonPunch);
    }
    if (r.Is(PunchMode::N3Holes)) {
        Repair(r, FinishingKind::Punch3Holes, PunchMode::NonPunch);
    }
    if (r.Is(PunchMode::N4Holes)) {
        Repair(r, FinishingKind::Punch4Holes, PunchMode::NonPunch);
    }

    // 4 to 9
    if (r.Is(MixedPageSize::False) && r.Is(FoldMode::Z_Fold)) {
        Repair(r, FinishingKind::ZFold, FoldMode::NonFold);
    }
    if (r.Is(FoldMode::N3Inner)) {
        Repair(r, FinishingKind::TriFold, FoldMode::NonFold);
    }
    if (r.Is(FoldMode::N3Outer)) {
        Repair(r, FinishingKind::TriFold, FoldMode::NonFold);
    }
    if (r.Is(FoldMode::N2Fold)) {
        Repair(r, FinishingKind::HalfFold, FoldMode::NonFold);
    }
    if (r.Is(FoldMode::Half)) {
        Repair(r, FinishingKind::HalfFold, FoldMode::NonFold);
    }
    if (r.Is(FoldMode::HalfStaple)) {
        Repair(r, FinishingKind::HalfFold, FoldMode::NonFold);
    }

    // 10: stapling into the automatic tray goes to the finisher when there is
    // one, else to the offset-staple tray when that is fitted.
    if (io && r.Is(OutputTray::Auto)) {
        if (IsFinisherOutputUnit(*io)) {
            CheckStaples(r, OutputTray::Auto, FinishingKind::StapleFinisher);
        } else if (IsFaceDownOffsetStapleAvailable(*io)) {
            CheckStaples(r, OutputTray::Auto, FinishingKind::StapleOffsetTray);
        }
    }
    // 11, 12
    CheckStaples(r, OutputTray::Stacker, FinishingKind::StapleFinisher);
    CheckStaples(r, OutputTray::FaceDownOffsetStaple, FinishingKind::StapleOffsetTray);

    // 13: the tray and the hardware are read once for both jog checks.
    if (io && r.Is(OutputTray::Auto)) {
        FinishingKind jog = FinishingKind::MassVolumeJog;
        if (IsFaceDownOffsetStapleAvailable(*io)) {
            jog = FinishingKind::OffsetStapleJog;
        } else if (!IsMassVolumeAvailable(*io)) {
            jog = FinishingKind::StackerJog;
        }
        if (r.Is(JogMode::BetweenJobs)) {
            Repair(r, jog, JogMode::Off);
        }
        if (r.Is(JogMode::BetweenSets)) {
            Repair(r, jog, JogMode::Off);
        }
    }

    // 14 to 17
    if (r.Is(OutputTray::FaceDown)) {
        Repair(r, FinishingKind::FaceDownTray, OutputTray::Auto);
    }
    if (r.Is(OutputTray::Top)) {
        Repair(r, FinishingKind::TopTray, OutputTray::Auto);
    }
    if (r.Is(OutputTray::WideStacker)) {
        Repair(r, FinishingKind::WideStackerTray, OutputTray::Auto);
    }
    if (r.Is(OutputTray::AutoStacker)) {
        Repair(r, FinishingKind::AutoStackerTray, OutputTray::Auto);
    }

    // 18 to 20: the tray itself, then the offset into it.
    if (r.Is(OutputTray::FaceDownOffsetStaple)) {
        Repair(r, FinishingKind::OffsetStapleTray, OutputTray::Auto);
    }
    CheckJogs(r, OutputTray::FaceDownOffsetStaple, FinishingKind::OffsetStapleJog);
    if (r.Is(OutputTray::MassVolume)) {
        Repair(r, FinishingKind::MassVolumeTray, OutputTray::Auto);
    }
    CheckJogs(r, OutputTray::MassVolume, FinishingKind::MassVolumeJog);
    if (r.Is(OutputTray::Stacker)) {
        Repair(r, FinishingKind::StackerTray, OutputTray::Auto);
    }
    CheckJogs(r, OutputTray::Stacker, FinishingKind::StackerJog);
}
