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

// The half folds stay with a front cover and go with a back cover; both
// keep the Z-fold.
TEST(CoverRules, Folds) {
    struct FoldCase {
        FoldMode::Value fold;
        FoldMode::Value withFrontCover;
        FoldMode::Value withBackCover;
    };
    const FoldCase cases[] = {
        {FoldMode::Half, FoldMode::Half, FoldMode::NonFold},
        {FoldMode::HalfStaple, FoldMode::HalfStaple, FoldMode::NonFold},
        {FoldMode::N3Outer, FoldMode::NonFold, FoldMode::NonFold},
        {FoldMode::N3Inner, FoldMode::NonFold, FoldMode::NonFold},
        {FoldMode::N2Fold, FoldMode::NonFold, FoldMode::NonFold},
        {FoldMode::Z_Fold, FoldMode::Z_Fold, FoldMode::Z_Fold},
    };
    for (const FoldCase& fc : cases) {
        ExpectIsolatedCases(&SetFrontCover, F::FrontCover,
                            {{"front cover, rule 1", FrontCover::Tray1, {fc.fold}, {fc.withFrontCover}}});
        ExpectIsolatedCases(&SetBackCover, F::BackCover,
                            {{"back cover, rule 1", BackCover::Tray1, {fc.fold}, {fc.withBackCover}}});
    }
}

// Rules 2 to 10 and the last are the same for both covers, from any tray.
TEST(CoverRules, SharedRules) {
    // The value is a tray; the same index names the same tray in both fields.
    const std::vector<RuleCase> cases = {
        {"grouping becomes sorting", FrontCover::Standard, {Collate::Group}, {Collate::Sort}},
        {"delegation off", FrontCover::MassFeedTray, {Delegation::True}, {Delegation::False}},
        {"job splitting off", FrontCover::Tray2, {JobSplitting::ByCopies}, {JobSplitting::Off}},
        {"Auto split off", FrontCover::Tray3, {BookletSplitting::Auto}, {BookletSplitting::Off}},
        {"split 15 [16] off", FrontCover::Standard, {BookletSplitting::N15}, {BookletSplitting::Off}},
        {"TrayPPS off", FrontCover::Tray1, {TrayPPS::True}, {TrayPPS::False}},
        {"sealing off", FrontCover::Tray2, {SealEnvelope::True}, {SealEnvelope::False}},
        {"2 holes into Top", FrontCover::Tray1, {PunchMode::N2Holes, OutputTray::Top}, {OutputTray::Auto}},
        {"3 holes into Top", FrontCover::Tray3, {PunchMode::N3Holes, OutputTray::Top}, {OutputTray::Auto}},
        {"4 holes into Top", FrontCover::Standard, {PunchMode::N4Holes, OutputTray::Top}, {OutputTray::Auto}},
        {"Top without punching stays", FrontCover::Tray1, {OutputTray::Top}, {OutputTray::Top}},
        {"punching into the stacker stays", FrontCover::Tray1, {PunchMode::N3Holes, OutputTray::Stacker},
         {OutputTray::Stacker}},
        {"perfect binding off", FrontCover::MassFeedTray, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
    };
    ExpectIsolatedCases(&SetFrontCover, F::FrontCover, cases);
    ExpectIsolatedCases(&SetBackCover, F::BackCover, cases);
}

// The back cover resets creep compensation for every value but Off; the
// front cover never does.
TEST(CoverRules, CreepCompensation) {
    ExpectIsolatedCases(&SetBackCover, F::BackCover, {
        {"back cover from a tray", BackCover::Tray2, {{F::CreepCompensation, 300}}, {{F::CreepCompensation, 0}}},
        {"back cover past the table", BackCover::Tray3 + 1, {{F::CreepCompensation, 300}}, {{F::CreepCompensation, 0}}},
        {"back cover Off", BackCover::Off, {{F::CreepCompensation, 300}}, {{F::CreepCompensation, 300}}},
    });
    ExpectIsolatedCases(&SetFrontCover, F::FrontCover, {
        {"front cover", FrontCover::Tray2, {{F::CreepCompensation, 300}}, {{F::CreepCompensation, 300}}},
    });
}

// A booklet folded in half: a front cover turns OnlyCover into All (rule
// 11); without a front cover the optional trays turn the other page choices
// into All (rule 12), whatever the main feed tray; the back cover has no
// such rule.
TEST(CoverRules, BookletPages) {
    const auto with = [&](BookletPages::Value pages, FoldMode::Value fold = FoldMode::Half) {
        return std::vector<FieldValue>{Imposition::Booklet, fold,
                                       pages};
    };
    ExpectIsolatedCases(&SetFrontCover, F::FrontCover, {
        {"11", FrontCover::Standard, with(BookletPages::OnlyCover), {BookletPages::All}},
        {"11: half fold with staples", FrontCover::Tray3, with(BookletPages::OnlyCover, FoldMode::HalfStaple),
         {BookletPages::All}},
        {"11: a two-fold booklet is not a booklet", FrontCover::Standard,
         {Imposition::Booklet2Fold, FoldMode::Half, BookletPages::OnlyCover}, {BookletPages::OnlyCover}},
    });
    for (BookletPages::Value pages :
         {BookletPages::ArchiveExceptCover, BookletPages::ExceptCover, BookletPages::AllPages}) {
        ExpectIsolatedCases(&SetFrontCover, F::FrontCover, {
            {"11: a front cover keeps the other choices", FrontCover::Standard, with(pages), {pages}},
        });
    }
    ExpectIsolatedCases(&SetBackCover, F::BackCover, {
        {"back cover: no page rule", BackCover::Standard, with(BookletPages::OnlyCover), {BookletPages::OnlyCover}},
    });

    struct HardwareCase {
        const char* what;
        bool given;
        BYTE optionalTrays;  // io[5]
        BYTE mainFeedTray;   // io[7]
        BookletPages::Value pages;
        FoldMode::Value fold;
        BookletPages::Value expected;
    };
    const HardwareCase cases[] = {
        {"12: trays fitted, standard main tray", true, 1, 0, BookletPages::ExceptCover, FoldMode::Half,
         BookletPages::All},
        {"12: trays fitted, mass feed main tray", true, 1, 1, BookletPages::ExceptCover, FoldMode::Half,
         BookletPages::All},
        {"12: any non-zero byte 5", true, 200, 0, BookletPages::ArchiveExceptCover, FoldMode::HalfStaple,
         BookletPages::All},
        {"12: AllPages", true, 1, 0, BookletPages::AllPages, FoldMode::Half, BookletPages::All},
        {"12: OnlyCover stays", true, 1, 0, BookletPages::OnlyCover, FoldMode::Half, BookletPages::OnlyCover},
        {"12: no optional trays", true, 0, 1, BookletPages::ExceptCover, FoldMode::Half, BookletPages::ExceptCover},
        {"12: no hardware bytes", false, 0, 0, BookletPages::ExceptCover, FoldMode::Half, BookletPages::ExceptCover},
        {"12: Z-fold", true, 1, 0, BookletPages::ExceptCover, FoldMode::Z_Fold, BookletPages::ExceptCover},
    };
    for (const HardwareCase& hc : cases) {
        std::optional<Hardware> io;
        if (hc.given) {
            io = Hardware().OptionalTrays(hc.optionalTrays).MainFeedTray(hc.mainFeedTray);
        }
        ExpectIsolatedCases(&SetFrontCover, F::FrontCover, {
            {hc.what, FrontCover::Off, with(hc.pages, hc.fold), {hc.expected}, {}, io},
        });
    }
    // With the trays fitted, neither a cover from a tray nor a back cover Off
    // applies rule 12.
    const Hardware io = Hardware().OptionalTrays(1);
    ExpectIsolatedCases(&SetFrontCover, F::FrontCover, {
        {"12 needs FrontCover Off", FrontCover::Tray1, with(BookletPages::ExceptCover), {BookletPages::ExceptCover}, {},
         io},
    });
    ExpectNoRuleApplies(&SetBackCover, BackCover::Off, F::BackCover, with(BookletPages::ExceptCover), &io);
}

// Off applies no rule of the back cover and, without the optional trays,
// none of the front cover, on records where every other condition holds.
TEST(CoverRules, OffChangesNothing) {
    const std::vector<FieldValue> busy = {FoldMode::N3Outer,
                                          Collate::Group,
                                          Delegation::True,
                                          JobSplitting::ByPages,
                                          BookletSplitting::Auto,
                                          TrayPPS::True,
                                          SealEnvelope::True,
                                          PunchMode::N2Holes,
                                          OutputTray::Top,
                                          {F::CreepCompensation, 300},
                                          PerfectBinding::PrePrinted};
    ExpectNoRuleApplies(&SetBackCover, BackCover::Off, F::BackCover, busy);
    ExpectNoRuleApplies(&SetFrontCover, FrontCover::Off, F::FrontCover, busy);
    const Hardware noOptionalTrays;
    ExpectNoRuleApplies(&SetFrontCover, FrontCover::Off, F::FrontCover,
                        {Imposition::Booklet,
                         FoldMode::Half,
                         BookletPages::ExceptCover},
                        &noOptionalTrays);
    // An index past the table is no tray: only the back cover's creep rule
    // reads it.
    ExpectNoRuleApplies(&SetFrontCover, FrontCover::Tray3 + 1, F::FrontCover, busy);
}

TEST(PbBodyDuplexRules, OneRuleAtATime) {
    namespace P = FormPrintPattern;
    ExpectIsolatedCases(&SetPbBodyDuplex, F::PbBodyDuplex, {
        {"1", PbBodyDuplex::Simplex, {PerfectBinding::PrePrinted, P::Single, FormFrontBackSep::True},
         {FormFrontBackSep::False}},
        {"2", PbBodyDuplex::Simplex, {PerfectBinding::OneInOne, P::Single, FormFrontBackSep::True},
         {FormFrontBackSep::False}},
        {"3", PbBodyDuplex::LongEdge, {PerfectBinding::PrePrinted, P::DoubleLongEdge}, {P::Off}},
        {"6", PbBodyDuplex::LongEdge, {PerfectBinding::OneInOne, P::DoubleShortEdge}, {P::Off}},
        {"8", PbBodyDuplex::LongEdge, {PerfectBinding::OneInOne, P::SingleDoubleLongEdge}, {P::Off}},
        {"9", PbBodyDuplex::LongEdge, {PerfectBinding::PrePrinted, P::SingleDoubleShortEdge}, {P::Off}},
        {"3 to 10: LongEdge keeps Single", PbBodyDuplex::LongEdge,
         {PerfectBinding::OneInOne, P::Single, FormFrontBackSep::True}, {P::Single, FormFrontBackSep::True}},
    });
    for (P::Value pattern : {P::DoubleLongEdge, P::DoubleShortEdge, P::SingleDoubleLongEdge,
                             P::SingleDoubleShortEdge}) {
        ExpectIsolatedCases(&SetPbBodyDuplex, F::PbBodyDuplex, {
            {"Simplex keeps every two-sided pattern", PbBodyDuplex::Simplex, {PerfectBinding::PrePrinted, pattern},
             {pattern}},
        });
    }
}

// Through the form setters: rule 1 runs SetFormFrontBackSep with False on a
// Single pattern, rule 3 SetFormPrintPattern with Off, which removes the forms.
TEST(PbBodyDuplexRules, ThroughTheFormSetters) {
    namespace P = FormPrintPattern;
    ExpectIsolatedCases(&SetPbBodyDuplex, F::PbBodyDuplex, {
        {"3, then the pattern's Off rules", PbBodyDuplex::LongEdge,
         {PerfectBinding::PrePrinted, P::DoubleLongEdge, Form1::Custom3, Form2::Custom4},
         {P::Off, Form1::NoForm, Form2::NoForm}},
        {"1, then the separation's rule 7", PbBodyDuplex::Simplex,
         {PerfectBinding::PrePrinted, P::Single, FormFrontBackSep::True, Form2::Custom4},
         {FormFrontBackSep::False, Form2::NoForm}},
    });
}

TEST(PbBodyDuplexRules, WithoutPerfectBindingNothingChanges) {
    ExpectNoRuleApplies(&SetPbBodyDuplex, PbBodyDuplex::Simplex, F::PbBodyDuplex,
                        {FormPrintPattern::Single,
                         FormFrontBackSep::True});
    ExpectNoRuleApplies(&SetPbBodyDuplex, PbBodyDuplex::LongEdge, F::PbBodyDuplex,
                        {FormPrintPattern::DoubleLongEdge});
}

}  // namespace
// clang-format on
