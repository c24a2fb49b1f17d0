// Jobs that mix paper sizes.

#include "rules/finishing_trial.h"
#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// Rules 35a and 35b run while the Z-fold stands on a job of one paper size.
bool ZFoldOnOnePaperSize(const RuleScope& r) { return r.Is(FoldMode::Z_Fold) && r.Is(MixedPageSize::False); }

}  // namespace

// Applies the mixed-page-size correction rules after the field has been given value. Rules run in
// a fixed order, and later rules read what earlier ones wrote: rules 17 and 18 test the fold that
// rule 13 may already have cleared.
void SetMixedPageSize(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::MixedPageSize, value);
    // May be null: rules 33 and 34 then do not run at all.
    const InstallableOptionsRecord* io = r.Hardware();

    // 1 to 4: the duplex modes follow.
    if (r.Is(MixedPageSize::True) && r.Is(Duplex::LongEdge)) {
        // Because True and False exclude each other and each branch writes a form that the
        // following checks do not match, at most one of the four duplex rewrites fires. For
        // example, True with LongEdge becomes MixedSizeL, and False with MixedSizeL goes back to
        // LongEdge.
        r.Set(Duplex::MixedSizeL);
    }
    if (r.Is(MixedPageSize::True) && r.Is(Duplex::ShortEdge)) {
        r.Set(Duplex::MixedSizeS);
    }
    if (r.Is(MixedPageSize::False) && r.Is(Duplex::MixedSizeL)) {
        r.Set(Duplex::LongEdge);
    }
    if (r.Is(MixedPageSize::False) && r.Is(Duplex::MixedSizeS)) {
        r.Set(Duplex::ShortEdge);
    }

    // The setter's own field stays locked, so MixedPageSize True holds for
    // all of rules 5 to 21 or for none.
    if (r.Is(MixedPageSize::True)) {
        // 5
        if (r.Is(TrayPPS::True)) {
            r.Set(TrayPPS::False);
        }
        // 6
        if (r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy)) {
            r.Set(Imposition::Simple);
        }
        // 7
        if (r.Is(GutterAutoReducing::True)) {
            r.Set(GutterAutoReducing::False);
        }
        // 8
        if (r.IsNot(TargetPaperSize::Auto)) {
            r.Set(TargetPaperSize::Auto);
        }
        // 9
        if (r.Is(ScaleToFit::True)) {
            r.Set(ScaleToFit::False);
        }
        // 10
        if (r.Number(FieldId::Zoom) != 100) {
            r.SetNumber<FieldId::Zoom>(100);
        }
        // 11
        if (r.Number(FieldId::GutterDistance) != 0) {
            r.SetNumber<FieldId::GutterDistance>(0);
        }
        // 12
        if (r.In(InputSlot::Standard, InputSlot::MassFeedTray, InputSlot::Tray1, InputSlot::Tray2, InputSlot::Tray3)) {
            r.Set(InputSlot::Auto);
        }
        // 13
        if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Inner, FoldMode::N3Outer, FoldMode::N2Fold)) {
            // Z_Fold is not in this list, so a Z-fold survives mixed sizes.
            r.Set(FoldMode::NonFold);
        }
        // 14
        if (r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) {
            r.Set(JogMode::Off);
        }
        // 15
        if (r.Between(BookletSplitting::Auto, BookletSplitting::N15)) {
            r.Set(BookletSplitting::Off);
        }
        // 16
        if (r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
                 FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge)) {
            r.Set(FormPrintPattern::Off);
        }
        // 17
        if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Inner, FoldMode::N3Outer, FoldMode::N2Fold) &&
            r.Between(FrontCover::Standard, FrontCover::Tray3)) {
            // Rules 17 and 18 can only match when rule 13 left one of the five folds in place, as
            // when FoldMode is locked; the covers go instead.
            r.Set(FrontCover::Off);
        }
        // 18
        if (r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Inner, FoldMode::N3Outer, FoldMode::N2Fold) &&
            r.Between(BackCover::Standard, BackCover::Tray3)) {
            r.Set(BackCover::Off);
        }
        // 19
        if (r.Is(HeaderPage::True)) {
            r.Set(HeaderPage::False);
        }
        // 20
        if (r.IsNot(Prepend::Off)) {
            r.Set(Prepend::Off);
        }
        // 21
        if (r.IsNot(Append::Off)) {
            r.Set(Append::Off);
        }
    }
    // 22
    if (r.Is(MixedPageSize::False) && r.Is(RotateBigPages::True)) {
        // Only runs for a single paper size; mixed sizes leave RotateBigPages as it is.
        r.Set(RotateBigPages::False);
    }
    // 23
    if (r.IsNot(MixedPageSize::False) && r.Number(FieldId::CreepCompensation) != 0) {
        // "Is not False" also covers indexes that no value names, so creep is zeroed for True and
        // for any stray index.
        r.SetNumber<FieldId::CreepCompensation>(0);
    }

    // 24, 25, 29 and 30 repeat earlier rules for a field that a setter called
    // in between may have set again.
    if (r.Is(MixedPageSize::True)) {
        // 24
        if (r.IsNot(TargetPaperSize::Auto)) {
            r.Set(TargetPaperSize::Auto);
        }
        // 25
        if (r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
                 FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge)) {
            r.Set(FormPrintPattern::Off);
        }
        // 26
        if (r.Is(FormFrontBackSep::True)) {
            r.Set(FormFrontBackSep::False);
        }
        // 27
        if (r.Between(Form1::Custom1, Form1::Dynamic)) {
            r.Set(Form1::NoForm);
        }
        // 28
        if (r.Between(Form2::Custom1, Form2::Dynamic)) {
            r.Set(Form2::NoForm);
        }
        // 29
        if (r.Between(Prepend::Custom1, Prepend::Dynamic)) {
            r.Set(Prepend::Off);
        }
        // 30
        if (r.Between(Append::Custom1, Append::Dynamic)) {
            r.Set(Append::Off);
        }
        // 31
        if (r.Between(ImageRotation::N0, ImageRotation::N270)) {
            // Every rotation from N0 to N270 falls back to Auto.
            r.Set(ImageRotation::Auto);
        }
        // 32
        if (r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
            r.Set(PerfectBinding::Off);
        }
    }

    // Without hardware bytes the rules that depend on the finisher are skipped entirely; the
    // punch, staple, splitting, continuous output and jog values then stay as they are.
    if (io && r.Is(MixedPageSize::True)) {
        // 33: with a tri-fold unit, punching and stapling may stay on a folded job.
        const bool triFold = IsTriFoldAvailable(*io);
        // With a tri-fold unit, only an unfolded job loses its holes and staples. Without one,
        // every job loses them, folded or not.
        if ((!triFold || r.Is(FoldMode::NonFold)) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) {
            r.Set(PunchMode::NonPunch);
        }
        if ((!triFold || r.Is(FoldMode::NonFold)) &&
            r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples)) {
            r.Set(StapleMode::NonStaple);
        }
        // 34
        if (r.Is(FoldMode::NonFold) && r.In(JobSplitting::ByCopies, JobSplitting::ByPages)) {
            // Rule 34 runs only for NonFold, whatever the tri-fold unit. A folded job keeps its
            // splitting, continuous output and jogging.
            r.Set(JobSplitting::Off);
        }
        if (r.Is(FoldMode::NonFold) && r.Is(ContinuousOutput::True)) {
            r.Set(ContinuousOutput::False);
        }
        if (r.Is(FoldMode::NonFold) && r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) {
            r.Set(JogMode::Off);
        }
    }

    // 35a
    if (ZFoldOnOnePaperSize(r) && !r.Feasible(FinishingKind::ZFold) && r.TryAlternativeSide(FinishingKind::ZFold)) {
        r.SetAlternativeSide();
    }
    // 35b: also when 35a could not move the side.
    if (ZFoldOnOnePaperSize(r) && !r.Feasible(FinishingKind::ZFold)) {
        r.SetTargetPaper(FinishingKind::ZFold, kTargetPaperModeZFold);
    }
}
