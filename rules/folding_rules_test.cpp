#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

constexpr FoldMode::Value kEveryFold[] = {FoldMode::NonFold, FoldMode::Half,   FoldMode::HalfStaple, FoldMode::N3Outer,
                                          FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold};

// Rules 109 to 112 on the booklet split.
TEST(SetFoldMode, BookletSplitCounts)
{
    struct Case {
        FoldMode::Value fold;
        Imposition::Value imposition;
        BookletSplitting::Value split;
        BookletSplitting::Value after;
    };
    const Case cases[] = {
        {FoldMode::Half, Imposition::Simple, BookletSplitting::N12, BookletSplitting::N5},
        {FoldMode::Half, Imposition::Simple, BookletSplitting::N6, BookletSplitting::N5},
        {FoldMode::Half, Imposition::Simple, BookletSplitting::N15, BookletSplitting::N5},
        {FoldMode::Half, Imposition::Simple, BookletSplitting::N5, BookletSplitting::N5},
        {FoldMode::Half, Imposition::Simple, BookletSplitting::N4, BookletSplitting::N4},
        {FoldMode::Half, Imposition::Simple, BookletSplitting::Auto, BookletSplitting::Auto},
        {FoldMode::Half, Imposition::Simple, BookletSplitting::Off, BookletSplitting::Auto},
        {FoldMode::HalfStaple, Imposition::Simple, BookletSplitting::Off, BookletSplitting::Auto},
        {FoldMode::HalfStaple, Imposition::Simple, BookletSplitting::N12, BookletSplitting::N12},
        {FoldMode::Half, Imposition::Booklet, BookletSplitting::Off, BookletSplitting::Off},
        {FoldMode::Half, Imposition::Booklet, BookletSplitting::Auto, BookletSplitting::Auto},
        {FoldMode::NonFold, Imposition::Booklet, BookletSplitting::Auto, BookletSplitting::Off},
        {FoldMode::NonFold, Imposition::Simple, BookletSplitting::N3, BookletSplitting::Off},
        {FoldMode::N3Inner, Imposition::Simple, BookletSplitting::Auto, BookletSplitting::Off},
        {FoldMode::N2Fold, Imposition::Simple, BookletSplitting::N12, BookletSplitting::Off},
    };
    for (const Case& c : cases) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.imposition, c.split});
        RunSetter(record, &SetFoldMode, c.fold);
        EXPECT_EQ(Get(record, FieldId::BookletSplitting), c.after)
            << "fold " << int{c.fold} << " imposition " << int{c.imposition} << " split " << int{c.split};
    }
}

// Rule 105: NonFold, 3Outer, Z_Fold and 2Fold reset the creep compensation;
// Half, HalfStaple and 3Inner keep it.
TEST(SetFoldMode, CreepCompensationReset)
{
    for (FoldMode::Value fold : kEveryFold) {
        const bool keeps = fold == FoldMode::Half || fold == FoldMode::HalfStaple || fold == FoldMode::N3Inner;
        SettingsRecord record = GetDefaultSettings();
        record.SetU32(FieldId::CreepCompensation, 2000);
        RunSetter(record, &SetFoldMode, fold);
        EXPECT_EQ(record.GetU32(FieldId::CreepCompensation), keeps ? 2000u : 0u) << int{fold};
    }
}

// Rules 3 to 29: the trays each fold leaves for Auto.
TEST(SetFoldMode, OutputTraysEachFoldLeaves)
{
    struct Case {
        OutputTray::Value tray;
        std::vector<FoldMode::Value> toAuto;
    };
    const std::vector<FoldMode::Value> everyFold = {FoldMode::Half,    FoldMode::HalfStaple, FoldMode::N3Outer,
                                                    FoldMode::N3Inner, FoldMode::Z_Fold,     FoldMode::N2Fold};
    const Case cases[] = {
        {OutputTray::FaceDown, everyFold},
        {OutputTray::FaceDownOffsetStaple, everyFold},
        {OutputTray::WideStacker, everyFold},
        {OutputTray::AutoStacker, everyFold},
        {OutputTray::Top, everyFold},
        {OutputTray::Stacker,
         {FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::N2Fold}},
        {OutputTray::MassVolume, {FoldMode::Z_Fold}},
        {OutputTray::Auto, {}},
    };
    for (const Case& c : cases) {
        for (FoldMode::Value fold : kEveryFold) {
            const bool toAuto = std::find(c.toAuto.begin(), c.toAuto.end(), fold) != c.toAuto.end();
            SettingsRecord record = GetDefaultSettings();
            Put(record, {PageSize::A3, FinishSide::Top, c.tray});
            RunSetter(record, &SetFoldMode, fold);
            EXPECT_EQ(Get(record, FieldId::OutputTray), toAuto ? OutputTray::Auto : c.tray)
                << "tray " << int{c.tray} << " fold " << int{fold};
        }
    }
}

// Z_Fold on a paper it fits keeps stapling, punching, separator sheets, the
// header page, the back cover and an offset without mixed sizes; a half fold
// switches them all off.
TEST(SetFoldMode, ZFoldKeepsWhatTheOtherFoldsSwitchOff)
{
    SettingsRecord before = GetDefaultSettings();
    Put(before, {PageSize::A3, FinishSide::Top, StapleMode::N1Staple, PunchMode::N2Holes, JobSepSheet::BetweenJobs,
                 HeaderPage::True, BackCover::Tray1, JogMode::BetweenJobs});
    SettingsRecord record = before;
    RunSetter(record, &SetFoldMode, FoldMode::Z_Fold);
    EXPECT_EQ(ChangedFields(before, record), FieldNames{"FoldMode"});

    record = before;
    RunSetter(record, &SetFoldMode, FoldMode::Half);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(record, FieldId::PunchMode), PunchMode::NonPunch);
    EXPECT_EQ(Get(record, FieldId::JobSepSheet), JobSepSheet::Off);
    EXPECT_EQ(Get(record, FieldId::HeaderPage), HeaderPage::False);
    EXPECT_EQ(Get(record, FieldId::BackCover), BackCover::Off);
    EXPECT_EQ(Get(record, FieldId::JogMode), JogMode::Off);
}

// Z_Fold with mixed sizes: the offset and continuous output go off (rules
// 39, 40); a form overlay, a form, or a page to prepend or append also ends
// the mixed sizes (rules 41 to 90).  The Z-fold group (125, 126) applies
// only without mixed sizes at its start: on B5, which the fold never fits,
// it takes a target paper from the Z-fold's own list (B4 first for a B
// paper); on A3 with two staples along the height edge it moves the side.
TEST(SetFoldMode, ZFoldWithMixedSizesAndAForm)
{
    struct Case {
        PageSize::Value paper;
        StapleMode::Value staple;
        Form2::Value form;
        MixedPageSize::Value mixed;
        MixedPageSize::Value mixedAfter;
        FinishSide::Value sideAfter;
        TargetPaperSize::Value targetAfter;
    };
    const Case cases[] = {
        {PageSize::B5, StapleMode::NonStaple, Form2::Custom3, MixedPageSize::True, MixedPageSize::False,
         FinishSide::Left, TargetPaperSize::B4},
        {PageSize::A3, StapleMode::N2Staples, Form2::Custom3, MixedPageSize::True, MixedPageSize::False,
         FinishSide::Top, TargetPaperSize::Auto},
        {PageSize::B5, StapleMode::NonStaple, Form2::NoForm, MixedPageSize::True, MixedPageSize::True, FinishSide::Left,
         TargetPaperSize::Auto},
        {PageSize::A3, StapleMode::N2Staples, Form2::NoForm, MixedPageSize::True, MixedPageSize::True, FinishSide::Left,
         TargetPaperSize::Auto},
        {PageSize::B5, StapleMode::NonStaple, Form2::NoForm, MixedPageSize::False, MixedPageSize::False,
         FinishSide::Left, TargetPaperSize::B4},
        {PageSize::A3, StapleMode::N2Staples, Form2::NoForm, MixedPageSize::False, MixedPageSize::False,
         FinishSide::Top, TargetPaperSize::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "paper " << int{c.paper} << " form " << int{c.form} << " mixed "
                                        << int{c.mixed});
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.paper, c.staple, c.form, c.mixed, JogMode::BetweenSets, ContinuousOutput::True});
        RunSetter(record, &SetFoldMode, FoldMode::Z_Fold);
        if (c.mixed == MixedPageSize::True) {
            EXPECT_EQ(Get(record, FieldId::JogMode), JogMode::Off);
            EXPECT_EQ(Get(record, FieldId::ContinuousOutput), ContinuousOutput::False);
        }
        EXPECT_EQ(Get(record, FieldId::MixedPageSize), c.mixedAfter);
        EXPECT_EQ(Get(record, FieldId::FinishSide), c.sideAfter);
        EXPECT_EQ(Get(record, FieldId::TargetPaperSize), c.targetAfter);
    }
}

// Every value of rules 41 to 90 ends the mixed sizes of a Z-fold; with
// NonFold the same values leave them.
TEST(SetFoldMode, EveryFormValueEndsMixedSizesOfAZFold)
{
    struct Case {
        FieldId field;
        BYTE first;
        BYTE last;
    };
    const Case cases[] = {
        {FieldId::FormPrintPattern, FormPrintPattern::Single, FormPrintPattern::SingleDoubleShortEdge},
        {FieldId::FormFrontBackSep, FormFrontBackSep::True, FormFrontBackSep::True},
        {FieldId::Form1, Form1::Custom1, Form1::Dynamic},
        {FieldId::Form2, Form2::Custom1, Form2::Dynamic},
        {FieldId::Prepend, Prepend::Custom1, Prepend::Dynamic},
        {FieldId::Append, Append::Custom1, Append::Dynamic},
    };
    for (const Case& c : cases) {
        for (int value = c.first; value <= c.last; ++value) {
            SCOPED_TRACE(testing::Message() << GetFieldInfo(c.field).name << " " << value);
            SettingsRecord record = GetDefaultSettings();
            Put(record, {MixedPageSize::True});
            record.SetIndex(c.field, static_cast<BYTE>(value));
            SettingsRecord unfolded = record;
            RunSetter(record, &SetFoldMode, FoldMode::Z_Fold);
            EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
            RunSetter(unfolded, &SetFoldMode, FoldMode::NonFold);
            EXPECT_EQ(Get(unfolded, FieldId::MixedPageSize), MixedPageSize::True);
        }
    }
}

// NonFold with mixed sizes: job splitting goes off (rule 38), stapling ends
// the mixed sizes (rule 101) and a booklet split goes off (rule 94).
TEST(SetFoldMode, NonFoldWithMixedSizesAndStapling)
{
    SettingsRecord record = GetDefaultSettings();
    Put(record, {MixedPageSize::True, JobSplitting::ByPages, StapleMode::N1Staple, BookletSplitting::N3});
    RunSetter(record, &SetFoldMode, FoldMode::NonFold);
    EXPECT_EQ(Get(record, FieldId::JobSplitting), JobSplitting::Off);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(record, FieldId::BookletSplitting), BookletSplitting::Off);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::N1Staple);
}

// A target the caller set keeps its value; every other rule still applies.
TEST(SetFoldMode, LockedOutputTrayStays)
{
    SettingsRecord record = GetDefaultSettings();
    Put(record, {StapleMode::N2Staples, HeaderPage::True, OutputTray::Top});
    RunSetter(record, &SetFoldMode, FoldMode::Half, {FieldId::OutputTray});
    EXPECT_EQ(Get(record, FieldId::OutputTray), OutputTray::Top);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(record, FieldId::HeaderPage), HeaderPage::False);
    EXPECT_EQ(Get(record, FieldId::BookletSplitting), BookletSplitting::Auto);
}

// Rules 113 to 116: the front cover of a half-folded booklet from the tray
// the hardware offers, chosen once: the mass feed tray when usable, else the
// standard tray when usable, else none.
TEST(SetFoldMode, HalfFoldedBookletCoverTray)
{
    const Hardware bothTrays = Hardware().OptionalTrays(1).MainFeedTray(1);
    const Hardware mainTrayTwo = Hardware().OptionalTrays(1).MainFeedTray(2);
    const Hardware standardMain = Hardware().OptionalTrays(1);
    const Hardware noOptionalTrays = Hardware().MainFeedTray(1);
    struct Case {
        const char* what;
        FoldMode::Value fold;
        Imposition::Value imposition;
        BookletPages::Value pages;
        FrontCover::Value front;
        const Hardware* io;
        FrontCover::Value after;
    };
    const Case cases[] = {
        {"115 mass feed", FoldMode::Half, Imposition::Booklet, BookletPages::ExceptCover, FrontCover::Off, &bothTrays,
         FrontCover::MassFeedTray},
        {"115 main tray 2", FoldMode::Half, Imposition::Booklet, BookletPages::ExceptCover, FrontCover::Off,
         &mainTrayTwo, FrontCover::MassFeedTray},
        {"115 standard", FoldMode::Half, Imposition::Booklet, BookletPages::ExceptCover, FrontCover::Off, &standardMain,
         FrontCover::Standard},
        {"no optional trays", FoldMode::Half, Imposition::Booklet, BookletPages::ExceptCover, FrontCover::Off,
         &noOptionalTrays, FrontCover::Off},
        {"no hardware", FoldMode::Half, Imposition::Booklet, BookletPages::ExceptCover, FrontCover::Off, nullptr,
         FrontCover::Off},
        {"114", FoldMode::HalfStaple, Imposition::Booklet, BookletPages::ArchiveExceptCover, FrontCover::Off,
         &standardMain, FrontCover::Standard},
        {"116", FoldMode::HalfStaple, Imposition::Booklet, BookletPages::AllPages, FrontCover::Off, &bothTrays,
         FrontCover::MassFeedTray},
        {"113", FoldMode::Half, Imposition::Booklet, BookletPages::OnlyCover, FrontCover::Tray2, &bothTrays,
         FrontCover::Off},
        {"a cover already set", FoldMode::Half, Imposition::Booklet, BookletPages::ExceptCover, FrontCover::Tray3,
         &bothTrays, FrontCover::Tray3},
        {"BookletPages All", FoldMode::Half, Imposition::Booklet, BookletPages::All, FrontCover::Off, &bothTrays,
         FrontCover::Off},
        {"not a booklet", FoldMode::Half, Imposition::Simple, BookletPages::ExceptCover, FrontCover::Off, &bothTrays,
         FrontCover::Off},
        {"not folded", FoldMode::NonFold, Imposition::Booklet, BookletPages::ExceptCover, FrontCover::Off, &bothTrays,
         FrontCover::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.imposition, c.pages, c.front});
        RunSetter(record, &SetFoldMode, c.fold, {}, c.io);
        EXPECT_EQ(Get(record, FieldId::FrontCover), c.after);
    }
}

// 3Inner on A4 with the holes along the height edge, where the tri-fold
// does not fit: the free finishing side moves (rule 121) and no target
// paper is chosen; a side the caller set brings a target paper (rule 122),
// unless a paper option is locked.
TEST(SetFoldMode, TriFoldMovesTheSideOrChoosesAPaper)
{
    {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {PunchMode::N2Holes});
        RunSetter(record, &SetFoldMode, FoldMode::N3Inner, {FieldId::PunchMode});
        EXPECT_EQ(Get(record, FieldId::FinishSide), FinishSide::Top);
        EXPECT_EQ(Get(record, FieldId::TargetPaperSize), TargetPaperSize::Auto);
    }
    {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {PunchMode::N2Holes, FinishSide::Left});
        RunSetter(record, &SetFoldMode, FoldMode::N3Inner, {FieldId::PunchMode, FieldId::FinishSide});
        // No candidate takes the fold along that edge: the first one, A4.
        EXPECT_EQ(Get(record, FieldId::FinishSide), FinishSide::Left);
        EXPECT_EQ(Get(record, FieldId::TargetPaperSize), TargetPaperSize::A4);
    }
    {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {PunchMode::N2Holes, FinishSide::Left, PageSize::A4});
        RunSetter(record, &SetFoldMode, FoldMode::N3Inner,
                  {FieldId::PunchMode, FieldId::FinishSide, FieldId::PageSize});
        EXPECT_EQ(Get(record, FieldId::TargetPaperSize), TargetPaperSize::Auto);
    }
}

// The finishing pass ends every call, NonFold included: an offset the
// paper does not take goes off.
TEST(SetFoldMode, FinishingPassEndsEveryCall)
{
    SettingsRecord record = GetDefaultSettings();
    Put(record, {PageSize::A5, OutputTray::Stacker, JogMode::BetweenSets});
    RunSetter(record, &SetFoldMode, FoldMode::NonFold);
    EXPECT_EQ(Get(record, FieldId::JogMode), JogMode::Off);
}

}  // namespace
