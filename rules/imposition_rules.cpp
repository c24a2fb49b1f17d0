// Imposition, reverse order and the fold direction of booklets.

#include "rules/setter_frame.h"
#include "rules/setters.h"

// Walks rules 1 to 62 in order against the new imposition. Each rule reads the record as earlier
// rules left it, so moving a rule changes which later conditions see its result. Rules 1 to 43
// clear options the chosen imposition cannot carry, and 44 runs the finishing pass. Rules 45 to 62
// choose covers, finish side and splitting from the values left after that pass.
void SetImposition(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Imposition, value);
    // Null when the run carries no hardware bytes. Every rule that reads io tests it first, so
    // without hardware rules 46 to 51 and 56 to 58 never fire, while the rest still apply.
    const InstallableOptionsRecord* io = r.Hardware();

    // Booklet forces ShortEdge here and Booklet2Fold forces LongEdge in rule 12. The mixed-size
    // duplex modes are in neither list and survive both.
    if (r.Is(Imposition::Booklet) && r.In(Duplex::Simplex, Duplex::LongEdge)) r.Set(Duplex::ShortEdge);  // 1
    if (r.Is(Imposition::Booklet) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples))
        r.Set(StapleMode::NonStaple);  // 2
    if (r.Is(Imposition::Booklet) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes))
        r.Set(PunchMode::NonPunch);  // 3
    // Booklet's list leaves out Half and HalfStaple, which rules 10, 21 and 25 include for the
    // other impositions. The cover group from rule 45 on needs that half fold to still be there.
    if (r.Is(Imposition::Booklet) && r.In(FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold))
        r.Set(FoldMode::NonFold);  // 4
    if (r.Is(Imposition::Booklet) &&
        r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
             FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge))
        r.Set(FormPrintPattern::Off);                                                       // 5
    if (r.Is(Imposition::Booklet) && r.Is(ReverseOrder::True)) r.Set(ReverseOrder::False);  // 6
    // The range starts at N1, so a Booklet keeps an Auto split, while rules 15, 20 and 23 start at
    // Auto and clear it too. For Booklet2Fold both 7 and 15 match; the second finds the field
    // already Off.
    if (r.In(Imposition::Booklet, Imposition::Booklet2Fold) && r.Between(BookletSplitting::N1, BookletSplitting::N15))
        r.Set(BookletSplitting::Off);  // 7
    if (r.Is(Imposition::Booklet2Fold) &&
        r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight, StapleMode::N2Staples))
        r.Set(StapleMode::NonStaple);  // 8
    if (r.Is(Imposition::Booklet2Fold) && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes))
        r.Set(PunchMode::NonPunch);  // 9
    if (r.Is(Imposition::Booklet2Fold) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer,
                                               FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold))
        r.Set(FoldMode::NonFold);  // 10
    // Rules 11, 18, 22 and 26 reset to All and leave AllPages, a separate value, in place.
    if (r.Is(Imposition::Booklet2Fold) &&
        r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover))
        r.Set(BookletPages::All);                                                                             // 11
    if (r.Is(Imposition::Booklet2Fold) && r.In(Duplex::Simplex, Duplex::ShortEdge)) r.Set(Duplex::LongEdge);  // 12
    if (r.Is(Imposition::Booklet2Fold) &&
        r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
             FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge))
        r.Set(FormPrintPattern::Off);                                                            // 13
    if (r.Is(Imposition::Booklet2Fold) && r.Is(ReverseOrder::True)) r.Set(ReverseOrder::False);  // 14
    if (r.Is(Imposition::Booklet2Fold) && r.Between(BookletSplitting::Auto, BookletSplitting::N15))
        r.Set(BookletSplitting::Off);                                                                        // 15
    if (r.Is(Imposition::Booklet2Fold) && r.Is(GutterAutoReducing::True)) r.Set(GutterAutoReducing::False);  // 16
    // Only Booklet2Fold zeroes the gutter distance; a Booklet keeps a distance such as 5000.
    if (r.Is(Imposition::Booklet2Fold) && r.Number(FieldId::GutterDistance) != 0)
        r.SetNumber<FieldId::GutterDistance>(0);  // 17
    if (r.Is(Imposition::Nup) &&
        r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover))
        r.Set(BookletPages::All);  // 18
    if (r.Is(Imposition::Nup) &&
        r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
             FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge))
        r.Set(FormPrintPattern::Off);  // 19
    if (r.Is(Imposition::Nup) && r.Between(BookletSplitting::Auto, BookletSplitting::N15))
        r.Set(BookletSplitting::Off);  // 20
    if (r.Is(Imposition::Nup) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner,
                                      FoldMode::Z_Fold, FoldMode::N2Fold))
        r.Set(FoldMode::NonFold);  // 21
    if (r.Is(Imposition::NupCopy) &&
        r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover))
        r.Set(BookletPages::All);  // 22
    if (r.Is(Imposition::NupCopy) && r.Between(BookletSplitting::Auto, BookletSplitting::N15))
        r.Set(BookletSplitting::Off);  // 23
    if (r.Is(Imposition::NupCopy) &&
        r.In(FormPrintPattern::Single, FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
             FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge))
        r.Set(FormPrintPattern::Off);  // 24
    if (r.Is(Imposition::NupCopy) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner,
                                          FoldMode::Z_Fold, FoldMode::N2Fold))
        r.Set(FoldMode::NonFold);  // 25
    if (r.Is(Imposition::Simple) &&
        r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover))
        r.Set(BookletPages::All);                                                                             // 26
    if (r.Is(Imposition::Simple) && r.Is(ImpositionDirection::Reverse)) r.Set(ImpositionDirection::Forward);  // 27
    if (r.Is(Imposition::Booklet) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);                  // 28
    if (r.Is(Imposition::Booklet) && r.Is(RotateBigPages::True)) r.Set(RotateBigPages::False);                // 29
    if (r.Is(Imposition::Booklet2Fold) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);             // 30
    if (r.Is(Imposition::Booklet2Fold) && r.Is(RotateBigPages::True)) r.Set(RotateBigPages::False);           // 31
    if (r.Is(Imposition::Nup) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);                      // 32
    if (r.Is(Imposition::Nup) && r.Is(RotateBigPages::True)) r.Set(RotateBigPages::False);                    // 33
    if (r.Is(Imposition::NupCopy) && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);                  // 34
    if (r.Is(Imposition::NupCopy) && r.Is(RotateBigPages::True)) r.Set(RotateBigPages::False);                // 35
    // Rules 36, 38, 42 and 43 list the four non-Simple impositions by name. An imposition byte
    // that no name covers does not trigger them, unlike rules 39 to 41.
    if (r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy) &&
        r.Is(TrayPPS::True))
        r.Set(TrayPPS::False);  // 36
    if (r.In(Imposition::Booklet, Imposition::Booklet2Fold) && r.Is(SimplexPrintSpeedPriority::True))
        r.Set(SimplexPrintSpeedPriority::False);  // 37
    if (r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy) &&
        r.Is(SealEnvelope::True))
        r.Set(SealEnvelope::False);                                                                      // 38
    // IsNot matches every value but Simple, unnamed bytes included. Simple alone keeps a zoom such
    // as 150.
    if (r.IsNot(Imposition::Simple) && r.Number(FieldId::Zoom) != 100) r.SetNumber<FieldId::Zoom>(100);  // 39
    if (r.IsNot(Imposition::Simple) && r.IsNot(Prepend::Off)) r.Set(Prepend::Off);                       // 40
    if (r.IsNot(Imposition::Simple) && r.IsNot(Append::Off)) r.Set(Append::Off);                         // 41
    if (r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy) &&
        r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270))
        r.Set(ImageRotation::Auto);  // 42
    if (r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne))
        r.Set(PerfectBinding::Off);  // 43
    // Runs on every call whatever the imposition. It sits before the cover group, so a half fold
    // that the pass removes no longer opens rules 45 to 55.
    r.RunFinishingPass();            // 44

    // 45 to 55: the half fold is read once, here; an action of the group
    // that changes it does not stop the later rules.
    if (r.In(FoldMode::Half, FoldMode::HalfStaple)) {
        // Rules 45 and 53 clear both covers for OnlyCover, and rules 46 to 51 fill an Off front
        // cover only for the other page choices. An OnlyCover half-folded booklet therefore ends
        // with no covers.
        if (r.Is(Imposition::Booklet) && r.Is(BookletPages::OnlyCover) &&
            r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2,
                 FrontCover::Tray3))
            r.Set(FrontCover::Off);  // 45
        // Rules 46 to 51 pick the front cover tray from the hardware. A nonzero MainFeedTray()
        // gives MassFeedTray, zero gives Standard, and with no optional trays neither applies. For
        // example, main 1 with optional 1 and ExceptCover hits rule 47 and takes MassFeedTray.
        if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() != 0 && io->OptionalTrays() != 0 &&
            r.Is(BookletPages::ArchiveExceptCover) && r.Is(FrontCover::Off))
            r.Set(FrontCover::MassFeedTray);  // 46
        if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() != 0 && io->OptionalTrays() != 0 &&
            r.Is(BookletPages::ExceptCover) && r.Is(FrontCover::Off))
            r.Set(FrontCover::MassFeedTray);  // 47
        if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() == 0 && io->OptionalTrays() != 0 &&
            r.Is(BookletPages::ArchiveExceptCover) && r.Is(FrontCover::Off))
            r.Set(FrontCover::Standard);  // 48
        if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() == 0 && io->OptionalTrays() != 0 &&
            r.Is(BookletPages::ExceptCover) && r.Is(FrontCover::Off))
            r.Set(FrontCover::Standard);  // 49
        if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() != 0 && io->OptionalTrays() != 0 &&
            r.Is(BookletPages::AllPages) && r.Is(FrontCover::Off))
            r.Set(FrontCover::MassFeedTray);  // 50
        if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() == 0 && io->OptionalTrays() != 0 &&
            r.Is(BookletPages::AllPages) && r.Is(FrontCover::Off))
            r.Set(FrontCover::Standard);  // 51
        // Rules 52 to 55 clear the back cover for All, OnlyCover, ExceptCover and
        // ArchiveExceptCover. AllPages is not listed, so an AllPages booklet keeps a back cover
        // such as Tray1.
        if (r.Is(Imposition::Booklet) && r.Is(BookletPages::All) &&
            r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
            r.Set(BackCover::Off);  // 52
        if (r.Is(Imposition::Booklet) && r.Is(BookletPages::OnlyCover) &&
            r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
            r.Set(BackCover::Off);  // 53
        if (r.Is(Imposition::Booklet) && r.Is(BookletPages::ExceptCover) &&
            r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
            r.Set(BackCover::Off);  // 54
        if (r.Is(Imposition::Booklet) && r.Is(BookletPages::ArchiveExceptCover) &&
            r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3))
            r.Set(BackCover::Off);  // 55
    }

    // These rules sit outside the fold group, so they apply with any fold. With a half fold and
    // optional trays fitted, rule 50 or 51 has already filled the front cover, so these rules find
    // it set.
    if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() != 0 && io->OptionalTrays() != 0 &&
        r.Is(BookletPages::AllPages) && r.Is(FrontCover::Off))
        r.Set(FrontCover::MassFeedTray);  // 56
    // 57 and 58 take the Standard tray even without the optional trays.
    if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() == 0 && r.Is(BookletPages::AllPages) &&
        r.Is(FrontCover::Off))
        r.Set(FrontCover::Standard);  // 57
    // Example: MainFeedTray() 1 with OptionalTrays() 0 fails rules 50, 56 and 57 and reaches rule
    // 58, which picks Standard.
    if (r.Is(Imposition::Booklet) && io && io->MainFeedTray() != 0 && io->OptionalTrays() == 0 &&
        r.Is(BookletPages::AllPages) && r.Is(FrontCover::Off))
        r.Set(FrontCover::Standard);  // 58
    // Rules 59 and 60 tie the finish side to the orientation for Booklet alone. Landscape moves
    // Left or Right to Top, portrait moves Top to Left, and a portrait Right stays.
    if (r.Is(Imposition::Booklet) && r.Is(Orientation::Land) && r.In(FinishSide::Left, FinishSide::Right))
        r.Set(FinishSide::Top);                                                                                  // 59
    if (r.Is(Imposition::Booklet) && r.Is(Orientation::Port) && r.Is(FinishSide::Top)) r.Set(FinishSide::Left);  // 60
    // These rules read the fold after the finishing pass, so a half fold the pass removed no
    // longer starts a split. Only Simple can reach these two rules.
    if (r.Is(Imposition::Simple) && r.Is(FoldMode::Half) && r.Is(BookletSplitting::Off))
        r.Set(BookletSplitting::Auto);  // 61
    if (r.Is(Imposition::Simple) && r.Is(FoldMode::HalfStaple) && r.Is(BookletSplitting::Off))
        r.Set(BookletSplitting::Auto);  // 62
}

// Rules 1 to 4 and 6 fire only for True, while rule 5 fires for any byte but False. A booklet
// imposition turns back to Simple first. The split, booklet-page and binding rules do not depend
// on the imposition, so Nup or NupCopy with a split also loses it.
void SetReverseOrder(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ReverseOrder, value);

    if (r.Is(ReverseOrder::True) && r.In(Imposition::Booklet, Imposition::Booklet2Fold))
        r.Set(Imposition::Simple);  // 1
    if (r.Is(ReverseOrder::True) && r.Between(BookletSplitting::Auto, BookletSplitting::N15))
        r.Set(BookletSplitting::Off);  // 2
    if (r.Is(ReverseOrder::True) &&
        r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover))
        r.Set(BookletPages::All);                                                          // 3
    if (r.Is(ReverseOrder::True) && r.Is(SealEnvelope::True)) r.Set(SealEnvelope::False);  // 4
    // 5 also takes the indexes no value names.
    if (r.IsNot(ReverseOrder::False) && r.Number(FieldId::CreepCompensation) != 0)
        r.SetNumber<FieldId::CreepCompensation>(0);  // 5
    if (r.Is(ReverseOrder::True) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne))
        r.Set(PerfectBinding::Off);  // 6
}

// Only Outside triggers anything. Rule 1 ends the three folds it lists and leaves N3Outer, N3Inner
// and N2Fold, and rule 2 clears PrePrinted or OneInOne binding whatever the fold.
void SetFoldInOut(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::FoldInOut, value);

    if (r.Is(FoldInOut::Outside) && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::Z_Fold))
        r.Set(FoldMode::NonFold);  // 1
    if (r.Is(FoldInOut::Outside) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne))
        r.Set(PerfectBinding::Off);  // 2
}
