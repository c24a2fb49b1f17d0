// Which booklet pages are printed.

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// True for the three choices that treat the cover on its own; AllPages and All are not among them.
bool IsCoverVariant(const RuleScope& r)
{
    return r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover);
}

}  // namespace

void SetBookletPages(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    // Later rules read the record through r after earlier rules have changed it. Rule 1 can set
    // Imposition::Booklet, which rule 15 then reads, so the rules must keep this order.
    SetterFrame r(record, context, FieldId::BookletPages, value);
    // 1
    if (IsCoverVariant(r) && r.In(Imposition::Simple, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy)) {
        r.Set(Imposition::Booklet);
    }
    // 2
    if (r.Is(BookletPages::OnlyCover) &&
        r.In(FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // 3
    if (r.Is(BookletPages::ArchiveExceptCover) && r.Is(PrivatePrinting::True)) {
        r.Set(PrivatePrinting::False);
    }
    // 4
    if (IsCoverVariant(r) && r.Is(Delegation::True)) {
        r.Set(Delegation::False);
    }
    // 5
    if (IsCoverVariant(r) && r.In(JobSplitting::ByPages, JobSplitting::ByCopies)) {
        r.Set(JobSplitting::Off);
    }
    // 6
    if (IsCoverVariant(r) && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
        r.Set(BookletSplitting::Off);
    }
    // 7
    if (r.In(BookletPages::ExceptCover, BookletPages::ArchiveExceptCover) && r.Is(ContinuousOutput::True)) {
        r.Set(ContinuousOutput::False);
    }
    // 8
    if (IsCoverVariant(r) && r.Is(HeaderPage::True)) {
        r.Set(HeaderPage::False);
    }
    // 9
    if (IsCoverVariant(r) && r.Is(ReverseOrder::True)) {
        r.Set(ReverseOrder::False);
    }
    // 10
    if ((IsCoverVariant(r) || r.Is(BookletPages::AllPages)) && r.Is(SimplexPrintSpeedPriority::True)) {
        r.Set(SimplexPrintSpeedPriority::False);
    }
    // 11
    if (r.Is(BookletPages::AllPages) && r.Is(ContinuousOutput::True)) {
        r.Set(ContinuousOutput::False);
    }
    // 12
    if (r.Is(BookletPages::AllPages) && r.Is(HeaderPage::True)) {
        r.Set(HeaderPage::False);
    }
    // 13
    if ((IsCoverVariant(r) || r.Is(BookletPages::AllPages)) &&
        r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {
        r.Set(ImageRotation::Auto);
    }
    // 14
    if ((IsCoverVariant(r) || r.Is(BookletPages::AllPages)) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
    // 15: read once; 15a to 15c run even when one of them folds or imposes otherwise.
    const bool halfFoldedBooklet = r.In(FoldMode::Half, FoldMode::HalfStaple) && r.Is(Imposition::Booklet);
    if (!halfFoldedBooklet) {
        return;
    }
    // 15a
    if (r.Is(BookletPages::OnlyCover) &&
        r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2, FrontCover::Tray3)) {
        r.Set(FrontCover::Off);
    }
    // 15b
    const InstallableOptionsRecord* hardware = r.Hardware();
    // Without a hardware record, or with no optional trays, 15b is skipped and the front cover
    // stays Off.
    if (hardware && hardware->OptionalTrays() != 0 &&
        r.In(BookletPages::ArchiveExceptCover, BookletPages::ExceptCover, BookletPages::AllPages) &&
        r.Is(FrontCover::Off)) {
        // With a main feed tray present the front cover comes from the mass-feed tray; otherwise
        // it comes from the standard one.
        r.Set(hardware->MainFeedTray() != 0 ? FrontCover::MassFeedTray : FrontCover::Standard);
    }
    // 15c
    if (r.In(BookletPages::All, BookletPages::OnlyCover, BookletPages::ExceptCover, BookletPages::ArchiveExceptCover) &&
        r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3)) {
        r.Set(BackCover::Off);
    }
}
