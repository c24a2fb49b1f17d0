// Output speed: simplex speed priority, continuous output and tray paper switching.

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// Every output tray but Stacker, in the order rule 4 of
// SetSimplexPrintSpeedPriority tests them, one by one: the output face may
// move the tray on, even when locked.
constexpr OutputTray::Value kTraysOtherThanStacker[] = {
    OutputTray::Auto,        OutputTray::FaceDown,    OutputTray::FaceDownOffsetStaple,
    OutputTray::AutoStacker, OutputTray::WideStacker, OutputTray::MassVolume,
    OutputTray::Top,
};

// Output units behind whose offset-staple face-down tray continuous output
// keeps jogging: the two finishers and the mass-volume stacker.
constexpr BYTE kJoggingOutputUnits[] = {3, 4, 6};

// True only when FaceDownTray reads 1 and OutputUnit is one of the listed units. For example, unit
// 3 with tray 1 gives true; unit 5 with tray 1, or unit 3 with tray 0, gives false.
bool ContinuousOutputKeepsJogging(const InstallableOptionsRecord& io)
{
    if (io.FaceDownTray() != 1) return false;
    for (const BYTE unit : kJoggingOutputUnits) {
        if (io.OutputUnit() == unit) return true;
    }
    return false;
}

}  // namespace

// "on" holds only for True, while "notOff" holds for every index except False. So an unnamed index
// such as 2 runs rule 3 alone, and False runs none of the rules. The tests show that a locked
// field keeps its value when a rule sets it.
void SetSimplexPrintSpeedPriority(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::SimplexPrintSpeedPriority, value);
    const bool on = r.Is(SimplexPrintSpeedPriority::True);
    const bool notOff = r.IsNot(SimplexPrintSpeedPriority::False);

    if (on && r.In(Duplex::LongEdge, Duplex::ShortEdge, Duplex::MixedSizeL, Duplex::MixedSizeS)) {  // 1
        r.Set(Duplex::Simplex);
    }
    if (on && r.In(Imposition::Booklet, Imposition::Booklet2Fold)) r.Set(Imposition::Simple);             // 2
    if (notOff && r.Number(FieldId::CreepCompensation) != 0) r.SetNumber<FieldId::CreepCompensation>(0);  // 3
    // One check per tray, taken in table order. Each test reads the current tray again, so a tray
    // reached through a correction made by an earlier Set is still sent to the stacker.
    for (const OutputTray::Value tray : kTraysOtherThanStacker) {                                         // 4
        if (on && r.Is(tray)) r.Set(OutputTray::Stacker);
    }
    if (on && r.Is(OutputFace::Down)) r.Set(OutputFace::Up);                 // 5
    if (on && r.Is(ContinuousOutput::True)) r.Set(ContinuousOutput::False);  // 6
    // Read after rules 1 to 6. With FinishSide Top and NonStaple, rule 7 picks N1StapleLeft; with
    // Left or Right it picks N1Staple.
    const bool topEdge = r.Is(FinishSide::Top);
    if (on && r.Is(StapleMode::NonStaple)) r.Set(topEdge ? StapleMode::N1StapleLeft : StapleMode::N1Staple);  // 7
    // A range of indexes: every splitting from Auto to N15 becomes Off. For example, N3 becomes
    // Off.
    if (on && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) r.Set(BookletSplitting::Off);         // 8
    if (on && r.In(BookletPages::OnlyCover, BookletPages::ExceptCover, BookletPages::ArchiveExceptCover,      // 9
                   BookletPages::AllPages)) {
        r.Set(BookletPages::All);
    }
    if (on && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Inner, FoldMode::N3Outer,  // 10
                   FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    if (on && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) r.Set(PerfectBinding::Off);  // 11
}

// Every rule here except 13 needs True. Rule 13 reads only the output face, so ContinuousOutput
// False with face-up output still ends perfect binding.
void SetContinuousOutput(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ContinuousOutput, value);
    const bool on = r.Is(ContinuousOutput::True);

    if (on && r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight,  // 1
                   StapleMode::N2Staples)) {
        r.Set(StapleMode::NonStaple);
    }
    if (on && r.In(BookletPages::ExceptCover, BookletPages::ArchiveExceptCover)) r.Set(BookletPages::All);        // 2
    if (on && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold,  // 3
                   FoldMode::Z_Fold)) {
        r.Set(FoldMode::NonFold);
    }
    if (on && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) r.Set(BookletSplitting::Off);  // 4
    if (on && r.Is(SealEnvelope::True)) r.Set(SealEnvelope::False);                                    // 5
    if (on && r.Is(Collate::Sort)) r.Set(Collate::Group);                                              // 6
    if (on && r.Number(FieldId::CreepCompensation) != 0) r.SetNumber<FieldId::CreepCompensation>(0);   // 7
    if (on && r.Is(SimplexPrintSpeedPriority::True)) r.Set(SimplexPrintSpeedPriority::False);          // 8
    if (on && r.Is(BookletPages::AllPages)) r.Set(BookletPages::All);                                  // 9
    if (on && r.Is(MixedPageSize::True) && r.Is(FoldMode::Z_Fold)) r.Set(FoldMode::NonFold);           // 10
    if (on && r.Is(SealEnvelope::True)) r.Set(SealEnvelope::False);                                    // 11
    if (on && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) r.Set(PerfectBinding::Off);  // 12
    if (r.Is(OutputFace::Up) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {          // 13
        r.Set(PerfectBinding::Off);
    }
    // With no hardware record, rule 14 never fires and jogging is kept.
    const InstallableOptionsRecord* io = r.Hardware();
    // Jogging may end unless the offset-staple face-down tray sits in front of unit 3, 4 or 6.
    const bool hardwareAllowsJogOff = io && !ContinuousOutputKeepsJogging(*io);
    if (hardwareAllowsJogOff && on && r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) r.Set(JogMode::Off);  // 14
}

void SetTrayPPS(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::TrayPPS, value);
    const bool on = r.Is(TrayPPS::True);
    // As in speed priority, only the creep rule (11) runs for an index that is neither False nor
    // True.
    const bool notOff = r.IsNot(TrayPPS::False);

    if (on && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);                                             // 1
    if (on && r.Is(Delegation::True)) r.Set(Delegation::False);                                                   // 2
    if (on && r.In(JobSplitting::ByCopies, JobSplitting::ByPages)) r.Set(JobSplitting::Off);                      // 3
    if (on && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Inner, FoldMode::N3Outer, FoldMode::N2Fold,  // 4
                   FoldMode::Z_Fold)) {
        r.Set(FoldMode::NonFold);
    }
    if (on && r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2,  // 5
                   FrontCover::Tray3)) {
        r.Set(FrontCover::Off);
    }
    if (on && r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2,  // 6
                   BackCover::Tray3)) {
        r.Set(BackCover::Off);
    }
    if (on && r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy)) {  // 7
        r.Set(Imposition::Simple);
    }
    if (on && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) r.Set(BookletSplitting::Off);  // 8
    // Computed once, before rule 9 uses it. With Auto and BetweenSets, jogging becomes Off; with
    // Stacker, FaceDownOffsetStaple or MassVolume, it is kept.
    const bool trayDoesNotJog =
        r.NotIn(OutputTray::FaceDownOffsetStaple, OutputTray::Stacker, OutputTray::MassVolume);           // read once
    if (on && trayDoesNotJog && r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) r.Set(JogMode::Off);    // 9
    if (on && r.Is(GutterAutoReducing::True)) r.Set(GutterAutoReducing::False);                           // 10
    if (notOff && r.Number(FieldId::CreepCompensation) != 0) r.SetNumber<FieldId::CreepCompensation>(0);  // 11
    // Each of the four fixed rotations becomes Auto; a rotation outside these four is left as it
    // is.
    if (on && r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {    // 12
        r.Set(ImageRotation::Auto);
    }
}
