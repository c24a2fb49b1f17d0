// Folding.

#include <optional>

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// The front-cover tray of a folded booklet, from the hardware alone: the
// mass feed tray when usable, else the standard tray when usable, else none.
std::optional<FrontCover::Value> HalfFoldCoverTray(const InstallableOptionsRecord* io)
{
    // Each branch tests the pointer before using it, so null hardware falls through to
    // std::nullopt, as the "no hardware" test case expects. The mass feed tray is checked first,
    // so it wins whenever both trays are usable.
    if (io && !IsCoverTrayUnavailable(FrontCover::MassFeedTray, *io)) {
        return FrontCover::MassFeedTray;
    }
    if (io && !IsCoverTrayUnavailable(FrontCover::Standard, *io)) {
        return FrontCover::Standard;
    }
    // With no usable tray the caller gets an empty optional, and rules 114 to 116 then leave the
    // front cover at Off.
    return std::nullopt;
}

}  // namespace

// Applies the numbered rules in source order, and each rule reads the record as earlier rules left
// it, so reordering changes results. For example, Half with Imposition Booklet2Fold first becomes
// Simple by rule 2. Rule 109 then sees Half, Simple and a split of Off, and sets the split to
// Auto. If rule 109 ran first, the split would stay Off.
void SetFoldMode(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // The frame wraps the record with the new fold value and the caller's context; every Is, In,
    // Set and SetNumber below goes through it. The locked-tray test shows that Set leaves a field
    // the caller fixed unchanged, while the other rules still apply.
    SetterFrame r(record, context, FieldId::FoldMode, value);

    if (r.In(FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold) && r.Is(Imposition::Booklet))
        r.Set(Imposition::Simple);  // 1
    // Covers every fold but NonFold, and runs before rules 109 to 111, so a half fold whose N-up
    // was reset to Simple still gets its booklet split adjusted there.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,
             FoldMode::N2Fold) &&
        r.In(Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy))
        r.Set(Imposition::Simple);  // 2
    // Z_Fold is absent from this list, so a Z-fold keeps the Stacker tray; the output-tray test
    // checks exactly that.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.Is(OutputTray::Stacker))
        r.Set(OutputTray::Auto);                                                                        // 3
    // Rules 4 to 27 pair each of the six folds with one tray. Taken together they move FaceDown,
    // FaceDownOffsetStaple, WideStacker and AutoStacker to Auto for every fold except NonFold.
    if (r.Is(FoldMode::Half) && r.Is(OutputTray::FaceDown)) r.Set(OutputTray::Auto);                    // 4
    if (r.Is(FoldMode::Half) && r.Is(OutputTray::FaceDownOffsetStaple)) r.Set(OutputTray::Auto);        // 5
    if (r.Is(FoldMode::HalfStaple) && r.Is(OutputTray::FaceDown)) r.Set(OutputTray::Auto);              // 6
    if (r.Is(FoldMode::HalfStaple) && r.Is(OutputTray::FaceDownOffsetStaple)) r.Set(OutputTray::Auto);  // 7
    if (r.Is(FoldMode::N3Outer) && r.Is(OutputTray::FaceDown)) r.Set(OutputTray::Auto);                 // 8
    if (r.Is(FoldMode::N3Outer) && r.Is(OutputTray::FaceDownOffsetStaple)) r.Set(OutputTray::Auto);     // 9
    if (r.Is(FoldMode::N3Inner) && r.Is(OutputTray::FaceDown)) r.Set(OutputTray::Auto);                 // 10
    if (r.Is(FoldMode::N3Inner) && r.Is(OutputTray::FaceDownOffsetStaple)) r.Set(OutputTray::Auto);     // 11
    if (r.Is(FoldMode::N2Fold) && r.Is(OutputTray::FaceDown)) r.Set(OutputTray::Auto);                  // 12
    if (r.Is(FoldMode::N2Fold) && r.Is(OutputTray::FaceDownOffsetStaple)) r.Set(OutputTray::Auto);      // 13
    if (r.Is(FoldMode::Z_Fold) && r.Is(OutputTray::FaceDown)) r.Set(OutputTray::Auto);                  // 14
    if (r.Is(FoldMode::Z_Fold) && r.Is(OutputTray::FaceDownOffsetStaple)) r.Set(OutputTray::Auto);      // 15
    if (r.Is(FoldMode::Half) && r.Is(OutputTray::WideStacker)) r.Set(OutputTray::Auto);                 // 16
    if (r.Is(FoldMode::Half) && r.Is(OutputTray::AutoStacker)) r.Set(OutputTray::Auto);                 // 17
    if (r.Is(FoldMode::HalfStaple) && r.Is(OutputTray::WideStacker)) r.Set(OutputTray::Auto);           // 18
    if (r.Is(FoldMode::HalfStaple) && r.Is(OutputTray::AutoStacker)) r.Set(OutputTray::Auto);           // 19
    if (r.Is(FoldMode::N3Outer) && r.Is(OutputTray::WideStacker)) r.Set(OutputTray::Auto);              // 20
    if (r.Is(FoldMode::N3Outer) && r.Is(OutputTray::AutoStacker)) r.Set(OutputTray::Auto);              // 21
    if (r.Is(FoldMode::N3Inner) && r.Is(OutputTray::WideStacker)) r.Set(OutputTray::Auto);              // 22
    if (r.Is(FoldMode::N3Inner) && r.Is(OutputTray::AutoStacker)) r.Set(OutputTray::Auto);              // 23
    if (r.Is(FoldMode::N2Fold) && r.Is(OutputTray::WideStacker)) r.Set(OutputTray::Auto);               // 24
    if (r.Is(FoldMode::N2Fold) && r.Is(OutputTray::AutoStacker)) r.Set(OutputTray::Auto);               // 25
    if (r.Is(FoldMode::Z_Fold) && r.Is(OutputTray::WideStacker)) r.Set(OutputTray::Auto);               // 26
    if (r.Is(FoldMode::Z_Fold) && r.Is(OutputTray::AutoStacker)) r.Set(OutputTray::Auto);               // 27
    // Top goes to Auto for all six folds, while MassVolume on the next rule goes only for Z_Fold.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,
             FoldMode::N2Fold) &&
        r.Is(OutputTray::Top))
        r.Set(OutputTray::Auto);                                                          // 28
    if (r.Is(FoldMode::Z_Fold) && r.Is(OutputTray::MassVolume)) r.Set(OutputTray::Auto);  // 29
    // Rules 30 to 33 cover the five folds other than Z_Fold and NonFold. That is why a Z-fold on
    // paper it fits keeps stapling, punching, the offset and separator sheets, while Half turns
    // them all off.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples))
        r.Set(StapleMode::NonStaple);  // 30
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes))
        r.Set(PunchMode::NonPunch);  // 31
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.In(JogMode::BetweenJobs, JogMode::BetweenSets))
        r.Set(JogMode::Off);  // 32
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.In(JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets))
        r.Set(JobSepSheet::Off);  // 33
    // The front cover is cleared only for the tri-folds and 2Fold. Half and HalfStaple keep it for
    // rules 113 to 116, but the back cover on the next rule goes for all five non-Z folds.
    if (r.In(FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2, FrontCover::Tray3))
        r.Set(FrontCover::Off);  // 34
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
        r.Set(BackCover::Off);  // 35
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::Z_Fold) && r.Is(FoldInOut::Outside))
        r.Set(FoldInOut::Inside);  // 36
    // After this rule only NonFold and Z_Fold can still carry mixed sizes, which is what rules 38
    // to 104 test for.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 37
    // Runs before rules 98 to 104 end the mixed sizes. So NonFold with mixed sizes, page splitting
    // and a staple loses both the job splitting and the mixed sizes, and keeps the staple.
    if (r.Is(FoldMode::NonFold) && r.Is(MixedPageSize::True) && r.In(JobSplitting::ByPages, JobSplitting::ByCopies))
        r.Set(JobSplitting::Off);  // 38
    // Rules 39 and 40 act before rules 41 to 90 can end the mixed sizes. So a Z-fold with mixed
    // sizes and a form loses its offset even though mixed sizes end a few lines later.
    if (r.Is(FoldMode::Z_Fold) && r.Is(MixedPageSize::True) && r.In(JogMode::BetweenJobs, JogMode::BetweenSets))
        r.Set(JogMode::Off);  // 39
    if (r.Is(FoldMode::Z_Fold) && r.Is(MixedPageSize::True) && r.Is(ContinuousOutput::True))
        r.Set(ContinuousOutput::False);  // 40
    // Rules 41 to 90 end the mixed sizes of a Z-fold when any form print pattern, front/back
    // separation, or Form1, Form2, Prepend or Append value from Custom1 to Dynamic is set. Once
    // the first match clears MixedPageSize, the rest no longer match.
    if (r.Is(FoldMode::Z_Fold) && r.Is(FormPrintPattern::Single) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 41
    if (r.Is(FoldMode::Z_Fold) && r.Is(FormPrintPattern::DoubleLongEdge) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 42
    if (r.Is(FoldMode::Z_Fold) && r.Is(FormPrintPattern::DoubleShortEdge) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 43
    if (r.Is(FoldMode::Z_Fold) && r.Is(FormPrintPattern::SingleDoubleLongEdge) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 44
    if (r.Is(FoldMode::Z_Fold) && r.Is(FormPrintPattern::SingleDoubleShortEdge) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 45
    if (r.Is(FoldMode::Z_Fold) && r.Is(FormFrontBackSep::True) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);                                                                               // 46
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom1) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 47
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom2) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 48
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom3) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 49
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom4) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 50
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom5) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 51
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom6) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 52
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom7) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 53
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom8) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 54
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom9) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 55
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Custom10) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);                                                                               // 56
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form1::Dynamic) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 57
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom1) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 58
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom2) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 59
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom3) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 60
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom4) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 61
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom5) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 62
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom6) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 63
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom7) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 64
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom8) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 65
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom9) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 66
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Custom10) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);                                                                               // 67
    if (r.Is(FoldMode::Z_Fold) && r.Is(Form2::Dynamic) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);  // 68
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom1) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 69
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom2) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 70
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom3) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 71
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom4) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 72
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom5) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 73
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom6) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 74
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom7) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 75
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom8) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 76
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom9) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 77
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Custom10) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 78
    if (r.Is(FoldMode::Z_Fold) && r.Is(Prepend::Dynamic) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 79
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom1) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 80
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom2) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 81
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom3) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 82
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom4) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 83
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom5) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 84
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom6) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 85
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom7) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 86
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom8) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 87
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom9) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 88
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Custom10) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 89
    if (r.Is(FoldMode::Z_Fold) && r.Is(Append::Dynamic) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 90
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.Is(RotateBigPages::True))
        r.Set(RotateBigPages::False);  // 91
    // OnlyCover becomes All only for the folds that are not half folds; Half and HalfStaple keep
    // OnlyCover for rules 113 and 118.
    if (r.In(FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold) && r.Is(BookletPages::OnlyCover))
        r.Set(BookletPages::All);  // 92
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.Is(HeaderPage::True))
        r.Set(HeaderPage::False);  // 93
    // Half and HalfStaple are excluded so rules 109 to 111 can adjust their split. In the tests,
    // NonFold with N3, N3Inner with Auto and N2Fold with N12 all end at Off.
    if (r.In(FoldMode::NonFold, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold) &&
        r.Between(BookletSplitting::Auto, BookletSplitting::N15))
        r.Set(BookletSplitting::Off);  // 94
    // Rules 95 to 97 clear continuous output, tray PPS and envelope sealing for every fold except
    // NonFold.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,
             FoldMode::N2Fold) &&
        r.Is(ContinuousOutput::True))
        r.Set(ContinuousOutput::False);  // 95
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,
             FoldMode::N2Fold) &&
        r.Is(TrayPPS::True))
        r.Set(TrayPPS::False);  // 96
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,
             FoldMode::N2Fold) &&
        r.Is(SealEnvelope::True))
        r.Set(SealEnvelope::False);  // 97
    // Rules 98 to 104: for NonFold, any punch or staple setting ends mixed sizes, while the punch
    // or staple itself is kept.
    if (r.Is(FoldMode::NonFold) && r.Is(PunchMode::N2Holes) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 98
    if (r.Is(FoldMode::NonFold) && r.Is(PunchMode::N3Holes) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 99
    if (r.Is(FoldMode::NonFold) && r.Is(PunchMode::N4Holes) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 100
    if (r.Is(FoldMode::NonFold) && r.Is(StapleMode::N1Staple) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 101
    if (r.Is(FoldMode::NonFold) && r.Is(StapleMode::N1StapleLeft) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 102
    if (r.Is(FoldMode::NonFold) && r.Is(StapleMode::N1StapleRight) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 103
    if (r.Is(FoldMode::NonFold) && r.Is(StapleMode::N2Staples) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 104
    // Reads the number and writes it only when it is nonzero. With a creep of 2000, NonFold,
    // 3Outer, Z_Fold and 2Fold end at 0, while Half, HalfStaple and 3Inner keep 2000.
    if (r.In(FoldMode::NonFold, FoldMode::N3Outer, FoldMode::Z_Fold, FoldMode::N2Fold) &&
        r.Number(FieldId::CreepCompensation) != 0)
        r.SetNumber<FieldId::CreepCompensation>(0);  // 105
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold) &&
        r.Is(SimplexPrintSpeedPriority::True))
        r.Set(SimplexPrintSpeedPriority::False);  // 106
    // Any fixed rotation of 0, 90, 180 or 270 returns to Auto once the paper is folded.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,
             FoldMode::N2Fold) &&
        r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270))
        r.Set(ImageRotation::Auto);  // 107
    if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,
             FoldMode::N2Fold) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne))
        r.Set(PerfectBinding::Off);  // 108
    // Rules 109 to 111 hold only with Imposition Simple. Half turns Off into Auto and caps N6 to
    // N15 at N5, so N12 becomes N5 while N5 and N4 stay. HalfStaple only turns Off into Auto, so
    // its N12 stays.
    if (r.Is(FoldMode::Half) && r.Is(Imposition::Simple) && r.Is(BookletSplitting::Off))
        r.Set(BookletSplitting::Auto);  // 109
    if (r.Is(FoldMode::Half) && r.Is(Imposition::Simple) && r.Between(BookletSplitting::N6, BookletSplitting::N15))
        r.Set(BookletSplitting::N5);  // 110
    if (r.Is(FoldMode::HalfStaple) && r.Is(Imposition::Simple) && r.Is(BookletSplitting::Off))
        r.Set(BookletSplitting::Auto);  // 111
    if (r.Is(FoldMode::NonFold) && r.Is(Imposition::Booklet) && r.Is(BookletSplitting::Auto))
        r.Set(BookletSplitting::Off);  // 112

    // 113 to 120: the half-folded booklet is read once, here; an action of
    // the group that changes the imposition does not stop the later rules.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple) && r.Is(Imposition::Booklet)) {
        // Computed once before any rule in the group runs, from the frame's hardware record, which
        // may be null. A main feed tray of 2 still gives MassFeedTray in the tests, and hardware
        // without optional trays gives none.
        const std::optional<FrontCover::Value> coverTray = HalfFoldCoverTray(r.Hardware());
        // Rule 113 clears the cover trays for OnlyCover. Rules 114 to 116 do not list OnlyCover,
        // so the cover is not refilled afterwards.
        if (r.Is(BookletPages::OnlyCover) && r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1,
                                                  FrontCover::Tray2, FrontCover::Tray3))
            r.Set(FrontCover::Off);                                                                           // 113
        // Each of rules 114 to 116 fills the cover only while it is Off, so a cover tray already
        // chosen, such as Tray3, stays. BookletPages All is not among these three, so its cover
        // stays Off.
        if (coverTray && r.Is(BookletPages::ArchiveExceptCover) && r.Is(FrontCover::Off)) r.Set(*coverTray);  // 114
        if (coverTray && r.Is(BookletPages::ExceptCover) && r.Is(FrontCover::Off)) r.Set(*coverTray);         // 115
        if (coverTray && r.Is(BookletPages::AllPages) && r.Is(FrontCover::Off)) r.Set(*coverTray);            // 116
        // Rules 117 to 120 clear the back cover for All, OnlyCover, ExceptCover and
        // ArchiveExceptCover; AllPages is not listed here.
        if (r.Is(BookletPages::All) &&
            r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
            r.Set(BackCover::Off);  // 117
        if (r.Is(BookletPages::OnlyCover) &&
            r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
            r.Set(BackCover::Off);  // 118
        if (r.Is(BookletPages::ExceptCover) &&
            r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
            r.Set(BackCover::Off);  // 119
        if (r.Is(BookletPages::ArchiveExceptCover) &&
            r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
            r.Set(BackCover::Off);  // 120
    }

    // Tries moving the finishing side only when the tri-fold does not fit as set. With a free
    // side, as in the A4 two-hole test, the side moves to Top.
    if (r.Is(FoldMode::N3Inner) && !r.Feasible(FinishingKind::TriFold) && r.TryAlternativeSide(FinishingKind::TriFold))
        r.SetAlternativeSide();  // 121
    // Feasible is asked again after rule 121, so a successful side move leaves the target paper at
    // Auto. A side the caller fixed brings A4, the first candidate. When PageSize is fixed as
    // well, the target paper in the test stays Auto.
    if (r.Is(FoldMode::N3Inner) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::TriFold))
        r.SetTargetPaper(FinishingKind::TriFold, kTargetPaperModeFinishing);  // 122
    if (r.Is(FoldMode::N3Outer) && !r.Feasible(FinishingKind::TriFold) && r.TryAlternativeSide(FinishingKind::TriFold))
        r.SetAlternativeSide();  // 123
    if (r.Is(FoldMode::N3Outer) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::TriFold))
        r.SetTargetPaper(FinishingKind::TriFold, kTargetPaperModeFinishing);  // 124

    // 125 and 126: the Z-fold without mixed sizes is read once, here.
    if (r.Is(FoldMode::Z_Fold) && r.Is(MixedPageSize::False)) {
        if (!r.Feasible(FinishingKind::ZFold) && r.TryAlternativeSide(FinishingKind::ZFold))
            r.SetAlternativeSide();  // 125
        // Uses kTargetPaperModeZFold rather than the finishing mode the other folds pass, so the
        // Z-fold picks its target from its own list.
        if (!r.PaperOptionLocked() && !r.Feasible(FinishingKind::ZFold))
            r.SetTargetPaper(FinishingKind::ZFold, kTargetPaperModeZFold);  // 126
    }

    // 2Fold, Half and HalfStaple all test the HalfFold kind, each with the same side-then-paper
    // order as the tri-fold rules.
    if (r.Is(FoldMode::N2Fold) && !r.Feasible(FinishingKind::HalfFold) && r.TryAlternativeSide(FinishingKind::HalfFold))
        r.SetAlternativeSide();  // 127
    if (r.Is(FoldMode::N2Fold) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::HalfFold))
        r.SetTargetPaper(FinishingKind::HalfFold, kTargetPaperModeFinishing);  // 128
    if (r.Is(FoldMode::Half) && !r.Feasible(FinishingKind::HalfFold) && r.TryAlternativeSide(FinishingKind::HalfFold))
        r.SetAlternativeSide();  // 129
    if (r.Is(FoldMode::Half) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::HalfFold))
        r.SetTargetPaper(FinishingKind::HalfFold, kTargetPaperModeFinishing);  // 130
    if (r.Is(FoldMode::HalfStaple) && !r.Feasible(FinishingKind::HalfFold) &&
        r.TryAlternativeSide(FinishingKind::HalfFold))
        r.SetAlternativeSide();  // 131
    if (r.Is(FoldMode::HalfStaple) && !r.PaperOptionLocked() && !r.Feasible(FinishingKind::HalfFold))
        r.SetTargetPaper(FinishingKind::HalfFold, kTargetPaperModeFinishing);  // 132
    // Runs last and for every fold, NonFold included, so it sees all changes made above. In the
    // test, A5 with the Stacker tray and an offset between sets loses the offset under NonFold.
    r.RunFinishingPass();                                                      // 133
}
