/*
 * Pins the rules of SetRotateBigPages, SetScaleToFit and SetImageRotation through the shared test
 * support. A table test runs each case twice: first with only its expected fields unlocked, then
 * with every field locked, where only the setter's own field may change. The Tray3 test follows
 * rule 4 and then rule 5 through the setter that rule 5 calls. The last test gives each setter a
 * value that fires no rule, on a record where every other condition holds, so any change beyond
 * the own field fails.
 */
#include <gtest/gtest.h>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

using namespace rule_test_support;

using F = FieldId;

// One case for each listed value where it matters. In the NonFold and Tray3 cases the expected
// field is unlocked in the isolated run, yet the rule does not fire, so a value outside a rule's
// list stays put.
TEST(RotateBigPagesRules, True) {
    ExpectIsolatedCases(&SetRotateBigPages, F::RotateBigPages, {
        {"1: booklet becomes simple", RotateBigPages::True, {Imposition::Booklet}, {Imposition::Simple}},
        {"1: n-up copy becomes simple", RotateBigPages::True, {Imposition::NupCopy}, {Imposition::Simple}},
        {"2: half fold becomes Z-fold", RotateBigPages::True, {FoldMode::Half}, {FoldMode::Z_Fold}},
        {"2: 2Fold becomes Z-fold", RotateBigPages::True, {FoldMode::N2Fold}, {FoldMode::Z_Fold}},
        {"2: 3Inner becomes Z-fold", RotateBigPages::True, {FoldMode::N3Inner}, {FoldMode::Z_Fold}},
        {"2: no fold stays", RotateBigPages::True, {FoldMode::NonFold}, {FoldMode::NonFold}},
        {"3: forms off", RotateBigPages::True, {FormPrintPattern::SingleDoubleShortEdge}, {FormPrintPattern::Off}},
        {"4: Standard to Auto", RotateBigPages::True, {InputSlot::Standard}, {InputSlot::Auto}},
        {"4: MassFeedTray to Auto", RotateBigPages::True, {InputSlot::MassFeedTray}, {InputSlot::Auto}},
        {"4: Tray1 to Auto", RotateBigPages::True, {InputSlot::Tray1}, {InputSlot::Auto}},
        {"4: Tray2 to Auto", RotateBigPages::True, {InputSlot::Tray2}, {InputSlot::Auto}},
        {"4: Tray3 stays", RotateBigPages::True, {InputSlot::Tray3}, {InputSlot::Tray3}},
        {"5: mixed page sizes on", RotateBigPages::True, {MixedPageSize::False}, {MixedPageSize::True}},
        {"6: perfect binding off", RotateBigPages::True, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
    });
}

// A caller that set the tray or the mixed sizes keeps them: the actions
// make the lock test (ExpectIsolatedCases checks every case locked), and with
// mixed sizes already on a whole run leaves Tray3 alone.  From mixed sizes
// off, rule 5's SetMixedPageSize sends every tray, Tray3 included, to Auto.
TEST(RotateBigPagesRules, Tray3StaysOnlyWhileMixedSizesNeedNoChange) {
    // Neither rule 4 nor rule 5 fires: Tray3 is outside rule 4's list and mixed sizes are already
    // on. No caller lock is set, so a cascade would show up as a changed field.
    ExpectNoRuleApplies(&SetRotateBigPages, RotateBigPages::True, F::RotateBigPages,
                        {InputSlot::Tray3, MixedPageSize::True});

    SettingsRecord record = RecordWith({InputSlot::Tray3, MixedPageSize::False});
    // With no caller locks, unlike the isolated runs, the setters that rule 5 calls may change
    // fields beyond its own; both checks read the result of this one run.
    RunSetter(record, &SetRotateBigPages, RotateBigPages::True);
    EXPECT_EQ(record.GetIndex(F::MixedPageSize), MixedPageSize::True);
    EXPECT_EQ(record.GetIndex(F::InputSlot), InputSlot::Auto);
}

// One case for each rule; MixedPageSize goes from True to False here, the reverse of rule 5 of
// SetRotateBigPages.
TEST(ScaleToFitRules, True) {
    ExpectIsolatedCases(&SetScaleToFit, F::ScaleToFit, {
        {"1: mixed page sizes off", ScaleToFit::True, {MixedPageSize::True}, {MixedPageSize::False}},
        {"2: sealing off", ScaleToFit::True, {SealEnvelope::True}, {SealEnvelope::False}},
        {"3: perfect binding off", ScaleToFit::True, {PerfectBinding::PrePrinted}, {PerfectBinding::Off}},
    });
}

// The cases cycle through N0 to N270, so each fixed value opens at least one rule; numeric fields
// use the {field, number} form of FieldValue.
TEST(ImageRotationRules, FixedRotation) {
    // In the 3 and 5 case both numeric fields are expected, so both stay unlocked and both reset
    // to 0. In 13 after 11, FoldMode and BookletSplitting are both unlocked, so rule 11 clears the
    // split of 3 and rule 13 clears the half fold.
    ExpectIsolatedCases(&SetImageRotation, F::ImageRotation, {
        {"1", ImageRotation::N0, {MixedPageSize::True}, {MixedPageSize::False}},
        {"2", ImageRotation::N90, {Imposition::Booklet2Fold}, {Imposition::Simple}},
        {"3 and 5: gutter and creep reset", ImageRotation::N180,
         {{F::GutterDistance, 5000}, {F::CreepCompensation, 300}}, {{F::GutterDistance, 0}, {F::CreepCompensation, 0}}},
        {"4", ImageRotation::N270, {GutterAutoReducing::True}, {GutterAutoReducing::False}},
        {"6", ImageRotation::N0, {StapleMode::N1Staple}, {StapleMode::NonStaple}},
        {"7", ImageRotation::N90, {PunchMode::N4Holes}, {PunchMode::NonPunch}},
        {"8", ImageRotation::N180, {FormPrintPattern::Single}, {FormPrintPattern::Off}},
        {"9", ImageRotation::N270, {SealEnvelope::True}, {SealEnvelope::False}},
        {"10: Z-fold", ImageRotation::N0, {FoldMode::Z_Fold}, {FoldMode::NonFold}},
        {"10: 3Outer", ImageRotation::N0, {FoldMode::N3Outer}, {FoldMode::NonFold}},
        {"11: Auto split", ImageRotation::N90, {BookletSplitting::Auto}, {BookletSplitting::Off}},
        {"11: split 15 [16]", ImageRotation::N90, {BookletSplitting::N15}, {BookletSplitting::Off}},
        {"12", ImageRotation::N180, {BookletPages::AllPages}, {BookletPages::All}},
        {"13: 2Fold", ImageRotation::N270, {FoldMode::N2Fold}, {FoldMode::NonFold}},
        {"13 after 11: half fold and a split of 3 [4]", ImageRotation::N90, {FoldMode::Half, BookletSplitting::N3},
         {FoldMode::NonFold, BookletSplitting::Off}},
        {"14: Prepend Dynamic", ImageRotation::N270, {Prepend::Dynamic}, {Prepend::Off}},
        {"15: Append Custom1", ImageRotation::N0, {Append::Custom1}, {Append::Off}},
        {"16", ImageRotation::N90, {TrayPPS::True}, {TrayPPS::False}},
        {"17", ImageRotation::N180, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
    });
}

// The values that apply no rule, on records where every other condition of
// the setter's rules holds.
TEST(RotationScalingRules, FalseAndAutoChangeNothing) {
    // Each value meets the second half of one rule, in rule order: Nup for 1, Half for 2, Single
    // for 3, Tray1 for 4, mixed sizes off for 5 and PrePrinted for 6.
    ExpectNoRuleApplies(&SetRotateBigPages, RotateBigPages::False, F::RotateBigPages,
                        {Imposition::Nup,
                         FoldMode::Half,
                         FormPrintPattern::Single,
                         InputSlot::Tray1,
                         MixedPageSize::False,
                         PerfectBinding::PrePrinted});
    // These three values meet the second half of rules 1, 2 and 3 of SetScaleToFit.
    ExpectNoRuleApplies(&SetScaleToFit, ScaleToFit::False, F::ScaleToFit,
                        {MixedPageSize::True,
                         SealEnvelope::True,
                         PerfectBinding::OneInOne});
    // One value for each field the rules of SetImageRotation test. FoldMode holds HalfStaple,
    // which meets rule 13, so rule 10, on the same field, is the one rule whose second half fails.
    const std::vector<FieldValue> busy = {MixedPageSize::True,
                                          Imposition::Booklet,
                                          {F::GutterDistance, 5000},
                                          GutterAutoReducing::True,
                                          {F::CreepCompensation, 300},
                                          StapleMode::N2Staples,
                                          PunchMode::N2Holes,
                                          FormPrintPattern::DoubleLongEdge,
                                          SealEnvelope::True,
                                          FoldMode::HalfStaple,
                                          BookletSplitting::N3,
                                          BookletPages::OnlyCover,
                                          Prepend::Dynamic,
                                          Append::Custom10,
                                          TrayPPS::True,
                                          PerfectBinding::PrePrinted};
    // With Auto, FixedRotation fails at the start of all 17 conditions, so none of the busy values
    // changes.
    ExpectNoRuleApplies(&SetImageRotation, ImageRotation::Auto, F::ImageRotation, busy);
    // An index past the table names no rotation either.
    ExpectNoRuleApplies(&SetImageRotation, ImageRotation::N270 + 1, F::ImageRotation, busy);
}

}  // namespace
// clang-format on
