/*
 * Tests the finishing-side, target-paper, orientation and output-face setters on a fixture record
 * that SetUp puts into a plain A4 portrait job. That job has the side on the left, no finishing,
 * an Auto tray and no perfect binding. Each test puts only the fields its rules read, runs a
 * setter through RunSetter with optional locks and an optional hardware record, and checks fields
 * with Get. The record carries over between steps within a test, so later steps start from what
 * earlier ones left. TrialSetFinishSide is checked against a plain setter call for the previous
 * side the staple rule sees.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "rules/finishing_trial.h"
#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

class FinishSideSettersTest : public RuleTest {
protected:
    // These are the only fields SetUp sets; everything else keeps whatever value RuleTest's record
    // starts with.
    void SetUp() override
    {
        Put(record, {PageSize::A4, TargetPaperSize::Auto, Imposition::Simple, Orientation::Port, FinishSide::Left,
                     MixedPageSize::False, PunchMode::NonPunch, StapleMode::NonStaple, FoldMode::NonFold,
                     OutputTray::Auto, JogMode::Off, PerfectBinding::Off});
    }
};

// In a trial FinishSide is the run's first lock, so the previous value is
// the side before the trial; called by a rule, it is the new side.
TEST_F(FinishSideSettersTest, OneStapleFollowsThePreviousSideInATrialOnly)
{
    Put(record, {StapleMode::N1Staple, FinishSide::Right});
    // nullptr means no hardware record; the staple rule does not need one.
    TrialSetFinishSide(record, FinishSide::Top, nullptr);
    EXPECT_EQ(Get(record, FieldId::FinishSide), FinishSide::Top);
    // A previous side of Right gives the right-hand staple.
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::N1StapleRight);

    Put(record, {StapleMode::N1Staple, FinishSide::Left});
    TrialSetFinishSide(record, FinishSide::Top, nullptr);
    // A previous side of Left gives the left-hand staple.
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::N1StapleLeft);

    Put(record, {StapleMode::N1Staple, FinishSide::Right});
    // Outside a trial the previous value is the new Top, which is not Right, so the left-hand
    // staple follows even though the side was Right.
    RunSetter(record, &SetFinishSide, FinishSide::Top, {FieldId::Orientation});
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::N1StapleLeft);
}

TEST_F(FinishSideSettersTest, LeftOrRightMakesASideStapleAPlainOne)
{
    Put(record, {StapleMode::N1StapleRight});
    // Rule 1 turns the right-hand staple into N1Staple.
    RunSetter(record, &SetFinishSide, FinishSide::Right);
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::N1Staple);
    Put(record, {StapleMode::N1StapleLeft});
    // Locked, the left-hand staple stays even though the side is Left.
    RunSetter(record, &SetFinishSide, FinishSide::Left, {FieldId::StapleMode});
    EXPECT_EQ(Get(record, FieldId::StapleMode), StapleMode::N1StapleLeft);
}

// A booklet is bound along the left or right in portrait, along the top in
// landscape.
TEST_F(FinishSideSettersTest, BookletSideAndOrientationFollowEachOther)
{
    Put(record, {Imposition::Booklet, Orientation::Land});
    // With Orientation locked, rule 4 leaves the booklet landscape beside a left side.
    RunSetter(record, &SetFinishSide, FinishSide::Left, {FieldId::Orientation});
    EXPECT_EQ(Get(record, FieldId::Orientation), Orientation::Land);
    // Unlocked, the same call makes the booklet portrait.
    RunSetter(record, &SetFinishSide, FinishSide::Left);
    EXPECT_EQ(Get(record, FieldId::Orientation), Orientation::Port);
    // Top takes the booklet to landscape.
    RunSetter(record, &SetFinishSide, FinishSide::Top);
    EXPECT_EQ(Get(record, FieldId::Orientation), Orientation::Land);

    // From Top and landscape, portrait brings the side back to Left by SetOrientation rule 2.
    RunSetter(record, &SetOrientation, Orientation::Port);
    EXPECT_EQ(Get(record, FieldId::FinishSide), FinishSide::Left);
    Put(record, {FinishSide::Right});
    // Right with landscape moves the side to Top by SetOrientation rule 1.
    RunSetter(record, &SetOrientation, Orientation::Land);
    EXPECT_EQ(Get(record, FieldId::FinishSide), FinishSide::Top);
    Put(record, {FinishSide::Right});
    // A locked side stays Right, leaving a landscape booklet on the right side.
    RunSetter(record, &SetOrientation, Orientation::Land, {FieldId::FinishSide});
    EXPECT_EQ(Get(record, FieldId::FinishSide), FinishSide::Right);
}

TEST_F(FinishSideSettersTest, PerfectBindingNeedsTheLeftSide)
{
    struct Case {
        BYTE side;
        BYTE binding;
        BYTE expected;
    };
    // Rows with Left keep either binding, while Top and Right drop it by SetFinishSide rule 5.
    const Case cases[] = {
        {FinishSide::Left, PerfectBinding::OneInOne, PerfectBinding::OneInOne},
        {FinishSide::Left, PerfectBinding::PrePrinted, PerfectBinding::PrePrinted},
        {FinishSide::Top, PerfectBinding::PrePrinted, PerfectBinding::Off},
        {FinishSide::Right, PerfectBinding::OneInOne, PerfectBinding::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side) * 10 + c.binding);
        // SetIndex stores the binding directly, without running a setter for it.
        record.SetIndex(FieldId::PerfectBinding, c.binding);
        RunSetter(record, &SetFinishSide, c.side);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), c.expected);
    }
}

// Every setter here runs the finishing pass: three holes along A4's short
// edge are refused, and with the side locked the punching goes.
TEST_F(FinishSideSettersTest, SideOrientationAndTargetRunTheFinishingPass)
{
    struct Case {
        const char* what;
        void (*setter)(SettingsRecord&, BYTE, CorrectionContext&);
        BYTE value;
    };
    const Case cases[] = {
        {"finishing side", &SetFinishSide, FinishSide::Top},
        {"orientation", &SetOrientation, Orientation::Port},
        {"target paper", &SetTargetPaperSize, TargetPaperSize::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put restores the punching on every pass, since the previous case removed it.
        Put(record, {FinishSide::Top, PunchMode::N3Holes});
        // With the side locked, the expected NonPunch shows the pass ran in each of the three
        // setters.
        RunSetter(record, c.setter, c.value, {FieldId::FinishSide});
        EXPECT_EQ(Get(record, FieldId::PunchMode), PunchMode::NonPunch);
    }
}

TEST_F(FinishSideSettersTest, ATargetPaperEndsMixedSizesSealingAndPerfectBinding)
{
    Put(record, {MixedPageSize::True, SealEnvelope::True, PerfectBinding::OneInOne});
    // Auto means rules 2 to 4 of SetTargetPaperSize do not act, so all three stay on.
    RunSetter(record, &SetTargetPaperSize, TargetPaperSize::Auto);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::True);
    EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::True);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::OneInOne);

    // Any fixed size ends all three.
    RunSetter(record, &SetTargetPaperSize, TargetPaperSize::A4);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::False);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
}

// The pass runs before mixed sizes are switched off, so a Z-fold on a
// mixed-size job is not judged by it.
TEST_F(FinishSideSettersTest, TargetPaperRunsThePassFirst)
{
    Put(record, {MixedPageSize::True, FoldMode::Z_Fold});
    // A4 with mixed sizes on: rule 2 switches mixed sizes off only after the pass has run.
    RunSetter(record, &SetTargetPaperSize, TargetPaperSize::A4);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Z_Fold);
}

TEST_F(FinishSideSettersTest, OutputFaceEndsSpeedPriorityAndContinuousOutput)
{
    Put(record, {SimplexPrintSpeedPriority::True, Collate::Sort, ContinuousOutput::True});
    // Face up: rule 1 needs Down, so speed priority stays, while Sort with continuous output ends
    // continuous output by rule 2.
    RunSetter(record, &SetOutputFace, OutputFace::Up);
    EXPECT_EQ(Get(record, FieldId::SimplexPrintSpeedPriority), SimplexPrintSpeedPriority::True);
    EXPECT_EQ(Get(record, FieldId::ContinuousOutput), ContinuousOutput::False);

    Put(record, {ContinuousOutput::True});
    // Face down: speed priority goes, and continuous output stays because rule 2 needs Up.
    RunSetter(record, &SetOutputFace, OutputFace::Down);
    EXPECT_EQ(Get(record, FieldId::SimplexPrintSpeedPriority), SimplexPrintSpeedPriority::False);
    EXPECT_EQ(Get(record, FieldId::ContinuousOutput), ContinuousOutput::True);
}

// The output tray against the face, the hardware and the caller's lock.
TEST_F(FinishSideSettersTest, OutputFaceMovesTheTrayByTheHardware)
{
    // kFinisher, kMassVolume and kNone go to OutputUnit, and the face constants go to
    // AutoTrayFace; kFinisher and kUnfixed share a value but feed different calls.
    constexpr BYTE kFinisher = 3;
    constexpr BYTE kMassVolume = 6;
    constexpr BYTE kNone = 0;
    constexpr BYTE kFaceUp = 1;
    constexpr BYTE kFaceDown = 0;
    constexpr BYTE kUnfixed = 3;
    struct Case {
        const char* what;
        BYTE face;
        BYTE tray;
        // std::nullopt means no hardware record, and RunSetter is then given nullptr.
        std::optional<Hardware> hardware;
        bool trayLocked;
        BYTE expected;
    };
    // Up with a face-down tray and a finisher goes to Top by rule 3 despite the lock. With nothing
    // fitted, rule 3 picks no tray and rule 4 sets Auto, or keeps FaceDown when locked. Down with
    // the automatic tray delivering face up goes to a face-down tray by rule 10 despite the lock.
    // An unfixed automatic-tray face leaves Auto.
    const Case cases[] = {
        {"up, face-down tray, finisher, locked", OutputFace::Up, OutputTray::FaceDown,
         Hardware().OutputUnit(kFinisher).AutoTrayFace(kUnfixed), true, OutputTray::Top},
        {"up, offset tray, mass volume, locked", OutputFace::Up, OutputTray::FaceDownOffsetStaple,
         Hardware().OutputUnit(kMassVolume).FaceDownTray(1).AutoTrayFace(kUnfixed), true, OutputTray::MassVolume},
        {"up, face-down tray, nothing fitted", OutputFace::Up, OutputTray::FaceDown,
         Hardware().OutputUnit(kNone).AutoTrayFace(kUnfixed), false, OutputTray::Auto},
        {"up, face-down tray, nothing fitted, locked", OutputFace::Up, OutputTray::FaceDown,
         Hardware().OutputUnit(kNone).AutoTrayFace(kUnfixed), true, OutputTray::FaceDown},
        {"up, face-down tray, no hardware", OutputFace::Up, OutputTray::FaceDown, std::nullopt, false,
         OutputTray::Auto},
        {"up, face-down tray, no hardware, locked", OutputFace::Up, OutputTray::FaceDown, std::nullopt, true,
         OutputTray::FaceDown},
        {"down, top, offset-staple tray, locked", OutputFace::Down, OutputTray::Top,
         Hardware().OutputUnit(kFinisher).FaceDownTray(1).AutoTrayFace(kUnfixed), true,
         OutputTray::FaceDownOffsetStaple},
        {"down, top, plain face-down tray, locked", OutputFace::Down, OutputTray::Top,
         Hardware().OutputUnit(kFinisher).AutoTrayFace(kUnfixed), true, OutputTray::FaceDown},
        {"down, top, no hardware", OutputFace::Down, OutputTray::Top, std::nullopt, false, OutputTray::Auto},
        {"down, top, no hardware, locked", OutputFace::Down, OutputTray::Top, std::nullopt, true, OutputTray::Top},
        {"up, auto stacker", OutputFace::Up, OutputTray::AutoStacker, std::nullopt, false, OutputTray::Auto},
        {"up, wide stacker", OutputFace::Up, OutputTray::WideStacker, std::nullopt, false, OutputTray::Auto},
        {"down, auto stacker", OutputFace::Down, OutputTray::AutoStacker, std::nullopt, false, OutputTray::AutoStacker},
        {"down, auto tray face up, plain tray, locked", OutputFace::Down, OutputTray::Auto,
         Hardware().OutputUnit(kNone).AutoTrayFace(kFaceUp), true, OutputTray::FaceDown},
        {"down, auto tray face up, offset tray", OutputFace::Down, OutputTray::Auto,
         Hardware().OutputUnit(kNone).FaceDownTray(1).AutoTrayFace(kFaceUp), false, OutputTray::FaceDownOffsetStaple},
        {"down, auto tray face down", OutputFace::Down, OutputTray::Auto,
         Hardware().OutputUnit(kNone).AutoTrayFace(kFaceDown), false, OutputTray::Auto},
        {"up, auto tray face down, mass volume", OutputFace::Up, OutputTray::Auto,
         Hardware().OutputUnit(kMassVolume).AutoTrayFace(kFaceDown), false, OutputTray::MassVolume},
        {"up, auto tray face down (2), finisher, locked", OutputFace::Up, OutputTray::Auto,
         Hardware().OutputUnit(kFinisher).AutoTrayFace(2), true, OutputTray::Top},
        {"up, auto tray face down, nothing fitted", OutputFace::Up, OutputTray::Auto,
         Hardware().OutputUnit(kNone).AutoTrayFace(kFaceDown), false, OutputTray::Auto},
        {"up, auto tray face unfixed", OutputFace::Up, OutputTray::Auto,
         Hardware().OutputUnit(kFinisher).AutoTrayFace(kUnfixed), false, OutputTray::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the tray is put. The face comes from the setter, so the face left in the record by
        // the previous row is not what the rules read.
        Put(record, {{FieldId::OutputTray, c.tray}});
        const std::vector<FieldId> locks =
            c.trayLocked ? std::vector<FieldId>{FieldId::OutputTray} : std::vector<FieldId>{};
        // &*c.hardware points at the row's Hardware, which lives in cases for the whole loop.
        RunSetter(record, &SetOutputFace, c.face, locks, c.hardware ? &*c.hardware : nullptr);
        EXPECT_EQ(Get(record, FieldId::OutputTray), c.expected);
        // The setter stores the face in every row, whatever happens to the tray.
        EXPECT_EQ(Get(record, FieldId::OutputFace), c.face);
    }
}

}  // namespace
