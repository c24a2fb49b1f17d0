// Splitting a booklet into sub-booklets.

#include "rules/setter_frame.h"
#include "rules/setters.h"

// Applies the corrections that a new BookletSplitting value brings to other fields, as one chain
// of numbered rules read from top to bottom through r. Most rules test Between(Auto, N15), so they
// act for Auto and every count alike. Rule 1 acts only for N1 to N15, rule 27 for N6 to N15, rule
// 29 only for Auto, and rules 26, 28, 30 and 31 only for Off. Later rules read fields that earlier
// ones may have set.
void SetBookletSplitting(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // Every test and change below goes through r, which is built for BookletSplitting with the
    // incoming value, so the conditions read that value through r like any other field.
    SetterFrame r(record, context, FieldId::BookletSplitting, value);

    // Worked example: N3 with Booklet2Fold becomes Simple here, so rule 2 no longer matches. Auto
    // skips rule 1, and rule 2 then turns Booklet2Fold into Booklet.
    if (r.Between(BookletSplitting::N1, BookletSplitting::N15) && r.In(Imposition::Booklet, Imposition::Booklet2Fold))
        r.Set(Imposition::Simple);  // 1
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy))
        r.Set(Imposition::Booklet);  // 2
    // 3 to 8 stay apart: the output tray can move again behind a rule that
    // fired, through the actions that ignore its lock.
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(OutputTray::WideStacker))
        r.Set(OutputTray::Auto);  // 3
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(OutputTray::AutoStacker))
        r.Set(OutputTray::Auto);  // 4
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(OutputTray::FaceDown))
        r.Set(OutputTray::Auto);  // 5
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(OutputTray::FaceDownOffsetStaple))
        r.Set(OutputTray::Auto);  // 6
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(OutputTray::Top))
        r.Set(OutputTray::Auto);  // 7
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(OutputTray::Stacker))
        r.Set(OutputTray::Auto);  // 8
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(ContinuousOutput::True))
        r.Set(ContinuousOutput::False);  // 9
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples))
        r.Set(StapleMode::NonStaple);  // 10
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes))
        r.Set(PunchMode::NonPunch);  // 11
    // Half and HalfStaple are not in this list, so a half fold passes rule 12 unchanged and is
    // left to rules 26 to 31.
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(FoldMode::NonFold, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold))
        r.Set(FoldMode::HalfStaple);  // 12
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(MixedPageSize::True))
        r.Set(MixedPageSize::False);  // 13
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(RotateBigPages::True))
        r.Set(RotateBigPages::False);  // 14
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(ReverseOrder::True))
        r.Set(ReverseOrder::False);  // 15
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.In(JogMode::BetweenJobs, JogMode::BetweenSets))
        r.Set(JogMode::Off);  // 16
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(HeaderPage::True))
        r.Set(HeaderPage::False);  // 17
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2, FrontCover::Tray3))
        r.Set(FrontCover::Off);  // 18
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
        r.Set(BackCover::Off);  // 19
    // AllPages is not listed and stays; the other three cover variants fall back to All.
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover))
        r.Set(BookletPages::All);  // 20
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets))
        r.Set(JobSepSheet::Off);                                                                                 // 21
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(TrayPPS::True)) r.Set(TrayPPS::False);  // 22
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Is(SimplexPrintSpeedPriority::True))
        r.Set(SimplexPrintSpeedPriority::False);  // 23
    // Zoom is read with Number and written with SetNumber rather than as an option value: 80
    // becomes 100, and 100 is left alone.
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) && r.Number(FieldId::Zoom) != 100)
        r.SetNumber<FieldId::Zoom>(100);  // 24
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270))
        r.Set(ImageRotation::Auto);  // 25
    // Rules 26 and 28 run before 30 and 31. For Off with a Simple imposition, an unlocked half
    // fold drops to NonFold first, so 30 and 31 no longer match and the imposition stays Simple.
    // Only a fold that stays Half or HalfStaple, as a locked one does in the tests, lets 30 and 31
    // turn the imposition into Booklet.
    if (r.Is(BookletSplitting::Off) && r.Is(Imposition::Simple) && r.Is(FoldMode::Half))
        r.Set(FoldMode::NonFold);  // 26
    // For N6 to N15 a Half fold on Simple becomes HalfStaple. Auto and N1 to N5 leave Half, since
    // rule 12 does not touch it either.
    if (r.Between(BookletSplitting::N6, BookletSplitting::N15) && r.Is(Imposition::Simple) && r.Is(FoldMode::Half))
        r.Set(FoldMode::HalfStaple);  // 27
    if (r.Is(BookletSplitting::Off) && r.Is(Imposition::Simple) && r.Is(FoldMode::HalfStaple))
        r.Set(FoldMode::NonFold);  // 28
    if (r.Is(BookletSplitting::Auto) && r.Is(Imposition::Booklet) && r.Is(FoldMode::NonFold))
        r.Set(FoldMode::HalfStaple);  // 29
    if (r.Is(BookletSplitting::Off) && r.Is(FoldMode::Half) && r.Is(Imposition::Simple))
        r.Set(Imposition::Booklet);  // 30
    if (r.Is(BookletSplitting::Off) && r.Is(FoldMode::HalfStaple) && r.Is(Imposition::Simple))
        r.Set(Imposition::Booklet);  // 31
    if (r.Between(BookletSplitting::Auto, BookletSplitting::N15) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne))
        r.Set(PerfectBinding::Off);  // 32
}
