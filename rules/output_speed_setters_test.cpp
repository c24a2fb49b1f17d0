/*
 * Table-driven tests of the three output-speed setters. ExpectCases runs the given setter once per
 * case. Going by the rows, a case gives a label, the value to set, the fields written beforehand
 * and the fields expected afterwards, then optionally the locked fields and a hardware record.
 * Fields that a case does not list in its expectations are not part of what it states.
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

using OutputSpeedTest = RuleTest;

// CreepCompensation is a number with no named values, so its entries are built from a length.
FieldValue Creep(DWORD length) { return {FieldId::CreepCompensation, length}; }

// With no staple chosen, speed priority staples once: at the left end of
// the top edge when that is the finishing side.
TEST_F(OutputSpeedTest, SpeedPriorityChoosesAStaple)
{
    // The "staple locked" row expects StapleMode to stay NonStaple while SimplexPrintSpeedPriority
    // is still stored as True.
    ExpectCases(SetSimplexPrintSpeedPriority, {
        {"top edge", SimplexPrintSpeedPriority::True, {StapleMode::NonStaple, FinishSide::Top},
         {StapleMode::N1StapleLeft}},
        {"left edge", SimplexPrintSpeedPriority::True, {StapleMode::NonStaple, FinishSide::Left},
         {StapleMode::N1Staple}},
        {"right edge", SimplexPrintSpeedPriority::True, {StapleMode::NonStaple, FinishSide::Right},
         {StapleMode::N1Staple}},
        {"a staple chosen", SimplexPrintSpeedPriority::True, {StapleMode::N2Staples, FinishSide::Top},
         {StapleMode::N2Staples}},
        {"staple locked", SimplexPrintSpeedPriority::True, {StapleMode::NonStaple, FinishSide::Top},
         {StapleMode::NonStaple, SimplexPrintSpeedPriority::True}, {FieldId::StapleMode}},
    });
}

TEST_F(OutputSpeedTest, SpeedPrioritySendsEveryTrayToTheStacker)
{
    // The list includes Stacker itself, so the unlocked row expects Stacker for every tray, and
    // the locked row expects each tray to stay unchanged.
    for (const OutputTray::Value tray : {OutputTray::Auto, OutputTray::FaceDown, OutputTray::FaceDownOffsetStaple,
                                         OutputTray::Top, OutputTray::AutoStacker, OutputTray::WideStacker,
                                         OutputTray::MassVolume, OutputTray::Stacker}) {
        // Tags each failure with the index of the tray being tested.
        SCOPED_TRACE(tray);
        ExpectCases(SetSimplexPrintSpeedPriority, {
            {"unlocked", SimplexPrintSpeedPriority::True, {tray}, {OutputTray::Stacker}},
            {"locked", SimplexPrintSpeedPriority::True, {tray}, {tray}, {FieldId::OutputTray}},
        });
    }
}

// The rest of speed priority: one-sided, face up, no booklet, no fold but
// the Z-fold, no continuous output and no perfect binding.  Only the creep
// rule holds for an index that is neither False nor True.
TEST_F(OutputSpeedTest, SpeedPriority)
{
    // One value for each of rules 1 to 3, 5, 6 and 8 to 11, each chosen to be in the set its rule
    // replaces.
    const std::vector<FieldValue> before = {Duplex::MixedSizeS,     Imposition::Booklet2Fold, Creep(100),
                                            OutputFace::Down,       ContinuousOutput::True,   BookletSplitting::N3,
                                            BookletPages::ExceptCover, FoldMode::N3Inner,     PerfectBinding::OneInOne};
    // The unnamed index 2 changes only Creep (to 0), since that rule alone uses "notOff". The row
    // of kept values adds N1StapleLeft because FinishSide is Top.
    ExpectCases(SetSimplexPrintSpeedPriority, {
        {"true", SimplexPrintSpeedPriority::True, before,
         {Duplex::Simplex, Imposition::Simple, Creep(0), OutputFace::Up, ContinuousOutput::False,
          BookletSplitting::Off, BookletPages::All, FoldMode::NonFold, PerfectBinding::Off}},
        {"values the rules keep", SimplexPrintSpeedPriority::True,
         {PageSize::A3, FinishSide::Top, Imposition::Nup, FoldMode::Z_Fold, BookletPages::All},
         {Imposition::Nup, FoldMode::Z_Fold, BookletPages::All, StapleMode::N1StapleLeft}},
        // The staple of rule 7 runs the finishing pass, which drops the
        // Z-fold that the default A4 paper does not take.
        {"a Z-fold the paper refuses", SimplexPrintSpeedPriority::True, {FoldMode::Z_Fold},
         {FoldMode::NonFold, StapleMode::N1Staple}},
        {"unnamed index", 2, before,
         {Duplex::MixedSizeS, Imposition::Booklet2Fold, Creep(0), OutputFace::Down, ContinuousOutput::True,
          BookletSplitting::N3, FoldMode::N3Inner, PerfectBinding::OneInOne}},
        {"false only stores", SimplexPrintSpeedPriority::False, before, before},
    });
}

TEST_F(OutputSpeedTest, ContinuousOutput)
{
    // OutputFace is Down, so rule 13 cannot fire in the False row, and that row must leave every
    // field as it was.
    const std::vector<FieldValue> before = {StapleMode::N1StapleRight, BookletPages::ArchiveExceptCover,
                                            FoldMode::Z_Fold, BookletSplitting::Auto, SealEnvelope::True,
                                            Collate::Sort, Creep(1), SimplexPrintSpeedPriority::True,
                                            PerfectBinding::PrePrinted, OutputFace::Down};
    // The OnlyCover row is kept because neither BookletPages rule lists OnlyCover.
    ExpectCases(SetContinuousOutput, {
        {"true", ContinuousOutput::True, before,
         {StapleMode::NonStaple, BookletPages::All, FoldMode::NonFold, BookletSplitting::Off, SealEnvelope::False,
          Collate::Group, Creep(0), SimplexPrintSpeedPriority::False, PerfectBinding::Off}},
        {"all pages", ContinuousOutput::True, {BookletPages::AllPages}, {BookletPages::All}},
        {"only the cover kept", ContinuousOutput::True, {BookletPages::OnlyCover}, {BookletPages::OnlyCover}},
        {"false only stores, face down", ContinuousOutput::False, before, before},
    });
}

// The face-up rule reads no ContinuousOutput: False switches perfect
// binding off too.
TEST_F(OutputSpeedTest, FaceUpOutputEndsPerfectBindingEvenForFalse)
{
    // Collate::Sort surviving under False shows that rule 6 needs True, while rule 13 does not.
    ExpectCases(SetContinuousOutput, {
        {"pre-printed", ContinuousOutput::False, {OutputFace::Up, PerfectBinding::PrePrinted, Collate::Sort},
         {PerfectBinding::Off, Collate::Sort}},
        {"one-in-one", ContinuousOutput::False, {OutputFace::Up, PerfectBinding::OneInOne}, {PerfectBinding::Off}},
        {"binding locked", ContinuousOutput::False, {OutputFace::Up, PerfectBinding::OneInOne},
         {PerfectBinding::OneInOne}, {FieldId::PerfectBinding}},
        {"face down", ContinuousOutput::False, {OutputFace::Down, PerfectBinding::OneInOne},
         {PerfectBinding::OneInOne}},
    });
}

// Jogging ends with continuous output, unless the offset-staple face-down
// tray sits in front of a finisher or the mass-volume stacker.
TEST_F(OutputSpeedTest, ContinuousOutputJogging)
{
    // The rows cover every path of ContinuousOutputKeepsJogging. Units 3, 4 and 6 with tray 1 keep
    // jogging; units 5 and 8 with tray 1, and unit 3 without the tray, end it. A plain Hardware()
    // record also ends it.
    const std::vector<FieldValue> jogging = {JogMode::BetweenSets};
    ExpectCases(SetContinuousOutput, {
        {"no hardware", ContinuousOutput::True, jogging, {JogMode::BetweenSets}},
        {"offset-staple tray, finisher 3", ContinuousOutput::True, jogging, {JogMode::BetweenSets}, {},
         Hardware().OutputUnit(3).FaceDownTray(1)},
        {"offset-staple tray, finisher 4", ContinuousOutput::True, jogging, {JogMode::BetweenSets}, {},
         Hardware().OutputUnit(4).FaceDownTray(1)},
        {"offset-staple tray, mass-volume stacker", ContinuousOutput::True, jogging, {JogMode::BetweenSets}, {},
         Hardware().OutputUnit(6).FaceDownTray(1)},
        {"offset-staple tray, binder", ContinuousOutput::True, jogging, {JogMode::Off}, {},
         Hardware().OutputUnit(5).FaceDownTray(1)},
        {"offset-staple tray, unknown unit", ContinuousOutput::True, jogging, {JogMode::Off}, {},
         Hardware().OutputUnit(8).FaceDownTray(1)},
        {"plain face-down tray, finisher", ContinuousOutput::True, jogging, {JogMode::Off}, {},
         Hardware().OutputUnit(3)},
        {"between jobs", ContinuousOutput::True, {JogMode::BetweenJobs}, {JogMode::Off}, {}, Hardware()},
        {"jog locked", ContinuousOutput::True, jogging, {JogMode::BetweenSets}, {FieldId::JogMode}, Hardware()},
        {"false", ContinuousOutput::False, jogging, {JogMode::BetweenSets}, {}, Hardware()},
    });
}

TEST_F(OutputSpeedTest, TrayPPS)
{
    // OutputTray::Auto is included so that rule 9 applies in the True row.
    const std::vector<FieldValue> before = {MixedPageSize::True,  Delegation::True,         JobSplitting::ByCopies,
                                            FoldMode::Z_Fold,     FrontCover::Tray2,        BackCover::Standard,
                                            Imposition::NupCopy,  BookletSplitting::N15,    OutputTray::Auto,
                                            JogMode::BetweenJobs, GutterAutoReducing::True, Creep(20000),
                                            ImageRotation::N90};
    // Index 3 changes only Creep (to 0); the fields it leaves as they were are listed with their
    // values from before.
    ExpectCases(SetTrayPPS, {
        {"true", TrayPPS::True, before,
         {MixedPageSize::False, Delegation::False, JobSplitting::Off, FoldMode::NonFold, FrontCover::Off,
          BackCover::Off, Imposition::Simple, BookletSplitting::Off, JogMode::Off, GutterAutoReducing::False,
          Creep(0), ImageRotation::Auto}},
        {"n-up", TrayPPS::True, {Imposition::Nup}, {Imposition::Simple}},
        {"unnamed index", 3, before,
         {MixedPageSize::True, Delegation::True, FoldMode::Z_Fold, Imposition::NupCopy, JogMode::BetweenJobs,
          Creep(0), ImageRotation::N90}},
        {"false only stores", TrayPPS::False, before, before},
    });
}

// Trays that jog themselves keep jogging.
TEST_F(OutputSpeedTest, TrayPPSJogging)
{
    // Stacker, FaceDownOffsetStaple and MassVolume keep their jog mode; Auto and Top lose it.
    ExpectCases(SetTrayPPS, {
        {"stacker", TrayPPS::True, {OutputTray::Stacker, JogMode::BetweenSets}, {JogMode::BetweenSets}},
        {"offset-staple tray", TrayPPS::True, {OutputTray::FaceDownOffsetStaple, JogMode::BetweenSets},
         {JogMode::BetweenSets}},
        {"mass volume", TrayPPS::True, {OutputTray::MassVolume, JogMode::BetweenJobs}, {JogMode::BetweenJobs}},
        {"auto", TrayPPS::True, {OutputTray::Auto, JogMode::BetweenSets}, {JogMode::Off}},
        {"top", TrayPPS::True, {OutputTray::Top, JogMode::BetweenJobs}, {JogMode::Off}},
    });
}

}  // namespace
// clang-format on
