/*
 * Drives SetStapleMode and SetPunchMode through RunSetter and checks what each leaves in other
 * fields: options they switch off, the finishing side, MixedPageSize, TargetPaperSize and
 * OutputTray. Each test builds a table of cases and resets record from GetDefaultSettings before
 * every run. It then puts the starting values with Put, passes locked fields and a Hardware
 * description where a row needs them, and reads fields back with Get. Nested loops cross cases
 * with setter calls, and SCOPED_TRACE labels every run with its case and call names, so a failure
 * reports which row and which call broke.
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

// Adds no members to RuleTest; it only gives these tests their own fixture name.
class StaplePunchRulesTest : public RuleTest {};

// What stapling and punching switch off, one field at a time, next to
// what NonStaple and NonPunch do with it.  On A3 with the finishing side
// Top every finishing here fits, so the finishing pass changes nothing.
TEST_F(StaplePunchRulesTest, WhatStaplingAndPunchingSwitchOff) {
    // One row per starting value: the field and the value put in before the call, then the value
    // that field must hold after each of the four calls in kCalls. A column equal to before means
    // that call leaves the field alone.
    struct Case {
        const char* what;
        FieldId field;
        BYTE before;
        BYTE stapled;
        // nonPunch equals before in every row, and nonStaple does too except for speed priority,
        // which NonStaple turns from True to False while 2Staples keeps it True.
        BYTE nonStaple;
        BYTE punched;
        BYTE nonPunch;
    };
    // Booklets, half fold, the AutoStacker, WideStacker and FaceDown trays, sealing, rotation and
    // perfect binding are cleared by both 2Staples and 2Holes. N-up, Z-fold, BetweenSets, Stacker
    // and MassVolume survive both. FaceDownOffsetStaple survives stapling but punching sends it to
    // Auto. The Top tray, continuous output and BetweenJobs are cleared only by stapling.
    const Case kCases[] = {
        {"booklet", FieldId::Imposition, Imposition::Booklet, Imposition::Simple, Imposition::Booklet,
         Imposition::Simple, Imposition::Booklet},
        {"booklet 2-fold", FieldId::Imposition, Imposition::Booklet2Fold, Imposition::Simple, Imposition::Booklet2Fold,
         Imposition::Simple, Imposition::Booklet2Fold},
        {"n-up", FieldId::Imposition, Imposition::Nup, Imposition::Nup, Imposition::Nup, Imposition::Nup,
         Imposition::Nup},
        {"half fold", FieldId::FoldMode, FoldMode::Half, FoldMode::NonFold, FoldMode::Half, FoldMode::NonFold,
         FoldMode::Half},
        {"Z-fold", FieldId::FoldMode, FoldMode::Z_Fold, FoldMode::Z_Fold, FoldMode::Z_Fold, FoldMode::Z_Fold,
         FoldMode::Z_Fold},
        {"AutoStacker", FieldId::OutputTray, OutputTray::AutoStacker, OutputTray::Auto, OutputTray::AutoStacker,
         OutputTray::Auto, OutputTray::AutoStacker},
        {"WideStacker", FieldId::OutputTray, OutputTray::WideStacker, OutputTray::Auto, OutputTray::WideStacker,
         OutputTray::Auto, OutputTray::WideStacker},
        {"FaceDown", FieldId::OutputTray, OutputTray::FaceDown, OutputTray::Auto, OutputTray::FaceDown,
         OutputTray::Auto, OutputTray::FaceDown},
        {"FaceDownOffsetStaple", FieldId::OutputTray, OutputTray::FaceDownOffsetStaple,
         OutputTray::FaceDownOffsetStaple, OutputTray::FaceDownOffsetStaple, OutputTray::Auto,
         OutputTray::FaceDownOffsetStaple},
        {"Top without covers", FieldId::OutputTray, OutputTray::Top, OutputTray::Auto, OutputTray::Top,
         OutputTray::Top, OutputTray::Top},
        {"Stacker", FieldId::OutputTray, OutputTray::Stacker, OutputTray::Stacker, OutputTray::Stacker,
         OutputTray::Stacker, OutputTray::Stacker},
        {"MassVolume", FieldId::OutputTray, OutputTray::MassVolume, OutputTray::MassVolume, OutputTray::MassVolume,
         OutputTray::MassVolume, OutputTray::MassVolume},
        {"continuous output", FieldId::ContinuousOutput, ContinuousOutput::True, ContinuousOutput::False,
         ContinuousOutput::True, ContinuousOutput::True, ContinuousOutput::True},
        {"offset between jobs", FieldId::JogMode, JogMode::BetweenJobs, JogMode::Off, JogMode::BetweenJobs,
         JogMode::BetweenJobs, JogMode::BetweenJobs},
        {"offset between sets", FieldId::JogMode, JogMode::BetweenSets, JogMode::BetweenSets, JogMode::BetweenSets,
         JogMode::BetweenSets, JogMode::BetweenSets},
        {"sealing", FieldId::SealEnvelope, SealEnvelope::True, SealEnvelope::False, SealEnvelope::True,
         SealEnvelope::False, SealEnvelope::True},
        {"image rotation", FieldId::ImageRotation, ImageRotation::N90, ImageRotation::Auto, ImageRotation::N90,
         ImageRotation::Auto, ImageRotation::N90},
        {"perfect binding", FieldId::PerfectBinding, PerfectBinding::PrePrinted, PerfectBinding::Off,
         PerfectBinding::PrePrinted, PerfectBinding::Off, PerfectBinding::PrePrinted},
        {"speed priority", FieldId::SimplexPrintSpeedPriority, SimplexPrintSpeedPriority::True,
         SimplexPrintSpeedPriority::True, SimplexPrintSpeedPriority::False, SimplexPrintSpeedPriority::True,
         SimplexPrintSpeedPriority::True},
    };
    // One setter call; expected points at the Case member holding the value this call must leave,
    // so a single loop checks every column.
    struct Call {
        const char* what;
        OptionSetter setter;
        BYTE value;
        BYTE Case::*expected;
    };
    // Each column of Case is checked by exactly one of these calls. Every run starts again from
    // defaults, so NonStaple and NonPunch act on a record that was never stapled or punched.
    const Call kCalls[] = {
        {"2Staples", &SetStapleMode, StapleMode::N2Staples, &Case::stapled},
        {"NonStaple", &SetStapleMode, StapleMode::NonStaple, &Case::nonStaple},
        {"2Holes", &SetPunchMode, PunchMode::N2Holes, &Case::punched},
        {"NonPunch", &SetPunchMode, PunchMode::NonPunch, &Case::nonPunch},
    };
    // 19 cases times 4 calls gives 76 runs.
    for (const Case& c : kCases) {
        for (const Call& call : kCalls) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << call.what);
            // Reset for every run, so no value carries over from the previous row or call.
            record = GetDefaultSettings();
            Put(record, {PageSize::A3, FinishSide::Top});
            // The field under test is set after Put, so it holds before when the setter starts.
            record.SetIndex(c.field, c.before);
            RunSetter(record, call.setter, call.value);
            // c.*call.expected reads the column for this call; for the booklet row with 2Holes it
            // reads punched, Imposition::Simple.
            EXPECT_EQ(Get(record, c.field), c.*call.expected);
        }
    }
    // Creep compensation goes to 0 with any stapling or punching.
    for (const Call& call : kCalls) {
        record = GetDefaultSettings();
        // A nonzero start makes the change visible: 2Staples and 2Holes must bring it to 0, while
        // NonStaple and NonPunch must leave 700.
        record.SetU32(FieldId::CreepCompensation, 700);
        RunSetter(record, call.setter, call.value);
        const bool finishing = call.value != StapleMode::NonStaple;  // NonStaple and NonPunch are both 0
        EXPECT_EQ(record.GetU32(FieldId::CreepCompensation), finishing ? 0u : 700u) << call.what;
    }
}

// 1Staple moves a Top side to Left, or to Right in a run that began by
// setting StapleMode on a record whose StapleMode was 1StapleRight; the one
// staple at a corner moves a Left or Right side to Top; a locked side stays.
TEST_F(StaplePunchRulesTest, FinishSideOfOneStaple) {
    // previous is the StapleMode already in the record, before the side already set, value the
    // StapleMode passed to the setter, and locks the fields held locked during the run.
    struct Case {
        const char* what;
        StapleMode::Value previous;
        FinishSide::Value before;
        StapleMode::Value value;
        std::vector<FieldId> locks;
        FinishSide::Value expected;
    };
    // From Top, 1Staple goes to Right after 1StapleRight and to Left otherwise. An unrelated
    // Resolution lock is enough to get Left even after 1StapleRight. A side that is not Top stays
    // for 1Staple, the corner staples move a matching side to Top, a locked side never moves, and
    // 2Staples leaves Left alone.
    const Case kCases[] = {
        {"after 1StapleRight", StapleMode::N1StapleRight, FinishSide::Top, StapleMode::N1Staple, {}, FinishSide::Right},
        {"after 1StapleLeft", StapleMode::N1StapleLeft, FinishSide::Top, StapleMode::N1Staple, {}, FinishSide::Left},
        {"after NonStaple", StapleMode::NonStaple, FinishSide::Top, StapleMode::N1Staple, {}, FinishSide::Left},
        {"behind another lock", StapleMode::N1StapleRight, FinishSide::Top, StapleMode::N1Staple,
         {FieldId::Resolution}, FinishSide::Left},
        {"side locked", StapleMode::N1StapleRight, FinishSide::Top, StapleMode::N1Staple, {FieldId::FinishSide},
         FinishSide::Top},
        {"1Staple on Right", StapleMode::N1StapleRight, FinishSide::Right, StapleMode::N1Staple, {},
         FinishSide::Right},
        {"1StapleLeft on Left", StapleMode::NonStaple, FinishSide::Left, StapleMode::N1StapleLeft, {},
         FinishSide::Top},
        {"1StapleRight on Right", StapleMode::NonStaple, FinishSide::Right, StapleMode::N1StapleRight, {},
         FinishSide::Top},
        {"1StapleRight on Left, side locked", StapleMode::NonStaple, FinishSide::Left, StapleMode::N1StapleRight,
         {FieldId::FinishSide}, FinishSide::Left},
        {"2Staples on Left", StapleMode::NonStaple, FinishSide::Left, StapleMode::N2Staples, {}, FinishSide::Left},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        record = GetDefaultSettings();
        // Put stores both the previous mode and the side, so the setter runs as a change from
        // previous.
        Put(record, {c.previous, c.before});
        RunSetter(record, &SetStapleMode, c.value, c.locks);
        // The requested mode stands in every row; only FinishSide may differ from its start.
        EXPECT_EQ(Get(record, FieldId::StapleMode), c.value);
        EXPECT_EQ(Get(record, FieldId::FinishSide), c.expected);
    }
}

// MixedPageSize True survives stapling and punching without hardware, with
// a usable tri-fold unit and a fold set, or when it is locked.
TEST_F(StaplePunchRulesTest, MixedSizeSurvival) {
    // binderOnly differs from triFold only in its OutputUnit value. Its row shows that this alone
    // loses MixedPageSize even with Z-fold set.
    const Hardware triFold = Hardware().OutputUnit(3).TriFoldUnit(1);
    const Hardware noTriFoldUnit = Hardware().OutputUnit(3);
    const Hardware binderOnly = Hardware().OutputUnit(5).TriFoldUnit(1);
    struct Case {
        const char* what;
        // nullptr runs the setter with no hardware description.
        const Hardware* io;
        FoldMode::Value fold;
        std::vector<FieldId> locks;
        bool survives;
    };
    // Only three rows keep True: no hardware, a usable tri-fold unit with Z-fold, and a lock on
    // MixedPageSize. The unit without a fold, or a fold without the unit, turns it False.
    const Case kCases[] = {
        {"no hardware", nullptr, FoldMode::NonFold, {}, true},
        {"tri-fold usable, Z-fold", &triFold, FoldMode::Z_Fold, {}, true},
        {"tri-fold usable, no fold", &triFold, FoldMode::NonFold, {}, false},
        {"no tri-fold unit, Z-fold", &noTriFoldUnit, FoldMode::Z_Fold, {}, false},
        {"tri-fold unit without finisher, Z-fold", &binderOnly, FoldMode::Z_Fold, {}, false},
        {"no tri-fold unit, locked", &noTriFoldUnit, FoldMode::NonFold, {FieldId::MixedPageSize}, true},
    };
    struct Call {
        const char* what;
        OptionSetter setter;
        BYTE value;
    };
    // Two staple values and two punch values, so every row must hold for stapling and punching
    // alike; 6 cases times 4 calls gives 24 runs.
    const Call kCalls[] = {
        {"2Staples", &SetStapleMode, StapleMode::N2Staples},
        {"1Staple", &SetStapleMode, StapleMode::N1Staple},
        {"2Holes", &SetPunchMode, PunchMode::N2Holes},
        {"4Holes", &SetPunchMode, PunchMode::N4Holes},
    };
    for (const Case& c : kCases) {
        for (const Call& call : kCalls) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << call.what);
            record = GetDefaultSettings();
            // Put sets the fold and MixedPageSize True together; survives says whether True
            // remains or is forced to False.
            Put(record, {c.fold, MixedPageSize::True});
            RunSetter(record, call.setter, call.value, c.locks, c.io);
            EXPECT_EQ(Get(record, FieldId::MixedPageSize), c.survives ? MixedPageSize::True : MixedPageSize::False);
        }
    }
}

// Stapling on A5, which neither stapler takes.  With Auto the hardware
// bytes decide which stapler is tested (none without them, or with neither
// stapler usable); the Stacker and the FaceDownOffsetStaple tray test their
// own stapler without hardware too.  A failing test chooses a target paper.
TEST_F(StaplePunchRulesTest, StaplingOnA5ByTrayAndHardware) {
    // neither is a Hardware with nothing set, passed as a description rather than nullptr.
    const Hardware finisher = Hardware().OutputUnit(3);
    const Hardware offsetStapleOnly = Hardware().FaceDownTray(1);
    const Hardware neither = Hardware();
    struct Case {
        const char* what;
        OutputTray::Value tray;
        const Hardware* io;
        std::vector<FieldId> locks;
        TargetPaperSize::Value target;
    };
    // A4 marks runs where a stapler was tested and turned down A5. Auto means either no stapler
    // was tested, or a lock on TargetPaperSize, Orientation or PageSize kept a target from being
    // set.
    const Case kCases[] = {
        {"Auto, no hardware", OutputTray::Auto, nullptr, {}, TargetPaperSize::Auto},
        {"Auto, finisher", OutputTray::Auto, &finisher, {}, TargetPaperSize::A4},
        {"Auto, offset-staple tray", OutputTray::Auto, &offsetStapleOnly, {}, TargetPaperSize::A4},
        {"Auto, neither stapler", OutputTray::Auto, &neither, {}, TargetPaperSize::Auto},
        {"Auto, finisher, target locked", OutputTray::Auto, &finisher, {FieldId::TargetPaperSize},
         TargetPaperSize::Auto},
        {"Auto, finisher, orientation locked", OutputTray::Auto, &finisher, {FieldId::Orientation},
         TargetPaperSize::Auto},
        {"Stacker, no hardware", OutputTray::Stacker, nullptr, {}, TargetPaperSize::A4},
        {"FaceDownOffsetStaple, no hardware", OutputTray::FaceDownOffsetStaple, nullptr, {}, TargetPaperSize::A4},
        {"Stacker, paper locked", OutputTray::Stacker, nullptr, {FieldId::PageSize}, TargetPaperSize::Auto},
    };
    // Three staple modes, each crossed with every row: 27 runs.
    for (StapleMode::Value staple : {StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N2Staples}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.what << ", staple " << int{staple});
            record = GetDefaultSettings();
            // A5 is put with the tray, so the setter meets a paper that neither stapler takes.
            Put(record, {PageSize::A5, c.tray});
            RunSetter(record, &SetStapleMode, staple, c.locks, c.io);
            // The staple mode stands in every row; only TargetPaperSize shows the fallback.
            EXPECT_EQ(Get(record, FieldId::StapleMode), staple);
            EXPECT_EQ(Get(record, FieldId::TargetPaperSize), c.target);
        }
    }
}

// Three holes along Letter's short edge do not fit: the side moves when
// the trial allows it, else a target paper is chosen (Tabloid, the first
// inch paper on which they fit), unless a paper option is locked.
TEST_F(StaplePunchRulesTest, PunchingThatDoesNotFit) {
    struct Case {
        std::vector<FieldId> locks;
        FinishSide::Value side;
        TargetPaperSize::Value target;
    };
    // With nothing locked the side moves to Left and no target is needed. Locking FinishSide
    // forces the Tabloid target. Also locking PageSize or TargetPaperSize leaves both fields as
    // they were, Top and Auto.
    const Case kCases[] = {
        {{}, FinishSide::Left, TargetPaperSize::Auto},
        {{FieldId::FinishSide}, FinishSide::Top, TargetPaperSize::Tabloid},
        {{FieldId::FinishSide, FieldId::PageSize}, FinishSide::Top, TargetPaperSize::Auto},
        {{FieldId::FinishSide, FieldId::TargetPaperSize}, FinishSide::Top, TargetPaperSize::Auto},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.locks.size() << " locks");
        record = GetDefaultSettings();
        // Portrait Letter with side Top puts the holes on the short edge.
        Put(record, {PageSize::Letter, Orientation::Port, FinishSide::Top});
        RunSetter(record, &SetPunchMode, PunchMode::N3Holes, c.locks);
        // Punching is kept in every row; the rules answer through the side or the target instead.
        EXPECT_EQ(Get(record, FieldId::PunchMode), PunchMode::N3Holes);
        EXPECT_EQ(Get(record, FieldId::FinishSide), c.side);
        EXPECT_EQ(Get(record, FieldId::TargetPaperSize), c.target);
    }
}

// Punching sends the Top tray to Auto exactly when a cover is fed from a tray.
TEST_F(StaplePunchRulesTest, PunchingWithTopTrayAgainstEachCoverTray) {
    // The same BYTE values feed both loops, cast to FrontCover::Value for the front and
    // BackCover::Value for the back.
    constexpr BYTE kCovers[] = {FrontCover::Off,   FrontCover::Standard, FrontCover::MassFeedTray,
                                FrontCover::Tray1, FrontCover::Tray2,    FrontCover::Tray3};
    // 3 hole counts times 6 fronts times 6 backs gives 108 runs.
    for (PunchMode::Value holes : {PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes}) {
        for (BYTE front : kCovers) {
            for (BYTE back : kCovers) {
                SCOPED_TRACE(testing::Message()
                             << "holes " << int{holes} << ", front " << int{front} << ", back " << int{back});
                record = GetDefaultSettings();
                Put(record, {OutputTray::Top, FrontCover::Value(front), BackCover::Value(back)});
                RunSetter(record, &SetPunchMode, holes);
                // Only Off on both covers keeps Top, matching the Top without covers row of the
                // first test; any other front or back value must send the tray to Auto.
                const bool covered = front != FrontCover::Off || back != BackCover::Off;
                EXPECT_EQ(Get(record, FieldId::OutputTray), covered ? OutputTray::Auto : OutputTray::Top);
            }
        }
    }
}

}  // namespace
// clang-format on
