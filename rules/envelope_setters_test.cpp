#include <gtest/gtest.h>

#include "rules/setter_test_run.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using Strings = std::vector<std::string>;

// The fields of sealing rules 1 to 24: a value each rule switches off, and
// the value it sets.
struct Excluded {
    FieldId field;
    DWORD on;
    DWORD off;
};
const Excluded kExcluded[] = {
    {FieldId::ScaleToFit, ScaleToFit::True, ScaleToFit::False},
    {FieldId::Zoom, 120, 100},
    {FieldId::Imposition, Imposition::Nup, Imposition::Simple},
    {FieldId::OutputTray, OutputTray::Stacker, OutputTray::Auto},
    {FieldId::CreepCompensation, 300, 0},
    {FieldId::GutterDistance, 5000, 0},
    {FieldId::GutterAutoReducing, GutterAutoReducing::True, GutterAutoReducing::False},
    {FieldId::ContinuousOutput, ContinuousOutput::True, ContinuousOutput::False},
    {FieldId::Collate, Collate::Group, Collate::Sort},
    {FieldId::ReverseOrder, ReverseOrder::True, ReverseOrder::False},
    {FieldId::JobSepSheet, JobSepSheet::BetweenSets, JobSepSheet::Off},
    {FieldId::StapleMode, StapleMode::N2Staples, StapleMode::NonStaple},
    {FieldId::PunchMode, PunchMode::N3Holes, PunchMode::NonPunch},
    {FieldId::FoldMode, FoldMode::Z_Fold, FoldMode::NonFold},
    {FieldId::JogMode, JogMode::BetweenJobs, JogMode::Off},
    {FieldId::FrontCover, FrontCover::Tray1, FrontCover::Off},
    {FieldId::BackCover, BackCover::Tray3, BackCover::Off},
    {FieldId::HeaderPage, HeaderPage::True, HeaderPage::False},
    {FieldId::Prepend, Prepend::Custom3, Prepend::Off},
    {FieldId::Append, Append::Dynamic, Append::Off},
    {FieldId::PrintPosition, PrintPosition::BottomRight, PrintPosition::Center},
    {FieldId::WaitAfterProof, WaitAfterProof::True, WaitAfterProof::False},
    {FieldId::TargetPaperSize, TargetPaperSize::A4, TargetPaperSize::Auto},
    {FieldId::ImageRotation, ImageRotation::N270, ImageRotation::Auto},
};

class EnvelopeSetters : public testing::Test, protected SetterTestRun {
protected:
    // Every field the sealing rules switch off, switched on, and a form
    // printed on both sides with a shifted back side.
    void EverythingOn()
    {
        record = GetDefaultSettings();
        for (const Excluded& e : kExcluded) {
            Put(e.field, e.on);
        }
        Put(FieldId::FormPrintPattern, FormPrintPattern::Single);
        Put(FieldId::FormFrontBackSep, FormFrontBackSep::True);
        Put(FieldId::ShiftFrontBack, ShiftFrontBack::True);
        Put(FieldId::ContentDuplex, ContentDuplex::Simplex);
        Put(FieldId::EnvelopeDuplex, EnvelopeDuplex::Simplex);
        Put(FieldId::EnvelopeIncludeContents, EnvelopeIncludeContents::False);
    }
};

TEST_F(EnvelopeSetters, SealingSwitchesOffWhatEnvelopesDoNotTake)
{
    EverythingOn();
    RunSetter(&SetSealEnvelope, SealEnvelope::True);
    for (const Excluded& e : kExcluded) {
        EXPECT_EQ(Get(e.field), e.off) << GetFieldInfo(e.field).name;
    }
    // Both sides are printed, so the form's front/back separation and the
    // shift stay.
    EXPECT_EQ(Get(FieldId::EnvelopeIncludeContents), EnvelopeIncludeContents::True);
    EXPECT_EQ(Get(FieldId::ContentDuplex), ContentDuplex::LongEdge);
    EXPECT_EQ(Get(FieldId::EnvelopeDuplex), EnvelopeDuplex::LongEdge);
    EXPECT_EQ(Get(FieldId::FormFrontBackSep), FormFrontBackSep::True);
    EXPECT_EQ(Get(FieldId::ShiftFrontBack), ShiftFrontBack::True);
}

// Zoom locked at 120 is the classic case; every other field of rules 1 to
// 24 keeps its value the same way, and the other rules still apply.
TEST_F(EnvelopeSetters, SealingLeavesEachLockedField)
{
    for (const Excluded& locked : kExcluded) {
        SCOPED_TRACE(GetFieldInfo(locked.field).name);
        EverythingOn();
        RunSetter(&SetSealEnvelope, SealEnvelope::True, {locked.field});
        for (const Excluded& e : kExcluded) {
            EXPECT_EQ(Get(e.field), e.field == locked.field ? e.on : e.off) << GetFieldInfo(e.field).name;
        }
    }
}

TEST_F(EnvelopeSetters, SealingWithContentDuplexLocked)
{
    EverythingOn();
    RunSetter(&SetSealEnvelope, SealEnvelope::True, {FieldId::ContentDuplex});
    EXPECT_EQ(Get(FieldId::ContentDuplex), ContentDuplex::Simplex);
    EXPECT_EQ(Get(FieldId::EnvelopeDuplex), EnvelopeDuplex::LongEdge);
    EXPECT_EQ(Get(FieldId::ShiftFrontBack), ShiftFrontBack::False);
    EXPECT_EQ(Get(FieldId::FormFrontBackSep), FormFrontBackSep::False);
}

// Double-sided form patterns print contents and envelope one-sided; the
// envelope then takes the contents.
TEST_F(EnvelopeSetters, SealingWithADoubleFormPattern)
{
    Put(FieldId::FormPrintPattern, FormPrintPattern::DoubleShortEdge);
    Put(FieldId::ContentDuplex, ContentDuplex::ShortEdge);
    Put(FieldId::EnvelopeDuplex, EnvelopeDuplex::LongEdge);
    Put(FieldId::EnvelopeIncludeContents, EnvelopeIncludeContents::False);
    RunSetter(&SetSealEnvelope, SealEnvelope::True);
    EXPECT_EQ(Get(FieldId::ContentDuplex), ContentDuplex::Simplex);
    EXPECT_EQ(Get(FieldId::EnvelopeDuplex), EnvelopeDuplex::Simplex);
    EXPECT_EQ(Get(FieldId::EnvelopeIncludeContents), EnvelopeIncludeContents::True);
    EXPECT_EQ(Get(FieldId::FormPrintPattern), FormPrintPattern::DoubleShortEdge);
}

TEST_F(EnvelopeSetters, UnsealingPutsTheFormOnBothSidesOfTheJob)
{
    struct Case {
        PerfectBinding::Value binding;
        FormPrintPattern::Value pattern;
        bool lockDuplex;
        Duplex::Value duplexAfter;
        ShiftFrontBack::Value shiftAfter;
    };
    const Case cases[] = {
        {PerfectBinding::Off, FormPrintPattern::Single, false, Duplex::LongEdge, ShiftFrontBack::True},
        {PerfectBinding::Off, FormPrintPattern::Single, true, Duplex::Simplex, ShiftFrontBack::False},
        {PerfectBinding::Off, FormPrintPattern::Off, false, Duplex::Simplex, ShiftFrontBack::False},
        {PerfectBinding::PrePrinted, FormPrintPattern::Single, false, Duplex::Simplex, ShiftFrontBack::True},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "binding " << int{c.binding} << " pattern " << int{c.pattern}
                                        << (c.lockDuplex ? " duplex locked" : ""));
        record = GetDefaultSettings();
        Put(FieldId::SealEnvelope, SealEnvelope::True);
        Put(FieldId::PerfectBinding, c.binding);
        Put(FieldId::FormPrintPattern, c.pattern);
        Put(FieldId::FormFrontBackSep, FormFrontBackSep::True);
        Put(FieldId::ShiftFrontBack, ShiftFrontBack::True);
        RunSetter(&SetSealEnvelope, SealEnvelope::False,
                  c.lockDuplex ? std::vector<FieldId>{FieldId::Duplex} : std::vector<FieldId>{});
        EXPECT_EQ(Get(FieldId::Duplex), c.duplexAfter);
        EXPECT_EQ(Get(FieldId::ShiftFrontBack), c.shiftAfter);
        EXPECT_EQ(Get(FieldId::FormFrontBackSep), FormFrontBackSep::True);
    }
}

// An index outside the table is neither sealing nor its absence.
TEST_F(EnvelopeSetters, SealingIndexOutsideTheTableOnlyStores)
{
    EverythingOn();
    const SettingsRecord before = record;
    RunSetter(&SetSealEnvelope, 2);
    EXPECT_EQ(ChangedFields(before, record), Strings{"SealEnvelope"});
}

TEST_F(EnvelopeSetters, AOneSidedEnvelopeTakesTheContents)
{
    Put(FieldId::SealEnvelope, SealEnvelope::True);
    Put(FieldId::EnvelopeDuplex, EnvelopeDuplex::LongEdge);
    RunSetter(&SetEnvelopeDuplex, EnvelopeDuplex::Simplex);
    EXPECT_EQ(Get(FieldId::EnvelopeIncludeContents), EnvelopeIncludeContents::True);

    RunSetter(&SetEnvelopeIncludeContents, EnvelopeIncludeContents::False, {FieldId::EnvelopeDuplex});
    EXPECT_EQ(Get(FieldId::EnvelopeDuplex), EnvelopeDuplex::Simplex);
    RunSetter(&SetEnvelopeIncludeContents, EnvelopeIncludeContents::False);
    EXPECT_EQ(Get(FieldId::EnvelopeDuplex), EnvelopeDuplex::LongEdge);

    // Without sealing neither acts.
    Put(FieldId::SealEnvelope, SealEnvelope::False);
    const SettingsRecord before = record;
    RunSetter(&SetEnvelopeDuplex, EnvelopeDuplex::Simplex);
    RunSetter(&SetEnvelopeIncludeContents, EnvelopeIncludeContents::False);
    EXPECT_EQ(ChangedFields(before, record), Strings{"EnvelopeDuplex"});
}

// ContentDuplex and EnvelopeDuplex against the form pattern and the shift,
// while sealing is on and while it is off.  The other of the two is
// two-sided, so that only the duplex being set decides.
TEST_F(EnvelopeSetters, ContentAndEnvelopeDuplexAgainstTheForm)
{
    struct Case {
        void (*setter)(SettingsRecord&, BYTE, CorrectionContext&);
        BYTE duplex;
        SealEnvelope::Value seal;
        FormPrintPattern::Value pattern;
        FormPrintPattern::Value patternAfter;
        ShiftFrontBack::Value shiftAfter;
        FormFrontBackSep::Value separationAfter;
    };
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
        {&SetEnvelopeDuplex, EnvelopeDuplex::Simplex, SealEnvelope::True, FormPrintPattern::Off,
         FormPrintPattern::Off, ShiftFrontBack::False, FormFrontBackSep::True},
        {&SetEnvelopeDuplex, EnvelopeDuplex::Simplex, SealEnvelope::False, FormPrintPattern::Single,
         FormPrintPattern::Single, ShiftFrontBack::True, FormFrontBackSep::True},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.setter == &SetContentDuplex ? "content " : "envelope ") << int{c.duplex}
                                        << " seal " << int{c.seal} << " pattern " << int{c.pattern});
        record = GetDefaultSettings();
        Put(FieldId::SealEnvelope, c.seal);
        Put(FieldId::FormPrintPattern, c.pattern);
        Put(FieldId::ShiftFrontBack, ShiftFrontBack::True);
        Put(FieldId::FormFrontBackSep, FormFrontBackSep::True);
        Put(FieldId::EnvelopeIncludeContents, EnvelopeIncludeContents::True);
        Put(FieldId::ContentDuplex, ContentDuplex::LongEdge);
        Put(FieldId::EnvelopeDuplex, EnvelopeDuplex::LongEdge);
        RunSetter(c.setter, c.duplex);
        EXPECT_EQ(Get(FieldId::FormPrintPattern), c.patternAfter);
        EXPECT_EQ(Get(FieldId::ShiftFrontBack), c.shiftAfter);
        EXPECT_EQ(Get(FieldId::FormFrontBackSep), c.separationAfter);
    }
}

}  // namespace
