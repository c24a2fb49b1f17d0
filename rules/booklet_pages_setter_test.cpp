/*
 * Checks SetBookletPages case by case. Each case writes the fields it needs into the fixture's
 * record with Put and runs the setter through RunSetter. RunSetter takes the BookletPages value,
 * an optional list of locked fields and an optional Hardware, and the case reads the results back
 * with Get. The tests cover three things: what each value resets, the booklet imposition that the
 * cover variants bring, and how the front and back covers of a half-folded booklet are picked or
 * cleared, with and without hardware. All tests share one record, so every loop resets it before
 * each run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

// The five BookletPages values that the loops below run through one by one.
constexpr BookletPages::Value kAllValues[] = {BookletPages::All, BookletPages::OnlyCover,
                                              BookletPages::ArchiveExceptCover, BookletPages::ExceptCover,
                                              BookletPages::AllPages};

// Adds one helper to RuleTest that rebuilds the shared record as a half-folded booklet.
class BookletPagesSetter : public RuleTest {
protected:
    // Gives a fresh booklet record with the given fold. HalfStaple is the default, Half is another
    // half fold, and NonFold gives a booklet without a half fold for the cases that must not
    // match.
    void HalfFoldedBooklet(FoldMode::Value fold = FoldMode::HalfStaple)
    {
        // Starting from defaults on every call keeps values from the previous loop pass out of the
        // next case.
        record = GetDefaultSettings();
        Put(record, {fold, Imposition::Booklet});
    }
};

// Rules 2 to 14, value by value, on a record where each of them would act.
// The imposition is locked here, so that rule 1 stays out of the way.
TEST_F(BookletPagesSetter, WhatEachValueSwitchesOff)
{
    // One row per BookletPages value, giving what each field must hold after the setter has run.
    struct Expected {
        BookletPages::Value value;
        FoldMode::Value fold;
        PrivatePrinting::Value privatePrinting;
        Delegation::Value delegation;
        JobSplitting::Value jobSplitting;
        BookletSplitting::Value bookletSplitting;
        ContinuousOutput::Value continuous;
        HeaderPage::Value header;
        ReverseOrder::Value reverse;
        SimplexPrintSpeedPriority::Value speed;
        ImageRotation::Value rotation;
        PerfectBinding::Value binding;
    };
    // Reading the rows: ArchiveExceptCover resets every field here except the fold. ExceptCover
    // does the same but keeps private printing. OnlyCover also drops the fold to NonFold, yet
    // keeps private printing and continuous output. AllPages keeps the fold, private printing,
    // delegation, job splitting, booklet splitting and reverse order, and clears the rest.
    const Expected table[] = {
        {BookletPages::All, FoldMode::N3Outer, PrivatePrinting::True, Delegation::True, JobSplitting::ByCopies,
         BookletSplitting::N7, ContinuousOutput::True, HeaderPage::True, ReverseOrder::True,
         SimplexPrintSpeedPriority::True, ImageRotation::N180, PerfectBinding::PrePrinted},
        {BookletPages::OnlyCover, FoldMode::NonFold, PrivatePrinting::True, Delegation::False, JobSplitting::Off,
         BookletSplitting::Off, ContinuousOutput::True, HeaderPage::False, ReverseOrder::False,
         SimplexPrintSpeedPriority::False, ImageRotation::Auto, PerfectBinding::Off},
        {BookletPages::ArchiveExceptCover, FoldMode::N3Outer, PrivatePrinting::False, Delegation::False,
         JobSplitting::Off, BookletSplitting::Off, ContinuousOutput::False, HeaderPage::False, ReverseOrder::False,
         SimplexPrintSpeedPriority::False, ImageRotation::Auto, PerfectBinding::Off},
        {BookletPages::ExceptCover, FoldMode::N3Outer, PrivatePrinting::True, Delegation::False, JobSplitting::Off,
         BookletSplitting::Off, ContinuousOutput::False, HeaderPage::False, ReverseOrder::False,
         SimplexPrintSpeedPriority::False, ImageRotation::Auto, PerfectBinding::Off},
        {BookletPages::AllPages, FoldMode::N3Outer, PrivatePrinting::True, Delegation::True, JobSplitting::ByCopies,
         BookletSplitting::N7, ContinuousOutput::False, HeaderPage::False, ReverseOrder::True,
         SimplexPrintSpeedPriority::False, ImageRotation::Auto, PerfectBinding::Off},
    };
    // Each row starts from defaults plus the same starting values. The All row repeats those
    // values, so All must leave every one of them as it was.
    for (const Expected& e : table) {
        // Labels a failing expectation with the BookletPages value as a number.
        SCOPED_TRACE(static_cast<int>(e.value));
        record = GetDefaultSettings();
        Put(record,
            {Imposition::Nup, FoldMode::N3Outer, PrivatePrinting::True, Delegation::True, JobSplitting::ByCopies,
             BookletSplitting::N7, ContinuousOutput::True, HeaderPage::True, ReverseOrder::True,
             SimplexPrintSpeedPriority::True, ImageRotation::N180, PerfectBinding::PrePrinted});

        // The fourth argument lists the locked fields. Imposition is locked here, so it must still
        // read Nup afterwards.
        RunSetter(record, &SetBookletPages, e.value, {FieldId::Imposition});
        EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Nup);
        EXPECT_EQ(Get(record, FieldId::FoldMode), e.fold);
        EXPECT_EQ(Get(record, FieldId::PrivatePrinting), e.privatePrinting);
        EXPECT_EQ(Get(record, FieldId::Delegation), e.delegation);
        EXPECT_EQ(Get(record, FieldId::JobSplitting), e.jobSplitting);
        EXPECT_EQ(Get(record, FieldId::BookletSplitting), e.bookletSplitting);
        EXPECT_EQ(Get(record, FieldId::ContinuousOutput), e.continuous);
        EXPECT_EQ(Get(record, FieldId::HeaderPage), e.header);
        EXPECT_EQ(Get(record, FieldId::ReverseOrder), e.reverse);
        EXPECT_EQ(Get(record, FieldId::SimplexPrintSpeedPriority), e.speed);
        EXPECT_EQ(Get(record, FieldId::ImageRotation), e.rotation);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), e.binding);
    }
}

TEST_F(BookletPagesSetter, CoverVariantsImposeABooklet)
{
    Put(record, {Imposition::Nup, Delegation::True});
    RunSetter(record, &SetBookletPages, BookletPages::OnlyCover);
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Booklet);

    // Locked, the imposition stays and the later rules still run.
    Put(record, {Imposition::Nup, Delegation::True});
    // Same record, with the imposition and delegation written back first, so this run starts where
    // the first one did.
    RunSetter(record, &SetBookletPages, BookletPages::OnlyCover, {FieldId::Imposition});
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Nup);
    // Delegation ends False, as in the OnlyCover row of the table above.
    EXPECT_EQ(Get(record, FieldId::Delegation), Delegation::False);
}

// 15b: the front cover of a booklet printed without its cover comes from
// the main feed tray, where the optional trays are fitted.
TEST_F(BookletPagesSetter, FrontCoverFromTheMainFeedTray)
{
    // An empty hardware means RunSetter receives a null Hardware pointer.
    struct Case {
        std::optional<Hardware> hardware;
        FrontCover::Value expected;
    };
    // Reading the rows: with no optional trays, or no hardware at all, the cover stays Off. With
    // optional trays, a nonzero main feed tray gives MassFeedTray and a zero one gives Standard,
    // even with 255 optional trays.
    const Case cases[] = {
        {Hardware().OptionalTrays(1).MainFeedTray(1), FrontCover::MassFeedTray},
        {Hardware().OptionalTrays(1).MainFeedTray(0), FrontCover::Standard},
        {Hardware().OptionalTrays(1).MainFeedTray(2), FrontCover::MassFeedTray},
        {Hardware().OptionalTrays(255).MainFeedTray(0), FrontCover::Standard},
        {Hardware().OptionalTrays(0).MainFeedTray(1), FrontCover::Off},
        {Hardware().OptionalTrays(0).MainFeedTray(0), FrontCover::Off},
        {std::nullopt, FrontCover::Off},
    };
    for (const Case& c : cases) {
        for (BookletPages::Value pages : kAllValues) {
            // Only these three variants print without the cover; All and OnlyCover must leave the
            // front cover Off whatever the hardware.
            const bool withoutCover = pages == BookletPages::ArchiveExceptCover || pages == BookletPages::ExceptCover ||
                                      pages == BookletPages::AllPages;
            // The pointer difference &c - cases is the row index, so a failure names both the
            // variant and the row.
            SCOPED_TRACE(testing::Message() << "pages " << int{pages} << ", case " << &c - cases);
            HalfFoldedBooklet();
            // Passes the address of the Hardware held in the optional, which lives in cases for
            // the whole loop, or null when the row has none.
            RunSetter(record, &SetBookletPages, pages, {}, c.hardware ? &*c.hardware : nullptr);
            EXPECT_EQ(Get(record, FieldId::FrontCover), withoutCover ? c.expected : FrontCover::Off);
        }
    }
}

TEST_F(BookletPagesSetter, FrontCoverRuleNeedsAHalfFoldedBookletAndAnOffCover)
{
    // One optional tray and main feed tray 1, the combination that the table maps to MassFeedTray.
    const Hardware io = Hardware().OptionalTrays(1).MainFeedTray(1);

    // Half counts as a half fold too, so the cover still comes from the mass feed tray.
    HalfFoldedBooklet(FoldMode::Half);
    RunSetter(record, &SetBookletPages, BookletPages::ExceptCover, {}, &io);
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::MassFeedTray);

    // Without the half fold the front-cover rule does not act.
    HalfFoldedBooklet(FoldMode::NonFold);
    RunSetter(record, &SetBookletPages, BookletPages::ExceptCover, {}, &io);
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Off);

    HalfFoldedBooklet();
    // A front cover already set to a tray is kept; the rule only picks a source for a cover that
    // is Off.
    Put(record, {FrontCover::Tray2});
    RunSetter(record, &SetBookletPages, BookletPages::ExceptCover, {}, &io);
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Tray2);

    HalfFoldedBooklet();
    // With FrontCover locked, AllPages cannot give it a source, and it stays Off.
    RunSetter(record, &SetBookletPages, BookletPages::AllPages, {FieldId::FrontCover}, &io);
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Off);
}

// 15a and 15c: what happens to covers the variant does not print.
TEST_F(BookletPagesSetter, CoversOfAHalfFoldedBooklet)
{
    // Expectations per variant: the front cover is cleared only by OnlyCover, and the back cover
    // survives only AllPages, All included among those that clear it.
    for (BookletPages::Value pages : kAllValues) {
        SCOPED_TRACE(static_cast<int>(pages));
        HalfFoldedBooklet();
        Put(record, {FrontCover::Tray3, BackCover::Tray1});
        RunSetter(record, &SetBookletPages, pages);
        EXPECT_EQ(Get(record, FieldId::FrontCover),
                  pages == BookletPages::OnlyCover ? FrontCover::Off : FrontCover::Tray3);
        EXPECT_EQ(Get(record, FieldId::BackCover), pages == BookletPages::AllPages ? BackCover::Tray1 : BackCover::Off);

        // Without the half fold the covers stay.
        HalfFoldedBooklet(FoldMode::NonFold);
        Put(record, {FrontCover::Tray3, BackCover::Tray1});
        RunSetter(record, &SetBookletPages, pages);
        EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Tray3);
        EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Tray1);
    }
}

// The half-fold booklet test comes after rules 1 to 14: the booklet that
// rule 1 imposes counts.
TEST_F(BookletPagesSetter, CoverRulesSeeTheBookletOfRuleOne)
{
    // The record starts as Nup with a half fold, so only a booklet set by the setter itself can
    // let the back-cover rule clear Tray1, as it does for OnlyCover.
    Put(record, {FoldMode::Half, Imposition::Nup, BackCover::Tray1});
    RunSetter(record, &SetBookletPages, BookletPages::OnlyCover);
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Booklet);
    EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Off);
}

// The half-fold booklet test is read once, before 15a: 15c still runs when
// 15b's cascade (the front cover ends envelope sealing, whose duplex
// correction turns the booklet into Simple) has changed the imposition.  The
// caller holds BookletSplitting, so that the automatic split that Simple
// brings to a half fold cannot take the back cover before 15c does.
TEST_F(BookletPagesSetter, CoverRulesRunOnWhenTheirCascadeChangesTheImposition)
{
    const Hardware io = Hardware().OptionalTrays(1).MainFeedTray(1);
    HalfFoldedBooklet(FoldMode::Half);
    Put(record, {BackCover::Tray1, SealEnvelope::True, FormFrontBackSep::True, FormPrintPattern::Single});
    RunSetter(record, &SetBookletPages, BookletPages::ExceptCover, {FieldId::BookletSplitting}, &io);
    // MassFeedTray matches the row with one optional tray and a main feed tray in the front-cover
    // table.
    EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::MassFeedTray);
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);
    EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Off);
}

}  // namespace
