#include <gtest/gtest.h>

#include <cstring>

#include "rules/setter_test_run.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using Strings = std::vector<std::string>;

class ScreeningShiftZoomSetters : public testing::Test, protected SetterTestRun {};

// Error diffusion goes only with the frequency 71: setting the method moves
// the frequency, setting the frequency moves the method.
TEST_F(ScreeningShiftZoomSetters, ScreeningAgainstScreenFrequency)
{
    struct Case {
        void (*setter)(SettingsRecord&, BYTE, CorrectionContext&);
        BYTE value;
        Screening::Value screening;
        ScreenFreq::Value frequency;
        bool lockTheOther;
        Screening::Value screeningAfter;
        ScreenFreq::Value frequencyAfter;
    };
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
        Put(FieldId::Screening, c.screening);
        Put(FieldId::ScreenFreq, c.frequency);
        const FieldId other = c.setter == &SetScreening ? FieldId::ScreenFreq : FieldId::Screening;
        RunSetter(c.setter, c.value, c.lockTheOther ? std::vector<FieldId>{other} : std::vector<FieldId>{});
        EXPECT_EQ(Get(FieldId::Screening), c.screeningAfter);
        EXPECT_EQ(Get(FieldId::ScreenFreq), c.frequencyAfter);
    }
}

// Raster screening, reached through the frequency, clears envelope
// processing and draft mode where they are not locked.
TEST_F(ScreeningShiftZoomSetters, RasterEndsEnvelopeProcessingAndDraft)
{
    Put(FieldId::Screening, Screening::ErrorDiff);
    Put(FieldId::EnvelopeProcessing, EnvelopeProcessing::True);
    Put(FieldId::DraftMode, DraftMode::True);
    RunSetter(&SetScreenFreq, ScreenFreq::N43, {FieldId::DraftMode});
    EXPECT_EQ(Get(FieldId::Screening), Screening::Raster);
    EXPECT_EQ(Get(FieldId::EnvelopeProcessing), EnvelopeProcessing::False);
    EXPECT_EQ(Get(FieldId::DraftMode), DraftMode::True);

    RunSetter(&SetScreening, Screening::Raster);
    EXPECT_EQ(Get(FieldId::DraftMode), DraftMode::False);
}

// The back-side shift needs a two-sided job: Duplex without envelopes,
// ContentDuplex and EnvelopeDuplex with them.
TEST_F(ScreeningShiftZoomSetters, ShiftMatrix)
{
    struct Case {
        FormPrintPattern::Value pattern;
        BYTE seal;
        PerfectBinding::Value binding;
        Duplex::Value duplex;
        ContentDuplex::Value content;
        Duplex::Value duplexAfter;
        ContentDuplex::Value contentAfter;
        EnvelopeDuplex::Value envelopeAfter;
    };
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
        record = GetDefaultSettings();
        Put(FieldId::FormPrintPattern, c.pattern);
        Put(FieldId::SealEnvelope, c.seal);
        Put(FieldId::PerfectBinding, c.binding);
        Put(FieldId::Duplex, c.duplex);
        Put(FieldId::ContentDuplex, c.content);
        Put(FieldId::EnvelopeDuplex, EnvelopeDuplex::Simplex);
        const SettingsRecord before = record;

        RunSetter(&SetShiftFrontBack, ShiftFrontBack::False);
        EXPECT_EQ(ChangedFields(before, record), Strings{});

        RunSetter(&SetShiftFrontBack, ShiftFrontBack::True);
        EXPECT_EQ(Get(FieldId::ShiftFrontBack), ShiftFrontBack::True);
        EXPECT_EQ(Get(FieldId::Duplex), c.duplexAfter);
        EXPECT_EQ(Get(FieldId::ContentDuplex), c.contentAfter);
        EXPECT_EQ(Get(FieldId::EnvelopeDuplex), c.envelopeAfter);
    }
}

TEST_F(ScreeningShiftZoomSetters, AnInputTrayEndsBigPageRotationMixedSizesAndBinding)
{
    for (BYTE slot = InputSlot::Auto; slot <= InputSlot::Tray3 + 1; ++slot) {
        SCOPED_TRACE(int{slot});
        record = GetDefaultSettings();
        Put(FieldId::RotateBigPages, RotateBigPages::True);
        Put(FieldId::MixedPageSize, MixedPageSize::True);
        Put(FieldId::PerfectBinding, PerfectBinding::OneInOne);
        const SettingsRecord before = record;
        RunSetter(&SetInputSlot, slot);
        if (slot == InputSlot::Auto || slot > InputSlot::Tray3) {
            EXPECT_EQ(ChangedFields(before, record), slot == InputSlot::Auto ? Strings{} : Strings{"InputSlot"});
            continue;
        }
        EXPECT_EQ(Get(FieldId::RotateBigPages), RotateBigPages::False);
        EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::False);
        EXPECT_EQ(Get(FieldId::PerfectBinding), PerfectBinding::Off);
    }
}

// Everything a zoom other than 100 switches off, switched on.
class ZoomSetter : public ScreeningShiftZoomSetters {
protected:
    void SetUp() override
    {
        record = GetDefaultSettings();
        Put(FieldId::Imposition, Imposition::Booklet);
        Put(FieldId::MixedPageSize, MixedPageSize::True);
        Put(FieldId::SealEnvelope, SealEnvelope::True);
        Put(FieldId::CreepCompensation, 1500);
        Put(FieldId::PerfectBinding, PerfectBinding::PrePrinted);
        Put(FieldId::Zoom, 150);
    }
};

TEST_F(ZoomSetter, HundredPercentOnlyStores)
{
    const SettingsRecord before = record;
    RunSetter(&SetZoom, 100);
    EXPECT_EQ(ChangedFields(before, record), Strings{"Zoom"});
    const BYTE stored[] = {0x00, 0x64};
    EXPECT_EQ(std::memcmp(record.FieldBytes(FieldId::Zoom), stored, sizeof stored), 0);
}

// Every other number acts, the ones outside the zoom range and 356 (whose
// low byte reads 100) included.
TEST_F(ZoomSetter, AnyOtherZoomEndsLayoutSealingAndBinding)
{
    for (DWORD zoom : {99u, 101u, 0u, 1001u, 356u, 65535u}) {
        SCOPED_TRACE(zoom);
        SetUp();
        RunSetter(&SetZoom, zoom);
        EXPECT_EQ(Get(FieldId::Zoom), zoom);
        EXPECT_EQ(Get(FieldId::Imposition), Imposition::Simple);
        EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::False);
        EXPECT_EQ(Get(FieldId::SealEnvelope), SealEnvelope::False);
        EXPECT_EQ(Get(FieldId::CreepCompensation), 0u);
        EXPECT_EQ(Get(FieldId::PerfectBinding), PerfectBinding::Off);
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
        RunSetter(&SetZoom, 99, {locked});
        for (FieldId field : targets) {
            EXPECT_EQ(Get(field) == SetterTestRun{before}.Get(field), field == locked) << GetFieldInfo(field).name;
        }
    }
}

// Rules 1 and 2 act on any index but the first, rules 3 and 5 only on the
// values they name.
TEST_F(ZoomSetter, IndexesOutsideTheTables)
{
    Put(FieldId::Imposition, 9);
    Put(FieldId::MixedPageSize, 7);
    Put(FieldId::SealEnvelope, 7);
    Put(FieldId::PerfectBinding, 7);
    RunSetter(&SetZoom, 99);
    EXPECT_EQ(Get(FieldId::Imposition), Imposition::Simple);
    EXPECT_EQ(Get(FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(FieldId::SealEnvelope), 7u);
    EXPECT_EQ(Get(FieldId::PerfectBinding), 7u);
}

}  // namespace
