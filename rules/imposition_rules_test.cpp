/*
 * Exercises SetImposition, SetReverseOrder and SetFoldInOut on records built from
 * GetDefaultSettings. Put writes the option values or field and number pairs a case needs.
 * RunSetter applies one setter with an optional list of fields the caller has already set and an
 * optional Hardware record. Get, the width-specific getters or ChangedFields read the result back.
 * Each expectation is traced through the numbered rules of the setter, which the case comments
 * cite, and fields a case does not set keep their defaults.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

// The record of the booklet example: every one of these is a direct target
// of SetImposition with Booklet.
SettingsRecord BookletExample()
{
    SettingsRecord record = GetDefaultSettings();
    // Each of these four options and the zoom of 150 is a value that some rule of a Booklet run
    // rewrites, so one run checks five rules. The zoom goes through SetU16 because it is a number,
    // not an option value.
    Put(record, {Duplex::Simplex, StapleMode::N2Staples, FoldMode::N3Outer, ImageRotation::N90});
    record.SetU16(FieldId::Zoom, 150);
    return record;
}

TEST(SetImposition, BookletCorrectsDuplexStaplingFoldZoomAndRotation)
{
    SettingsRecord record = BookletExample();
    // Traced: Simplex becomes ShortEdge by rule 1, N2Staples becomes NonStaple by rule 2 and
    // N3Outer becomes NonFold by rule 4. The zoom of 150 becomes 100 by rule 39, and N90 becomes
    // Auto by rule 42.
    RunSetter(record, &SetImposition, Imposition::Booklet);
    EXPECT_EQ(Get(record, FieldId::Duplex), Duplex::ShortEdge);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::NonFold);
    EXPECT_EQ(record.GetU16(FieldId::Zoom), 100);
    EXPECT_EQ(Get(record, FieldId::ImageRotation), ImageRotation::Auto);
}

// The caller set Duplex in the same run: rule 1 leaves it, the later rules
// still apply.
TEST(SetImposition, BookletWithDuplexLockedByTheCallerKeepsIt)
{
    SettingsRecord record = BookletExample();
    Put(record, {Duplex::Simplex});
    // The fourth argument marks Duplex as set by the caller, so rule 1 leaves Simplex in place.
    // The expectations below show the lock stops only that one target, while rules 2, 4, 39 and 42
    // still act.
    RunSetter(record, &SetImposition, Imposition::Booklet, {FieldId::Duplex});

    EXPECT_EQ(Get(record, FieldId::Duplex), Duplex::Simplex);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::NonFold);
    EXPECT_EQ(record.GetU16(FieldId::Zoom), 100);
    EXPECT_EQ(Get(record, FieldId::ImageRotation), ImageRotation::Auto);
}

// Rule 4 runs the fold's own rules before rule 28 switches mixed sizes off:
// NonFold with mixed sizes still stops job splitting.
TEST(SetImposition, TheFoldActionCascadesBeforeMixedSizesGoOff)
{
    SettingsRecord record = GetDefaultSettings();
    // No rule of SetImposition names JobSplitting, and rule 28 turns MixedPageSize off before the
    // finishing pass. The test therefore expects the Off to come from the rules that rule 4's fold
    // change sets off while mixed sizes are still True.
    Put(record, {FoldMode::N3Outer, MixedPageSize::True, JobSplitting::ByPages});
    RunSetter(record, &SetImposition, Imposition::Booklet);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::NonFold);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::Off);

    // A half fold is no target of rule 4: nothing stops job splitting.
    record = GetDefaultSettings();
    // With Half, rule 4 does not fire, so no fold change runs while mixed sizes are True. ByPages
    // survives even though rule 28 still turns mixed sizes off.
    Put(record, {FoldMode::Half, MixedPageSize::True, JobSplitting::ByPages});
    RunSetter(record, &SetImposition, Imposition::Booklet);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Half);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::ByPages);
}

// Booklet keeps a half fold and an Auto split and turns duplex to ShortEdge;
// Booklet2Fold switches both off and turns duplex to LongEdge; neither
// touches the mixed-size duplex modes.
TEST(SetImposition, HalfFoldSplitAndDuplexOfTheTwoBooklets)
{
    struct Case {
        Imposition::Value imposition;
        FoldMode::Value fold;
        BookletSplitting::Value split;
        Duplex::Value duplex;
        FoldMode::Value foldAfter;
        BookletSplitting::Value splitAfter;
        Duplex::Value duplexAfter;
    };
    // Rows traced: Booklet keeps Half or HalfStaple because rule 4 omits them, and keeps Auto
    // because rule 7 starts at N1. It clears N3 or N15 and turns LongEdge into ShortEdge by rule
    // 1. Booklet2Fold clears the half fold by rule 10 and any split from Auto up by rule 15, and
    // turns Simplex or ShortEdge into LongEdge by rule 12. MixedSizeL and MixedSizeS are in
    // neither duplex list, so they stay.
    const Case cases[] = {
        {Imposition::Booklet, FoldMode::Half, BookletSplitting::Auto, Duplex::MixedSizeL, FoldMode::Half,
         BookletSplitting::Auto, Duplex::MixedSizeL},
        {Imposition::Booklet, FoldMode::HalfStaple, BookletSplitting::Auto, Duplex::MixedSizeS, FoldMode::HalfStaple,
         BookletSplitting::Auto, Duplex::MixedSizeS},
        {Imposition::Booklet, FoldMode::Half, BookletSplitting::N3, Duplex::LongEdge, FoldMode::Half,
         BookletSplitting::Off, Duplex::ShortEdge},
        {Imposition::Booklet, FoldMode::HalfStaple, BookletSplitting::N15, Duplex::ShortEdge, FoldMode::HalfStaple,
         BookletSplitting::Off, Duplex::ShortEdge},
        {Imposition::Booklet2Fold, FoldMode::Half, BookletSplitting::Auto, Duplex::ShortEdge, FoldMode::NonFold,
         BookletSplitting::Off, Duplex::LongEdge},
        {Imposition::Booklet2Fold, FoldMode::HalfStaple, BookletSplitting::N3, Duplex::Simplex, FoldMode::NonFold,
         BookletSplitting::Off, Duplex::LongEdge},
        {Imposition::Booklet2Fold, FoldMode::Half, BookletSplitting::Off, Duplex::MixedSizeS, FoldMode::NonFold,
         BookletSplitting::Off, Duplex::MixedSizeS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "imposition " << int{c.imposition} << " fold " << int{c.fold} << " split "
                                        << int{c.split} << " duplex " << int{c.duplex});
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.fold, c.split, c.duplex});
        RunSetter(record, &SetImposition, c.imposition);
        EXPECT_EQ(Get(record, FieldId::FoldMode), c.foldAfter);
        EXPECT_EQ(Get(record, FieldId::BookletSplitting), c.splitAfter);
        EXPECT_EQ(Get(record, FieldId::Duplex), c.duplexAfter);
    }
}

// What each imposition switches off, and what it leaves: one field set on
// the default record per case.
TEST(SetImposition, WhatEachImpositionSwitchesOff)
{
    struct Case {
        Imposition::Value imposition;
        FieldChange change;
    };
    // A row whose before and after match pins a rule that must not fire. Booklet keeps OnlyCover
    // and ExceptCover because rules 11, 18, 22 and 26 skip it, keeps the gutter settings that only
    // Booklet2Fold clears, and keeps a Reverse direction that only Simple resets. Nup keeps
    // duplex, stapling, reverse order and speed priority. Simple keeps zoom, PPS tray, sealing,
    // prepend, rotation and binding because the rules for those fields exclude it.
    const Case cases[] = {
        {Imposition::Booklet, OptionChange(PunchMode::N3Holes, PunchMode::NonPunch)},
        {Imposition::Booklet, OptionChange(FormPrintPattern::DoubleLongEdge, FormPrintPattern::Off)},
        {Imposition::Booklet, OptionChange(ReverseOrder::True, ReverseOrder::False)},
        {Imposition::Booklet, OptionChange(BookletPages::OnlyCover, BookletPages::OnlyCover)},
        {Imposition::Booklet, OptionChange(BookletPages::ExceptCover, BookletPages::ExceptCover)},
        {Imposition::Booklet, OptionChange(MixedPageSize::True, MixedPageSize::False)},
        {Imposition::Booklet, OptionChange(RotateBigPages::True, RotateBigPages::False)},
        {Imposition::Booklet, OptionChange(TrayPPS::True, TrayPPS::False)},
        {Imposition::Booklet, OptionChange(SimplexPrintSpeedPriority::True, SimplexPrintSpeedPriority::False)},
        {Imposition::Booklet, OptionChange(SealEnvelope::True, SealEnvelope::False)},
        {Imposition::Booklet, OptionChange(Prepend::Dynamic, Prepend::Off)},
        {Imposition::Booklet, OptionChange(Append::Custom10, Append::Off)},
        {Imposition::Booklet, OptionChange(PerfectBinding::OneInOne, PerfectBinding::Off)},
        {Imposition::Booklet, OptionChange(GutterAutoReducing::True, GutterAutoReducing::True)},
        {Imposition::Booklet, {FieldId::GutterDistance, 5000, 5000}},
        {Imposition::Booklet, OptionChange(ImpositionDirection::Reverse, ImpositionDirection::Reverse)},
        {Imposition::Booklet2Fold, OptionChange(StapleMode::N1Staple, StapleMode::NonStaple)},
        {Imposition::Booklet2Fold, OptionChange(PunchMode::N2Holes, PunchMode::NonPunch)},
        {Imposition::Booklet2Fold, OptionChange(FoldMode::Z_Fold, FoldMode::NonFold)},
        {Imposition::Booklet2Fold, OptionChange(BookletPages::ArchiveExceptCover, BookletPages::All)},
        {Imposition::Booklet2Fold, OptionChange(BookletPages::AllPages, BookletPages::AllPages)},
        {Imposition::Booklet2Fold, OptionChange(FormPrintPattern::Single, FormPrintPattern::Off)},
        {Imposition::Booklet2Fold, OptionChange(ReverseOrder::True, ReverseOrder::False)},
        {Imposition::Booklet2Fold, OptionChange(GutterAutoReducing::True, GutterAutoReducing::False)},
        {Imposition::Booklet2Fold, {FieldId::GutterDistance, 5000, 0}},
        {Imposition::Booklet2Fold, OptionChange(SimplexPrintSpeedPriority::True, SimplexPrintSpeedPriority::False)},
        {Imposition::Booklet2Fold, {FieldId::Zoom, 150, 100}},
        {Imposition::Nup, OptionChange(BookletPages::OnlyCover, BookletPages::All)},
        {Imposition::Nup, OptionChange(FormPrintPattern::SingleDoubleShortEdge, FormPrintPattern::Off)},
        {Imposition::Nup, OptionChange(BookletSplitting::Auto, BookletSplitting::Off)},
        {Imposition::Nup, OptionChange(FoldMode::Half, FoldMode::NonFold)},
        {Imposition::Nup, OptionChange(Duplex::Simplex, Duplex::Simplex)},
        {Imposition::Nup, OptionChange(StapleMode::N2Staples, StapleMode::N2Staples)},
        {Imposition::Nup, OptionChange(ReverseOrder::True, ReverseOrder::True)},
        {Imposition::Nup, OptionChange(SimplexPrintSpeedPriority::True, SimplexPrintSpeedPriority::True)},
        {Imposition::Nup, OptionChange(TrayPPS::True, TrayPPS::False)},
        {Imposition::Nup, OptionChange(ImageRotation::N270, ImageRotation::Auto)},
        {Imposition::NupCopy, OptionChange(BookletPages::ExceptCover, BookletPages::All)},
        {Imposition::NupCopy, OptionChange(BookletSplitting::N15, BookletSplitting::Off)},
        {Imposition::NupCopy, OptionChange(FormPrintPattern::DoubleShortEdge, FormPrintPattern::Off)},
        {Imposition::NupCopy, OptionChange(FoldMode::N2Fold, FoldMode::NonFold)},
        {Imposition::NupCopy, OptionChange(MixedPageSize::True, MixedPageSize::False)},
        {Imposition::NupCopy, OptionChange(Prepend::Custom1, Prepend::Off)},
        {Imposition::NupCopy, OptionChange(ImageRotation::N0, ImageRotation::Auto)},
        {Imposition::Simple, OptionChange(BookletPages::ArchiveExceptCover, BookletPages::All)},
        {Imposition::Simple, OptionChange(BookletPages::AllPages, BookletPages::AllPages)},
        {Imposition::Simple, OptionChange(ImpositionDirection::Reverse, ImpositionDirection::Forward)},
        {Imposition::Simple, OptionChange(MixedPageSize::True, MixedPageSize::True)},
        {Imposition::Simple, OptionChange(TrayPPS::True, TrayPPS::True)},
        {Imposition::Simple, OptionChange(SealEnvelope::True, SealEnvelope::True)},
        {Imposition::Simple, OptionChange(Prepend::Custom1, Prepend::Custom1)},
        {Imposition::Simple, OptionChange(ImageRotation::N90, ImageRotation::N90)},
        {Imposition::Simple, OptionChange(PerfectBinding::PrePrinted, PerfectBinding::PrePrinted)},
        {Imposition::Simple, {FieldId::Zoom, 150, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "imposition " << int{c.imposition} << ", "
                                        << GetFieldInfo(c.change.field).name << " " << c.change.before);
        // Only the row's field differs from the defaults. A row whose after matches its before
        // shows that neither this imposition's rules nor the finishing pass move that field from
        // that value.
        SettingsRecord record = GetDefaultSettings();
        Put(record, {{c.change.field, c.change.before}});
        RunSetter(record, &SetImposition, c.imposition);
        EXPECT_EQ(Get(record, c.change.field), c.change.after);
    }
}

// The covers of a half-folded booklet (rules 45 to 55) and the front cover
// of an AllPages booklet from the installed trays (rules 56 to 58).
TEST(SetImposition, BookletCoversByBookletPagesAndHardware)
{
    // The rows expect Hardware() to leave both readings at zero. So standardMain has
    // MainFeedTray() 0 with optional trays and reaches rules 48, 49 and 51, and noOptionalTrays
    // has main 1 without them. nothing has both at zero, which among the hardware rules only rule
    // 57 accepts.
    const Hardware bothTrays = Hardware().OptionalTrays(1).MainFeedTray(1);
    const Hardware standardMain = Hardware().OptionalTrays(1);
    const Hardware noOptionalTrays = Hardware().MainFeedTray(1);
    const Hardware nothing = Hardware();
    struct Case {
        const char* what;
        FoldMode::Value fold;
        BookletPages::Value pages;
        FrontCover::Value front;
        BackCover::Value back;
        const Hardware* io;
        FrontCover::Value frontAfter;
        BackCover::Value backAfter;
    };
    // Row traces: ExceptCover with noOptionalTrays fails rules 47 and 49, which both need optional
    // trays, so the front cover stays Off. A null hardware pointer fails every rule that reads io,
    // yet rules 45 and 52 to 55 still act because they read none. With NonFold, OnlyCover and
    // ExceptCover keep their covers, since those rules sit inside the half-fold group.
    const Case cases[] = {
        {"45, 53", FoldMode::Half, BookletPages::OnlyCover, FrontCover::Tray2, BackCover::Tray1, nullptr,
         FrontCover::Off, BackCover::Off},
        {"47", FoldMode::Half, BookletPages::ExceptCover, FrontCover::Off, BackCover::Off, &bothTrays,
         FrontCover::MassFeedTray, BackCover::Off},
        {"49", FoldMode::Half, BookletPages::ExceptCover, FrontCover::Off, BackCover::Off, &standardMain,
         FrontCover::Standard, BackCover::Off},
        {"no optional trays", FoldMode::Half, BookletPages::ExceptCover, FrontCover::Off, BackCover::Off,
         &noOptionalTrays, FrontCover::Off, BackCover::Off},
        {"no hardware", FoldMode::Half, BookletPages::ExceptCover, FrontCover::Off, BackCover::Off, nullptr,
         FrontCover::Off, BackCover::Off},
        {"46, 55", FoldMode::HalfStaple, BookletPages::ArchiveExceptCover, FrontCover::Off, BackCover::Tray3,
         &bothTrays, FrontCover::MassFeedTray, BackCover::Off},
        {"48", FoldMode::HalfStaple, BookletPages::ArchiveExceptCover, FrontCover::Off, BackCover::Off, &standardMain,
         FrontCover::Standard, BackCover::Off},
        {"54", FoldMode::Half, BookletPages::ExceptCover, FrontCover::Tray1, BackCover::MassFeedTray, nullptr,
         FrontCover::Tray1, BackCover::Off},
        {"52", FoldMode::Half, BookletPages::All, FrontCover::Tray1, BackCover::Standard, nullptr, FrontCover::Tray1,
         BackCover::Off},
        {"50", FoldMode::Half, BookletPages::AllPages, FrontCover::Off, BackCover::Tray1, &bothTrays,
         FrontCover::MassFeedTray, BackCover::Tray1},
        {"51", FoldMode::Half, BookletPages::AllPages, FrontCover::Off, BackCover::Off, &standardMain,
         FrontCover::Standard, BackCover::Off},
        // 57 and 58 take the Standard tray even where byte 5 says no
        // optional trays are fitted.
        {"58 with a half fold", FoldMode::Half, BookletPages::AllPages, FrontCover::Off, BackCover::Off,
         &noOptionalTrays, FrontCover::Standard, BackCover::Off},
        {"57", FoldMode::Half, BookletPages::AllPages, FrontCover::Off, BackCover::Off, &nothing, FrontCover::Standard,
         BackCover::Off},
        // Without a half fold the group does not apply; rules 56 to 58 do.
        {"56", FoldMode::NonFold, BookletPages::AllPages, FrontCover::Off, BackCover::Tray1, &bothTrays,
         FrontCover::MassFeedTray, BackCover::Tray1},
        {"57 without a fold", FoldMode::NonFold, BookletPages::AllPages, FrontCover::Off, BackCover::Off, &standardMain,
         FrontCover::Standard, BackCover::Off},
        {"58", FoldMode::NonFold, BookletPages::AllPages, FrontCover::Off, BackCover::Off, &noOptionalTrays,
         FrontCover::Standard, BackCover::Off},
        {"AllPages without hardware", FoldMode::NonFold, BookletPages::AllPages, FrontCover::Off, BackCover::Off,
         nullptr, FrontCover::Off, BackCover::Off},
        {"no group: OnlyCover", FoldMode::NonFold, BookletPages::OnlyCover, FrontCover::Tray2, BackCover::Tray1,
         &bothTrays, FrontCover::Tray2, BackCover::Tray1},
        {"no group: ExceptCover", FoldMode::NonFold, BookletPages::ExceptCover, FrontCover::Off, BackCover::Tray1,
         &bothTrays, FrontCover::Off, BackCover::Tray1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.fold, c.pages, c.front, c.back});
        // The empty list locks no field. c.io may be null, in which case the setter runs without
        // hardware bytes.
        RunSetter(record, &SetImposition, Imposition::Booklet, {}, c.io);
        EXPECT_EQ(Get(record, FieldId::FrontCover), c.frontAfter);
        EXPECT_EQ(Get(record, FieldId::BackCover), c.backAfter);
    }
}

// The finishing pass runs on every call, whatever the imposition, even one
// no value names: an offset the paper does not take goes off.
TEST(SetImposition, FinishingPassRunsForEveryValue)
{
    // BYTE{9} is an imposition no name covers. It fails every rule that lists impositions by name,
    // yet the finishing pass still clears the offset.
    for (BYTE imposition : {BYTE{Imposition::Simple}, BYTE{Imposition::Booklet}, BYTE{Imposition::Booklet2Fold},
                            BYTE{Imposition::Nup}, BYTE{Imposition::NupCopy}, BYTE{9}}) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {PageSize::A5, OutputTray::Stacker, JogMode::BetweenSets});
        RunSetter(record, &SetImposition, imposition);
        EXPECT_EQ(Get(record, FieldId::JogMode), JogMode::Off) << int{imposition};
    }
}

// The half fold of rules 45 to 55 is read after the finishing pass: a half
// fold the paper does not take is gone by then, and the covers stay.
TEST(SetImposition, CoverGroupReadsTheFoldAfterTheFinishingPass)
{
    struct Case {
        PageSize::Value paper;
        FoldMode::Value foldAfter;
        FrontCover::Value frontAfter;
    };
    // A3 keeps the half fold through the pass, so rule 45 clears the Tray2 front cover. With A5
    // the pass ends the fold before the group reads it, so Tray2 stays.
    const Case cases[] = {
        {PageSize::A3, FoldMode::Half, FrontCover::Off},
        {PageSize::A5, FoldMode::NonFold, FrontCover::Tray2},
    };
    for (const Case& c : cases) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.paper, FoldMode::Half, BookletPages::OnlyCover, FrontCover::Tray2});
        RunSetter(record, &SetImposition, Imposition::Booklet);
        EXPECT_EQ(Get(record, FieldId::FoldMode), c.foldAfter) << int{c.paper};
        EXPECT_EQ(Get(record, FieldId::FrontCover), c.frontAfter) << int{c.paper};
    }
}

// The covers are Booklet's alone.
TEST(SetImposition, OtherImpositionsLeaveTheCovers)
{
    const Hardware bothTrays = Hardware().OptionalTrays(1).MainFeedTray(1);
    // Rules 45 to 60 all require Booklet. With both trays fitted and an AllPages record whose
    // front cover is Off, none of these impositions fills that cover or clears the Tray1 back
    // cover.
    for (Imposition::Value imposition : {Imposition::Simple, Imposition::Nup, Imposition::NupCopy}) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {BookletPages::AllPages, FrontCover::Off, BackCover::Tray1});
        RunSetter(record, &SetImposition, imposition, {}, &bothTrays);
        EXPECT_EQ(Get(record, FieldId::FrontCover), FrontCover::Off) << int{imposition};
        EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Tray1) << int{imposition};
    }
}

TEST(SetImposition, BookletFinishSideFollowsTheOrientation)
{
    struct Case {
        Imposition::Value imposition;
        Orientation::Value orientation;
        FinishSide::Value side;
        FinishSide::Value sideAfter;
    };
    // Rows traced: landscape Left and Right become Top by rule 59, and portrait Top becomes Left
    // by rule 60. Landscape Top and portrait Right match neither rule. Simple and Booklet2Fold
    // fail both because they need Booklet.
    const Case cases[] = {
        {Imposition::Booklet, Orientation::Land, FinishSide::Left, FinishSide::Top},
        {Imposition::Booklet, Orientation::Land, FinishSide::Right, FinishSide::Top},
        {Imposition::Booklet, Orientation::Land, FinishSide::Top, FinishSide::Top},
        {Imposition::Booklet, Orientation::Port, FinishSide::Top, FinishSide::Left},
        {Imposition::Booklet, Orientation::Port, FinishSide::Right, FinishSide::Right},
        {Imposition::Simple, Orientation::Land, FinishSide::Left, FinishSide::Left},
        {Imposition::Booklet2Fold, Orientation::Port, FinishSide::Top, FinishSide::Top},
    };
    for (const Case& c : cases) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.orientation, c.side});
        RunSetter(record, &SetImposition, c.imposition);
        EXPECT_EQ(Get(record, FieldId::FinishSide), c.sideAfter)
            << "imposition " << int{c.imposition} << " orientation " << int{c.orientation} << " side " << int{c.side};
    }
}

// Simple with a half fold turns an Off split into Auto, and the split's own
// rules run within that action (its rule 24 resets the zoom, which Simple
// itself keeps).
TEST(SetImposition, SimpleWithAHalfFoldSplitsAutomatically)
{
    for (FoldMode::Value fold : {FoldMode::Half, FoldMode::HalfStaple}) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {fold, BookletSplitting::Off});
        record.SetU16(FieldId::Zoom, 150);
        // Rule 61 or 62 sets the Auto split. Simple skips rule 39, so the test expects the drop
        // from 150 to 100 to come from the split's own rules run inside that action.
        RunSetter(record, &SetImposition, Imposition::Simple);
        EXPECT_EQ(Get(record, FieldId::BookletSplitting), BookletSplitting::Auto) << int{fold};
        EXPECT_EQ(Get(record, FieldId::FoldMode), fold);
        EXPECT_EQ(record.GetU16(FieldId::Zoom), 100);
    }

    // N2Fold is neither Half nor HalfStaple, so rules 61 and 62 stay quiet, and Simple skips rules
    // 39 to 41. The empty result, Imposition included, also expects the default record to hold
    // Simple already.
    SettingsRecord before = GetDefaultSettings();
    Put(before, {FoldMode::N2Fold, BookletSplitting::Off});
    before.SetU16(FieldId::Zoom, 150);
    SettingsRecord record = before;
    RunSetter(record, &SetImposition, Imposition::Simple);
    EXPECT_EQ(ChangedFields(before, record), FieldNames{});
}

TEST(SetReverseOrder, TrueEndsBookletsAndWhatGoesWithThem)
{
    SettingsRecord record = GetDefaultSettings();
    Put(record, {Imposition::Booklet2Fold,
                 BookletSplitting::N3,
                 BookletPages::ExceptCover,
                 SealEnvelope::True,
                 PerfectBinding::OneInOne,
                 {FieldId::CreepCompensation, 2000}});
    // Traced: rule 1 turns Booklet2Fold into Simple, 2 clears the N3 split, 3 turns ExceptCover
    // into All and 4 ends sealing. Rule 5 zeroes the creep of 2000, read back with GetU32 as a
    // 32-bit number, and rule 6 ends the OneInOne binding.
    RunSetter(record, &SetReverseOrder, ReverseOrder::True);

    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);
    EXPECT_EQ(Get(record, FieldId::BookletSplitting), BookletSplitting::Off);
    EXPECT_EQ(Get(record, FieldId::BookletPages), BookletPages::All);
    EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::False);
    EXPECT_EQ(record.GetU32(FieldId::CreepCompensation), 0u);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
}

// False applies no rule; an index no value names applies rule 5 alone.
TEST(SetReverseOrder, FalseChangesNothingAndAnUnnamedIndexOnlyTheCreep)
{
    SettingsRecord loaded = GetDefaultSettings();
    Put(loaded, {Imposition::Booklet,
                 BookletSplitting::N3,
                 BookletPages::ExceptCover,
                 SealEnvelope::True,
                 PerfectBinding::OneInOne,
                 ReverseOrder::True,
                 {FieldId::CreepCompensation, 2000}});

    SettingsRecord record = loaded;
    // With False, every rule but 5 fails its True test and rule 5 excludes False outright. So only
    // the written ReverseOrder byte differs from the loaded record.
    RunSetter(record, &SetReverseOrder, ReverseOrder::False);
    EXPECT_EQ(ChangedFields(loaded, record), FieldNames{"ReverseOrder"});

    record = loaded;
    // The byte 2 fails every Is(True) test but passes rule 5's IsNot(False). Only the creep is
    // zeroed besides the ReverseOrder byte itself.
    RunSetter(record, &SetReverseOrder, 2);
    EXPECT_EQ(ChangedFields(loaded, record), (FieldNames{"CreepCompensation", "ReverseOrder"}));
    EXPECT_EQ(record.GetU32(FieldId::CreepCompensation), 0u);
}

TEST(SetFoldInOut, OutsideEndsTheFoldsThatFoldInside)
{
    struct Case {
        FoldMode::Value fold;
        FoldMode::Value after;
    };
    // Rule 1 lists Half, HalfStaple and Z_Fold, so the three other folds stay. Rule 2 clears the
    // PrePrinted binding in every row.
    const Case cases[] = {
        {FoldMode::Half, FoldMode::NonFold},    {FoldMode::HalfStaple, FoldMode::NonFold},
        {FoldMode::Z_Fold, FoldMode::NonFold},  {FoldMode::N3Outer, FoldMode::N3Outer},
        {FoldMode::N3Inner, FoldMode::N3Inner}, {FoldMode::N2Fold, FoldMode::N2Fold},
    };
    for (const Case& c : cases) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.fold, PerfectBinding::PrePrinted});
        RunSetter(record, &SetFoldInOut, FoldInOut::Outside);
        EXPECT_EQ(Get(record, FieldId::FoldMode), c.after) << int{c.fold};
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
    }
}

TEST(SetFoldInOut, InsideChangesNothing)
{
    SettingsRecord loaded = GetDefaultSettings();
    Put(loaded, {FoldMode::Half, PerfectBinding::PrePrinted, FoldInOut::Outside});
    SettingsRecord record = loaded;
    // Both rules test Outside, so Inside only replaces the FoldInOut byte, from Outside to Inside.
    RunSetter(record, &SetFoldInOut, FoldInOut::Inside);
    EXPECT_EQ(ChangedFields(loaded, record), FieldNames{"FoldInOut"});
}

// A locked target keeps its value; the other rules still apply.
TEST(SetFoldInOut, LockedFoldStays)
{
    SettingsRecord record = GetDefaultSettings();
    Put(record, {PerfectBinding::OneInOne, FoldMode::Z_Fold});
    // FoldMode is locked, so rule 1 cannot end the Z_Fold. Rule 2 does not depend on the fold and
    // still clears OneInOne.
    RunSetter(record, &SetFoldInOut, FoldInOut::Outside, {FieldId::FoldMode});
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Z_Fold);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
}

}  // namespace
