// The output tray and the offset of sets and jobs in it.

#include "rules/setter_frame.h"
#include "rules/setters.h"

// Corrects the rest of a settings record after the output tray field is set, by running a fixed
// sequence of numbered rule blocks through one SetterFrame. The first group turns options a given
// tray cannot take back to their off values: fold, staple, punch, output face, jog, booklet
// splitting, simplex speed priority, envelope sealing and perfect binding. The later blocks come
// in pairs for each tray and finishing kind. The first block of a pair tries an alternative side
// when the finishing is not feasible. The second retargets paper when the paper option is not
// locked and the finishing is still not feasible. SetJogMode applies the same kind of rules from
// the jog field's side, and where both setters handle a tray–jog clash, each one keeps the field
// it is setting and changes the other.
void SetOutputTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // Every block below re-queries r rather than a local copy, so block order matters whenever an
    // earlier Set changes a field that a later block tests; moving a block can change which later
    // blocks match.
    SetterFrame r(record, context, FieldId::OutputTray, value);
    // io may be null. Each block that dereferences it, or passes *io to IsOutputTrayUnavailable,
    // puts io != nullptr early in its && chain, so short-circuiting skips the whole rule instead
    // of reading through null. Blocks without that test run whatever the hardware.
    const InstallableOptionsRecord* io = r.Hardware();

    // 1
    if (r.Is(OutputTray::Stacker) &&
        r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold)) {
        // Stacker clears five fold modes, and Z_Fold is not among them. So Stacker with Z_Fold is
        // left as it is, while FaceDown with Z_Fold is turned to NonFold by block 2.
        r.Set(FoldMode::NonFold);
    }
    // 2
    if (r.Is(OutputTray::FaceDown) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner,
                                           FoldMode::Z_Fold, FoldMode::N2Fold)) {
        // Unlike block 1, this list includes Z_Fold, so all six listed fold modes are cleared for
        // FaceDown; blocks 3 to 7 use the same six for their own trays.
        r.Set(FoldMode::NonFold);
    }
    // 3
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer,
                                                       FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 4
    if (r.Is(OutputTray::WideStacker) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer,
                                              FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 5
    if (r.Is(OutputTray::AutoStacker) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer,
                                              FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 6
    if (r.Is(OutputTray::MassVolume) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner,
                                             FoldMode::Z_Fold, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 7
    if (r.Is(OutputTray::Top) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner,
                                      FoldMode::Z_Fold, FoldMode::N2Fold)) {
        // For any tray in blocks 2 to 7, a fold mode outside the list, such as NonFold, leaves the
        // block inert, so running these blocks a second time changes nothing.
        r.Set(FoldMode::NonFold);
    }
    // 8
    if (r.Is(OutputTray::Top) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples)) {
        // Staples are cleared only for Top, WideStacker, AutoStacker and FaceDown. Stacker,
        // FaceDownOffsetStaple and MassVolume keep their staple mode here, and for Stacker and
        // FaceDownOffsetStaple it is checked against finishing in blocks 119 to 134.
        r.Set(StapleMode::NonStaple);
    }
    // 9
    if (r.Is(OutputTray::WideStacker) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples)) {
        r.Set(StapleMode::NonStaple);
    }
    // 10
    if (r.Is(OutputTray::AutoStacker) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples)) {
        r.Set(StapleMode::NonStaple);
    }
    // 11
    if (r.Is(OutputTray::FaceDown) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples)) {
        r.Set(StapleMode::NonStaple);
    }
    // 12
    if (r.Is(OutputTray::WideStacker) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) {
        // Punching is cleared outright for WideStacker, AutoStacker, FaceDown,
        // FaceDownOffsetStaple and MassVolume. Top is not in this group and is handled by the
        // cover loops below, and Stacker keeps its punch mode in this function.
        r.Set(PunchMode::NonPunch);
    }
    // 13
    if (r.Is(OutputTray::AutoStacker) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) {
        r.Set(PunchMode::NonPunch);
    }
    // 14
    if (r.Is(OutputTray::FaceDown) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) {
        r.Set(PunchMode::NonPunch);
    }
    // 15
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) {
        r.Set(PunchMode::NonPunch);
    }
    // 16
    if (r.Is(OutputTray::MassVolume) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) {
        r.Set(PunchMode::NonPunch);
    }
    // 17–31: Top with a front cover fed from any tray, hole count by hole count.
    for (PunchMode::Value holes : {PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes}) {
        // Each pair of nested loops expands to 3 hole counts × 5 cover sources = 15 checks.
        // Punching on Top is cleared only when a front cover (this loop) or a back cover (next
        // loop) comes from one of the listed sources. Top with N3Holes and no matching cover
        // passes both loops untouched. NonPunch is not one of the looped hole counts, so once it
        // is written a repeat match can only write the same value.
        for (FrontCover::Value cover : {FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1,
                                        FrontCover::Tray2, FrontCover::Tray3}) {
            if (r.Is(OutputTray::Top) && r.Is(holes) && r.Is(cover)) {
                r.Set(PunchMode::NonPunch);
            }
        }
    }
    // 32–46: the same with a back cover.
    for (PunchMode::Value holes : {PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes}) {
        for (BackCover::Value cover :
             {BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3}) {
            if (r.Is(OutputTray::Top) && r.Is(holes) && r.Is(cover)) {
                r.Set(PunchMode::NonPunch);
            }
        }
    }
    // 47
    if (r.Is(OutputTray::FaceDown) && r.Is(OutputFace::Up)) {
        // FaceDown, FaceDownOffsetStaple, AutoStacker and WideStacker are forced to Down, and Top
        // to Up. Each block acts only on the opposite face and keys on a different tray, so no
        // block in 47 to 51 undoes another.
        r.Set(OutputFace::Down);
    }
    // 48
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(OutputFace::Up)) {
        r.Set(OutputFace::Down);
    }
    // 49
    if (r.Is(OutputTray::Top) && r.Is(OutputFace::Down)) {
        // Top is the only tray forced to Up. Stacker, MassVolume and Auto get no face correction
        // in 47 to 51; Auto's face is set from hardware in blocks 153 and 154.
        r.Set(OutputFace::Up);
    }
    // 50
    if (r.Is(OutputTray::AutoStacker) && r.Is(OutputFace::Up)) {
        r.Set(OutputFace::Down);
    }
    // 51
    if (r.Is(OutputTray::WideStacker) && r.Is(OutputFace::Up)) {
        r.Set(OutputFace::Down);
    }
    // 52
    if (r.Is(OutputTray::WideStacker) && r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) {
        // Jog is cleared here for WideStacker, AutoStacker, Top and FaceDown.
        // FaceDownOffsetStaple, Stacker and MassVolume keep a jog mode at this point; their jog is
        // checked against finishing from block 157 on, and FaceDownOffsetStaple's is also cleared
        // by block 83 under a hardware condition.
        r.Set(JogMode::Off);
    }
    // 53
    if (r.Is(OutputTray::AutoStacker) && r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) {
        r.Set(JogMode::Off);
    }
    // 54
    if (r.Is(OutputTray::Top) && r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) {
        r.Set(JogMode::Off);
    }
    // 55
    if (r.Is(OutputTray::FaceDown) && r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) {
        r.Set(JogMode::Off);
    }
    // 56
    if (r.Is(OutputTray::FaceDown) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        // Between tests a range from Auto to N15 rather than a list. Blocks 56 to 61 clear every
        // value in that range for FaceDown, FaceDownOffsetStaple, Top, Stacker, AutoStacker and
        // WideStacker, so among the trays named in this function only Auto and MassVolume keep the
        // splitting value as set.
        r.Set(BookletSplitting::Off);
    }
    // 57
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        r.Set(BookletSplitting::Off);
    }
    // 58
    if (r.Is(OutputTray::Top) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        r.Set(BookletSplitting::Off);
    }
    // 59
    if (r.Is(OutputTray::Stacker) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        r.Set(BookletSplitting::Off);
    }
    // 60
    if (r.Is(OutputTray::AutoStacker) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        r.Set(BookletSplitting::Off);
    }
    // 61
    if (r.Is(OutputTray::WideStacker) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        r.Set(BookletSplitting::Off);
    }
    // 62
    if (r.Is(OutputTray::Auto) && r.Is(SimplexPrintSpeedPriority::True)) {
        // Speed priority is cleared for seven tray values, Auto included. Stacker is the one tray
        // named in this function that is absent from blocks 62 to 68, so it is the only tray that
        // keeps the flag True.
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 63
    if (r.Is(OutputTray::FaceDown) && r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 64
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 65
    if (r.Is(OutputTray::AutoStacker) && r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 66
    if (r.Is(OutputTray::WideStacker) && r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 67
    if (r.Is(OutputTray::MassVolume) && r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 68
    if (r.Is(OutputTray::Top) && r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 69
    if (r.Is(OutputTray::FaceDown) && r.Is(SealEnvelope::True)) {
        // Blocks 69 to 75 clear sealing for every tray named in this function except Auto, so an
        // Auto tray is the only case where SealEnvelope stays True.
        r.Set(SealEnvelope::False);
    }
    // 70
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 71
    if (r.Is(OutputTray::Top) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 72
    if (r.Is(OutputTray::Stacker) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 73
    if (r.Is(OutputTray::AutoStacker) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 74
    if (r.Is(OutputTray::WideStacker) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 75
    if (r.Is(OutputTray::MassVolume) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 76
    if (r.Is(OutputTray::FaceDown) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        // PrePrinted and OneInOne are turned Off for every named tray except Auto; any other
        // PerfectBinding value is left as set.
        r.Set(PerfectBinding::Off);
    }
    // 77
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 78
    if (r.Is(OutputTray::Top) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 79
    if (r.Is(OutputTray::Stacker) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 80
    if (r.Is(OutputTray::AutoStacker) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 81
    if (r.Is(OutputTray::WideStacker) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 82
    if (r.Is(OutputTray::MassVolume) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 83
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.In(JogMode::BetweenJobs, JogMode::BetweenSets) && io != nullptr &&
        io->FaceDownTray() == 0) {
        // This is the only tray-side jog rule that reads hardware. FaceDownOffsetStaple loses its
        // jog mode only when io is non-null and FaceDownTray() returns 0; with a null io the block
        // is skipped and jog stands. SetJogMode block 5 tests the same condition and moves the
        // tray to Auto instead.
        r.Set(JogMode::Off);
    }
    // 84
    if (r.Is(OutputTray::FaceDown) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 85
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 86
    if (r.Is(OutputTray::Top) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 87
    if (r.Is(OutputTray::Stacker) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 88
    if (r.Is(OutputTray::AutoStacker) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 89
    if (r.Is(OutputTray::WideStacker) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 90
    if (r.Is(OutputTray::MassVolume) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 91
    if (r.Is(OutputTray::FaceDown) && !r.Feasible(FinishingKind::FaceDownTray) &&
        r.TryAlternativeSide(FinishingKind::FaceDownTray)) {
        // The && order means TryAlternativeSide is called only after Feasible has returned false,
        // and SetAlternativeSide runs only when that attempt returns true. The paired next block
        // asks Feasible again instead of reusing this answer, so it acts on whatever state this
        // block left. It calls SetTargetPaper only when PaperOptionLocked() is false.
        r.SetAlternativeSide();
    }
    // 92
    if (r.Is(OutputTray::FaceDown) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::FaceDownTray)) {
        // Every SetTargetPaper call in both setters passes kTargetPaperModeFinishing; the
        // finishing kind is the only argument that varies.
        r.SetTargetPaper(FinishingKind::FaceDownTray, kTargetPaperModeFinishing);
    }
    // 93
    if (r.Is(OutputTray::FaceDownOffsetStaple) && !r.Feasible(FinishingKind::OffsetStapleTray) &&
        r.TryAlternativeSide(FinishingKind::OffsetStapleTray)) {
        r.SetAlternativeSide();
    }
    // 94
    if (r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleTray)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleTray, kTargetPaperModeFinishing);
    }
    // 95
    if (r.Is(OutputTray::Top) && !r.Feasible(FinishingKind::TopTray) && r.TryAlternativeSide(FinishingKind::TopTray)) {
        r.SetAlternativeSide();
    }
    // 96
    if (r.Is(OutputTray::Top) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::TopTray)) {
        r.SetTargetPaper(FinishingKind::TopTray, kTargetPaperModeFinishing);
    }
    // 97
    if (r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StackerTray) &&
        r.TryAlternativeSide(FinishingKind::StackerTray)) {
        r.SetAlternativeSide();
    }
    // 98
    if (r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::StackerTray)) {
        r.SetTargetPaper(FinishingKind::StackerTray, kTargetPaperModeFinishing);
    }
    // 99
    if (r.Is(OutputTray::AutoStacker) && !r.Feasible(FinishingKind::AutoStackerTray) &&
        r.TryAlternativeSide(FinishingKind::AutoStackerTray)) {
        r.SetAlternativeSide();
    }
    // 100
    if (r.Is(OutputTray::AutoStacker) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::AutoStackerTray)) {
        r.SetTargetPaper(FinishingKind::AutoStackerTray, kTargetPaperModeFinishing);
    }
    // 101
    if (r.Is(OutputTray::WideStacker) && !r.Feasible(FinishingKind::WideStackerTray) &&
        r.TryAlternativeSide(FinishingKind::WideStackerTray)) {
        r.SetAlternativeSide();
    }
    // 102
    if (r.Is(OutputTray::WideStacker) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::WideStackerTray)) {
        r.SetTargetPaper(FinishingKind::WideStackerTray, kTargetPaperModeFinishing);
    }
    // 103
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1StapleLeft) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        // For Auto, which staple finishing is checked depends on the hardware. While Stacker is
        // available, staple modes are checked against StapleFinisher (blocks 103 to 109 and their
        // paper halves). When Stacker is unavailable but FaceDownOffsetStaple is available, blocks
        // 110 to 118 check StapleOffsetTray. Example: Stacker unavailable, FaceDownOffsetStaple
        // available and N1Staple set; blocks 107 and 108 fail their Stacker test, and blocks 114
        // and 115 apply.
        r.SetAlternativeSide();
    }
    // 104
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1StapleLeft) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 105
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1StapleRight) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 106
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1StapleRight) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 107
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1Staple) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 108
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1Staple) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 109
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N2Staples) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 110
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1StapleLeft) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleOffsetTray) &&
        r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        // The Stacker-unavailable test here excludes the StapleFinisher group above. When both
        // Stacker and FaceDownOffsetStaple are unavailable, neither group matches, and an Auto
        // tray's staple mode is not checked against finishing in this function.
        r.SetAlternativeSide();
    }
    // 111
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1StapleLeft) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 112
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1StapleRight) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleOffsetTray) &&
        r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 113
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1StapleRight) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 114
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1Staple) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleOffsetTray) &&
        r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 115
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N1Staple) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 116
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N2Staples) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.Feasible(FinishingKind::StapleOffsetTray) &&
        r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 117
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N2Staples) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 118
    if (r.Is(OutputTray::Auto) && r.Is(StapleMode::N2Staples) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::Stacker, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 119
    if (r.Is(OutputTray::Stacker) && r.Is(StapleMode::N1StapleLeft) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        // For an explicit Stacker tray the staple pairs need no hardware test, unlike the Auto
        // blocks above, so they run even when io is null. Each staple mode has its own
        // alternative-side block and paper block, all against StapleFinisher.
        r.SetAlternativeSide();
    }
    // 120
    if (r.Is(OutputTray::Stacker) && r.Is(StapleMode::N1StapleLeft) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 121
    if (r.Is(OutputTray::Stacker) && r.Is(StapleMode::N1StapleRight) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 122
    if (r.Is(OutputTray::Stacker) && r.Is(StapleMode::N1StapleRight) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 123
    if (r.Is(OutputTray::Stacker) && r.Is(StapleMode::N1Staple) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 124
    if (r.Is(OutputTray::Stacker) && r.Is(StapleMode::N1Staple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 125
    if (r.Is(OutputTray::Stacker) && r.Is(StapleMode::N2Staples) && !r.Feasible(FinishingKind::StapleFinisher) &&
        r.TryAlternativeSide(FinishingKind::StapleFinisher)) {
        r.SetAlternativeSide();
    }
    // 126
    if (r.Is(OutputTray::Stacker) && r.Is(StapleMode::N2Staples) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleFinisher)) {
        r.SetTargetPaper(FinishingKind::StapleFinisher, kTargetPaperModeFinishing);
    }
    // 127
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(StapleMode::N1StapleLeft) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        // FaceDownOffsetStaple follows the same pattern against StapleOffsetTray. These blocks run
        // after the tray-level check in blocks 93 and 94, so a tray that passed that check is
        // still checked here for its staple mode.
        r.SetAlternativeSide();
    }
    // 128
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(StapleMode::N1StapleLeft) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 129
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(StapleMode::N1StapleRight) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 130
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(StapleMode::N1StapleRight) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 131
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(StapleMode::N1Staple) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 132
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(StapleMode::N1Staple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 133
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(StapleMode::N2Staples) &&
        !r.Feasible(FinishingKind::StapleOffsetTray) && r.TryAlternativeSide(FinishingKind::StapleOffsetTray)) {
        r.SetAlternativeSide();
    }
    // 134
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(StapleMode::N2Staples) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StapleOffsetTray)) {
        r.SetTargetPaper(FinishingKind::StapleOffsetTray, kTargetPaperModeFinishing);
    }
    // 135
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::Off) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::StackerTray) &&
        r.TryAlternativeSide(FinishingKind::StackerTray)) {
        // Auto with a jog value is routed by hardware, and the three conditions exclude each
        // other, so for one io at most one branch applies. If the offset-staple tray is available,
        // the FaceDownTray and OffsetStapleJog kinds are checked (blocks 145 to 149 and 152). If
        // only MassVolume is available, the MassVolume kinds are checked (blocks 140 to 144 and
        // 150). If neither is available, the Stacker kinds are checked (blocks 135 to 139 and
        // 151). Example: both unavailable with BetweenJobs routes to StackerJog in blocks 137 and
        // 138.
        r.SetAlternativeSide();
    }
    // 136
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::Off) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerTray)) {
        r.SetTargetPaper(FinishingKind::StackerTray, kTargetPaperModeFinishing);
    }
    // 137
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenJobs) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::StackerJog) &&
        r.TryAlternativeSide(FinishingKind::StackerJog)) {
        r.SetAlternativeSide();
    }
    // 138
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenJobs) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerJog)) {
        r.SetTargetPaper(FinishingKind::StackerJog, kTargetPaperModeFinishing);
    }
    // 139
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenSets) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::StackerJog) &&
        r.TryAlternativeSide(FinishingKind::StackerJog)) {
        r.SetAlternativeSide();
    }
    // 140
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::Off) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::MassVolumeTray) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeTray)) {
        // Example: FaceDownOffsetStaple unavailable, MassVolume available, jog Off. Block 135
        // fails its MassVolume test, and blocks 140 and 141 check MassVolumeTray.
        r.SetAlternativeSide();
    }
    // 141
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::Off) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::MassVolumeTray)) {
        r.SetTargetPaper(FinishingKind::MassVolumeTray, kTargetPaperModeFinishing);
    }
    // 142
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenJobs) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::MassVolumeJog) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeJog)) {
        r.SetAlternativeSide();
    }
    // 143
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenJobs) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::MassVolumeJog)) {
        r.SetTargetPaper(FinishingKind::MassVolumeJog, kTargetPaperModeFinishing);
    }
    // 144
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenSets) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::MassVolumeJog) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeJog)) {
        r.SetAlternativeSide();
    }
    // 145
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::Off) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.Feasible(FinishingKind::FaceDownTray) &&
        r.TryAlternativeSide(FinishingKind::FaceDownTray)) {
        r.SetAlternativeSide();
    }
    // 146
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::Off) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::FaceDownTray)) {
        r.SetTargetPaper(FinishingKind::FaceDownTray, kTargetPaperModeFinishing);
    }
    // 147
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenJobs) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::OffsetStapleJog) && r.TryAlternativeSide(FinishingKind::OffsetStapleJog)) {
        // BetweenJobs and BetweenSets both map to OffsetStapleJog in this branch. The paper half
        // for BetweenSets is block 152, placed after the other branches' BetweenSets paper blocks
        // 150 and 151.
        r.SetAlternativeSide();
    }
    // 148
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenJobs) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleJog, kTargetPaperModeFinishing);
    }
    // 149
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenSets) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::OffsetStapleJog) && r.TryAlternativeSide(FinishingKind::OffsetStapleJog)) {
        r.SetAlternativeSide();
    }
    // 150
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenSets) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::MassVolumeJog)) {
        r.SetTargetPaper(FinishingKind::MassVolumeJog, kTargetPaperModeFinishing);
    }
    // 151
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenSets) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerJog)) {
        r.SetTargetPaper(FinishingKind::StackerJog, kTargetPaperModeFinishing);
    }
    // 152
    if (r.Is(OutputTray::Auto) && r.Is(JogMode::BetweenSets) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleJog, kTargetPaperModeFinishing);
    }
    // 153
    if (r.Is(OutputTray::Auto) && io != nullptr && AutoTrayDeliversFaceUp(*io)) {
        // Blocks 153 and 154 do not exclude each other in this code. If AutoTrayDeliversFaceUp and
        // AutoTrayDeliversFaceDown both return true for the same io, block 154 runs second, so
        // Down is the last value written. These blocks call SetEvenWhenLocked, whereas the
        // fixed-tray face blocks 47 to 51 call Set.
        r.SetEvenWhenLocked(OutputFace::Up);
    }
    // 154
    if (r.Is(OutputTray::Auto) && io != nullptr && AutoTrayDeliversFaceDown(*io)) {
        r.SetEvenWhenLocked(OutputFace::Down);
    }
    // 155
    if (r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StackerTray) &&
        r.TryAlternativeSide(FinishingKind::StackerTray)) {
        r.SetAlternativeSide();
    }
    // 156
    if (r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::StackerTray)) {
        r.SetTargetPaper(FinishingKind::StackerTray, kTargetPaperModeFinishing);
    }
    // 157
    if (r.Is(OutputTray::Stacker) && r.Is(JogMode::BetweenJobs) && !r.Feasible(FinishingKind::StackerJog) &&
        r.TryAlternativeSide(FinishingKind::StackerJog)) {
        r.SetAlternativeSide();
    }
    // 158
    if (r.Is(OutputTray::Stacker) && r.Is(JogMode::BetweenJobs) && !r.Feasible(FinishingKind::StackerJog)) {
        // When BetweenJobs on Stacker is still not feasible after block 157, jog falls back to
        // Off. Block 159 also requires BetweenJobs, so its paper retarget happens only if jog
        // still reads BetweenJobs after this block.
        r.Set(JogMode::Off);
    }
    // 159
    if (r.Is(OutputTray::Stacker) && r.Is(JogMode::BetweenJobs) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerJog)) {
        r.SetTargetPaper(FinishingKind::StackerJog, kTargetPaperModeFinishing);
    }
    // 160
    if (r.Is(OutputTray::Stacker) && r.Is(JogMode::BetweenSets) && !r.Feasible(FinishingKind::StackerJog) &&
        r.TryAlternativeSide(FinishingKind::StackerJog)) {
        r.SetAlternativeSide();
    }
    // 161
    if (r.Is(OutputTray::Stacker) && r.Is(JogMode::BetweenSets) && !r.Feasible(FinishingKind::StackerJog)) {
        r.Set(JogMode::Off);
    }
    // 162
    if (r.Is(OutputTray::Stacker) && r.Is(JogMode::BetweenSets) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerJog)) {
        r.SetTargetPaper(FinishingKind::StackerJog, kTargetPaperModeFinishing);
    }
    // 163
    if (r.Is(OutputTray::FaceDownOffsetStaple) && !r.Feasible(FinishingKind::FaceDownTray) &&
        r.TryAlternativeSide(FinishingKind::FaceDownTray)) {
        r.SetAlternativeSide();
    }
    // 164
    if (r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::FaceDownTray)) {
        r.SetTargetPaper(FinishingKind::FaceDownTray, kTargetPaperModeFinishing);
    }
    // 165
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(JogMode::BetweenJobs) &&
        !r.Feasible(FinishingKind::OffsetStapleJog) && r.TryAlternativeSide(FinishingKind::OffsetStapleJog)) {
        r.SetAlternativeSide();
    }
    // 166
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(JogMode::BetweenJobs) &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        // FaceDownOffsetStaple repeats the Stacker jog sequence against OffsetStapleJog:
        // alternative side first, then jog Off, then paper retarget. Each step tests Feasible
        // again.
        r.Set(JogMode::Off);
    }
    // 167
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(JogMode::BetweenJobs) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleJog, kTargetPaperModeFinishing);
    }
    // 168
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(JogMode::BetweenSets) &&
        !r.Feasible(FinishingKind::OffsetStapleJog) && r.TryAlternativeSide(FinishingKind::OffsetStapleJog)) {
        r.SetAlternativeSide();
    }
    // 169
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(JogMode::BetweenSets) &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.Set(JogMode::Off);
    }
    // 170
    if (r.Is(OutputTray::FaceDownOffsetStaple) && r.Is(JogMode::BetweenSets) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleJog, kTargetPaperModeFinishing);
    }
    // 171
    if (r.Is(OutputTray::MassVolume) && !r.Feasible(FinishingKind::MassVolumeTray) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeTray)) {
        // MassVolume gets only the tray-level check and the jog checks. No staple block names
        // MassVolume, and its punch, fold, seal and binding modes were already cleared in the
        // first group.
        r.SetAlternativeSide();
    }
    // 172
    if (r.Is(OutputTray::MassVolume) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::MassVolumeTray)) {
        r.SetTargetPaper(FinishingKind::MassVolumeTray, kTargetPaperModeFinishing);
    }
    // 173
    if (r.Is(OutputTray::MassVolume) && r.Is(JogMode::BetweenJobs) && !r.Feasible(FinishingKind::MassVolumeJog) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeJog)) {
        r.SetAlternativeSide();
    }
    // 174
    if (r.Is(OutputTray::MassVolume) && r.Is(JogMode::BetweenJobs) && !r.Feasible(FinishingKind::MassVolumeJog)) {
        // Same fallback as blocks 158 and 161, applied to MassVolumeJog. Block 175 needs
        // BetweenJobs to still hold after this block.
        r.Set(JogMode::Off);
    }
    // 175
    if (r.Is(OutputTray::MassVolume) && r.Is(JogMode::BetweenJobs) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::MassVolumeJog)) {
        r.SetTargetPaper(FinishingKind::MassVolumeJog, kTargetPaperModeFinishing);
    }
    // 176
    if (r.Is(OutputTray::MassVolume) && r.Is(JogMode::BetweenSets) && !r.Feasible(FinishingKind::MassVolumeJog) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeJog)) {
        r.SetAlternativeSide();
    }
    // 177
    if (r.Is(OutputTray::MassVolume) && r.Is(JogMode::BetweenSets) && !r.Feasible(FinishingKind::MassVolumeJog)) {
        r.Set(JogMode::Off);
    }
    // 178
    if (r.Is(OutputTray::MassVolume) && r.Is(JogMode::BetweenSets) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::MassVolumeJog)) {
        r.SetTargetPaper(FinishingKind::MassVolumeJog, kTargetPaperModeFinishing);
    }
    // 179
    if (r.NotIn(OutputTray::FaceDownOffsetStaple, OutputTray::Stacker, OutputTray::MassVolume) && r.Is(TrayPPS::True) &&
        r.Is(JogMode::BetweenJobs)) {
        // TrayPPS is cleared when jog is on and the tray is anything other than
        // FaceDownOffsetStaple, Stacker or MassVolume. Example: Auto with BetweenJobs and TrayPPS
        // True ends with TrayPPS False, while Stacker with the same values keeps it. SetJogMode
        // block 3 applies the same test from the jog side.
        r.Set(TrayPPS::False);
    }
    // 180
    if (r.NotIn(OutputTray::FaceDownOffsetStaple, OutputTray::Stacker, OutputTray::MassVolume) && r.Is(TrayPPS::True) &&
        r.Is(JogMode::BetweenSets)) {
        r.Set(TrayPPS::False);
    }
}

// Corrects the record after the jog field is set, in the same rule style as SetOutputTray. Where
// the two setters clash over tray and jog, this one keeps the new jog value and moves the tray to
// Auto (blocks 4 and 5). It also clears options that jog excludes: several fold modes, staples for
// BetweenJobs, sealing, perfect binding, creep compensation and, depending on hardware, continuous
// output. Blocks 10 to 39 mirror the tray-side finishing pairs, with the jog value tested first.
void SetJogMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // As in SetOutputTray, every block re-queries r, so order matters. Blocks 4 and 5 may set the
    // tray to Auto before the Auto-tray finishing blocks 22 to 39 test it.
    SetterFrame r(record, context, FieldId::JogMode, value);
    // io is null-checked inside each block that uses it. With a null io, blocks 5, 22 to 39 and 40
    // are skipped.
    const InstallableOptionsRecord* io = r.Hardware();

    // 1
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets) &&
        r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold)) {
        // Z_Fold is missing from this list, as in SetOutputTray block 1. Jogging with Z_Fold is
        // cleared only by block 41, and only when mixed page sizes are on.
        r.Set(FoldMode::NonFold);
    }
    // 2
    if (r.Is(JogMode::BetweenSets) && r.Is(MixedPageSize::True)) {
        // MixedPageSize is cleared only for BetweenSets. BetweenJobs leaves it as set, which is
        // the case block 41 deals with.
        r.Set(MixedPageSize::False);
    }
    // 3
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets) && r.Is(TrayPPS::True) &&
        r.NotIn(OutputTray::FaceDownOffsetStaple, OutputTray::Stacker, OutputTray::MassVolume)) {
        // Example: BetweenJobs with tray Top and TrayPPS True clears TrayPPS here. Block 4 later
        // moves Top to Auto, but Auto is also outside the three excluded trays, so the result is
        // the same in either order.
        r.Set(TrayPPS::False);
    }
    // 4
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets) &&
        r.In(OutputTray::FaceDown, OutputTray::Top, OutputTray::AutoStacker, OutputTray::WideStacker)) {
        // For these four trays, SetOutputTray blocks 52 to 55 turn jog Off; this setter instead
        // keeps jog and changes the tray to Auto. Example: WideStacker with BetweenSets ends with
        // tray Auto, and the Auto blocks from 22 on then pick the finishing kind from the
        // hardware.
        r.Set(OutputTray::Auto);
    }
    // 5
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets) && r.Is(OutputTray::FaceDownOffsetStaple) && io != nullptr &&
        io->FaceDownTray() == 0) {
        // Same condition as SetOutputTray block 83. With io null, or FaceDownTray() not 0,
        // FaceDownOffsetStaple stays and its jog is checked in blocks 18 to 21.
        r.Set(OutputTray::Auto);
    }
    // 6
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        // Perfect binding is cleared for both jog values regardless of the tray, whereas the
        // tray-side blocks clear it per tray.
        r.Set(PerfectBinding::Off);
    }
    // 7
    if (r.Is(JogMode::BetweenJobs) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples)) {
        // Staples are cleared only for BetweenJobs; BetweenSets leaves the staple mode as it is.
        r.Set(StapleMode::NonStaple);
    }
    // 8
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets) && r.Is(SealEnvelope::True)) {
        r.Set(SealEnvelope::False);
    }
    // 9
    if (r.IsNot(JogMode::Off) && r.Number(FieldId::CreepCompensation) != 0) {
        // IsNot(JogMode::Off) matches every jog value other than Off, not only the two named
        // elsewhere. CreepCompensation is read as a number and written back as 0 only when it is
        // non-zero, so a value that is already 0 is not written.
        r.SetNumber<FieldId::CreepCompensation>(0);
    }
    // 10
    if (r.Is(JogMode::Off) && r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StackerTray) &&
        r.TryAlternativeSide(FinishingKind::StackerTray)) {
        // Blocks 10 to 21 mirror the fixed-tray pairs in SetOutputTray (Stacker blocks 155 to 162,
        // FaceDownOffsetStaple blocks 163 to 170), but they test the jog value first and contain
        // no block that switches jog Off.
        r.SetAlternativeSide();
    }
    // 11
    if (r.Is(JogMode::Off) && r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerTray)) {
        r.SetTargetPaper(FinishingKind::StackerTray, kTargetPaperModeFinishing);
    }
    // 12
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StackerJog) &&
        r.TryAlternativeSide(FinishingKind::StackerJog)) {
        r.SetAlternativeSide();
    }
    // 13
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerJog)) {
        r.SetTargetPaper(FinishingKind::StackerJog, kTargetPaperModeFinishing);
    }
    // 14
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::Stacker) && !r.Feasible(FinishingKind::StackerJog) &&
        r.TryAlternativeSide(FinishingKind::StackerJog)) {
        r.SetAlternativeSide();
    }
    // 15
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::Stacker) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerJog)) {
        r.SetTargetPaper(FinishingKind::StackerJog, kTargetPaperModeFinishing);
    }
    // 16
    if (r.Is(JogMode::Off) && r.Is(OutputTray::FaceDownOffsetStaple) && !r.Feasible(FinishingKind::FaceDownTray) &&
        r.TryAlternativeSide(FinishingKind::FaceDownTray)) {
        r.SetAlternativeSide();
    }
    // 17
    if (r.Is(JogMode::Off) && r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::FaceDownTray)) {
        // With jog Off, FaceDownOffsetStaple is checked against FaceDownTray; with jog on, it is
        // checked against OffsetStapleJog in blocks 18 to 21.
        r.SetTargetPaper(FinishingKind::FaceDownTray, kTargetPaperModeFinishing);
    }
    // 18
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::FaceDownOffsetStaple) &&
        !r.Feasible(FinishingKind::OffsetStapleJog) && r.TryAlternativeSide(FinishingKind::OffsetStapleJog)) {
        r.SetAlternativeSide();
    }
    // 19
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleJog, kTargetPaperModeFinishing);
    }
    // 20
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::FaceDownOffsetStaple) &&
        !r.Feasible(FinishingKind::OffsetStapleJog) && r.TryAlternativeSide(FinishingKind::OffsetStapleJog)) {
        r.SetAlternativeSide();
    }
    // 21
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::FaceDownOffsetStaple) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleJog, kTargetPaperModeFinishing);
    }
    // 22
    if (r.Is(JogMode::Off) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::StackerTray) &&
        r.TryAlternativeSide(FinishingKind::StackerTray)) {
        // Blocks 22 to 39 repeat the Auto hardware routing of SetOutputTray blocks 135 to 152.
        // Both offset-staple and MassVolume unavailable routes to the Stacker kinds; only
        // offset-staple unavailable routes to the MassVolume kinds; offset-staple available routes
        // to the offset-staple kinds.
        r.SetAlternativeSide();
    }
    // 23
    if (r.Is(JogMode::Off) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerTray)) {
        r.SetTargetPaper(FinishingKind::StackerTray, kTargetPaperModeFinishing);
    }
    // 24
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::StackerJog) &&
        r.TryAlternativeSide(FinishingKind::StackerJog)) {
        r.SetAlternativeSide();
    }
    // 25
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerJog)) {
        r.SetTargetPaper(FinishingKind::StackerJog, kTargetPaperModeFinishing);
    }
    // 26
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::StackerJog) &&
        r.TryAlternativeSide(FinishingKind::StackerJog)) {
        r.SetAlternativeSide();
    }
    // 27
    if (r.Is(JogMode::Off) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::MassVolumeTray) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeTray)) {
        r.SetAlternativeSide();
    }
    // 28
    if (r.Is(JogMode::Off) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::MassVolumeTray)) {
        r.SetTargetPaper(FinishingKind::MassVolumeTray, kTargetPaperModeFinishing);
    }
    // 29
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::MassVolumeJog) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeJog)) {
        r.SetAlternativeSide();
    }
    // 30
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::MassVolumeJog)) {
        r.SetTargetPaper(FinishingKind::MassVolumeJog, kTargetPaperModeFinishing);
    }
    // 31
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.Feasible(FinishingKind::MassVolumeJog) &&
        r.TryAlternativeSide(FinishingKind::MassVolumeJog)) {
        r.SetAlternativeSide();
    }
    // 32
    if (r.Is(JogMode::Off) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::OffsetStapleTray) && r.TryAlternativeSide(FinishingKind::OffsetStapleTray)) {
        // With the offset-staple tray available, jog Off is checked against OffsetStapleTray here,
        // and jog on against OffsetStapleJog in blocks 34 to 36 and 39.
        r.SetAlternativeSide();
    }
    // 33
    if (r.Is(JogMode::Off) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleTray)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleTray, kTargetPaperModeFinishing);
    }
    // 34
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::OffsetStapleJog) && r.TryAlternativeSide(FinishingKind::OffsetStapleJog)) {
        r.SetAlternativeSide();
    }
    // 35
    if (r.Is(JogMode::BetweenJobs) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleJog, kTargetPaperModeFinishing);
    }
    // 36
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !r.Feasible(FinishingKind::OffsetStapleJog) && r.TryAlternativeSide(FinishingKind::OffsetStapleJog)) {
        r.SetAlternativeSide();
    }
    // 37
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::StackerJog)) {
        // Blocks 37 to 39 are the paper halves for BetweenSets, placed after all three branches'
        // alternative-side blocks. Each repeats its branch's hardware test, so at most one of them
        // can fire for a given io.
        r.SetTargetPaper(FinishingKind::StackerJog, kTargetPaperModeFinishing);
    }
    // 38
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::Auto) && io != nullptr &&
        IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) &&
        !IsOutputTrayUnavailable(OutputTray::MassVolume, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::MassVolumeJog)) {
        r.SetTargetPaper(FinishingKind::MassVolumeJog, kTargetPaperModeFinishing);
    }
    // 39
    if (r.Is(JogMode::BetweenSets) && r.Is(OutputTray::Auto) && io != nullptr &&
        !IsOutputTrayUnavailable(OutputTray::FaceDownOffsetStaple, *io) && !r.PaperOptionLocked() &&
        !r.Feasible(FinishingKind::OffsetStapleJog)) {
        r.SetTargetPaper(FinishingKind::OffsetStapleJog, kTargetPaperModeFinishing);
    }
    // 40
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets) && r.Is(ContinuousOutput::True) && io != nullptr &&
        !(io->FaceDownTray() == 1 && (io->OutputUnit() == 3 || io->OutputUnit() == 4 || io->OutputUnit() == 6))) {
        // Continuous output survives jogging only when io is non-null, FaceDownTray() is 1 and
        // OutputUnit() is 3, 4 or 6; the negated test clears it in every other non-null case.
        // Example: FaceDownTray() 1 with OutputUnit() 4 keeps it, while FaceDownTray() 1 with
        // OutputUnit() 5, or FaceDownTray() 0 with any unit, clears it. With io null the block is
        // skipped and the flag is kept.
        r.Set(ContinuousOutput::False);
    }
    // 41
    if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets) && r.Is(MixedPageSize::True) && r.Is(FoldMode::Z_Fold)) {
        // Block 2 runs first and clears MixedPageSize for BetweenSets, so with BetweenSets this
        // rule matches only if MixedPageSize still reads True afterwards. With BetweenJobs, mixed
        // sizes plus Z_Fold ends at NonFold. Z_Fold without mixed sizes stays folded.
        r.Set(FoldMode::NonFold);
    }
}
