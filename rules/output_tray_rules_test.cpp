/*
 * Tests the output-tray setter and the offset (JogMode) setter against the rules they apply to
 * other settings. Each case starts from GetDefaultSettings, seeds a few fields with Put, and runs
 * one setter through RunSetter. RunSetter can also take a list of locked fields and a Hardware
 * pointer, where null means the run has no hardware. The test then reads fields back with Get.
 * Loops and case tables cover every combination, and SCOPED_TRACE labels each failure with the
 * values that produced it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

using namespace rule_test_support;

// The eight trays the loop-driven tests walk, so that every rule is checked against each of these
// trays in turn.
constexpr OutputTray::Value kTrays[] = {
    OutputTray::Auto,    OutputTray::FaceDown,    OutputTray::FaceDownOffsetStaple, OutputTray::Top,
    OutputTray::Stacker, OutputTray::AutoStacker, OutputTray::WideStacker,          OutputTray::MassVolume,
};

// Linear search through the braced list: true when tray appears in it, false for an empty list.
bool OneOf(OutputTray::Value tray, std::initializer_list<OutputTray::Value> trays)
{
    // Comparing against end() is what turns "not found" into false.
    return std::find(trays.begin(), trays.end(), tray) != trays.end();
}

// Adds nothing to RuleTest; it only groups the tray tests under their own name.
class OutputTrayRulesTest : public RuleTest {};

// Auto keeps every fold, Stacker only Z_Fold, every other tray none.
TEST_F(OutputTrayRulesTest, TrayAgainstFoldMode) {
    // Every fold is tried against every tray, so 8 trays by 7 folds give 56 runs.
    constexpr FoldMode::Value kFolds[] = {FoldMode::NonFold, FoldMode::Half,   FoldMode::HalfStaple, FoldMode::N3Outer,
                                          FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold};
    for (OutputTray::Value tray : kTrays) {
        for (FoldMode::Value fold : kFolds) {
            SCOPED_TRACE(testing::Message() << "tray " << int{tray} << ", fold " << int{fold});
            // A fresh record for each pair keeps a field cleared by an earlier run from hiding the
            // result of this one.
            record = GetDefaultSettings();
            Put(record, {fold});
            RunSetter(record, &SetOutputTray, tray);
            // Example: Stacker with Half gives false, so Half must come back as NonFold; Stacker
            // with Z_Fold gives true, and the fold must survive.
            const bool kept = tray == OutputTray::Auto || (tray == OutputTray::Stacker && fold == FoldMode::Z_Fold);
            EXPECT_EQ(Get(record, FieldId::FoldMode), kept ? fold : FoldMode::NonFold);
        }
    }
    // A fold the caller locked stays whatever the tray.
    record = GetDefaultSettings();
    Put(record, {FoldMode::Half});
    // The list after the tray names locked fields; without the lock, Top would clear Half, as the
    // loop above shows.
    RunSetter(record, &SetOutputTray, OutputTray::Top, {FieldId::FoldMode});
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Half);
}

// Top keeps punching only while neither cover is fed from a tray.
TEST_F(OutputTrayRulesTest, TopTrayWithPunchingAgainstEachCoverTray) {
    constexpr PunchMode::Value kHoles[] = {PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes};
    // Held as BYTE so the same list can seed both covers; each use is cast to FrontCover or
    // BackCover at the Put below.
    constexpr BYTE kCovers[] = {FrontCover::Off,   FrontCover::Standard, FrontCover::MassFeedTray,
                                FrontCover::Tray1, FrontCover::Tray2,    FrontCover::Tray3};
    for (PunchMode::Value holes : kHoles) {
        for (BYTE front : kCovers) {
            for (BYTE back : kCovers) {
                SCOPED_TRACE(testing::Message()
                             << "holes " << int{holes} << ", front " << int{front} << ", back " << int{back});
                record = GetDefaultSettings();
                Put(record, {holes, FrontCover::Value(front), BackCover::Value(back)});
                RunSetter(record, &SetOutputTray, OutputTray::Top);
                // Any cover other than Off counts, Standard included. Example: front Off with back
                // Tray2 gives true, so punching must end as NonPunch.
                const bool covered = front != FrontCover::Off || back != BackCover::Off;
                EXPECT_EQ(Get(record, FieldId::PunchMode), covered ? PunchMode::NonPunch : holes);
            }
        }
    }
}

// What each tray switches off, one field at a time on a fresh record.
TEST_F(OutputTrayRulesTest, WhatEachTraySwitchesOff) {
    // Each field below is seeded alone on a fresh record, so a rule that clears one field cannot
    // mask the check on another.
    for (OutputTray::Value tray : kTrays) {
        SCOPED_TRACE(testing::Message() << "tray " << int{tray});

        record = GetDefaultSettings();
        Put(record, {StapleMode::N2Staples});
        RunSetter(record, &SetOutputTray, tray);
        // Example: Stacker, FaceDownOffsetStaple, MassVolume and Auto keep two staples, while Top
        // drops them.
        const bool stapleOff =
            OneOf(tray, {OutputTray::Top, OutputTray::WideStacker, OutputTray::AutoStacker, OutputTray::FaceDown});
        EXPECT_EQ(Get(record, FieldId::StapleMode), stapleOff ? StapleMode::NonStaple : StapleMode::N2Staples);

        record = GetDefaultSettings();
        Put(record, {PunchMode::N2Holes});
        RunSetter(record, &SetOutputTray, tray);
        // Top, Stacker and Auto keep punching here; Top's cover-dependent rule is covered by the
        // test above.
        const bool punchOff = OneOf(tray, {OutputTray::WideStacker, OutputTray::AutoStacker, OutputTray::FaceDown,
                                           OutputTray::FaceDownOffsetStaple, OutputTray::MassVolume});
        EXPECT_EQ(Get(record, FieldId::PunchMode), punchOff ? PunchMode::NonPunch : PunchMode::N2Holes);

        record = GetDefaultSettings();
        Put(record, {BookletSplitting::N3});
        RunSetter(record, &SetOutputTray, tray);
        // Only Auto and MassVolume keep booklet splitting; every other tray must bring it back to
        // Off.
        const bool splitKept = OneOf(tray, {OutputTray::Auto, OutputTray::MassVolume});
        EXPECT_EQ(Get(record, FieldId::BookletSplitting), splitKept ? BookletSplitting::N3 : BookletSplitting::Off);

        record = GetDefaultSettings();
        Put(record, {SimplexPrintSpeedPriority::True});
        RunSetter(record, &SetOutputTray, tray);
        // Only Stacker keeps the speed priority; each of the other seven trays, Auto included,
        // turns it off.
        EXPECT_EQ(Get(record, FieldId::SimplexPrintSpeedPriority),
                  tray == OutputTray::Stacker ? SimplexPrintSpeedPriority::True : SimplexPrintSpeedPriority::False);

        record = GetDefaultSettings();
        Put(record, {SealEnvelope::True});
        RunSetter(record, &SetOutputTray, tray);
        // Sealing survives only at Auto.
        EXPECT_EQ(Get(record, FieldId::SealEnvelope),
                  tray == OutputTray::Auto ? SealEnvelope::True : SealEnvelope::False);

        record = GetDefaultSettings();
        Put(record, {PerfectBinding::OneInOne});
        RunSetter(record, &SetOutputTray, tray);
        // Perfect binding likewise survives only at Auto.
        EXPECT_EQ(Get(record, FieldId::PerfectBinding),
                  tray == OutputTray::Auto ? PerfectBinding::OneInOne : PerfectBinding::Off);

        // The face follows the fixed trays; Auto, Stacker and MassVolume
        // leave it alone without hardware.
        for (OutputFace::Value face : {OutputFace::Up, OutputFace::Down}) {
            // Both faces are seeded, so a tray that forces a face is caught whichever face it
            // starts from.
            record = GetDefaultSettings();
            Put(record, {face});
            RunSetter(record, &SetOutputTray, tray);
            // Starts from the seeded face, which is the expectation for Auto, Stacker and
            // MassVolume when no hardware is given.
            OutputFace::Value expected = face;
            if (OneOf(tray, {OutputTray::FaceDown, OutputTray::FaceDownOffsetStaple, OutputTray::AutoStacker,
                             OutputTray::WideStacker})) {
                // Example: FaceDown seeded with Up must end as Down.
                expected = OutputFace::Down;
            } else if (tray == OutputTray::Top) {
                expected = OutputFace::Up;
            }
            // The extra message names the face, which the tray-only trace above does not show.
            EXPECT_EQ(Get(record, FieldId::OutputFace), expected) << "face " << int{face};
        }
    }
}

// Auto takes the face that hardware byte 9 names even when the face is
// locked; another byte, or no hardware, leaves the face alone.
TEST_F(OutputTrayRulesTest, AutoTakesTheFaceOfHardwareByte9) {
    struct Case {
        int autoTrayFace;  // -1: the run carries no hardware
        OutputFace::Value before;
        OutputFace::Value expected;
    };
    // The table expects byte 1 to give Up, bytes 0 and 2 to give Down, and byte 3 or no hardware
    // to leave the seeded face as it was.
    constexpr Case kCases[] = {
        {1, OutputFace::Down, OutputFace::Up},   {1, OutputFace::Up, OutputFace::Up},
        {0, OutputFace::Up, OutputFace::Down},   {2, OutputFace::Up, OutputFace::Down},
        {2, OutputFace::Down, OutputFace::Down}, {3, OutputFace::Up, OutputFace::Up},
        {3, OutputFace::Down, OutputFace::Down}, {-1, OutputFace::Up, OutputFace::Up},
        {-1, OutputFace::Down, OutputFace::Down},
    };
    for (const Case& c : kCases) {
        for (bool faceLocked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "byte 9 " << c.autoTrayFace << ", face " << int{c.before}
                                            << (faceLocked ? ", locked" : ""));
            record = GetDefaultSettings();
            Put(record, {c.before});
            // Built for every row; for -1 the cast value is never read because the pointer below
            // is then null.
            const Hardware io = Hardware().AutoTrayFace(static_cast<BYTE>(c.autoTrayFace));
            const Hardware* hardware = c.autoTrayFace < 0 ? nullptr : &io;
            // Each row runs both unlocked and locked with the same expectation, which checks that
            // the face lock does not block the hardware face.
            if (faceLocked) {
                RunSetter(record, &SetOutputTray, OutputTray::Auto, {FieldId::OutputFace}, hardware);
            } else {
                RunSetter(record, &SetOutputTray, OutputTray::Auto, {}, hardware);
            }
            // The tray itself must still read Auto after the face is changed.
            EXPECT_EQ(Get(record, FieldId::OutputTray), OutputTray::Auto);
            EXPECT_EQ(Get(record, FieldId::OutputFace), c.expected);
        }
    }
}

// The Stacker with an offset on A3 along the long edge, where the offset
// does not fit: the side moves when the trial allows it, else the offset
// goes off, else a target paper is chosen, and only while no paper option
// is locked.
TEST_F(OutputTrayRulesTest, InfeasibleStackerOffset) {
    // locks lists the fields locked for the run; the other members are the expected side, whether
    // the offset survives, and the expected target paper.
    struct Case {
        std::vector<FieldId> locks;
        FinishSide::Value side;
        bool offsetKept;
        TargetPaperSize::Value target;
    };
    // Read row by row, each lock closes one way out. With no locks, the side moves to Top. With
    // FinishSide locked, the offset goes off. With JogMode locked as well, A4 is chosen as the
    // target. Locking PageSize or TargetPaperSize instead leaves Left, the offset and Auto target
    // as they are.
    const Case kCases[] = {
        {{}, FinishSide::Top, true, TargetPaperSize::Auto},
        {{FieldId::FinishSide}, FinishSide::Left, false, TargetPaperSize::Auto},
        {{FieldId::FinishSide, FieldId::JogMode}, FinishSide::Left, true, TargetPaperSize::A4},
        {{FieldId::FinishSide, FieldId::JogMode, FieldId::PageSize}, FinishSide::Left, true, TargetPaperSize::Auto},
        {{FieldId::FinishSide, FieldId::JogMode, FieldId::TargetPaperSize}, FinishSide::Left, true,
         TargetPaperSize::Auto},
    };
    // Both offsets are expected to follow the same table.
    for (JogMode::Value offset : {JogMode::BetweenJobs, JogMode::BetweenSets}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "offset " << int{offset} << ", " << c.locks.size() << " locks");
            record = GetDefaultSettings();
            // Punching makes the edge count: on Left the offset runs along
            // A3's long edge, which the Stacker's offset refuses; on Top it fits.
            Put(record, {PageSize::A3, Orientation::Port, PunchMode::N2Holes, FinishSide::Left, offset});
            // The table's lock list goes straight to the setter; an empty list means nothing is
            // locked.
            RunSetter(record, &SetOutputTray, OutputTray::Stacker, c.locks);
            EXPECT_EQ(Get(record, FieldId::OutputTray), OutputTray::Stacker);
            EXPECT_EQ(Get(record, FieldId::FinishSide), c.side);
            EXPECT_EQ(Get(record, FieldId::JogMode), c.offsetKept ? offset : JogMode::Off);
            // TargetPaperSize::Auto here means no target paper was chosen.
            EXPECT_EQ(Get(record, FieldId::TargetPaperSize), c.target);
        }
    }
}

// The offset goes off at trays that cannot offset; at FaceDownOffsetStaple
// only when the hardware has the plain face-down tray.
TEST_F(OutputTrayRulesTest, OffsetByTray) {
    // Output unit 3 without a face-down tray value, against the same unit with FaceDownTray(1),
    // decides the FaceDownOffsetStaple rows.
    const Hardware plainFaceDown = Hardware().OutputUnit(3);
    const Hardware offsetStaple = Hardware().OutputUnit(3).FaceDownTray(1);
    struct Case {
        OutputTray::Value tray;
        const Hardware* io;
        bool kept;
    };
    // FaceDownOffsetStaple loses the offset only with plainFaceDown; with no hardware, or with
    // offsetStaple, it keeps it. Top, FaceDown, AutoStacker and WideStacker always drop it.
    const Case kCases[] = {
        {OutputTray::Auto, nullptr, true},
        {OutputTray::Stacker, nullptr, true},
        {OutputTray::MassVolume, nullptr, true},
        {OutputTray::FaceDownOffsetStaple, nullptr, true},
        {OutputTray::FaceDownOffsetStaple, &offsetStaple, true},
        {OutputTray::FaceDownOffsetStaple, &plainFaceDown, false},
        {OutputTray::Top, nullptr, false},
        {OutputTray::FaceDown, nullptr, false},
        {OutputTray::AutoStacker, nullptr, false},
        {OutputTray::WideStacker, nullptr, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "tray " << int{c.tray} << (c.io ? ", hardware" : ""));
        record = GetDefaultSettings();
        Put(record, {JogMode::BetweenSets});
        // An empty lock list is passed so the hardware pointer can follow.
        RunSetter(record, &SetOutputTray, c.tray, {}, c.io);
        EXPECT_EQ(Get(record, FieldId::JogMode), c.kept ? JogMode::BetweenSets : JogMode::Off);
    }
}

// TrayPPS goes off with an offset at every tray but FaceDownOffsetStaple,
// Stacker and MassVolume; the trays that switch the offset off earlier in
// the same run leave it on.
TEST_F(OutputTrayRulesTest, TrayPpsWithAnOffset) {
    for (OutputTray::Value tray : kTrays) {
        for (bool offsetLocked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "tray " << int{tray} << (offsetLocked ? ", offset locked" : ""));
            record = GetDefaultSettings();
            Put(record, {TrayPPS::True, JogMode::BetweenJobs});
            if (offsetLocked) {
                RunSetter(record, &SetOutputTray, tray, {FieldId::JogMode});
            } else {
                RunSetter(record, &SetOutputTray, tray);
            }
            // A locked offset survives at every tray; unlocked, it survives only at the four trays
            // that can offset, as the table above shows.
            const bool offsetSurvives =
                offsetLocked || OneOf(tray, {OutputTray::Auto, OutputTray::FaceDownOffsetStaple, OutputTray::Stacker,
                                             OutputTray::MassVolume});
            // At these three trays TrayPPS stays even while the offset is on.
            const bool trayKeepsPps =
                OneOf(tray, {OutputTray::FaceDownOffsetStaple, OutputTray::Stacker, OutputTray::MassVolume});
            // Example: Top unlocked clears the offset first, so TrayPPS stays True; Top with the
            // offset locked keeps it, so TrayPPS must go to False. Auto unlocked keeps the offset
            // and is not a keeper, so False as well.
            EXPECT_EQ(Get(record, FieldId::TrayPPS), offsetSurvives && !trayKeepsPps ? TrayPPS::False : TrayPPS::True);
        }
    }
}

// Stapling with Auto on A5, which neither stapler takes: the hardware
// decides which stapler is tested, and so whether a target paper is chosen.
TEST_F(OutputTrayRulesTest, AutoStaplingOnA5ByHardware) {
    // OutputUnit(3) is expected to offer the finisher stapler, and FaceDownTray(1) alone the
    // offset-staple tray; an empty Hardware offers neither.
    const Hardware finisher = Hardware().OutputUnit(3);
    const Hardware offsetStapleOnly = Hardware().FaceDownTray(1);
    const Hardware neither = Hardware();
    struct Case {
        const char* what;
        const Hardware* io;
        std::vector<FieldId> locks;
        TargetPaperSize::Value target;
    };
    // A4 is chosen only when the hardware offers a stapler that the A5 page is tested against and
    // the page size is not locked. With no hardware or neither stapler, the target stays Auto.
    const Case kCases[] = {
        {"no hardware", nullptr, {}, TargetPaperSize::Auto},
        {"finisher", &finisher, {}, TargetPaperSize::A4},
        {"offset-staple tray", &offsetStapleOnly, {}, TargetPaperSize::A4},
        {"neither stapler", &neither, {}, TargetPaperSize::Auto},
        {"finisher, paper locked", &finisher, {FieldId::PageSize}, TargetPaperSize::Auto},
    };
    for (StapleMode::Value staple : {StapleMode::N1Staple, StapleMode::N2Staples}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.what << ", staple " << int{staple});
            record = GetDefaultSettings();
            Put(record, {PageSize::A5, staple});
            RunSetter(record, &SetOutputTray, OutputTray::Auto, c.locks, c.io);
            EXPECT_EQ(Get(record, FieldId::TargetPaperSize), c.target);
            // Stapling itself is never dropped in these cases; the conflict is met only through
            // the target paper.
            EXPECT_EQ(Get(record, FieldId::StapleMode), staple);
        }
    }
}

// Adds nothing to RuleTest; it only groups the offset tests under their own name.
class JogModeRulesTest : public RuleTest {};

// What an offset switches off, one field at a time: Off nothing, both
// offsets the folds but Z_Fold, TrayPPS at Auto, perfect binding, sealing
// and creep; BetweenSets mixed sizes, BetweenJobs stapling.
TEST_F(JogModeRulesTest, WhatEachOffsetSwitchesOff) {
    struct Case {
        const char* what;
        FieldId field;
        BYTE before;
        BYTE off;
        BYTE betweenJobs;
        BYTE betweenSets;
    };
    // The last three columns give the expected value after Off, BetweenJobs and BetweenSets, in
    // that order.
    const Case kCases[] = {
        {"half fold", FieldId::FoldMode, FoldMode::Half, FoldMode::Half, FoldMode::NonFold, FoldMode::NonFold},
        {"2-fold", FieldId::FoldMode, FoldMode::N2Fold, FoldMode::N2Fold, FoldMode::NonFold, FoldMode::NonFold},
        {"Z-fold", FieldId::FoldMode, FoldMode::Z_Fold, FoldMode::Z_Fold, FoldMode::Z_Fold, FoldMode::Z_Fold},
        {"mixed sizes", FieldId::MixedPageSize, MixedPageSize::True, MixedPageSize::True, MixedPageSize::True,
         MixedPageSize::False},
        {"TrayPPS", FieldId::TrayPPS, TrayPPS::True, TrayPPS::True, TrayPPS::False, TrayPPS::False},
        {"perfect binding", FieldId::PerfectBinding, PerfectBinding::PrePrinted, PerfectBinding::PrePrinted,
         PerfectBinding::Off, PerfectBinding::Off},
        {"two staples", FieldId::StapleMode, StapleMode::N2Staples, StapleMode::N2Staples, StapleMode::NonStaple,
         StapleMode::N2Staples},
        {"sealing", FieldId::SealEnvelope, SealEnvelope::True, SealEnvelope::True, SealEnvelope::False,
         SealEnvelope::False},
    };
    for (const Case& c : kCases) {
        // Indexed by the offset value below, so this relies on Off, BetweenJobs and BetweenSets
        // being 0, 1 and 2 in that order.
        const BYTE expected[] = {c.off, c.betweenJobs, c.betweenSets};
        for (BYTE offset : {JogMode::Off, JogMode::BetweenJobs, JogMode::BetweenSets}) {
            SCOPED_TRACE(testing::Message() << c.what << ", offset " << int{offset});
            record = GetDefaultSettings();
            // SetIndex writes the raw byte, so one loop can seed fields of different enum types.
            record.SetIndex(c.field, c.before);
            RunSetter(record, &SetJogMode, offset);
            EXPECT_EQ(Get(record, c.field), expected[offset]);
        }
    }
    // Creep compensation is a 32-bit number rather than an index, so it gets its own loop; any
    // offset other than Off must clear 1500 to 0.
    for (BYTE offset : {JogMode::Off, JogMode::BetweenJobs, JogMode::BetweenSets}) {
        record = GetDefaultSettings();
        record.SetU32(FieldId::CreepCompensation, 1500);
        RunSetter(record, &SetJogMode, offset);
        EXPECT_EQ(record.GetU32(FieldId::CreepCompensation), offset == JogMode::Off ? 1500u : 0u);
    }
}

// Z_Fold with mixed sizes goes off with BetweenJobs; BetweenSets switches
// the mixed sizes off first, and the fold then stays.
TEST_F(JogModeRulesTest, ZFoldWithMixedSizes) {
    // No GetDefaultSettings call comes first, so this run starts from the record the fixture holds
    // at test start.
    Put(record, {FoldMode::Z_Fold, MixedPageSize::True});
    RunSetter(record, &SetJogMode, JogMode::BetweenJobs);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::NonFold);

    record = GetDefaultSettings();
    Put(record, {FoldMode::Z_Fold, MixedPageSize::True});
    // BetweenSets clears mixed sizes before the Z_Fold check, so the fold no longer conflicts and
    // stays.
    RunSetter(record, &SetJogMode, JogMode::BetweenSets);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(record, FieldId::FoldMode), FoldMode::Z_Fold);
}

// An offset sends the trays that cannot offset to Auto, whose own rules
// then run in the same run (Auto switches the speed priority off).
TEST_F(JogModeRulesTest, OffsetMovesTheTray) {
    const Hardware plainFaceDown = Hardware().OutputUnit(3);
    const Hardware offsetStaple = Hardware().OutputUnit(3).FaceDownTray(1);
    struct Case {
        OutputTray::Value tray;
        const Hardware* io;
        OutputTray::Value expected;
    };
    // FaceDownOffsetStaple moves to Auto only with plainFaceDown. Stacker and MassVolume never
    // move, and the four trays that cannot offset always go to Auto.
    const Case kCases[] = {
        {OutputTray::Top, nullptr, OutputTray::Auto},
        {OutputTray::FaceDown, nullptr, OutputTray::Auto},
        {OutputTray::AutoStacker, nullptr, OutputTray::Auto},
        {OutputTray::WideStacker, nullptr, OutputTray::Auto},
        {OutputTray::FaceDownOffsetStaple, nullptr, OutputTray::FaceDownOffsetStaple},
        {OutputTray::FaceDownOffsetStaple, &offsetStaple, OutputTray::FaceDownOffsetStaple},
        {OutputTray::FaceDownOffsetStaple, &plainFaceDown, OutputTray::Auto},
        {OutputTray::Stacker, nullptr, OutputTray::Stacker},
        {OutputTray::MassVolume, nullptr, OutputTray::MassVolume},
    };
    for (const Case& c : kCases) {
        for (JogMode::Value offset : {JogMode::BetweenJobs, JogMode::BetweenSets}) {
            SCOPED_TRACE(testing::Message() << "tray " << int{c.tray} << (c.io ? ", hardware" : "") << ", offset "
                                            << int{offset});
            record = GetDefaultSettings();
            // The speed priority is seeded so that Auto's own rules, which turn it off, show up
            // when the tray is moved.
            Put(record, {c.tray, SimplexPrintSpeedPriority::True});
            RunSetter(record, &SetJogMode, offset, {}, c.io);
            EXPECT_EQ(Get(record, FieldId::OutputTray), c.expected);
            // The speed priority is checked only on moved rows; a tray that stays may keep it, as
            // Stacker does.
            if (c.expected == OutputTray::Auto) {
                EXPECT_EQ(Get(record, FieldId::SimplexPrintSpeedPriority), SimplexPrintSpeedPriority::False);
            }
        }
    }
    // Off moves no tray.
    record = GetDefaultSettings();
    Put(record, {OutputTray::Top});
    // With Off, even Top, which cannot offset, is left where it is.
    RunSetter(record, &SetJogMode, JogMode::Off);
    EXPECT_EQ(Get(record, FieldId::OutputTray), OutputTray::Top);
}

// Continuous output survives an offset only without hardware, or with the
// offset-staple tray behind a finisher or the mass-volume stacker.
TEST_F(JogModeRulesTest, OffsetBetweenJobsWithContinuousOutputByHardware) {
    struct Case {
        int outputUnit;  // -1: the run carries no hardware
        BYTE faceDownTray;
        bool kept;
    };
    // Continuous output is kept with no hardware, or with face-down tray 1 behind output unit 6, 3
    // or 4. Unit 5, 8 or 0, or a tray value of 0 or 2, drops it.
    constexpr Case kCases[] = {
        {-1, 0, true}, {6, 1, true},  {3, 1, true},  {4, 1, true},  {5, 1, false},
        {8, 1, false}, {0, 1, false}, {6, 0, false}, {3, 0, false}, {3, 2, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "output unit " << c.outputUnit << ", face-down tray "
                                        << int{c.faceDownTray});
        // Built for every row; for -1 the wrapped unit value is never read because the pointer
        // passed below is null.
        const Hardware io = Hardware().OutputUnit(static_cast<BYTE>(c.outputUnit)).FaceDownTray(c.faceDownTray);
        record = GetDefaultSettings();
        Put(record, {ContinuousOutput::True});
        RunSetter(record, &SetJogMode, JogMode::BetweenJobs, {}, c.outputUnit < 0 ? nullptr : &io);
        EXPECT_EQ(Get(record, FieldId::ContinuousOutput), c.kept ? ContinuousOutput::True : ContinuousOutput::False);

        record = GetDefaultSettings();
        Put(record, {ContinuousOutput::True});
        // The same hardware with Off must never drop continuous output.
        RunSetter(record, &SetJogMode, JogMode::Off, {}, c.outputUnit < 0 ? nullptr : &io);
        EXPECT_EQ(Get(record, FieldId::ContinuousOutput), ContinuousOutput::True);
    }
}

// With Auto the offset is tested through the tray the hardware offers:
// the offset-staple tray, else MassVolume, else the Stacker.  A5 takes an
// offset only in MassVolume.
TEST_F(JogModeRulesTest, AutoOffsetOnA5ByHardware) {
    // Three hardware setups select the offset-staple tray, MassVolume and the Stacker as the tray
    // Auto is tested through; an empty Hardware offers none.
    const Hardware offsetStaple = Hardware().OutputUnit(3).FaceDownTray(1);
    const Hardware massVolume = Hardware().OutputUnit(6);
    const Hardware stacker = Hardware().OutputUnit(3);
    const Hardware noTray = Hardware();
    struct Case {
        const char* what;
        const Hardware* io;
        TargetPaperSize::Value target;
    };
    // A4 is chosen wherever the tray tested refuses A5. Only mass volume takes it, and no hardware
    // tests nothing, so both keep Auto.
    const Case kCases[] = {
        {"no hardware", nullptr, TargetPaperSize::Auto},
        {"offset-staple tray", &offsetStaple, TargetPaperSize::A4},
        {"mass volume", &massVolume, TargetPaperSize::Auto},
        {"stacker", &stacker, TargetPaperSize::A4},
        {"no offsetting tray", &noTray, TargetPaperSize::A4},
    };
    for (JogMode::Value offset : {JogMode::BetweenJobs, JogMode::BetweenSets}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.what << ", offset " << int{offset});
            record = GetDefaultSettings();
            Put(record, {PageSize::A5});
            RunSetter(record, &SetJogMode, offset, {}, c.io);
            // The offset itself is never dropped here; the conflict is met only through the target
            // paper.
            EXPECT_EQ(Get(record, FieldId::JogMode), offset);
            EXPECT_EQ(Get(record, FieldId::TargetPaperSize), c.target);
        }
    }
}

}  // namespace
// clang-format on
