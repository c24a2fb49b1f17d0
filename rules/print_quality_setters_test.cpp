/*
 * Table-driven tests of the print quality and proof setters. Each row gives ExpectCases a name,
 * the value to set, the field values the record starts with, the field values expected afterwards,
 * and optionally fields locked in the context. A locked field keeps its starting value while the
 * setter's other corrections and the stored value still go through. "only stores" rows check that
 * a value which triggers no rule changes nothing but its own field.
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

using PrintQualityTest = RuleTest;

// Builds a value for the DWORD barcode-area field from a raw number, so rows can use areas such as
// 7 or 0xFFFFFFFF that have no named option.
FieldValue BarcodeArea(DWORD number) { return {FieldId::BarcodeAreaDefinition, number}; }

// 300x600 dpi takes no draft mode and raises low line smoothing to High.
TEST_F(PrintQualityTest, Resolution)
{
    // The "smoothing locked" row shows that locking one corrected field still lets the draft-mode
    // correction happen; the 300x300 row shows Low smoothing and draft mode both allowed at that
    // resolution.
    ExpectCases(SetResolution, {
        {"low smoothing", Resolution::N300x600dpi, {LineSmoothing::Low}, {LineSmoothing::High}},
        {"no smoothing", Resolution::N300x600dpi, {LineSmoothing::Off}, {LineSmoothing::Off}},
        {"draft mode", Resolution::N300x600dpi, {DraftMode::True}, {DraftMode::False}},
        {"smoothing locked", Resolution::N300x600dpi, {LineSmoothing::Low, DraftMode::True},
         {LineSmoothing::Low, DraftMode::False}, {FieldId::LineSmoothing}},
        {"300x300 only stores", Resolution::N300x300dpi, {LineSmoothing::Low, DraftMode::True},
         {LineSmoothing::Low, DraftMode::True}},
    });
}

TEST_F(PrintQualityTest, LineSmoothing)
{
    // Shared start for every row; the "resolution locked" row shows LineSmoothing Low is still
    // stored even though the resolution cannot be lowered.
    const std::vector<FieldValue> fine = {Resolution::N300x600dpi};
    ExpectCases(SetLineSmoothing, {
        {"low", LineSmoothing::Low, fine, {Resolution::N300x300dpi, LineSmoothing::Low}},
        {"low, resolution locked", LineSmoothing::Low, fine, {Resolution::N300x600dpi, LineSmoothing::Low},
         {FieldId::Resolution}},
        {"high", LineSmoothing::High, fine, {Resolution::N300x600dpi}},
        {"off", LineSmoothing::Off, fine, {Resolution::N300x600dpi}},
    });
}

// Draft mode: 300x300 dpi, error diffusion, no envelope processing and no
// barcode area or proof.  An index that is not False clears the barcode
// area only.
TEST_F(PrintQualityTest, DraftMode)
{
    // Holds every field that draft mode corrects, each in its conflicting state, with a nonzero
    // barcode area of 7.
    const std::vector<FieldValue> before = {Resolution::N300x600dpi, EnvelopeProcessing::True, Screening::Raster,
                                            BarcodeAreaProof::On, BarcodeArea(7)};
    // "largest barcode area" shows 0xFFFFFFFF still differs from Off and is cleared to 0; "unnamed
    // index" 2 clears only the barcode area, because steps 1 to 4 need DraftMode True exactly.
    ExpectCases(SetDraftMode, {
        {"true", DraftMode::True, before,
         {Resolution::N300x300dpi, EnvelopeProcessing::False, Screening::ErrorDiff, BarcodeAreaProof::Off,
          BarcodeArea(0), DraftMode::True}},
        {"true, screening locked", DraftMode::True, before, {Screening::Raster, Resolution::N300x300dpi},
         {FieldId::Screening}},
        {"largest barcode area", DraftMode::True, {BarcodeArea(0xFFFFFFFFu)}, {BarcodeArea(0)}},
        {"barcode area locked", DraftMode::True, {BarcodeArea(7)}, {BarcodeArea(7)},
         {FieldId::BarcodeAreaDefinition}},
        {"unnamed index", 2, before,
         {Resolution::N300x600dpi, EnvelopeProcessing::True, Screening::Raster, BarcodeAreaProof::On,
          BarcodeArea(0)}},
        {"false only stores", DraftMode::False, before, before},
    });
}

TEST_F(PrintQualityTest, EnvelopeProcessing)
{
    // Both fields that envelope processing corrects start in their conflicting state.
    const std::vector<FieldValue> before = {DraftMode::True, Screening::Raster};
    ExpectCases(SetEnvelopeProcessing, {
        {"true", EnvelopeProcessing::True, before, {DraftMode::False, Screening::ErrorDiff}},
        {"false only stores", EnvelopeProcessing::False, before, before},
    });
}

TEST_F(PrintQualityTest, BarcodeAreaDefinition)
{
    // In "an unnamed draft index" the area 0x01020304 is nonzero and draft index 5 is not False,
    // so it becomes False; "off only stores" keeps DraftMode True.
    ExpectCases(SetBarcodeAreaDefinition, {
        {"an area", 1, {DraftMode::True}, {DraftMode::False, BarcodeArea(1)}},
        {"an unnamed draft index", 0x01020304, {{FieldId::DraftMode, 5}}, {DraftMode::False}},
        {"draft mode locked", 1, {DraftMode::True}, {DraftMode::True}, {FieldId::DraftMode}},
        {"off only stores", BarcodeAreaDefinition::Off, {DraftMode::True}, {DraftMode::True, BarcodeArea(0)}},
    });
}

// The barcode-area proof excludes the wait after a proof, the envelope
// proof print and draft mode; each of those, set, keeps its value in turn.
TEST_F(PrintQualityTest, ProofsExcludeEachOther)
{
    // The three fields that the barcode-area proof clears, all set, so one row checks every
    // correction at once.
    const std::vector<FieldValue> others = {WaitAfterProof::True, EnvelopeProofPrint::True, DraftMode::True};
    ExpectCases(SetBarcodeAreaProof, {
        {"on", BarcodeAreaProof::On, others,
         {WaitAfterProof::False, EnvelopeProofPrint::False, DraftMode::False, BarcodeAreaProof::On}},
        {"on, wait locked", BarcodeAreaProof::On, others,
         {WaitAfterProof::True, EnvelopeProofPrint::False, DraftMode::False}, {FieldId::WaitAfterProof}},
        {"off only stores", BarcodeAreaProof::Off, others, others},
    });
    // Uses OneInOne when on and PrePrinted when off, covering both binding modes the wait rule
    // clears.
    ExpectCases(SetWaitAfterProof, {
        {"true", WaitAfterProof::True, {BarcodeAreaProof::On, SealEnvelope::True, PerfectBinding::OneInOne},
         {BarcodeAreaProof::Off, SealEnvelope::False, PerfectBinding::Off, WaitAfterProof::True}},
        {"false only stores", WaitAfterProof::False, {BarcodeAreaProof::On, PerfectBinding::PrePrinted},
         {BarcodeAreaProof::On, PerfectBinding::PrePrinted}},
    });
    // Only True clears the barcode-area proof; False leaves it On.
    ExpectCases(SetEnvelopeProofPrint, {
        {"true", EnvelopeProofPrint::True, {BarcodeAreaProof::On}, {BarcodeAreaProof::Off, EnvelopeProofPrint::True}},
        {"false only stores", EnvelopeProofPrint::False, {BarcodeAreaProof::On}, {BarcodeAreaProof::On}},
    });
}

TEST_F(PrintQualityTest, MediaType)
{
    // LPaper, HC and the unnamed index 30 all count as not Auto and clear the binding; only Auto
    // leaves it.
    ExpectCases(SetMediaType, {
        {"LPaper", MediaType::LPaper, {PerfectBinding::PrePrinted}, {PerfectBinding::Off}},
        {"HC", MediaType::HC, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
        {"unnamed index", 30, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
        {"binding locked", MediaType::LPaper, {PerfectBinding::PrePrinted}, {PerfectBinding::PrePrinted},
         {FieldId::PerfectBinding}},
        {"auto", MediaType::Auto, {PerfectBinding::PrePrinted}, {PerfectBinding::PrePrinted}},
    });
}

}  // namespace
// clang-format on
