#include "rules/finishing_pass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "rules/rule_test_support.h"
#include "settings/option_values.h"

namespace {

InstallableOptionsRecord Hardware(BYTE outputUnit, BYTE faceDownTray)
{
    InstallableOptionsRecord io{};
    io.bytes[1] = outputUnit;
    io.bytes[4] = faceDownTray;
    return io;
}

constexpr BYTE kFinisher = 3;
constexpr BYTE kNoOutputUnit = 0;
constexpr BYTE kMassVolumeStacker = 6;
constexpr BYTE kPlainFaceDownTray = 0;
constexpr BYTE kOffsetStapleTray = 1;

// A record with no finishing switched on: simple imposition, portrait, no
// target paper, one paper size.
class FinishingPassTest : public testing::Test {
protected:
    void SetUp() override { rule_test_support::SetNoFinishing(record); }

    // One pass in a run of its own, with the given fields locked by the caller.
    void RunPass(std::initializer_list<FieldId> locks = {}, const InstallableOptionsRecord* io = nullptr)
    {
        CorrectionContext context = CreateCorrectionContext(record, io);
        for (FieldId field : locks) {
            AppendToLockList(context, field);
        }
        const std::vector<FieldId> before = context.lockList.entries;
        ApplyFinishingConstraints(record, context);
        EXPECT_EQ(context.lockList.entries, before);
        DestroyCorrectionContext(context);
    }

    BYTE Get(FieldId field) const { return record.GetIndex(field); }

    SettingsRecord record = GetDefaultSettings();
};

// Three holes along the short edge of Letter are refused; along the long
// edge they fit.  The side moves when it may, else the punching goes.
TEST_F(FinishingPassTest, LetterWithThreeHolesMovesTheSideOrSwitchesPunchingOff)
{
    record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);
    const SettingsRecord start = record;

    RunPass();
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Left);
    EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::N3Holes);

    record = start;
    RunPass({FieldId::FinishSide});
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Top);
    EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::NonPunch);

    record = start;
    RunPass({FieldId::FinishSide, FieldId::PunchMode});
    EXPECT_EQ(std::memcmp(record.bytes, start.bytes, kSettingsRecordSize), 0);
}

// The move would turn one left staple into a plain one: the trial changes
// another field, so the side stays and the punching goes.
TEST_F(FinishingPassTest, ASideMoveThatChangesAnotherFieldIsNotMade)
{
    record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);
    record.SetIndex(FieldId::StapleMode, StapleMode::N1StapleLeft);
    RunPass();
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Top);
    EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::NonPunch);
}

// A5 refuses half folds along every edge: no side helps.
TEST_F(FinishingPassTest, HalfFoldOnA5IsSwitchedOffUnlessLocked)
{
    record.SetIndex(FieldId::PageSize, PageSize::A5);
    record.SetIndex(FieldId::FoldMode, FoldMode::Half);
    RunPass({FieldId::FoldMode});
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::Half);
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Top);

    RunPass();
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::NonFold);
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Top);
}

// The Z-fold is judged only on a job of one paper size; the pass itself
// never picks a target paper.
TEST_F(FinishingPassTest, ZFoldIsJudgedOnlyWithoutMixedSizes)
{
    record.SetIndex(FieldId::FoldMode, FoldMode::Z_Fold);
    record.SetIndex(FieldId::MixedPageSize, MixedPageSize::True);
    RunPass();
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::Z_Fold);

    record.SetIndex(FieldId::MixedPageSize, MixedPageSize::False);
    RunPass();
    EXPECT_EQ(Get(FieldId::FoldMode), FoldMode::NonFold);
    EXPECT_EQ(Get(FieldId::TargetPaperSize), TargetPaperSize::Auto);
}

// Stapling into the automatic tray: the finisher's table when there is a
// finisher, else the offset-staple tray's when it is fitted, else no check;
// and no check at all without hardware bytes.
TEST_F(FinishingPassTest, StaplingIntoTheAutomaticTrayFollowsTheHardware)
{
    struct Case {
        const char* what;
        bool hasHardware;
        BYTE outputUnit;
        BYTE faceDownTray;
        BYTE staple;
        BYTE expected;
    };
    const Case cases[] = {
        {"no hardware bytes", false, 0, 0, StapleMode::N1Staple, StapleMode::N1Staple},
        {"finisher refuses A5", true, kFinisher, kPlainFaceDownTray, StapleMode::N1Staple, StapleMode::NonStaple},
        {"finisher, two staples", true, kFinisher, kOffsetStapleTray, StapleMode::N2Staples, StapleMode::NonStaple},
        {"offset-staple tray refuses A5", true, kNoOutputUnit, kOffsetStapleTray, StapleMode::N1StapleRight,
         StapleMode::NonStaple},
        {"neither tray", true, kNoOutputUnit, kPlainFaceDownTray, StapleMode::N1Staple, StapleMode::N1Staple},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        record.SetIndex(FieldId::PageSize, PageSize::A5);
        record.SetIndex(FieldId::StapleMode, c.staple);
        const InstallableOptionsRecord io = Hardware(c.outputUnit, c.faceDownTray);
        RunPass({}, c.hasHardware ? &io : nullptr);
        EXPECT_EQ(Get(FieldId::StapleMode), c.expected);
        EXPECT_EQ(Get(FieldId::OutputTray), OutputTray::Auto);
    }
}

// Jogging into the automatic tray is judged as jogging into the tray the
// hardware sends it to.
TEST_F(FinishingPassTest, JoggingIntoTheAutomaticTrayFollowsTheHardware)
{
    struct Case {
        const char* what;
        BYTE outputUnit;
        BYTE faceDownTray;
        BYTE expected;
    };
    const Case cases[] = {
        {"offset-staple tray refuses A5", kMassVolumeStacker, kOffsetStapleTray, JogMode::Off},
        {"stacker refuses A5", kFinisher, kPlainFaceDownTray, JogMode::Off},
        {"mass-volume stacker takes every paper", kMassVolumeStacker, kPlainFaceDownTray, JogMode::BetweenSets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        record.SetIndex(FieldId::PageSize, PageSize::A5);
        record.SetIndex(FieldId::JogMode, JogMode::BetweenSets);
        const InstallableOptionsRecord io = Hardware(c.outputUnit, c.faceDownTray);
        RunPass({}, &io);
        EXPECT_EQ(Get(FieldId::JogMode), c.expected);
    }
}

// 90000 by 148000 fits the Top tray's ranges in neither orientation, and no
// side can help, since without punching the edge does not count.
TEST_F(FinishingPassTest, SmallCustomSizeOnTheTopTrayGoesToTheAutomaticTray)
{
    record.SetIndex(FieldId::PageSize, PageSize::Custom);
    record.SetU32(FieldId::CustomPageSizeWidth, 90000);
    record.SetU32(FieldId::CustomPageSizeHeight, 148000);
    record.SetIndex(FieldId::OutputTray, OutputTray::Top);
    RunPass();
    EXPECT_EQ(Get(FieldId::OutputTray), OutputTray::Auto);
    EXPECT_EQ(Get(FieldId::FinishSide), FinishSide::Top);
}

TEST_F(FinishingPassTest, MassVolumeTakesEveryPaperAndEveryJog)
{
    record.SetIndex(FieldId::PageSize, PageSize::Postcard);
    record.SetIndex(FieldId::OutputTray, OutputTray::MassVolume);
    record.SetIndex(FieldId::JogMode, JogMode::BetweenSets);
    const InstallableOptionsRecord io = Hardware(kMassVolumeStacker, kPlainFaceDownTray);
    RunPass({}, &io);
    EXPECT_EQ(Get(FieldId::OutputTray), OutputTray::MassVolume);
    EXPECT_EQ(Get(FieldId::JogMode), JogMode::BetweenSets);
}

// On the Stacker the staples are checked before the tray and the jog after
// it: A5 takes the Stacker but neither its stapling nor its offset.
TEST_F(FinishingPassTest, StackerChecksStaplesTrayAndJogInTurn)
{
    record.SetIndex(FieldId::PageSize, PageSize::A5);
    record.SetIndex(FieldId::OutputTray, OutputTray::Stacker);
    record.SetIndex(FieldId::StapleMode, StapleMode::N1StapleLeft);
    record.SetIndex(FieldId::JogMode, JogMode::BetweenJobs);
    RunPass();
    EXPECT_EQ(Get(FieldId::StapleMode), StapleMode::NonStaple);
    EXPECT_EQ(Get(FieldId::OutputTray), OutputTray::Stacker);
    EXPECT_EQ(Get(FieldId::JogMode), JogMode::Off);
}

// A locked tray stays, and the offset into it is still judged.  80000 by
// 100000 fits neither the offset-staple tray nor its jog.
TEST_F(FinishingPassTest, LockedTrayStaysAndItsJogIsStillJudged)
{
    record.SetIndex(FieldId::PageSize, PageSize::Custom);
    record.SetU32(FieldId::CustomPageSizeWidth, 80000);
    record.SetU32(FieldId::CustomPageSizeHeight, 100000);
    record.SetIndex(FieldId::OutputTray, OutputTray::FaceDownOffsetStaple);
    record.SetIndex(FieldId::JogMode, JogMode::BetweenJobs);
    RunPass({FieldId::OutputTray});
    EXPECT_EQ(Get(FieldId::OutputTray), OutputTray::FaceDownOffsetStaple);
    EXPECT_EQ(Get(FieldId::JogMode), JogMode::Off);
}

// A4 is not listed for two holes: nothing to repair on any side.
TEST_F(FinishingPassTest, FittingFinishingIsLeftAlone)
{
    record.SetIndex(FieldId::PageSize, PageSize::A4);
    record.SetIndex(FieldId::PunchMode, PunchMode::N2Holes);
    record.SetIndex(FieldId::OutputTray, OutputTray::Top);
    const SettingsRecord start = record;
    const InstallableOptionsRecord io = Hardware(kFinisher, kPlainFaceDownTray);
    RunPass({}, &io);
    EXPECT_EQ(std::memcmp(record.bytes, start.bytes, kSettingsRecordSize), 0);
}

}  // namespace
