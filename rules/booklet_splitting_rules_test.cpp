#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

using namespace rule_test_support;

// Every value but Off: Auto and the counts 1 to 15.
std::vector<BookletSplitting::Value> SplittingValues()
{
    std::vector<BookletSplitting::Value> values;
    for (int v = BookletSplitting::Auto; v <= BookletSplitting::N15; ++v) {
        values.push_back(static_cast<BookletSplitting::Value>(v));
    }
    return values;
}

TEST(SetBookletSplitting, AutoSwitchesOffStaplingZoomAndRotation) {
    SettingsRecord record = GetDefaultSettings();
    Put(record, {StapleMode::N1Staple, ImageRotation::N90});
    record.SetU16(FieldId::Zoom, 80);
    RunSetter(record, &SetBookletSplitting, BookletSplitting::Auto);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(record.GetU16(FieldId::Zoom), 100);
    EXPECT_EQ(Get(record, FieldId::ImageRotation), ImageRotation::Auto);
}

// Every value but Off switches off what a split booklet cannot have, a count
// as Auto does; one field set per case.  The caller keeps the fold, so that
// the fold's own rules (rule 12) do none of the work.
TEST(SetBookletSplitting, EverySplitSwitchesOffTheSameOptions) {
    const FieldChange changes[] = {
        OptionChange(ContinuousOutput::True, ContinuousOutput::False),
        OptionChange(StapleMode::N1StapleRight, StapleMode::NonStaple),
        OptionChange(PunchMode::N4Holes, PunchMode::NonPunch),
        OptionChange(MixedPageSize::True, MixedPageSize::False),
        OptionChange(RotateBigPages::True, RotateBigPages::False),
        OptionChange(ReverseOrder::True, ReverseOrder::False),
        OptionChange(JogMode::BetweenJobs, JogMode::Off),
        OptionChange(HeaderPage::True, HeaderPage::False),
        OptionChange(FrontCover::Tray1, FrontCover::Off),
        OptionChange(BackCover::MassFeedTray, BackCover::Off),
        OptionChange(BookletPages::ArchiveExceptCover, BookletPages::All),
        OptionChange(BookletPages::AllPages, BookletPages::AllPages),
        OptionChange(JobSepSheet::BetweenSets, JobSepSheet::Off),
        OptionChange(TrayPPS::True, TrayPPS::False),
        OptionChange(SimplexPrintSpeedPriority::True, SimplexPrintSpeedPriority::False),
        {FieldId::Zoom, 80, 100},
        OptionChange(ImageRotation::N180, ImageRotation::Auto),
        OptionChange(PerfectBinding::PrePrinted, PerfectBinding::Off),
    };
    for (BookletSplitting::Value split : {BookletSplitting::Auto, BookletSplitting::N1, BookletSplitting::N15}) {
        for (const FieldChange& change : changes) {
            SCOPED_TRACE(testing::Message() << "split " << int{split} << ", " << GetFieldInfo(change.field).name
                                            << " " << change.before);
            SettingsRecord record = GetDefaultSettings();
            Put(record, {{change.field, change.before}, FoldMode::NonFold});
            RunSetter(record, &SetBookletSplitting, split, {FieldId::FoldMode});
            EXPECT_EQ(Get(record, change.field), change.after);
        }
    }
}

// Off applies only rules 26, 28, 30 and 31; it restores nothing that the
// other values switched off.
TEST(SetBookletSplitting, OffRestoresNothing) {
    SettingsRecord before = GetDefaultSettings();
    Put(before, {BookletSplitting::Auto, FoldMode::HalfStaple, Imposition::Booklet, PunchMode::N2Holes,
                 ContinuousOutput::True, OutputTray::Top, FrontCover::Tray1, BookletPages::OnlyCover, TrayPPS::True,
                 {FieldId::Zoom, 80}});
    SettingsRecord record = before;
    RunSetter(record, &SetBookletSplitting, BookletSplitting::Off);
    EXPECT_EQ(ChangedFields(before, record), FieldNames{"BookletSplitting"});
}

// Rule 1 turns the booklets into Simple for a count, rule 2 turns the other
// layouts into Booklet for any value but Off.
TEST(SetBookletSplitting, TheImpositionOfASplit) {
    struct Case {
        BookletSplitting::Value split;
        Imposition::Value imposition;
        Imposition::Value after;
    };
    const Case cases[] = {
        {BookletSplitting::N3, Imposition::Booklet, Imposition::Simple},
        {BookletSplitting::N3, Imposition::Booklet2Fold, Imposition::Simple},
        {BookletSplitting::N3, Imposition::Nup, Imposition::Booklet},
        {BookletSplitting::N3, Imposition::NupCopy, Imposition::Booklet},
        {BookletSplitting::N3, Imposition::Simple, Imposition::Simple},
        {BookletSplitting::Auto, Imposition::Booklet, Imposition::Booklet},
        {BookletSplitting::Auto, Imposition::Booklet2Fold, Imposition::Booklet},
        {BookletSplitting::Auto, Imposition::Nup, Imposition::Booklet},
        {BookletSplitting::Auto, Imposition::Simple, Imposition::Simple},
        {BookletSplitting::Off, Imposition::Nup, Imposition::Nup},
        {BookletSplitting::Off, Imposition::Booklet2Fold, Imposition::Booklet2Fold},
    };
    for (const Case& c : cases) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.imposition});
        RunSetter(record, &SetBookletSplitting, c.split);
        EXPECT_EQ(Get(record, FieldId::Imposition), c.after) << "split " << int{c.split} << " imposition "
                                                             << int{c.imposition};
    }
}

// A half fold on a Simple imposition: the counts 6 to 15 make it HalfStaple,
// Auto and the counts 1 to 5 leave it; every value turns another fold into
// HalfStaple.
TEST(SetBookletSplitting, TheFoldOfEachSplit) {
    for (BookletSplitting::Value split : SplittingValues()) {
        SCOPED_TRACE(int{split});
        const bool large = split >= BookletSplitting::N6;
        SettingsRecord record = GetDefaultSettings();
        Put(record, {PageSize::A3, FoldMode::Half});
        RunSetter(record, &SetBookletSplitting, split);
        EXPECT_EQ(Get(record, FieldId::FoldMode), large ? FoldMode::HalfStaple : FoldMode::Half);
        EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);

        record = GetDefaultSettings();
        Put(record, {PageSize::A3, FoldMode::N3Inner});
        RunSetter(record, &SetBookletSplitting, split);
        EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::HalfStaple);
    }
}

// Off on a Simple imposition with a half fold: an unlocked fold goes off
// (rules 26, 28); a fold the caller set turns the imposition into Booklet
// instead (rules 30, 31).
TEST(SetBookletSplitting, OffWithAHalfFoldOnASimpleImposition) {
    for (FoldMode::Value fold : {FoldMode::Half, FoldMode::HalfStaple}) {
        SCOPED_TRACE(int{fold});
        SettingsRecord record = GetDefaultSettings();
        Put(record, {PageSize::A3, fold});
        RunSetter(record, &SetBookletSplitting, BookletSplitting::Off);
        EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::NonFold);
        EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);

        record = GetDefaultSettings();
        Put(record, {PageSize::A3, fold});
        RunSetter(record, &SetBookletSplitting, BookletSplitting::Off, {FieldId::FoldMode});
        EXPECT_EQ(Get(record, FieldId::FoldMode), fold);
        EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Booklet);
    }
}

// Rules 3 to 8 send every tray but MassVolume and Auto to Auto; a locked
// tray stays whatever it is.
TEST(SetBookletSplitting, OutputTrays) {
    struct Case {
        OutputTray::Value tray;
        OutputTray::Value after;
    };
    const Case cases[] = {
        {OutputTray::WideStacker, OutputTray::Auto}, {OutputTray::AutoStacker, OutputTray::Auto},
        {OutputTray::FaceDown, OutputTray::Auto},    {OutputTray::FaceDownOffsetStaple, OutputTray::Auto},
        {OutputTray::Top, OutputTray::Auto},         {OutputTray::Stacker, OutputTray::Auto},
        {OutputTray::MassVolume, OutputTray::MassVolume}, {OutputTray::Auto, OutputTray::Auto},
    };
    for (const Case& c : cases) {
        SettingsRecord record = GetDefaultSettings();
        Put(record, {c.tray});
        RunSetter(record, &SetBookletSplitting, BookletSplitting::N2);
        EXPECT_EQ(Get(record, FieldId::OutputTray), c.after) << int{c.tray};

        record = GetDefaultSettings();
        Put(record, {c.tray});
        RunSetter(record, &SetBookletSplitting, BookletSplitting::Auto, {FieldId::OutputTray});
        EXPECT_EQ(Get(record, FieldId::OutputTray), c.tray) << "locked " << int{c.tray};
    }
}

// With Imposition locked rules 1, 2, 30 and 31 do not apply; every other
// rule does.
TEST(SetBookletSplitting, LockedImposition) {
    SettingsRecord record = GetDefaultSettings();
    Put(record, {StapleMode::N2Staples, FoldMode::NonFold, Imposition::Booklet2Fold});
    RunSetter(record, &SetBookletSplitting, BookletSplitting::N4, {FieldId::Imposition});
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Booklet2Fold);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::HalfStaple);

    // Off with a half fold the caller set: rule 30 finds Imposition locked.
    SettingsRecord folded = GetDefaultSettings();
    Put(folded, {PageSize::A3});
    Put(folded, {Imposition::Simple, FoldMode::Half});
    RunSetter(folded, &SetBookletSplitting, BookletSplitting::Off, {FieldId::Imposition, FieldId::FoldMode});
    EXPECT_EQ(Get(folded, FieldId::Imposition), Imposition::Simple);
    EXPECT_EQ(Get(folded, FieldId::FoldMode), FoldMode::Half);
}

}  // namespace
// clang-format on
