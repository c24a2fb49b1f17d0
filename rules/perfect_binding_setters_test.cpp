/*
 * Checks the perfect-binding setters by giving each a value on a prepared record and reading
 * fields back afterwards. ExpectCases takes rows of a name, the value to set, the fields written
 * first and the fields expected after, plus an optional lock list and optional hardware built with
 * Hardware(). RunSetter runs a single setter with an optional lock list, and Holds checks one
 * field value. Many expected values come from a second or third setter that a Set inside the first
 * one runs. Rows without hardware exercise the rules that skip when it is null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

using namespace rule_test_support;

using PerfectBindingTest = RuleTest;

// Must equal the setters' kLongestCoverForFullSizeBody; the rows use it and kLongest + 1 to pin
// the strict greater-than.
constexpr DWORD kLongest = 420000;  // the longest cover that keeps a Letter or A4 body

// Perfect binding on: each excluded choice before, and what it becomes.
const std::vector<FieldChange> kResets = {
    OptionChange(OutputTray::Stacker, OutputTray::Auto),
    OptionChange(Duplex::LongEdge, Duplex::Simplex),
    OptionChange(MixedPageSize::True, MixedPageSize::False),
    OptionChange(DuplexSmallPages::ShortEdge, DuplexSmallPages::LongEdge),
    OptionChange(DuplexBigPages::LongEdge, DuplexBigPages::ShortEdge),
    OptionChange(RotateBigPages::True, RotateBigPages::False),
    OptionChange(TargetPaperSize::A4, TargetPaperSize::Auto),
    OptionChange(Imposition::Booklet, Imposition::Simple),
    OptionChange(ImpositionDirection::Reverse, ImpositionDirection::Forward),
    OptionChange(NupPageOrder::Vertical, NupPageOrder::Horizontal),
    OptionChange(NupPagesPerSheet::N16, NupPagesPerSheet::N2),
    {FieldId::GutterDistance, 5000, 0},
    OptionChange(GutterAutoReducing::True, GutterAutoReducing::False),
    {FieldId::CreepCompensation, 300, 0},
    OptionChange(InputSlot::Tray2, InputSlot::Auto),
    OptionChange(MediaType::HC, MediaType::Auto),
    OptionChange(ContinuousOutput::True, ContinuousOutput::False),
    OptionChange(OutputFace::Up, OutputFace::Down),
    OptionChange(Collate::Group, Collate::Sort),
    OptionChange(ReverseOrder::True, ReverseOrder::False),
    OptionChange(JobSepSheet::BetweenSets, JobSepSheet::Off),
    OptionChange(JobSepSheetTray::Tray3, JobSepSheetTray::Standard),
    OptionChange(FinishSide::Right, FinishSide::Left),
    OptionChange(StapleMode::N2Staples, StapleMode::NonStaple),
    OptionChange(SimplexPrintSpeedPriority::True, SimplexPrintSpeedPriority::False),
    OptionChange(PunchMode::N3Holes, PunchMode::NonPunch),
    OptionChange(FoldMode::Z_Fold, FoldMode::NonFold),
    OptionChange(BookletSplitting::N15, BookletSplitting::Off),
    OptionChange(BookletPages::AllPages, BookletPages::All),
    OptionChange(FoldInOut::Outside, FoldInOut::Inside),
    OptionChange(JogMode::BetweenJobs, JogMode::Off),
    OptionChange(HeaderPage::True, HeaderPage::False),
    OptionChange(FrontCover::MassFeedTray, FrontCover::Off),
    OptionChange(BackCover::Tray1, BackCover::Off),
    OptionChange(Prepend::Dynamic, Prepend::Off),
    OptionChange(Append::Custom10, Append::Off),
    OptionChange(PrintPosition::BottomRight, PrintPosition::Center),
    OptionChange(WaitAfterProof::True, WaitAfterProof::False),
    OptionChange(JobSplitting::ByCopies, JobSplitting::Off),
    OptionChange(ScaleToFit::True, ScaleToFit::False),
    {FieldId::Zoom, 50, 100},
    OptionChange(ImageRotation::N270, ImageRotation::Auto),
};

class PerfectBindingResetTest : public RuleTest {
protected:
    // Starts from the defaults on every call, so each loop pass sets every excluded choice again
    // instead of seeing what the previous run reset.
    void GivenEverythingExcluded()
    {
        record = GetDefaultSettings();
        // Each before value is one its rule names: for example, Stacker is in kTraysOtherThanAuto
        // and a gutter of 5000 is nonzero.
        for (const FieldChange& reset : kResets) Put(record, {{reset.field, reset.before}});
    }
};

TEST_F(PerfectBindingResetTest, OnResetsEveryExcludedChoice)
{
    // Both on modes must clear the same 42 fields, and SCOPED_TRACE tags a failure with the mode.
    for (const PerfectBinding::Value binding : {PerfectBinding::PrePrinted, PerfectBinding::OneInOne}) {
        SCOPED_TRACE(binding);
        GivenEverythingExcluded();
        // No hardware is given, so rule 50 cannot move the cover here.
        RunSetter(record, SetPerfectBinding, binding);
        for (const FieldChange& reset : kResets) EXPECT_TRUE(Holds(record, {reset.field, reset.after}));
        EXPECT_TRUE(Holds(record, binding));
    }
}

TEST_F(PerfectBindingResetTest, OffResetsNothing)
{
    GivenEverythingExcluded();
    // With Off, rules 1 to 43 are skipped. Rules 46 and 49 both need simplex while kResets leaves
    // Duplex at LongEdge, so no field may change.
    RunSetter(record, SetPerfectBinding, PerfectBinding::Off);
    for (const FieldChange& reset : kResets) EXPECT_TRUE(Holds(record, {reset.field, reset.before}));
}

// Every reset is lock-tested: the locked field keeps its value, the others
// are reset all the same.
TEST_F(PerfectBindingResetTest, ALockedChoiceIsKept)
{
    // One run per field, each with only that field locked: 42 runs in all.
    for (const FieldChange& locked : kResets) {
        SCOPED_TRACE(GetFieldInfo(locked.field).name);
        GivenEverythingExcluded();
        RunSetter(record, SetPerfectBinding, PerfectBinding::PrePrinted, {locked.field});
        for (const FieldChange& reset : kResets) {
            // The locked field must still hold its before value while every other field takes its
            // after value.
            EXPECT_TRUE(Holds(record, {reset.field, reset.field == locked.field ? reset.before : reset.after}));
        }
    }
}

// The rules name the values they reset; the others stay, an index no value
// names included, except where a rule tests "is not".
TEST_F(PerfectBindingTest, ValuesTheRulesDoNotNameStay)
{
    // Mixed-size duplex and long-edge small pages are not named by their rules and stay.
    // NupPagesPerSheet 9 stays because rule 11 lists values, while TargetPaperSize and MediaType
    // 200 reset because rules 7 and 16 use IsNot. A zoom of 100 already matches.
    ExpectCases(SetPerfectBinding, {
        {"mixed-size duplex", PerfectBinding::PrePrinted, {Duplex::MixedSizeL}, {Duplex::MixedSizeL}},
        {"short-edge mixed-size duplex", PerfectBinding::OneInOne, {Duplex::MixedSizeS}, {Duplex::MixedSizeS}},
        {"long-edge small pages", PerfectBinding::PrePrinted, {DuplexSmallPages::LongEdge},
         {DuplexSmallPages::LongEdge}},
        {"unnamed n-up count", PerfectBinding::PrePrinted, {{FieldId::NupPagesPerSheet, 9}},
         {{FieldId::NupPagesPerSheet, 9}}},
        {"unnamed target paper", PerfectBinding::PrePrinted, {{FieldId::TargetPaperSize, 200}},
         {TargetPaperSize::Auto}},
        {"unnamed media", PerfectBinding::PrePrinted, {{FieldId::MediaType, 200}}, {MediaType::Auto}},
        {"zoom 100 is no change", PerfectBinding::PrePrinted, {{FieldId::Zoom, 100}}, {{FieldId::Zoom, 100}}},
    });
}

// Rules 44 and 45 belong to OneInOne alone; cover tray Auto then meets the
// default cover length, which is too long for an A4 body.
TEST_F(PerfectBindingTest, OneInOneBodyAndCoverTray)
{
    // The A4 rows cover rule 44 with and without the standard tray and with PrePrinted. Moving the
    // cover off CoverTray runs SetPbCoverSheetTray, whose rule 5 shrinks an A4 body under a cover
    // over 420 mm. The row that sets kLongest keeps A4, while the row that keeps the default
    // 465000 gets A5.
    ExpectCases(SetPerfectBinding, {
        {"A4 body from the standard tray", PerfectBinding::OneInOne,
         {PbBodySheetTray::Standard, PbBodyPaperSize::A4}, {PbBodyPaperSize::A5}},
        {"A4 body from another tray", PerfectBinding::OneInOne, {PbBodySheetTray::Tray1, PbBodyPaperSize::A4},
         {PbBodyPaperSize::A4}},
        {"pre-printed keeps the A4 body", PerfectBinding::PrePrinted,
         {PbBodySheetTray::Standard, PbBodyPaperSize::A4}, {PbBodyPaperSize::A4}},
        {"cover tray", PerfectBinding::OneInOne,
         {PbCoverSheetTray::CoverTray, PbBodySheetTray::Tray1, PbBodyPaperSize::A4,
          {FieldId::PbCoverSheetLength, kLongest}},
         {PbCoverSheetTray::Auto, PbBodyPaperSize::A4}},
        {"cover tray with a long cover", PerfectBinding::OneInOne,
         {PbCoverSheetTray::CoverTray, PbBodySheetTray::Tray1, PbBodyPaperSize::A4},
         {PbCoverSheetTray::Auto, PbBodyPaperSize::A5, {FieldId::PbCoverSheetLength, 465000}}},
        {"pre-printed keeps the cover tray", PerfectBinding::PrePrinted, {PbCoverSheetTray::CoverTray},
         {PbCoverSheetTray::CoverTray}},
    });
}

// Off with a single form printed front and back apart asks for duplex; the
// shift rule then sees the new duplex.
TEST_F(PerfectBindingTest, OffFormsAndShift)
{
    // These five values meet every condition of rules 46 and 49 for Off.
    const std::vector<FieldValue> singleForm = {SealEnvelope::False, FormFrontBackSep::True,
                                                FormPrintPattern::Single, Duplex::Simplex, ShiftFrontBack::True};
    // In the first row, rule 46 sets long edge, so rule 49 no longer sees simplex and the shift
    // stays; a locked Duplex keeps simplex and lets 49 clear the shift. Without a separated form
    // only 49 fires, a sealed envelope blocks both, and a double pattern blocks 49. The on rows
    // check rules 47 and 48, and Off leaves a double form alone.
    ExpectCases(SetPerfectBinding, {
        {"single form", PerfectBinding::Off, singleForm, {Duplex::LongEdge, ShiftFrontBack::True}},
        {"single form, duplex locked", PerfectBinding::Off, singleForm, {Duplex::Simplex, ShiftFrontBack::False},
         {FieldId::Duplex}},
        {"no form", PerfectBinding::Off,
         {SealEnvelope::False, FormFrontBackSep::False, FormPrintPattern::Off, Duplex::Simplex,
          ShiftFrontBack::True},
         {Duplex::Simplex, ShiftFrontBack::False}},
        {"sealed envelope", PerfectBinding::Off,
         {SealEnvelope::True, FormFrontBackSep::True, FormPrintPattern::Single, Duplex::Simplex,
          ShiftFrontBack::True},
         {Duplex::Simplex, ShiftFrontBack::True}},
        {"double form", PerfectBinding::Off,
         {SealEnvelope::False, FormPrintPattern::DoubleLongEdge, Duplex::Simplex, ShiftFrontBack::True},
         {ShiftFrontBack::True}},
        {"on: the body gets the duplex", PerfectBinding::PrePrinted,
         {FormFrontBackSep::True, FormPrintPattern::Single, PbBodyDuplex::Simplex, Duplex::Simplex,
          ShiftFrontBack::True},
         {PbBodyDuplex::LongEdge, FormPrintPattern::Single, Duplex::Simplex, ShiftFrontBack::True}},
        {"on: a double form goes with a duplex body", PerfectBinding::OneInOne,
         {FormPrintPattern::DoubleShortEdge, PbBodyDuplex::LongEdge}, {FormPrintPattern::Off}},
        {"on: a double form stays with a simplex body", PerfectBinding::PrePrinted,
         {FormPrintPattern::SingleDoubleLongEdge, PbBodyDuplex::Simplex},
         {FormPrintPattern::SingleDoubleLongEdge}},
        {"off: a double form stays", PerfectBinding::Off,
         {FormPrintPattern::DoubleLongEdge, PbBodyDuplex::LongEdge}, {FormPrintPattern::DoubleLongEdge}},
    });
}

// The pre-printed cover on the automatic tray is moved to a tray the binder
// can feed it from: the mass-feed tray first, else the standard tray.
TEST_F(PerfectBindingTest, PrePrintedCoverTrayFollowsTheHardware)
{
    // The body starts on mass-feed, so moving the cover there brings in SetPbCoverSheetTray rule
    // 2, which sends the body to Auto.
    const std::vector<FieldValue> autoCover = {PbCoverSheetTray::Auto, PbBodySheetTray::MassFeedTray};
    // Units 5 and 9 get the cover moved. Unit 3 with main tray 1 stays on Auto because both trays
    // are reported unavailable, while unit 3 with the default main tray gets the standard tray.
    // OneInOne and an already chosen tray fall outside rule 50, and a locked cover tray stays
    // Auto.
    ExpectCases(SetPerfectBinding, {
        {"no hardware", PerfectBinding::PrePrinted, autoCover, {PbCoverSheetTray::Auto}},
        {"binder, mass-feed main tray", PerfectBinding::PrePrinted, autoCover,
         {PbCoverSheetTray::MassFeedTray, PbBodySheetTray::Auto}, {}, Hardware().OutputUnit(5).MainFeedTray(1)},
        {"binder, standard main tray", PerfectBinding::PrePrinted, autoCover,
         {PbCoverSheetTray::Standard, PbBodySheetTray::MassFeedTray}, {}, Hardware().OutputUnit(5)},
        {"unknown unit counts as binder", PerfectBinding::PrePrinted, autoCover, {PbCoverSheetTray::MassFeedTray},
         {}, Hardware().OutputUnit(9).MainFeedTray(2)},
        {"finisher, mass-feed main tray", PerfectBinding::PrePrinted, autoCover, {PbCoverSheetTray::Auto}, {},
         Hardware().OutputUnit(3).MainFeedTray(1)},
        {"finisher, standard main tray", PerfectBinding::PrePrinted, autoCover, {PbCoverSheetTray::Standard}, {},
         Hardware().OutputUnit(3)},
        {"cover tray locked", PerfectBinding::PrePrinted, autoCover, {PbCoverSheetTray::Auto},
         {FieldId::PbCoverSheetTray}, Hardware().OutputUnit(5).MainFeedTray(1)},
        {"one-in-one", PerfectBinding::OneInOne, autoCover, {PbCoverSheetTray::Auto}, {},
         Hardware().OutputUnit(5).MainFeedTray(1)},
        {"a tray already chosen", PerfectBinding::PrePrinted, {PbCoverSheetTray::Tray2}, {PbCoverSheetTray::Tray2},
         {}, Hardware().OutputUnit(5).MainFeedTray(1)},
    });
}

TEST_F(PerfectBindingTest, CoverSheetTray)
{
    // Most rows give the cover the longest length that keeps the body, so rule 5 cannot change the
    // body size while the other rules are checked.
    const FieldValue shortCover{FieldId::PbCoverSheetLength, kLongest};
    // The cover tray row shows rules 6 to 8 together: paper type, cover duplex and OneInOne all
    // give way while the tray is kept. With binding Off only the paper type changes, and another
    // tray changes none of these.
    ExpectCases(SetPbCoverSheetTray, {
        {"standard for both", PbCoverSheetTray::Standard, {PbBodySheetTray::Standard, shortCover},
         {PbBodySheetTray::Auto}},
        {"mass feed for both", PbCoverSheetTray::MassFeedTray, {PbBodySheetTray::MassFeedTray, shortCover},
         {PbBodySheetTray::Auto}},
        {"different trays", PbCoverSheetTray::MassFeedTray, {PbBodySheetTray::Standard, shortCover},
         {PbBodySheetTray::Standard}},
        {"body tray locked", PbCoverSheetTray::Standard, {PbBodySheetTray::Standard, shortCover},
         {PbBodySheetTray::Standard}, {FieldId::PbBodySheetTray}},
        {"auto: pre-printed becomes one-in-one", PbCoverSheetTray::Auto, {PerfectBinding::PrePrinted, shortCover},
         {PerfectBinding::OneInOne}},
        {"auto: binding locked", PbCoverSheetTray::Auto, {PerfectBinding::PrePrinted, shortCover},
         {PerfectBinding::PrePrinted}, {FieldId::PerfectBinding}},
        {"cover tray", PbCoverSheetTray::CoverTray,
         {PerfectBinding::OneInOne, PbCoverPaperType::HCmatted, PbCoverDuplex::ShortEdge},
         {PerfectBinding::PrePrinted, PbCoverPaperType::Auto, PbCoverDuplex::Simplex, PbCoverSheetTray::CoverTray}},
        {"cover tray, binding off", PbCoverSheetTray::CoverTray, {PerfectBinding::Off, PbCoverPaperType::LPaper},
         {PerfectBinding::Off, PbCoverPaperType::Auto}},
        {"another tray keeps the cover paper", PbCoverSheetTray::Tray1,
         {PerfectBinding::OneInOne, PbCoverPaperType::HC, PbCoverDuplex::ShortEdge, shortCover},
         {PerfectBinding::OneInOne, PbCoverPaperType::HC, PbCoverDuplex::ShortEdge}},
    });
}

// An optional tray cannot feed cover and body both.  The body moves to the
// mass-feed tray when that feeds the binder; to the standard tray only when
// the binder is installed and the main tray is the standard one.
TEST_F(PerfectBindingTest, CoverAndBodyOnOneOptionalTray)
{
    // The body is on Tray2 with a cover short enough that rule 5 stays out of the way.
    const std::vector<FieldValue> sameTray = {PbBodySheetTray::Tray2, {FieldId::PbCoverSheetLength, kLongest}};
    // Unit 8 with main tray byte 2 counts as a binder and takes mass-feed. Without a binder
    // neither branch of rule 4 can fire, so the body stays on Tray2 whatever the main tray byte.
    // Different trays and a locked body tray also leave it there.
    ExpectCases(SetPbCoverSheetTray, {
        {"binder, mass-feed main tray", PbCoverSheetTray::Tray2, sameTray, {PbBodySheetTray::MassFeedTray}, {},
         Hardware().OutputUnit(5).MainFeedTray(1)},
        {"binder, standard main tray", PbCoverSheetTray::Tray2, sameTray, {PbBodySheetTray::Standard}, {},
         Hardware().OutputUnit(5)},
        {"unknown unit, main tray byte 2", PbCoverSheetTray::Tray2, sameTray, {PbBodySheetTray::MassFeedTray}, {},
         Hardware().OutputUnit(8).MainFeedTray(2)},
        {"no binder, standard main tray", PbCoverSheetTray::Tray2, sameTray, {PbBodySheetTray::Tray2}, {},
         Hardware().OutputUnit(3)},
        {"no binder, mass-feed main tray", PbCoverSheetTray::Tray2, sameTray, {PbBodySheetTray::Tray2}, {},
         Hardware().OutputUnit(6).MainFeedTray(1)},
        {"no hardware", PbCoverSheetTray::Tray2, sameTray, {PbBodySheetTray::Tray2}},
        {"other trays", PbCoverSheetTray::Tray1, sameTray, {PbBodySheetTray::Tray2}, {},
         Hardware().OutputUnit(5).MainFeedTray(1)},
        {"body tray locked", PbCoverSheetTray::Tray2, sameTray, {PbBodySheetTray::Tray2}, {FieldId::PbBodySheetTray},
         Hardware().OutputUnit(5).MainFeedTray(1)},
    });
}

// A cover longer than 420 mm from an optional or the automatic tray takes
// an A5 body in place of Letter or A4; the default cover (465 mm) is longer.
TEST_F(PerfectBindingTest, CoverLengthLimitsTheBody)
{
    // The default cover length must be 465000, over the limit, for the auto-tray row that writes
    // no length.
    ASSERT_TRUE(Holds(record, {FieldId::PbCoverSheetLength, 465000}));
    const auto length = [](DWORD value) { return FieldValue{FieldId::PbCoverSheetLength, value}; };
    // Exactly 420000 keeps A4, one more gives A5, and Letter shrinks too. B5 is outside the size
    // list, and the largest DWORD still compares as greater. Standard, cover tray and a locked
    // body size all keep A4.
    ExpectCases(SetPbCoverSheetTray, {
        {"exactly 420 mm", PbCoverSheetTray::Tray1, {length(kLongest), PbBodyPaperSize::A4}, {PbBodyPaperSize::A4}},
        {"one more", PbCoverSheetTray::Tray1, {length(kLongest + 1), PbBodyPaperSize::A4}, {PbBodyPaperSize::A5}},
        {"Letter", PbCoverSheetTray::Tray3, {length(kLongest + 1), PbBodyPaperSize::Letter}, {PbBodyPaperSize::A5}},
        {"B5 fits", PbCoverSheetTray::Tray1, {length(kLongest + 1), PbBodyPaperSize::B5}, {PbBodyPaperSize::B5}},
        {"default length, auto tray", PbCoverSheetTray::Auto, {PbBodyPaperSize::Letter}, {PbBodyPaperSize::A5}},
        {"largest length", PbCoverSheetTray::Tray2, {length(0xFFFFFFFFu), PbBodyPaperSize::A4},
         {PbBodyPaperSize::A5}},
        {"standard tray", PbCoverSheetTray::Standard, {length(kLongest + 1), PbBodyPaperSize::A4},
         {PbBodyPaperSize::A4}},
        {"cover tray", PbCoverSheetTray::CoverTray, {length(kLongest + 1), PbBodyPaperSize::A4},
         {PbBodyPaperSize::A4}},
        {"body size locked", PbCoverSheetTray::Tray1, {length(kLongest + 1), PbBodyPaperSize::A4},
         {PbBodyPaperSize::A4}, {FieldId::PbBodyPaperSize}},
    });
}

// The cover paper type and duplex that the cover tray cannot take send the
// cover to the automatic tray.
TEST_F(PerfectBindingTest, CoverPaperTypeAndDuplex)
{
    // Binding Off and a B5 body keep the cover tray setter quiet once a row moves the tray to
    // Auto: rule 3 needs PrePrinted and rule 5 needs Letter or A4.
    const std::vector<FieldValue> coverTray = {PbCoverSheetTray::CoverTray, PerfectBinding::Off,
                                               PbBodyPaperSize::B5};
    ExpectCases(SetPbCoverPaperType, {
        {"HC", PbCoverPaperType::HC, coverTray, {PbCoverSheetTray::Auto}},
        {"LPaper", PbCoverPaperType::LPaper, coverTray, {PbCoverSheetTray::Auto}},
        {"auto", PbCoverPaperType::Auto, coverTray, {PbCoverSheetTray::CoverTray}},
        {"tray locked", PbCoverPaperType::HCmatted, coverTray, {PbCoverSheetTray::CoverTray},
         {FieldId::PbCoverSheetTray}},
        {"another tray", PbCoverPaperType::HC, {PbCoverSheetTray::Tray1}, {PbCoverSheetTray::Tray1}},
    });
    // Only short edge conflicts with the cover tray; simplex keeps it.
    ExpectCases(SetPbCoverDuplex, {
        {"short edge", PbCoverDuplex::ShortEdge, coverTray, {PbCoverSheetTray::Auto}},
        {"simplex", PbCoverDuplex::Simplex, coverTray, {PbCoverSheetTray::CoverTray}},
    });
}

TEST_F(PerfectBindingTest, BodyPaperSize)
{
    // One past the limit, so rule 1 applies whenever the body is Letter or A4.
    const FieldValue longCover{FieldId::PbCoverSheetLength, kLongest + 1};
    // Main tray byte 1 without a binder fires neither branch of rules 1 and 2, so the tray stays.
    // Plain Hardware() has neither a binder nor byte 1 and gets the standard tray. Rule 3 reads no
    // hardware, so its rows give none.
    ExpectCases(SetPbBodyPaperSize, {
        // Rule 1: a long cover leaves the optional and automatic trays.
        {"long cover, binder, mass-feed main tray", PbBodyPaperSize::Letter,
         {longCover, PbCoverSheetTray::Tray1, PbBodySheetTray::Auto}, {PbCoverSheetTray::MassFeedTray}, {},
         Hardware().OutputUnit(5).MainFeedTray(1)},
        {"long cover, binder, standard main tray", PbBodyPaperSize::A4,
         {longCover, PbCoverSheetTray::Auto, PbBodySheetTray::Auto}, {PbCoverSheetTray::Standard}, {},
         Hardware().OutputUnit(5)},
        {"long cover, no binder, standard main tray", PbBodyPaperSize::A4,
         {longCover, PbCoverSheetTray::Tray3, PbBodySheetTray::Auto}, {PbCoverSheetTray::Standard}, {},
         Hardware().OutputUnit(3)},
        {"long cover, no binder, mass-feed main tray", PbBodyPaperSize::A4,
         {longCover, PbCoverSheetTray::Tray3, PbBodySheetTray::Auto}, {PbCoverSheetTray::Tray3}, {},
         Hardware().OutputUnit(3).MainFeedTray(1)},
        {"long cover, no hardware", PbBodyPaperSize::A4, {longCover, PbCoverSheetTray::Tray1},
         {PbCoverSheetTray::Tray1}},
        {"420 mm cover", PbBodyPaperSize::A4, {{FieldId::PbCoverSheetLength, kLongest}, PbCoverSheetTray::Tray1},
         {PbCoverSheetTray::Tray1}, {}, Hardware().OutputUnit(5).MainFeedTray(1)},
        {"long cover, B5 body", PbBodyPaperSize::B5, {longCover, PbCoverSheetTray::Tray1},
         {PbCoverSheetTray::Tray1}, {}, Hardware().OutputUnit(5).MainFeedTray(1)},
        // Rule 2: an A5 body leaves the optional and automatic trays.
        {"A5, binder, mass-feed main tray", PbBodyPaperSize::A5, {PbBodySheetTray::Tray2},
         {PbBodySheetTray::MassFeedTray}, {}, Hardware().OutputUnit(5).MainFeedTray(1)},
        {"A5, standard main tray", PbBodyPaperSize::A5, {PbBodySheetTray::Auto}, {PbBodySheetTray::Standard}, {},
         Hardware()},
        {"A5, no binder, mass-feed main tray", PbBodyPaperSize::A5, {PbBodySheetTray::Auto},
         {PbBodySheetTray::Auto}, {}, Hardware().MainFeedTray(1)},
        {"A5, no hardware", PbBodyPaperSize::A5, {PbBodySheetTray::Tray1}, {PbBodySheetTray::Tray1}},
        // Rule 3.
        {"A4 one-in-one from the standard tray", PbBodyPaperSize::A4,
         {PerfectBinding::OneInOne, PbBodySheetTray::Standard}, {PbBodySheetTray::Auto}},
        {"A4 pre-printed from the standard tray", PbBodyPaperSize::A4,
         {PerfectBinding::PrePrinted, PbBodySheetTray::Standard}, {PbBodySheetTray::Standard}},
    });
}

TEST_F(PerfectBindingTest, BodySheetTray)
{
    // Rule 4 needs hardware only because of the early return, so its row passes a plain
    // Hardware(). The optional-tray rows use a B5 body, so rules 4 and 5 leave the size alone.
    ExpectCases(SetPbBodySheetTray, {
        {"standard for both", PbBodySheetTray::Standard, {PbCoverSheetTray::Standard}, {PbCoverSheetTray::Auto}},
        {"mass feed for both", PbBodySheetTray::MassFeedTray, {PbCoverSheetTray::MassFeedTray},
         {PbCoverSheetTray::Auto}},
        {"same optional tray, binder, mass-feed main tray", PbBodySheetTray::Tray1,
         {PbCoverSheetTray::Tray1,
          PbBodyPaperSize::B5}, {PbCoverSheetTray::MassFeedTray}, {}, Hardware().OutputUnit(5).MainFeedTray(1)},
        {"same optional tray, binder, standard main tray", PbBodySheetTray::Tray3,
         {PbCoverSheetTray::Tray3, PbBodyPaperSize::B5}, {PbCoverSheetTray::Standard}, {}, Hardware().OutputUnit(5)},
        // Unlike the cover tray's rule, the standard tray needs no binder here.
        {"same optional tray, no binder, standard main tray", PbBodySheetTray::Tray2,
         {PbCoverSheetTray::Tray2, PbBodyPaperSize::B5}, {PbCoverSheetTray::Standard}, {}, Hardware().OutputUnit(3)},
        {"same optional tray, no binder, mass-feed main tray", PbBodySheetTray::Tray2,
         {PbCoverSheetTray::Tray2,
          PbBodyPaperSize::B5}, {PbCoverSheetTray::Tray2}, {}, Hardware().OutputUnit(3).MainFeedTray(1)},
        {"A5 from the automatic tray", PbBodySheetTray::Auto, {PbBodyPaperSize::A5}, {PbBodyPaperSize::A4}, {},
         Hardware()},
        {"A4 one-in-one from the standard tray", PbBodySheetTray::Standard,
         {PbBodyPaperSize::A4, PerfectBinding::OneInOne, PbCoverSheetTray::Auto}, {PbBodyPaperSize::A5}, {},
         Hardware().MainFeedTray(1)},
    });
}

// Without installed hardware the setter stops after its second rule, also
// before the rules that read no hardware byte.
TEST_F(PerfectBindingTest, BodySheetTrayStopsWithoutHardware)
{
    // The same setups as the hardware rows, now with none: rules 3 to 5 are skipped, while rules 1
    // and 2 still run.
    ExpectCases(SetPbBodySheetTray, {
        {"same optional tray", PbBodySheetTray::Tray2, {PbCoverSheetTray::Tray2, PbBodyPaperSize::B5},
         {PbCoverSheetTray::Tray2}},
        {"A5 from the automatic tray", PbBodySheetTray::Auto, {PbBodyPaperSize::A5}, {PbBodyPaperSize::A5}},
        {"A4 one-in-one from the standard tray", PbBodySheetTray::Standard,
         {PbBodyPaperSize::A4, PerfectBinding::OneInOne, PbCoverSheetTray::Auto}, {PbBodyPaperSize::A4}},
        {"the first two rules still apply", PbBodySheetTray::Standard, {PbCoverSheetTray::Standard},
         {PbCoverSheetTray::Auto}},
    });
}

// A chain through the three tray and size setters: the body size that the
// body tray sets moves the long cover off the automatic tray in turn.
TEST_F(PerfectBindingTest, BodyTrayChainsThroughBodySizeToCoverTray)
{
    // Rule 4 turns the A5 body into A4, which runs SetPbBodyPaperSize. Its rule 1 sees the default
    // 465000 cover on Auto and moves it to mass-feed, since unit 5 with main tray 1 feeds the
    // binder. With the cover tray locked, the size still changes but the cover stays on Auto.
    ExpectCases(SetPbBodySheetTray, {
        {"chain", PbBodySheetTray::Tray1, {PbCoverSheetTray::Auto, PbBodyPaperSize::A5},
         {PbBodyPaperSize::A4, PbCoverSheetTray::MassFeedTray,
          PbBodySheetTray::Tray1}, {}, Hardware().OutputUnit(5).MainFeedTray(1)},
        {"cover tray locked", PbBodySheetTray::Tray1, {PbCoverSheetTray::Auto, PbBodyPaperSize::A5},
         {PbBodyPaperSize::A4,
          PbCoverSheetTray::Auto}, {FieldId::PbCoverSheetTray}, Hardware().OutputUnit(5).MainFeedTray(1)},
    });
}

}  // namespace
// clang-format on
