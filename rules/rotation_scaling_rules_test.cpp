#include <gtest/gtest.h>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test;

using F = FieldId;

TEST(RotateBigPagesRules, True) {
    ExpectIsolatedCases(&SetRotateBigPages, F::RotateBigPages, {
        {"1: booklet becomes simple", RotateBigPages::True,
         {{F::Imposition, Imposition::Booklet}}, {{F::Imposition, Imposition::Simple}}},
        {"1: n-up copy becomes simple", RotateBigPages::True,
         {{F::Imposition, Imposition::NupCopy}}, {{F::Imposition, Imposition::Simple}}},
        {"2: half fold becomes Z-fold", RotateBigPages::True, {{F::FoldMode, FoldMode::Half}},
         {{F::FoldMode, FoldMode::Z_Fold}}},
        {"2: 2Fold becomes Z-fold", RotateBigPages::True, {{F::FoldMode, FoldMode::N2Fold}},
         {{F::FoldMode, FoldMode::Z_Fold}}},
        {"2: 3Inner becomes Z-fold", RotateBigPages::True, {{F::FoldMode, FoldMode::N3Inner}},
         {{F::FoldMode, FoldMode::Z_Fold}}},
        {"2: no fold stays", RotateBigPages::True, {{F::FoldMode, FoldMode::NonFold}},
         {{F::FoldMode, FoldMode::NonFold}}},
        {"3: forms off", RotateBigPages::True,
         {{F::FormPrintPattern, FormPrintPattern::SingleDoubleShortEdge}},
         {{F::FormPrintPattern, FormPrintPattern::Off}}},
        {"4: Standard to Auto", RotateBigPages::True, {{F::InputSlot, InputSlot::Standard}},
         {{F::InputSlot, InputSlot::Auto}}},
        {"4: MassFeedTray to Auto", RotateBigPages::True,
         {{F::InputSlot, InputSlot::MassFeedTray}}, {{F::InputSlot, InputSlot::Auto}}},
        {"4: Tray1 to Auto", RotateBigPages::True, {{F::InputSlot, InputSlot::Tray1}},
         {{F::InputSlot, InputSlot::Auto}}},
        {"4: Tray2 to Auto", RotateBigPages::True, {{F::InputSlot, InputSlot::Tray2}},
         {{F::InputSlot, InputSlot::Auto}}},
        {"4: Tray3 stays", RotateBigPages::True, {{F::InputSlot, InputSlot::Tray3}},
         {{F::InputSlot, InputSlot::Tray3}}},
        {"5: mixed page sizes on", RotateBigPages::True,
         {{F::MixedPageSize, MixedPageSize::False}}, {{F::MixedPageSize, MixedPageSize::True}}},
        {"6: perfect binding off", RotateBigPages::True,
         {{F::PerfectBinding, PerfectBinding::OneInOne}}, {{F::PerfectBinding, PerfectBinding::Off}}},
    });
}

// A caller that set the tray or the mixed sizes keeps them: the actions
// make the lock test (ExpectIsolatedCases checks every case locked), and with
// mixed sizes already on a whole run leaves Tray3 alone.  From mixed sizes
// off, rule 5's SetMixedPageSize sends every tray, Tray3 included, to Auto.
TEST(RotateBigPagesRules, Tray3StaysOnlyWhileMixedSizesNeedNoChange) {
    ExpectNoRuleApplies(&SetRotateBigPages, RotateBigPages::True, F::RotateBigPages,
                        {{F::InputSlot, InputSlot::Tray3}, {F::MixedPageSize, MixedPageSize::True}});

    SettingsRecord record = RecordWith({{F::InputSlot, InputSlot::Tray3}, {F::MixedPageSize, MixedPageSize::False}});
    RunSetter(record, &SetRotateBigPages, RotateBigPages::True);
    EXPECT_EQ(record.GetIndex(F::MixedPageSize), MixedPageSize::True);
    EXPECT_EQ(record.GetIndex(F::InputSlot), InputSlot::Auto);
}

TEST(ScaleToFitRules, True) {
    ExpectIsolatedCases(&SetScaleToFit, F::ScaleToFit, {
        {"1: mixed page sizes off", ScaleToFit::True, {{F::MixedPageSize, MixedPageSize::True}},
         {{F::MixedPageSize, MixedPageSize::False}}},
        {"2: sealing off", ScaleToFit::True, {{F::SealEnvelope, SealEnvelope::True}},
         {{F::SealEnvelope, SealEnvelope::False}}},
        {"3: perfect binding off", ScaleToFit::True, {{F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::PerfectBinding, PerfectBinding::Off}}},
    });
}

TEST(ImageRotationRules, FixedRotation) {
    ExpectIsolatedCases(&SetImageRotation, F::ImageRotation, {
        {"1", ImageRotation::N0, {{F::MixedPageSize, MixedPageSize::True}},
         {{F::MixedPageSize, MixedPageSize::False}}},
        {"2", ImageRotation::N90, {{F::Imposition, Imposition::Booklet2Fold}},
         {{F::Imposition, Imposition::Simple}}},
        {"3 and 5: gutter and creep reset", ImageRotation::N180,
         {{F::GutterDistance, 5000}, {F::CreepCompensation, 300}},
         {{F::GutterDistance, 0}, {F::CreepCompensation, 0}}},
        {"4", ImageRotation::N270, {{F::GutterAutoReducing, GutterAutoReducing::True}},
         {{F::GutterAutoReducing, GutterAutoReducing::False}}},
        {"6", ImageRotation::N0, {{F::StapleMode, StapleMode::N1Staple}},
         {{F::StapleMode, StapleMode::NonStaple}}},
        {"7", ImageRotation::N90, {{F::PunchMode, PunchMode::N4Holes}},
         {{F::PunchMode, PunchMode::NonPunch}}},
        {"8", ImageRotation::N180, {{F::FormPrintPattern, FormPrintPattern::Single}},
         {{F::FormPrintPattern, FormPrintPattern::Off}}},
        {"9", ImageRotation::N270, {{F::SealEnvelope, SealEnvelope::True}},
         {{F::SealEnvelope, SealEnvelope::False}}},
        {"10: Z-fold", ImageRotation::N0, {{F::FoldMode, FoldMode::Z_Fold}},
         {{F::FoldMode, FoldMode::NonFold}}},
        {"10: 3Outer", ImageRotation::N0, {{F::FoldMode, FoldMode::N3Outer}},
         {{F::FoldMode, FoldMode::NonFold}}},
        {"11: Auto split", ImageRotation::N90, {{F::BookletSplitting, BookletSplitting::Auto}},
         {{F::BookletSplitting, BookletSplitting::Off}}},
        {"11: split 15 [16]", ImageRotation::N90, {{F::BookletSplitting, BookletSplitting::N15}},
         {{F::BookletSplitting, BookletSplitting::Off}}},
        {"12", ImageRotation::N180, {{F::BookletPages, BookletPages::AllPages}},
         {{F::BookletPages, BookletPages::All}}},
        {"13: 2Fold", ImageRotation::N270, {{F::FoldMode, FoldMode::N2Fold}},
         {{F::FoldMode, FoldMode::NonFold}}},
        {"13 after 11: half fold and a split of 3 [4]", ImageRotation::N90,
         {{F::FoldMode, FoldMode::Half}, {F::BookletSplitting, BookletSplitting::N3}},
         {{F::FoldMode, FoldMode::NonFold}, {F::BookletSplitting, BookletSplitting::Off}}},
        {"14: Prepend Dynamic", ImageRotation::N270, {{F::Prepend, Prepend::Dynamic}},
         {{F::Prepend, Prepend::Off}}},
        {"15: Append Custom1", ImageRotation::N0, {{F::Append, Append::Custom1}},
         {{F::Append, Append::Off}}},
        {"16", ImageRotation::N90, {{F::TrayPPS, TrayPPS::True}}, {{F::TrayPPS, TrayPPS::False}}},
        {"17", ImageRotation::N180, {{F::PerfectBinding, PerfectBinding::OneInOne}},
         {{F::PerfectBinding, PerfectBinding::Off}}},
    });
}

// The values that apply no rule, on records where every other condition of
// the setter's rules holds.
TEST(RotationScalingRules, FalseAndAutoChangeNothing) {
    ExpectNoRuleApplies(&SetRotateBigPages, RotateBigPages::False, F::RotateBigPages,
                        {{F::Imposition, Imposition::Nup},
                         {F::FoldMode, FoldMode::Half},
                         {F::FormPrintPattern, FormPrintPattern::Single},
                         {F::InputSlot, InputSlot::Tray1},
                         {F::MixedPageSize, MixedPageSize::False},
                         {F::PerfectBinding, PerfectBinding::PrePrinted}});
    ExpectNoRuleApplies(&SetScaleToFit, ScaleToFit::False, F::ScaleToFit,
                        {{F::MixedPageSize, MixedPageSize::True},
                         {F::SealEnvelope, SealEnvelope::True},
                         {F::PerfectBinding, PerfectBinding::OneInOne}});
    const std::vector<FieldValue> busy = {{F::MixedPageSize, MixedPageSize::True},
                                          {F::Imposition, Imposition::Booklet},
                                          {F::GutterDistance, 5000},
                                          {F::GutterAutoReducing, GutterAutoReducing::True},
                                          {F::CreepCompensation, 300},
                                          {F::StapleMode, StapleMode::N2Staples},
                                          {F::PunchMode, PunchMode::N2Holes},
                                          {F::FormPrintPattern, FormPrintPattern::DoubleLongEdge},
                                          {F::SealEnvelope, SealEnvelope::True},
                                          {F::FoldMode, FoldMode::HalfStaple},
                                          {F::BookletSplitting, BookletSplitting::N3},
                                          {F::BookletPages, BookletPages::OnlyCover},
                                          {F::Prepend, Prepend::Dynamic},
                                          {F::Append, Append::Custom10},
                                          {F::TrayPPS, TrayPPS::True},
                                          {F::PerfectBinding, PerfectBinding::PrePrinted}};
    ExpectNoRuleApplies(&SetImageRotation, ImageRotation::Auto, F::ImageRotation, busy);
    // An index past the table names no rotation either.
    ExpectNoRuleApplies(&SetImageRotation, ImageRotation::N270 + 1, F::ImageRotation, busy);
}

}  // namespace
