/*
 * Exercises the envelope setters through RunSetter, which calls a setter on the fixture's record
 * with an optional list of locked fields, and reads the outcome with Get or ChangedFields. The
 * kExcluded table drives the sealing rules that switch features off. EverythingOn gives each of
 * the table's fields its before value and adds a Single form with separation, shift and one-sided
 * duplexes, so a single SetSealEnvelope call exercises rules 1 to 31 together. The other tests put
 * only the fields a rule reads, then lock one field to show which rules give way and which still
 * act.
 */
#include <gtest/gtest.h>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

// The fields of sealing rules 1 to 24: a value each rule switches off, and
// the value it sets.
const FieldChange kExcluded[] = {
    OptionChange(ScaleToFit::True, ScaleToFit::False),
    {FieldId::Zoom, 120, 100},
    OptionChange(Imposition::Nup, Imposition::Simple),
    OptionChange(OutputTray::Stacker, OutputTray::Auto),
    {FieldId::CreepCompensation, 300, 0},
    {FieldId::GutterDistance, 5000, 0},
    OptionChange(GutterAutoReducing::True, GutterAutoReducing::False),
    OptionChange(ContinuousOutput::True, ContinuousOutput::False),
    OptionChange(Collate::Group, Collate::Sort),
    OptionChange(ReverseOrder::True, ReverseOrder::False),
    OptionChange(JobSepSheet::BetweenSets, JobSepSheet::Off),
    OptionChange(StapleMode::N2Staples, StapleMode::NonStaple),
    OptionChange(PunchMode::N3Holes, PunchMode::NonPunch),
    OptionChange(FoldMode::Z_Fold, FoldMode::NonFold),
    OptionChange(JogMode::BetweenJobs, JogMode::Off),
    OptionChange(FrontCover::Tray1, FrontCover::Off),
    OptionChange(BackCover::Tray3, BackCover::Off),
    OptionChange(HeaderPage::True, HeaderPage::False),
    OptionChange(Prepend::Custom3, Prepend::Off),
    OptionChange(Append::Dynamic, Append::Off),
    OptionChange(PrintPosition::BottomRight, PrintPosition::Center),
    OptionChange(WaitAfterProof::True, WaitAfterProof::False),
    OptionChange(TargetPaperSize::A4, TargetPaperSize::Auto),
    OptionChange(ImageRotation::N270, ImageRotation::Auto),
};

// The tests call EverythingOn themselves rather than from SetUp, so a loop can start each case
// from the same record.
class EnvelopeSetters : public RuleTest {
protected:
    // Every field the sealing rules switch off, switched on, and a form
    // printed on both sides with a shifted back side.
    void EverythingOn()
    {
        // Starting from the defaults means earlier cases in a loop leave nothing behind.
        record = GetDefaultSettings();
        for (const FieldChange& e : kExcluded) {
            // Each field gets its before value, one representative per rule. For example, Stacker
            // stands for rule 4's seven trays and Nup for rule 3's four impositions.
            Put(record, {{e.field, e.before}});
        }
        // These six values reach rules 25 to 31. The one-sided envelope without contents is for
        // rule 25; the Single pattern with separation and shift on and both duplexes one-sided is
        // for rules 28 to 31.
        Put(record, {FormPrintPattern::Single, FormFrontBackSep::True, ShiftFrontBack::True, ContentDuplex::Simplex,
                     EnvelopeDuplex::Simplex, EnvelopeIncludeContents::False});
    }
};

TEST_F(EnvelopeSetters, SealingSwitchesOffWhatEnvelopesDoNotTake)
{
    EverythingOn();
    // With no locks, every rule can act.
    RunSetter(record, &SetSealEnvelope, SealEnvelope::True);
    for (const FieldChange& e : kExcluded) {
        // The field name in the failure message tells which of the table's rules did not act.
        EXPECT_EQ(Get(record, e.field), e.after) << GetFieldInfo(e.field).name;
    }
    // Both sides are printed, so the form's front/back separation and the
    // shift stay.
    EXPECT_EQ(Get(record, FieldId::EnvelopeIncludeContents), EnvelopeIncludeContents::True);
    // Rule 25 turned the contents on, and rules 28 and 29 made both duplexes LongEdge before rules
    // 30 and 31 ran.
    EXPECT_EQ(Get(record, FieldId::ContentDuplex), ContentDuplex::LongEdge);
    EXPECT_EQ(Get(record, FieldId::EnvelopeDuplex), EnvelopeDuplex::LongEdge);
    EXPECT_EQ(Get(record, FieldId::FormFrontBackSep), FormFrontBackSep::True);
    EXPECT_EQ(Get(record, FieldId::ShiftFrontBack), ShiftFrontBack::True);
}

// Zoom locked at 120 is the classic case; every other field of rules 1 to
// 24 keeps its value the same way, and the other rules still apply.
TEST_F(EnvelopeSetters, SealingLeavesEachLockedField)
{
    for (const FieldChange& locked : kExcluded) {
        SCOPED_TRACE(GetFieldInfo(locked.field).name);
        // Restarting inside the loop keeps each locked case from building on the one before.
        EverythingOn();
        RunSetter(record, &SetSealEnvelope, SealEnvelope::True, {locked.field});
        for (const FieldChange& e : kExcluded) {
            // Only the locked field keeps its before value; every other field of the table still
            // takes its after value.
            EXPECT_EQ(Get(record, e.field), e.field == locked.field ? e.before : e.after) << GetFieldInfo(e.field).name;
        }
    }
}

TEST_F(EnvelopeSetters, SealingWithContentDuplexLocked)
{
    EverythingOn();
    // Rule 28 cannot move the locked contents duplex, so it stays Simplex. Rule 29 still makes the
    // envelope LongEdge, and the Simplex contents then make rules 30 and 31 switch the shift and
    // separation off.
    RunSetter(record, &SetSealEnvelope, SealEnvelope::True, {FieldId::ContentDuplex});
    EXPECT_EQ(Get(record, FieldId::ContentDuplex), ContentDuplex::Simplex);
    EXPECT_EQ(Get(record, FieldId::EnvelopeDuplex), EnvelopeDuplex::LongEdge);
    EXPECT_EQ(Get(record, FieldId::ShiftFrontBack), ShiftFrontBack::False);
    EXPECT_EQ(Get(record, FieldId::FormFrontBackSep), FormFrontBackSep::False);
}

// Double-sided form patterns print contents and envelope one-sided; the
// envelope then takes the contents.
TEST_F(EnvelopeSetters, SealingWithADoubleFormPattern)
{
    // The envelope is LongEdge here, so rule 25 has nothing to do. Rules 26 and 27 make both
    // duplexes Simplex, and the contents are expected to be on afterwards.
    Put(record, {FormPrintPattern::DoubleShortEdge, ContentDuplex::ShortEdge, EnvelopeDuplex::LongEdge,
                 EnvelopeIncludeContents::False});
    RunSetter(record, &SetSealEnvelope, SealEnvelope::True);
    EXPECT_EQ(Get(record, FieldId::ContentDuplex), ContentDuplex::Simplex);
    EXPECT_EQ(Get(record, FieldId::EnvelopeDuplex), EnvelopeDuplex::Simplex);
    EXPECT_EQ(Get(record, FieldId::EnvelopeIncludeContents), EnvelopeIncludeContents::True);
    // Rules 26 and 27 change the duplexes, never the pattern.
    EXPECT_EQ(Get(record, FieldId::FormPrintPattern), FormPrintPattern::DoubleShortEdge);
}

TEST_F(EnvelopeSetters, UnsealingPutsTheFormOnBothSidesOfTheJob)
{
    // lockDuplex locks the job's Duplex field; duplexAfter and shiftAfter are what rules 32 and 33
    // should leave.
    struct Case {
        PerfectBinding::Value binding;
        FormPrintPattern::Value pattern;
        bool lockDuplex;
        Duplex::Value duplexAfter;
        ShiftFrontBack::Value shiftAfter;
    };
    // Row 1: rule 32 makes Duplex LongEdge, so rule 33 keeps the shift. Row 2: the locked Duplex
    // stays Simplex and rule 33 ends the shift. Row 3: pattern Off skips rule 32, so rule 33 ends
    // the shift. Row 4: the PrePrinted binding stops both rules.
    const Case cases[] = {
        {PerfectBinding::Off, FormPrintPattern::Single, false, Duplex::LongEdge, ShiftFrontBack::True},
        {PerfectBinding::Off, FormPrintPattern::Single, true, Duplex::Simplex, ShiftFrontBack::False},
        {PerfectBinding::Off, FormPrintPattern::Off, false, Duplex::Simplex, ShiftFrontBack::False},
        {PerfectBinding::PrePrinted, FormPrintPattern::Single, false, Duplex::Simplex, ShiftFrontBack::True},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "binding " << int{c.binding} << " pattern " << int{c.pattern}
                                        << (c.lockDuplex ? " duplex locked" : ""));
        // Row 3 expects Duplex to be Simplex with no rule touching it, so the default Duplex these
        // cases start from is Simplex.
        record = GetDefaultSettings();
        Put(record, {SealEnvelope::True, c.binding, c.pattern, FormFrontBackSep::True, ShiftFrontBack::True});
        // Rows that ask for it lock only Duplex; an empty vector means no locks.
        RunSetter(record, &SetSealEnvelope, SealEnvelope::False,
                  c.lockDuplex ? std::vector<FieldId>{FieldId::Duplex} : std::vector<FieldId>{});
        EXPECT_EQ(Get(record, FieldId::Duplex), c.duplexAfter);
        EXPECT_EQ(Get(record, FieldId::ShiftFrontBack), c.shiftAfter);
        // The off rules never touch the separation.
        EXPECT_EQ(Get(record, FieldId::FormFrontBackSep), FormFrontBackSep::True);
    }
}

// An index outside the table is neither sealing nor its absence.
TEST_F(EnvelopeSetters, SealingIndexOutsideTheTableOnlyStores)
{
    EverythingOn();
    // The copy is taken after EverythingOn, so ChangedFields reports only what the setter did.
    const SettingsRecord before = record;
    // 2 is neither SealEnvelope::True nor False, so neither rule set runs even though every
    // excluded field is on.
    RunSetter(record, &SetSealEnvelope, 2);
    EXPECT_EQ(ChangedFields(before, record), FieldNames{"SealEnvelope"});
}

TEST_F(EnvelopeSetters, AOneSidedEnvelopeTakesTheContents)
{
    // Sealing is on and the envelope two-sided, so the step to Simplex meets rule 1 of
    // SetEnvelopeDuplex.
    Put(record, {SealEnvelope::True, EnvelopeDuplex::LongEdge});
    RunSetter(record, &SetEnvelopeDuplex, EnvelopeDuplex::Simplex);
    EXPECT_EQ(Get(record, FieldId::EnvelopeIncludeContents), EnvelopeIncludeContents::True);

    // With EnvelopeDuplex locked, SetEnvelopeIncludeContents cannot act, so one-sided without
    // contents is left as it is.
    RunSetter(record, &SetEnvelopeIncludeContents, EnvelopeIncludeContents::False, {FieldId::EnvelopeDuplex});
    EXPECT_EQ(Get(record, FieldId::EnvelopeDuplex), EnvelopeDuplex::Simplex);
    // Unlocked, the same call makes the envelope LongEdge.
    RunSetter(record, &SetEnvelopeIncludeContents, EnvelopeIncludeContents::False);
    EXPECT_EQ(Get(record, FieldId::EnvelopeDuplex), EnvelopeDuplex::LongEdge);

    // Without sealing neither acts.
    Put(record, {SealEnvelope::False});
    // The snapshot holds the envelope at LongEdge and the contents at False.
    const SettingsRecord before = record;
    RunSetter(record, &SetEnvelopeDuplex, EnvelopeDuplex::Simplex);
    RunSetter(record, &SetEnvelopeIncludeContents, EnvelopeIncludeContents::False);
    // Only the envelope duplex changes, from LongEdge to Simplex. The contents were already False,
    // so storing False again is no change, and with sealing off no rule adds one.
    EXPECT_EQ(ChangedFields(before, record), FieldNames{"EnvelopeDuplex"});
}

// ContentDuplex and EnvelopeDuplex against the form pattern and the shift,
// while sealing is on and while it is off.  The other of the two is
// two-sided, so that only the duplex being set decides.
TEST_F(EnvelopeSetters, ContentAndEnvelopeDuplexAgainstTheForm)
{
    // setter points at either duplex setter, and duplex is the index handed to it; that index must
    // belong to the setter named.
    struct Case {
        void (*setter)(SettingsRecord&, BYTE, CorrectionContext&);
        BYTE duplex;
        SealEnvelope::Value seal;
        FormPrintPattern::Value pattern;
        FormPrintPattern::Value patternAfter;
        ShiftFrontBack::Value shiftAfter;
        FormFrontBackSep::Value separationAfter;
    };
    // Rows 1 to 6 are for contents and 7 to 12 for the envelope, each in the same order: two
    // double patterns reduced to Single; a double pattern left alone without sealing; one-sided
    // with Single, where shift and separation go; one-sided with Off, where only the shift goes;
    // and one-sided without sealing, where nothing changes.
    const Case cases[] = {
        {&SetContentDuplex, ContentDuplex::LongEdge, SealEnvelope::True, FormPrintPattern::SingleDoubleShortEdge,
         FormPrintPattern::Single, ShiftFrontBack::True, FormFrontBackSep::True},
        {&SetContentDuplex, ContentDuplex::ShortEdge, SealEnvelope::True, FormPrintPattern::DoubleLongEdge,
         FormPrintPattern::Single, ShiftFrontBack::True, FormFrontBackSep::True},
        {&SetContentDuplex, ContentDuplex::LongEdge, SealEnvelope::False, FormPrintPattern::SingleDoubleShortEdge,
         FormPrintPattern::SingleDoubleShortEdge, ShiftFrontBack::True, FormFrontBackSep::True},
        {&SetContentDuplex, ContentDuplex::Simplex, SealEnvelope::True, FormPrintPattern::Single,
         FormPrintPattern::Single, ShiftFrontBack::False, FormFrontBackSep::False},
        {&SetContentDuplex, ContentDuplex::Simplex, SealEnvelope::True, FormPrintPattern::Off, FormPrintPattern::Off,
         ShiftFrontBack::False, FormFrontBackSep::True},
        {&SetContentDuplex, ContentDuplex::Simplex, SealEnvelope::False, FormPrintPattern::Single,
         FormPrintPattern::Single, ShiftFrontBack::True, FormFrontBackSep::True},
        {&SetEnvelopeDuplex, EnvelopeDuplex::LongEdge, SealEnvelope::True, FormPrintPattern::SingleDoubleShortEdge,
         FormPrintPattern::Single, ShiftFrontBack::True, FormFrontBackSep::True},
        {&SetEnvelopeDuplex, EnvelopeDuplex::ShortEdge, SealEnvelope::True, FormPrintPattern::DoubleShortEdge,
         FormPrintPattern::Single, ShiftFrontBack::True, FormFrontBackSep::True},
        {&SetEnvelopeDuplex, EnvelopeDuplex::LongEdge, SealEnvelope::False, FormPrintPattern::SingleDoubleShortEdge,
         FormPrintPattern::SingleDoubleShortEdge, ShiftFrontBack::True, FormFrontBackSep::True},
        {&SetEnvelopeDuplex, EnvelopeDuplex::Simplex, SealEnvelope::True, FormPrintPattern::Single,
         FormPrintPattern::Single, ShiftFrontBack::False, FormFrontBackSep::False},
        {&SetEnvelopeDuplex, EnvelopeDuplex::Simplex, SealEnvelope::True, FormPrintPattern::Off, FormPrintPattern::Off,
         ShiftFrontBack::False, FormFrontBackSep::True},
        {&SetEnvelopeDuplex, EnvelopeDuplex::Simplex, SealEnvelope::False, FormPrintPattern::Single,
         FormPrintPattern::Single, ShiftFrontBack::True, FormFrontBackSep::True},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.setter == &SetContentDuplex ? "content " : "envelope ") << int{c.duplex}
                                        << " seal " << int{c.seal} << " pattern " << int{c.pattern});
        record = GetDefaultSettings();
        // With contents on, rule 1 of SetEnvelopeDuplex does not fire in the envelope Simplex
        // rows, so those rows change only the shift and separation.
        Put(record, {c.seal, c.pattern, ShiftFrontBack::True, FormFrontBackSep::True, EnvelopeIncludeContents::True,
                     ContentDuplex::LongEdge, EnvelopeDuplex::LongEdge});
        RunSetter(record, c.setter, c.duplex);
        EXPECT_EQ(Get(record, FieldId::FormPrintPattern), c.patternAfter);
        EXPECT_EQ(Get(record, FieldId::ShiftFrontBack), c.shiftAfter);
        EXPECT_EQ(Get(record, FieldId::FormFrontBackSep), c.separationAfter);
    }
}

}  // namespace
