/*
 * Table-driven checks of the screening, screen-frequency, front/back shift, input-slot and zoom
 * setters. Each case writes a starting record, runs one setter, sometimes with fields locked
 * beforehand, and reads back what the rules changed. Locking the partner field shows a rule yields
 * to a lock, and ChangedFields shows that paths which return early store only their own field. The
 * ZoomSetter fixture switches on every field a zoom other than 100 turns off, so each zoom rule
 * has something to change.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

class ScreeningShiftZoomSetters : public RuleTest {};

// Error diffusion goes only with the frequency 71: setting the method moves
// the frequency, setting the frequency moves the method.
TEST_F(ScreeningShiftZoomSetters, ScreeningAgainstScreenFrequency)
{
    // One call: the setter, the value it stores, the starting screening and frequency, whether the
    // partner field is locked before the run, and the pair expected afterwards.
    struct Case {
        void (*setter)(SettingsRecord&, BYTE, CorrectionContext&);
        BYTE value;
        Screening::Value screening;
        ScreenFreq::Value frequency;
        bool lockTheOther;
        Screening::Value screeningAfter;
        ScreenFreq::Value frequencyAfter;
    };
    // Third row: ErrorDiff over frequency 100 would move it to 71, but with ScreenFreq locked it
    // stays 100. Fourth row: Raster leaves 43 alone. Last row: 71 is not in the acting set, so
    // ErrorDiff stays.
    const Case cases[] = {
        {&SetScreening, Screening::ErrorDiff, Screening::Raster, ScreenFreq::N43, false, Screening::ErrorDiff,
         ScreenFreq::N71},
        {&SetScreening, Screening::ErrorDiff, Screening::Raster, ScreenFreq::N100, false, Screening::ErrorDiff,
         ScreenFreq::N71},
        {&SetScreening, Screening::ErrorDiff, Screening::Raster, ScreenFreq::N100, true, Screening::ErrorDiff,
         ScreenFreq::N100},
        {&SetScreening, Screening::Raster, Screening::ErrorDiff, ScreenFreq::N43, false, Screening::Raster,
         ScreenFreq::N43},
        {&SetScreenFreq, ScreenFreq::N43, Screening::ErrorDiff, ScreenFreq::N71, false, Screening::Raster,
         ScreenFreq::N43},
        {&SetScreenFreq, ScreenFreq::N100, Screening::ErrorDiff, ScreenFreq::N71, false, Screening::Raster,
         ScreenFreq::N100},
        {&SetScreenFreq, ScreenFreq::N100, Screening::ErrorDiff, ScreenFreq::N71, true, Screening::ErrorDiff,
         ScreenFreq::N100},
        {&SetScreenFreq, ScreenFreq::N71, Screening::ErrorDiff, ScreenFreq::N43, false, Screening::ErrorDiff,
         ScreenFreq::N71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.setter == &SetScreening ? "SetScreening " : "SetScreenFreq ")
                                        << int{c.value} << (c.lockTheOther ? " other locked" : ""));
        Put(record, {c.screening, c.frequency});
        // The partner is the field the setter's rule would change; locking it is what keeps its
        // start value.
        const FieldId other = c.setter == &SetScreening ? FieldId::ScreenFreq : FieldId::Screening;
        RunSetter(record, c.setter, c.value, c.lockTheOther ? std::vector<FieldId>{other} : std::vector<FieldId>{});
        EXPECT_EQ(Get(record, FieldId::Screening), c.screeningAfter);
        EXPECT_EQ(Get(record, FieldId::ScreenFreq), c.frequencyAfter);
    }
}

// Raster screening, reached through the frequency, clears envelope
// processing and draft mode where they are not locked.
TEST_F(ScreeningShiftZoomSetters, RasterEndsEnvelopeProcessingAndDraft)
{
    Put(record, {Screening::ErrorDiff, EnvelopeProcessing::True, DraftMode::True});
    // DraftMode is locked for this run, so SetScreening, reached for Raster through the frequency
    // rule, clears EnvelopeProcessing but leaves DraftMode True.
    RunSetter(record, &SetScreenFreq, ScreenFreq::N43, {FieldId::DraftMode});
    EXPECT_EQ(Get(record, FieldId::Screening), Screening::Raster);
    EXPECT_EQ(Get(record, FieldId::EnvelopeProcessing), EnvelopeProcessing::False);
    EXPECT_EQ(Get(record, FieldId::DraftMode), DraftMode::True);

    // A second run without locks: setting Raster directly fires rule 3, and DraftMode, still True,
    // is cleared.
    RunSetter(record, &SetScreening, Screening::Raster);
    EXPECT_EQ(Get(record, FieldId::DraftMode), DraftMode::False);
}

// The back-side shift needs a two-sided job: Duplex without envelopes,
// ContentDuplex and EnvelopeDuplex with them.
TEST_F(ScreeningShiftZoomSetters, ShiftMatrix)
{
    struct Case {
        FormPrintPattern::Value pattern;
        // A BYTE rather than a named value, so the last row can hold index 2.
        BYTE seal;
        PerfectBinding::Value binding;
        Duplex::Value duplex;
        ContentDuplex::Value content;
        Duplex::Value duplexAfter;
        ContentDuplex::Value contentAfter;
        EnvelopeDuplex::Value envelopeAfter;
    };
    // Third row: ShortEdge is already two-sided, so Duplex is kept. Fourth row: PrePrinted binding
    // blocks rule 1. Seventh row: sealing sets EnvelopeDuplex to LongEdge while ContentDuplex
    // ShortEdge stays.
    const Case cases[] = {
        {FormPrintPattern::Off, SealEnvelope::False, PerfectBinding::Off, Duplex::Simplex, ContentDuplex::Simplex,
         Duplex::LongEdge, ContentDuplex::Simplex, EnvelopeDuplex::Simplex},
        {FormPrintPattern::Single, SealEnvelope::False, PerfectBinding::Off, Duplex::Simplex, ContentDuplex::Simplex,
         Duplex::LongEdge, ContentDuplex::Simplex, EnvelopeDuplex::Simplex},
        {FormPrintPattern::Single, SealEnvelope::False, PerfectBinding::Off, Duplex::ShortEdge, ContentDuplex::Simplex,
         Duplex::ShortEdge, ContentDuplex::Simplex, EnvelopeDuplex::Simplex},
        {FormPrintPattern::Single, SealEnvelope::False, PerfectBinding::PrePrinted, Duplex::Simplex,
         ContentDuplex::Simplex, Duplex::Simplex, ContentDuplex::Simplex, EnvelopeDuplex::Simplex},
        {FormPrintPattern::DoubleLongEdge, SealEnvelope::False, PerfectBinding::Off, Duplex::Simplex,
         ContentDuplex::Simplex, Duplex::Simplex, ContentDuplex::Simplex, EnvelopeDuplex::Simplex},
        {FormPrintPattern::Off, SealEnvelope::True, PerfectBinding::Off, Duplex::Simplex, ContentDuplex::Simplex,
         Duplex::Simplex, ContentDuplex::LongEdge, EnvelopeDuplex::LongEdge},
        {FormPrintPattern::Single, SealEnvelope::True, PerfectBinding::Off, Duplex::Simplex, ContentDuplex::ShortEdge,
         Duplex::Simplex, ContentDuplex::ShortEdge, EnvelopeDuplex::LongEdge},
        {FormPrintPattern::SingleDoubleShortEdge, SealEnvelope::True, PerfectBinding::Off, Duplex::Simplex,
         ContentDuplex::Simplex, Duplex::Simplex, ContentDuplex::Simplex, EnvelopeDuplex::Simplex},
        // A sealing index outside the table is neither True nor False.
        {FormPrintPattern::Off, 2, PerfectBinding::Off, Duplex::Simplex, ContentDuplex::Simplex, Duplex::Simplex,
         ContentDuplex::Simplex, EnvelopeDuplex::Simplex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << int{c.pattern} << " seal " << int{c.seal} << " binding "
                                        << int{c.binding} << " duplex " << int{c.duplex});
        // A fresh default record for every case, since the previous case's True run changed it.
        record = GetDefaultSettings();
        Put(record,
            {c.pattern, {FieldId::SealEnvelope, c.seal}, c.binding, c.duplex, c.content, EnvelopeDuplex::Simplex});
        const SettingsRecord before = record;

        RunSetter(record, &SetShiftFrontBack, ShiftFrontBack::False);
        // Expecting no change at all also relies on the default record already holding
        // ShiftFrontBack False, since False returns right after the store.
        EXPECT_EQ(ChangedFields(before, record), FieldNames{});

        RunSetter(record, &SetShiftFrontBack, ShiftFrontBack::True);
        EXPECT_EQ(Get(record, FieldId::ShiftFrontBack), ShiftFrontBack::True);
        EXPECT_EQ(Get(record, FieldId::Duplex), c.duplexAfter);
        EXPECT_EQ(Get(record, FieldId::ContentDuplex), c.contentAfter);
        EXPECT_EQ(Get(record, FieldId::EnvelopeDuplex), c.envelopeAfter);
    }
}

TEST_F(ScreeningShiftZoomSetters, AnInputTrayEndsBigPageRotationMixedSizesAndBinding)
{
    // Runs from Auto to one index past Tray3, so the five acting slots, Auto and an out-of-table
    // slot are all covered.
    for (BYTE slot = InputSlot::Auto; slot <= InputSlot::Tray3 + 1; ++slot) {
        SCOPED_TRACE(int{slot});
        record = GetDefaultSettings();
        Put(record, {RotateBigPages::True, MixedPageSize::True, PerfectBinding::OneInOne});
        const SettingsRecord before = record;
        RunSetter(record, &SetInputSlot, slot);
        if (slot == InputSlot::Auto || slot > InputSlot::Tray3) {
            // Auto stores the index the default already holds, so nothing differs; a slot past
            // Tray3 changes only InputSlot itself.
            EXPECT_EQ(ChangedFields(before, record), slot == InputSlot::Auto ? FieldNames{} : FieldNames{"InputSlot"});
            continue;
        }
        EXPECT_EQ(Get(record, FieldId::RotateBigPages), RotateBigPages::False);
        EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
    }
}

// Everything a zoom other than 100 switches off, switched on.
class ZoomSetter : public ScreeningShiftZoomSetters {
protected:
    void SetUp() override
    {
        record = GetDefaultSettings();
        // Booklet imposition, mixed sizes, sealing, creep 1500 and PrePrinted binding are each
        // what one zoom rule turns off; Zoom starts at 150 so that storing 100 is a visible
        // change.
        Put(record, {Imposition::Booklet,
                     MixedPageSize::True,
                     SealEnvelope::True,
                     {FieldId::CreepCompensation, 1500},
                     PerfectBinding::PrePrinted,
                     {FieldId::Zoom, 150}});
    }
};

TEST_F(ZoomSetter, HundredPercentOnlyStores)
{
    const SettingsRecord before = record;
    RunSetter(record, &SetZoom, 100);
    EXPECT_EQ(ChangedFields(before, record), FieldNames{"Zoom"});
    // Zoom is stored big-endian: 100 is 0x0064, giving the bytes 00 64.
    const BYTE stored[] = {0x00, 0x64};
    EXPECT_EQ(std::memcmp(record.FieldBytes(FieldId::Zoom), stored, sizeof stored), 0);
}

// Every other number acts, the ones outside the zoom range and 356 (whose
// low byte reads 100) included.
TEST_F(ZoomSetter, AnyOtherZoomEndsLayoutSealingAndBinding)
{
    // Both neighbours of 100, numbers outside the zoom range, 356 with a low byte of 100, and the
    // 16-bit maximum; SetUp runs again on each pass to restore the fixture.
    for (DWORD zoom : {99u, 101u, 0u, 1001u, 356u, 65535u}) {
        SCOPED_TRACE(zoom);
        SetUp();
        RunSetter(record, &SetZoom, zoom);
        EXPECT_EQ(Get(record, FieldId::Zoom), zoom);
        EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);
        EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
        EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::False);
        EXPECT_EQ(Get(record, FieldId::CreepCompensation), 0u);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
    }
}

TEST_F(ZoomSetter, EachLockedFieldKeepsItsValue)
{
    const FieldId targets[] = {FieldId::Imposition, FieldId::MixedPageSize, FieldId::SealEnvelope,
                               FieldId::CreepCompensation, FieldId::PerfectBinding};
    for (FieldId locked : targets) {
        SCOPED_TRACE(GetFieldInfo(locked).name);
        SetUp();
        const SettingsRecord before = record;
        RunSetter(record, &SetZoom, 99, {locked});
        for (FieldId field : targets) {
            // On each pass only the locked field keeps its start value and the other four change,
            // since the fixture gives every target a value its rule alters.
            EXPECT_EQ(Get(record, field) == Get(before, field), field == locked) << GetFieldInfo(field).name;
        }
    }
}

// Rules 1 and 2 act on any index but the first, rules 3 and 5 only on the
// values they name.
TEST_F(ZoomSetter, IndexesOutsideTheTables)
{
    Put(record, {{FieldId::Imposition, 9},
                 {FieldId::MixedPageSize, 7},
                 {FieldId::SealEnvelope, 7},
                 {FieldId::PerfectBinding, 7}});
    RunSetter(record, &SetZoom, 99);
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
    // SealEnvelope 7 is not True, and PerfectBinding 7 is neither PrePrinted nor OneInOne, so
    // rules 3 and 5 leave them as they were.
    EXPECT_EQ(Get(record, FieldId::SealEnvelope), 7u);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), 7u);
}

}  // namespace
