/*
 * Checks SetJobSepSheet, SetCollate and SetDuplex. Almost every case resets the fixture's record
 * to GetDefaultSettings, writes the fields it needs, runs one setter through RunSetter and
 * compares fields with expected values. Most tests are tables of a field, its starting value and
 * the value expected for each setter value, looped over the values listed. A failing row is
 * labelled through SCOPED_TRACE or a streamed message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

// Adds nothing to RuleTest; it only gives these tests the shared record that each case resets.
class CollationDuplexRulesTest : public RuleTest {};

// A separator sheet switches off every fold but Z_Fold, booklet splitting,
// sealing and perfect binding; Off switches nothing off.
TEST_F(CollationDuplexRulesTest, WhatASeparatorSheetSwitchesOff)
{
    // One field per row: before is written with SetIndex, and withSheet is what either sheet value
    // must leave. With Off the row expects before unchanged.
    struct Case {
        const char* what;
        FieldId field;
        BYTE before;
        BYTE withSheet;
    };
    // HalfStaple and N3Outer must go to NonFold while Z_Fold stays; both Auto and N15 splitting go
    // to Off.
    const Case kCases[] = {
        {"half fold", FieldId::FoldMode, FoldMode::HalfStaple, FoldMode::NonFold},
        {"tri-fold", FieldId::FoldMode, FoldMode::N3Outer, FoldMode::NonFold},
        {"Z-fold", FieldId::FoldMode, FoldMode::Z_Fold, FoldMode::Z_Fold},
        {"booklet split", FieldId::BookletSplitting, BookletSplitting::N15, BookletSplitting::Off},
        {"automatic booklet split", FieldId::BookletSplitting, BookletSplitting::Auto, BookletSplitting::Off},
        {"sealing", FieldId::SealEnvelope, SealEnvelope::True, SealEnvelope::False},
        {"perfect binding", FieldId::PerfectBinding, PerfectBinding::OneInOne, PerfectBinding::Off},
    };
    // Every row runs against all three sheet values, so the seven rows give 21 runs, each from a
    // fresh default record.
    for (const Case& c : kCases) {
        for (BYTE sheet : {JobSepSheet::Off, JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets}) {
            SCOPED_TRACE(testing::Message() << c.what << ", sheet " << int{sheet});
            record = GetDefaultSettings();
            record.SetIndex(c.field, c.before);
            RunSetter(record, &SetJobSepSheet, sheet);
            EXPECT_EQ(Get(record, c.field), sheet == JobSepSheet::Off ? c.before : c.withSheet);
        }
    }
    // Creep compensation is numeric, written with SetU32 and read with GetU32. A value of 250 must
    // drop to 0 for either sheet and stay 250 for Off.
    for (BYTE sheet : {JobSepSheet::Off, JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets}) {
        record = GetDefaultSettings();
        record.SetU32(FieldId::CreepCompensation, 250);
        RunSetter(record, &SetJobSepSheet, sheet);
        EXPECT_EQ(record.GetU32(FieldId::CreepCompensation), sheet == JobSepSheet::Off ? 250u : 0u);
    }
}

// Group switches off the covers, sealing and perfect binding; Sort
// switches off continuous output.
TEST_F(CollationDuplexRulesTest, WhatCollationSwitchesOff)
{
    // sorted and grouped hold the value expected after Sort and after Group.
    struct Case {
        const char* what;
        FieldId field;
        BYTE before;
        BYTE sorted;
        BYTE grouped;
    };
    // Continuous output is the only row that Sort changes and the only one that Group leaves;
    // every other row keeps its value under Sort.
    const Case kCases[] = {
        {"front cover", FieldId::FrontCover, FrontCover::Tray1, FrontCover::Tray1, FrontCover::Off},
        {"back cover", FieldId::BackCover, BackCover::MassFeedTray, BackCover::MassFeedTray, BackCover::Off},
        {"sealing", FieldId::SealEnvelope, SealEnvelope::True, SealEnvelope::True, SealEnvelope::False},
        {"perfect binding", FieldId::PerfectBinding, PerfectBinding::PrePrinted, PerfectBinding::PrePrinted,
         PerfectBinding::Off},
        {"continuous output", FieldId::ContinuousOutput, ContinuousOutput::True, ContinuousOutput::False,
         ContinuousOutput::True},
    };
    for (const Case& c : kCases) {
        for (BYTE collate : {Collate::Sort, Collate::Group}) {
            SCOPED_TRACE(testing::Message() << c.what << ", collate " << int{collate});
            record = GetDefaultSettings();
            record.SetIndex(c.field, c.before);
            RunSetter(record, &SetCollate, collate);
            EXPECT_EQ(Get(record, c.field), collate == Collate::Sort ? c.sorted : c.grouped);
        }
    }
}

// A booklet imposition that the duplex mode does not suit becomes Simple.
TEST_F(CollationDuplexRulesTest, DuplexAgainstBookletImpositions)
{
    // A false flag expects that booklet imposition to have become Simple.
    struct Case {
        Duplex::Value duplex;
        bool bookletKept;
        bool booklet2FoldKept;
    };
    // LongEdge keeps Booklet2Fold but not Booklet, and ShortEdge does the reverse.
    constexpr Case kCases[] = {
        {Duplex::Simplex, false, false},  {Duplex::LongEdge, false, true},  {Duplex::ShortEdge, true, false},
        {Duplex::MixedSizeL, true, true}, {Duplex::MixedSizeS, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "duplex " << int{c.duplex});
        record = GetDefaultSettings();
        Put(record, {Imposition::Booklet});
        RunSetter(record, &SetDuplex, c.duplex);
        EXPECT_EQ(Get(record, FieldId::Imposition), c.bookletKept ? Imposition::Booklet : Imposition::Simple);

        record = GetDefaultSettings();
        Put(record, {Imposition::Booklet2Fold});
        RunSetter(record, &SetDuplex, c.duplex);
        EXPECT_EQ(Get(record, FieldId::Imposition), c.booklet2FoldKept ? Imposition::Booklet2Fold : Imposition::Simple);
    }
}

// As the import does: Duplex written Simplex and locked for the whole run,
// then its setter called.  Duplex stays Simplex and the booklet goes.
TEST_F(CollationDuplexRulesTest, DuplexLockedToSimplexTurnsABookletIntoSimple)
{
    // Duplex already holds Simplex and is locked, so the setter runs with the stored value. Rule 4
    // still sees Simplex with Booklet and sets Simple.
    Put(record, {Imposition::Booklet, Duplex::Simplex});
    RunSetter(record, &SetDuplex, Duplex::Simplex, {FieldId::Duplex});
    EXPECT_EQ(Get(record, FieldId::Duplex), Duplex::Simplex);
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);
}

// Form patterns, front/back shift and separation, speed priority and
// perfect binding against the duplex mode.
TEST_F(CollationDuplexRulesTest, DuplexAgainstFormsAndBinding)
{
    // shiftKept and separationKept say whether ShiftFrontBack and FormFrontBackSep, both True at
    // the start, stay True.
    struct Case {
        const char* what;
        Duplex::Value duplex;
        FormPrintPattern::Value pattern;
        SealEnvelope::Value seal;
        PerfectBinding::Value binding;
        FormPrintPattern::Value patternAfter;
        bool shiftKept;
        bool separationKept;
        PerfectBinding::Value bindingAfter;
    };
    // Worked rows: Simplex with a Single pattern and neither sealing nor binding clears both shift
    // and separation. With no pattern only the shift goes, and sealing or perfect binding keeps
    // both. LongEdge ends OneInOne binding while MixedSizeS keeps it.
    constexpr Case kCases[] = {
        {"long edge turns a double pattern single", Duplex::LongEdge, FormPrintPattern::SingleDoubleShortEdge,
         SealEnvelope::False, PerfectBinding::Off, FormPrintPattern::Single, true, true, PerfectBinding::Off},
        {"short edge too", Duplex::ShortEdge, FormPrintPattern::DoubleLongEdge, SealEnvelope::False,
         PerfectBinding::Off, FormPrintPattern::Single, true, true, PerfectBinding::Off},
        {"simplex keeps a double pattern", Duplex::Simplex, FormPrintPattern::DoubleShortEdge, SealEnvelope::False,
         PerfectBinding::Off, FormPrintPattern::DoubleShortEdge, true, true, PerfectBinding::Off},
        {"simplex, single pattern", Duplex::Simplex, FormPrintPattern::Single, SealEnvelope::False, PerfectBinding::Off,
         FormPrintPattern::Single, false, false, PerfectBinding::Off},
        {"simplex, single pattern, sealing", Duplex::Simplex, FormPrintPattern::Single, SealEnvelope::True,
         PerfectBinding::Off, FormPrintPattern::Single, true, true, PerfectBinding::Off},
        {"simplex, no pattern", Duplex::Simplex, FormPrintPattern::Off, SealEnvelope::False, PerfectBinding::Off,
         FormPrintPattern::Off, false, true, PerfectBinding::Off},
        {"simplex, single pattern, binding", Duplex::Simplex, FormPrintPattern::Single, SealEnvelope::False,
         PerfectBinding::PrePrinted, FormPrintPattern::Single, true, true, PerfectBinding::PrePrinted},
        {"long edge ends binding", Duplex::LongEdge, FormPrintPattern::Off, SealEnvelope::False,
         PerfectBinding::OneInOne, FormPrintPattern::Off, true, true, PerfectBinding::Off},
        {"mixed sizes keep binding", Duplex::MixedSizeS, FormPrintPattern::Off, SealEnvelope::False,
         PerfectBinding::OneInOne, FormPrintPattern::Off, true, true, PerfectBinding::OneInOne},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        record = GetDefaultSettings();
        // Shift and separation start True in every row, which is what gives the kept flags their
        // meaning.
        Put(record, {c.pattern, c.seal, c.binding, ShiftFrontBack::True, FormFrontBackSep::True});
        RunSetter(record, &SetDuplex, c.duplex);
        EXPECT_EQ(Get(record, FieldId::FormPrintPattern), c.patternAfter);
        EXPECT_EQ(Get(record, FieldId::ShiftFrontBack), c.shiftKept ? ShiftFrontBack::True : ShiftFrontBack::False);
        EXPECT_EQ(Get(record, FieldId::FormFrontBackSep),
                  c.separationKept ? FormFrontBackSep::True : FormFrontBackSep::False);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), c.bindingAfter);
    }
    // Every mode but Simplex ends the speed priority of simplex printing.
    for (BYTE duplex : {Duplex::Simplex, Duplex::LongEdge, Duplex::ShortEdge, Duplex::MixedSizeL, Duplex::MixedSizeS}) {
        // A fresh record per mode, so a False left by one mode cannot hide a failure of the next.
        record = GetDefaultSettings();
        Put(record, {SimplexPrintSpeedPriority::True});
        RunSetter(record, &SetDuplex, duplex);
        EXPECT_EQ(Get(record, FieldId::SimplexPrintSpeedPriority),
                  duplex == Duplex::Simplex ? SimplexPrintSpeedPriority::True : SimplexPrintSpeedPriority::False)
            << "duplex " << int{duplex};
    }
}

}  // namespace
