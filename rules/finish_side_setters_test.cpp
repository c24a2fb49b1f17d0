#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "feasibility/finishing_trial.h"
#include "rules/correction_context.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

InstallableOptionsRecord Hardware(BYTE outputUnit, BYTE faceDownTray, BYTE autoTrayFace)
{
    InstallableOptionsRecord io{};
    io.bytes[1] = outputUnit;
    io.bytes[4] = faceDownTray;
    io.bytes[9] = autoTrayFace;
    return io;
}

class FinishSideSettersTest : public testing::Test {
protected:
    void SetUp() override {
        record.SetIndex(FieldId::PageSize, PageSize::A4);
        record.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Auto);
        record.SetIndex(FieldId::Imposition, Imposition::Simple);
        record.SetIndex(FieldId::Orientation, Orientation::Port);
        record.SetIndex(FieldId::FinishSide, FinishSide::Left);
        record.SetIndex(FieldId::MixedPageSize, MixedPageSize::False);
        record.SetIndex(FieldId::PunchMode, PunchMode::NonPunch);
        record.SetIndex(FieldId::StapleMode, StapleMode::NonStaple);
        record.SetIndex(FieldId::FoldMode, FoldMode::NonFold);
        record.SetIndex(FieldId::OutputTray, OutputTray::Auto);
        record.SetIndex(FieldId::JogMode, JogMode::Off);
        record.SetIndex(FieldId::PerfectBinding, PerfectBinding::Off);
    }

    // Calls one setter in a run whose caller locked the given fields, and
    // checks that the lock list comes back as it was.
    void Run(void (*setter)(SettingsRecord&, BYTE, CorrectionContext&), BYTE value,
             std::initializer_list<FieldId> locks = {}, const InstallableOptionsRecord* io = nullptr) {
        CorrectionContext context = CreateCorrectionContext(record, io);
        for (FieldId field : locks) {
            AppendToLockList(context, field);
        }
        const std::vector<FieldId> before = context.lockList.entries;
        setter(record, value, context);
        EXPECT_EQ(context.lockList.entries, before);
        DestroyCorrectionContext(context);
    }

    BYTE Get(FieldId field) const { return record.GetIndex(field); }

    SettingsRecord record = GetDefaultSettings();
};

// In a trial FinishSide is the run's first lock, so the previous value is
// the side before the trial; called by a rule, it is the new side.
TEST_F(FinishSideSettersTest, OneStapleFollowsThePreviousSideInATrialOnly) {
    record.SetIndex(FieldId::StapleMode, StapleMode::N1Staple);
    record.SetIndex(FieldId::FinishSide, FinishSide::Right);
    TrialSetFinishSide(record, FinishSide::Top, nullptr);
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Top);
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::N1StapleRight);

    record.SetIndex(FieldId::StapleMode, StapleMode::N1Staple);
    record.SetIndex(FieldId::FinishSide, FinishSide::Left);
    TrialSetFinishSide(record, FinishSide::Top, nullptr);
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::N1StapleLeft);

    record.SetIndex(FieldId::StapleMode, StapleMode::N1Staple);
    record.SetIndex(FieldId::FinishSide, FinishSide::Right);
    Run(&SetFinishSide, FinishSide::Top, {FieldId::Orientation});
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::N1StapleLeft);
}

TEST_F(FinishSideSettersTest, LeftOrRightMakesASideStapleAPlainOne) {
    record.SetIndex(FieldId::StapleMode, StapleMode::N1StapleRight);
    Run(&SetFinishSide, FinishSide::Right);
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::N1Staple);
    record.SetIndex(FieldId::StapleMode, StapleMode::N1StapleLeft);
    Run(&SetFinishSide, FinishSide::Left, {FieldId::StapleMode});
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::N1StapleLeft);
}

// A booklet is bound along the left or right in portrait, along the top in
// landscape.
TEST_F(FinishSideSettersTest, BookletSideAndOrientationFollowEachOther) {
    record.SetIndex(FieldId::Imposition, Imposition::Booklet);
    record.SetIndex(FieldId::Orientation, Orientation::Land);
    Run(&SetFinishSide, FinishSide::Left, {FieldId::Orientation});
    EXPECT_EQ(Get(FieldId::Orientation), Orientation::Land);
    Run(&SetFinishSide, FinishSide::Left);
    EXPECT_EQ(Get(FieldId::Orientation), Orientation::Port);
    Run(&SetFinishSide, FinishSide::Top);
    EXPECT_EQ(Get(FieldId::Orientation), Orientation::Land);

    Run(&SetOrientation, Orientation::Port);
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Left);
    record.SetIndex(FieldId::FinishSide, FinishSide::Right);
    Run(&SetOrientation, Orientation::Land);
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Top);
    record.SetIndex(FieldId::FinishSide, FinishSide::Right);
    Run(&SetOrientation, Orientation::Land, {FieldId::FinishSide});
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Right);
}

TEST_F(FinishSideSettersTest, PerfectBindingNeedsTheLeftSide) {
    struct Case {
        BYTE side;
        BYTE binding;
        BYTE expected;
    };
    const Case cases[] = {
        {FinishSide::Left, PerfectBinding::OneInOne, PerfectBinding::OneInOne},
        {FinishSide::Left, PerfectBinding::PrePrinted, PerfectBinding::PrePrinted},
        {FinishSide::Top, PerfectBinding::PrePrinted, PerfectBinding::Off},
        {FinishSide::Right, PerfectBinding::OneInOne, PerfectBinding::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side) * 10 + c.binding);
        record.SetIndex(FieldId::PerfectBinding, c.binding);
        Run(&SetFinishSide, c.side);
        EXPECT_EQ(Get(FieldId::PerfectBinding), c.expected);
    }
}

// Every setter here runs the finishing pass: three holes along A4's short
// edge are refused, and with the side locked the punching goes.
TEST_F(FinishSideSettersTest, SideOrientationAndTargetRunTheFinishingPass) {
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
        record.SetIndex(FieldId::FinishSide, FinishSide::Top);
        record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);
        Run(c.setter, c.value, {FieldId::FinishSide});
        EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::NonPunch);
    }
}

TEST_F(FinishSideSettersTest, ATargetPaperEndsMixedSizesSealingAndPerfectBinding) {
    record.SetIndex(FieldId::MixedPageSize, MixedPageSize::True);
    record.SetIndex(FieldId::SealEnvelope, SealEnvelope::True);
    record.SetIndex(FieldId::PerfectBinding, PerfectBinding::OneInOne);
    Run(&SetTargetPaperSize, TargetPaperSize::Auto);
    EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::True);
    EXPECT_EQ(Get(FieldId::SealEnvelope), SealEnvelope::True);
    EXPECT_EQ(Get(FieldId::PerfectBinding), PerfectBinding::OneInOne);

    Run(&SetTargetPaperSize, TargetPaperSize::A4);
    EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(FieldId::SealEnvelope), SealEnvelope::False);
    EXPECT_EQ(Get(FieldId::PerfectBinding), PerfectBinding::Off);
}

// The pass runs before mixed sizes are switched off, so a Z-fold on a
// mixed-size job is not judged by it.
TEST_F(FinishSideSettersTest, TargetPaperRunsThePassFirst) {
    record.SetIndex(FieldId::MixedPageSize, MixedPageSize::True);
    record.SetIndex(FieldId::FoldMode, FoldMode::Z_Fold);
    Run(&SetTargetPaperSize, TargetPaperSize::A4);
    EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::Z_Fold);
}

TEST_F(FinishSideSettersTest, OutputFaceEndsSpeedPriorityAndContinuousOutput) {
    record.SetIndex(FieldId::SimplexPrintSpeedPriority, SimplexPrintSpeedPriority::True);
    record.SetIndex(FieldId::Collate, Collate::Sort);
    record.SetIndex(FieldId::ContinuousOutput, ContinuousOutput::True);
    Run(&SetOutputFace, OutputFace::Up);
    EXPECT_EQ(Get(FieldId::SimplexPrintSpeedPriority), SimplexPrintSpeedPriority::True);
    EXPECT_EQ(Get(FieldId::ContinuousOutput), ContinuousOutput::False);

    record.SetIndex(FieldId::ContinuousOutput, ContinuousOutput::True);
    Run(&SetOutputFace, OutputFace::Down);
    EXPECT_EQ(Get(FieldId::SimplexPrintSpeedPriority), SimplexPrintSpeedPriority::False);
    EXPECT_EQ(Get(FieldId::ContinuousOutput), ContinuousOutput::True);
}

// The output tray against the face, the hardware and the caller's lock.
TEST_F(FinishSideSettersTest, OutputFaceMovesTheTrayByTheHardware) {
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
        bool hasHardware;
        InstallableOptionsRecord io;
        bool trayLocked;
        BYTE expected;
    };
    const Case cases[] = {
        {"up, face-down tray, finisher, locked", OutputFace::Up, OutputTray::FaceDown, true,
         Hardware(kFinisher, 0, kUnfixed), true, OutputTray::Top},
        {"up, offset tray, mass volume, locked", OutputFace::Up, OutputTray::FaceDownOffsetStaple, true,
         Hardware(kMassVolume, 1, kUnfixed), true, OutputTray::MassVolume},
        {"up, face-down tray, nothing fitted", OutputFace::Up, OutputTray::FaceDown, true,
         Hardware(kNone, 0, kUnfixed), false, OutputTray::Auto},
        {"up, face-down tray, nothing fitted, locked", OutputFace::Up, OutputTray::FaceDown, true,
         Hardware(kNone, 0, kUnfixed), true, OutputTray::FaceDown},
        {"up, face-down tray, no hardware", OutputFace::Up, OutputTray::FaceDown, false, {}, false, OutputTray::Auto},
        {"up, face-down tray, no hardware, locked", OutputFace::Up, OutputTray::FaceDown, false, {}, true,
         OutputTray::FaceDown},
        {"down, top, offset-staple tray, locked", OutputFace::Down, OutputTray::Top, true,
         Hardware(kFinisher, 1, kUnfixed), true, OutputTray::FaceDownOffsetStaple},
        {"down, top, plain face-down tray, locked", OutputFace::Down, OutputTray::Top, true,
         Hardware(kFinisher, 0, kUnfixed), true, OutputTray::FaceDown},
        {"down, top, no hardware", OutputFace::Down, OutputTray::Top, false, {}, false, OutputTray::Auto},
        {"down, top, no hardware, locked", OutputFace::Down, OutputTray::Top, false, {}, true, OutputTray::Top},
        {"up, auto stacker", OutputFace::Up, OutputTray::AutoStacker, false, {}, false, OutputTray::Auto},
        {"up, wide stacker", OutputFace::Up, OutputTray::WideStacker, false, {}, false, OutputTray::Auto},
        {"down, auto stacker", OutputFace::Down, OutputTray::AutoStacker, false, {}, false, OutputTray::AutoStacker},
        {"down, auto tray face up, plain tray, locked", OutputFace::Down, OutputTray::Auto, true,
         Hardware(kNone, 0, kFaceUp), true, OutputTray::FaceDown},
        {"down, auto tray face up, offset tray", OutputFace::Down, OutputTray::Auto, true,
         Hardware(kNone, 1, kFaceUp), false, OutputTray::FaceDownOffsetStaple},
        {"down, auto tray face down", OutputFace::Down, OutputTray::Auto, true, Hardware(kNone, 0, kFaceDown), false,
         OutputTray::Auto},
        {"up, auto tray face down, mass volume", OutputFace::Up, OutputTray::Auto, true,
         Hardware(kMassVolume, 0, kFaceDown), false, OutputTray::MassVolume},
        {"up, auto tray face down (2), finisher, locked", OutputFace::Up, OutputTray::Auto, true,
         Hardware(kFinisher, 0, 2), true, OutputTray::Top},
        {"up, auto tray face down, nothing fitted", OutputFace::Up, OutputTray::Auto, true,
         Hardware(kNone, 0, kFaceDown), false, OutputTray::Auto},
        {"up, auto tray face unfixed", OutputFace::Up, OutputTray::Auto, true, Hardware(kFinisher, 0, kUnfixed),
         false, OutputTray::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.SetIndex(FieldId::OutputTray, c.tray);
        std::initializer_list<FieldId> locked = {FieldId::OutputTray};
        Run(&SetOutputFace, c.face, c.trayLocked ? locked : std::initializer_list<FieldId>{},
            c.hasHardware ? &c.io : nullptr);
        EXPECT_EQ(Get(FieldId::OutputTray), c.expected);
        EXPECT_EQ(Get(FieldId::OutputFace), c.face);
    }
}

}  // namespace
