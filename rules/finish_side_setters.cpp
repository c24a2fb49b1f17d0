// The finishing side, the target paper, the orientation and the output face.

#include "rules/finishing_trial.h"
#include "rules/setter_frame.h"
#include "rules/setters.h"

void TrialSetFinishSide(SettingsRecord& record, BYTE finishSide, const InstallableOptionsRecord* installableOptions)
{
    // The trial builds its own context from the record and the optional hardware record, which is
    // null in the tests, and destroys it after the single SetFinishSide call.
    CorrectionContext context = CreateCorrectionContext(record, installableOptions);
    // Locked as the run's first entry, so that SetFinishSide reads the side
    // the record had before the trial as its previous value.
    record.SetIndex(FieldId::FinishSide, finishSide);
    // The lock also keeps any rule in this run from setting FinishSide to anything but the side
    // being tried.
    AppendToLockList(context, FieldId::FinishSide);
    SetFinishSide(record, finishSide, context);
    DestroyCorrectionContext(context);
}

void SetFinishSide(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FinishSide, value);
    // 1
    if (r.In(FinishSide::Left, FinishSide::Right) && r.In(StapleMode::N1StapleLeft, StapleMode::N1StapleRight)) {
        // A left or right side takes no side-specific single staple, so either one becomes the
        // plain N1Staple.
        r.Set(StapleMode::N1Staple);
    }
    // 2
    if (r.Is(FinishSide::Top) && r.Is(StapleMode::N1Staple)) {
        // Only a previous value of Right picks the right-hand staple. Left, or a call outside a
        // trial where the previous value is already Top, gives N1StapleLeft; for example, the
        // test's trial from Right to Top gives N1StapleRight.
        r.Set(r.PreviousValue() == FinishSide::Right ? StapleMode::N1StapleRight : StapleMode::N1StapleLeft);
    }
    // 3
    r.RunFinishingPass();
    // 4
    if (r.Is(Imposition::Booklet) && r.In(FinishSide::Left, FinishSide::Right) && r.Is(Orientation::Land)) {
        // Rule 4 keeps a booklet portrait for a left or right side and landscape for the top side.
        // SetOrientation rules 1 and 2 make the same pairing starting from the orientation.
        r.Set(Orientation::Port);
    }
    if (r.Is(Imposition::Booklet) && r.Is(FinishSide::Top) && r.Is(Orientation::Port)) {
        r.Set(Orientation::Land);
    }
    // 5
    if (r.In(FinishSide::Top, FinishSide::Right) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        // Only Left keeps a PrePrinted or OneInOne binding; the test keeps both with Left and
        // drops them with Top and with Right.
        r.Set(PerfectBinding::Off);
    }
}

void SetTargetPaperSize(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::TargetPaperSize, value);
    // 1
    r.RunFinishingPass();
    // 2
    if (r.IsNot(TargetPaperSize::Auto) && r.IsNot(MixedPageSize::False)) {
        // The pass above has already run with mixed sizes still on, so it judges the finishing
        // before this rule changes them. IsNot catches any index other than False.
        r.Set(MixedPageSize::False);
    }
    // 3
    if (r.IsNot(TargetPaperSize::Auto) && r.IsNot(SealEnvelope::False)) {
        // Any fixed target ends sealing, whatever index other than False the sealing field holds.
        r.Set(SealEnvelope::False);
    }
    // 4
    if (r.IsNot(TargetPaperSize::Auto) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        // This runs after sealing has been ended by rule 3.
        r.Set(PerfectBinding::Off);
    }
}

void SetOrientation(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Orientation, value);
    // 1
    if (r.Is(Imposition::Booklet) && r.Is(Orientation::Land) && r.In(FinishSide::Left, FinishSide::Right)) {
        // Rules 1 and 2 move the side to suit a booklet's orientation; a locked side stays, as the
        // test with FinishSide locked shows.
        r.Set(FinishSide::Top);
    }
    // 2
    if (r.Is(Imposition::Booklet) && r.Is(Orientation::Port) && r.Is(FinishSide::Top)) {
        r.Set(FinishSide::Left);
    }
    // 3
    r.RunFinishingPass();
}

// Rules 3, 6 and 10 set the output tray even when it is locked, and so may
// enter a SetOutputTray that is already running.  They never choose Auto, so
// the one unlocked action of SetOutputTray (the face of the automatic tray)
// cannot answer them.
void SetOutputFace(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::OutputFace, value);
    // io is null when there is no hardware record. Rules 3, 6 and 10 then do nothing, and the tray
    // is left to the plain Set rules.
    const InstallableOptionsRecord* io = r.Hardware();
    // 1
    if (r.Is(OutputFace::Down) && r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 2
    if (r.Is(OutputFace::Up) && r.Is(Collate::Sort) && r.Is(ContinuousOutput::True)) {
        r.Set(ContinuousOutput::False);
    }
    // 3
    if (io && r.Is(OutputFace::Up) && r.In(OutputTray::FaceDown, OutputTray::FaceDownOffsetStaple)) {
        // A finisher output unit is preferred to mass volume. With neither fitted the tray is left
        // for rule 4, where a lock keeps it.
        if (IsFinisherOutputUnit(*io)) {
            r.SetEvenWhenLocked(OutputTray::Top);
        } else if (IsMassVolumeAvailable(*io)) {
            r.SetEvenWhenLocked(OutputTray::MassVolume);
        }
    }
    // 4
    if (r.Is(OutputFace::Up) && r.Is(OutputTray::FaceDown)) {
        // Rules 4 and 5 respect the lock: in the test, a locked face-down tray with nothing fitted
        // stays FaceDown.
        r.Set(OutputTray::Auto);
    }
    // 5
    if (r.Is(OutputFace::Up) && r.Is(OutputTray::FaceDownOffsetStaple)) {
        r.Set(OutputTray::Auto);
    }
    // 6
    if (io && r.Is(OutputFace::Down) && r.Is(OutputTray::Top)) {
        // A FaceDownTray() of 1 selects the offset-staple tray; any other value selects the plain
        // face-down tray.
        r.SetEvenWhenLocked(io->FaceDownTray() == 1 ? OutputTray::FaceDownOffsetStaple : OutputTray::FaceDown);
    }
    // 7
    if (r.Is(OutputFace::Down) && r.Is(OutputTray::Top)) {
        // This catches Top when there is no hardware record and rule 6 was skipped; a lock then
        // keeps Top.
        r.Set(OutputTray::Auto);
    }
    // 8
    if (r.Is(OutputFace::Up) && r.Is(OutputTray::AutoStacker)) {
        // Stackers are dropped only for face up; the test keeps AutoStacker with face down.
        r.Set(OutputTray::Auto);
    }
    // 9
    if (r.Is(OutputFace::Up) && r.Is(OutputTray::WideStacker)) {
        r.Set(OutputTray::Auto);
    }
    // 10
    if (io && r.Is(OutputTray::Auto) && r.Is(OutputFace::Down) && AutoTrayDeliversFaceUp(*io)) {
        // Rule 10 replaces Auto when the hardware says the automatic tray delivers the opposite
        // face, choosing the tray by the same tests as rules 6 and 3.
        r.SetEvenWhenLocked(io->FaceDownTray() == 1 ? OutputTray::FaceDownOffsetStaple : OutputTray::FaceDown);
    }
    if (io && r.Is(OutputTray::Auto) && r.Is(OutputFace::Up) && AutoTrayDeliversFaceDown(*io)) {
        if (IsFinisherOutputUnit(*io)) {
            r.SetEvenWhenLocked(OutputTray::Top);
        } else if (IsMassVolumeAvailable(*io)) {
            r.SetEvenWhenLocked(OutputTray::MassVolume);
        }
    }
}
