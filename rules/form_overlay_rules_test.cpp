/*
 * Table-driven gtest cases for SetFormPrintPattern and SetFormFrontBackSep. Each row gives the
 * rule it exercises, the value passed to the setter, the fields put in the record first and the
 * fields expected afterwards, and ExpectIsolatedCases runs the rows. The OneRuleAtATime tests aim
 * at single rules, with near-miss rows that must leave a field untouched. InOrder and
 * ThroughTheFormPrintPatternSetter check rules acting in sequence and one form field's setter
 * running the other's.
 */
#include <gtest/gtest.h>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

using namespace rule_test_support;

using F = FieldId;
namespace P = FormPrintPattern;

// Rows that expect no change still list the field, so passing shows the rule did not fire. Row "4"
// works from pattern Off only because the starting record has Duplex Simplex, no sealing and no
// binding; row "4: pattern Off changes no duplex" shows all four duplex fields start Simplex.
TEST(FormPrintPatternRules, OneRuleAtATime) {
    // Row "6" seals with EnvelopeDuplex LongEdge, which rules out rule 8, but ContentDuplex is
    // still Simplex, so rule 6 ends the shift. Row "8" is the mirror case. With both duplexes
    // two-sided, and sealing ruling out rule 4, none of rules 4, 6 and 8 fires. "12: not with
    // perfect binding" keeps Duplex Simplex because rule 12 needs PerfectBinding Off.
    ExpectIsolatedCases(&SetFormPrintPattern, F::FormPrintPattern, {
        {"1", P::Single, {MixedPageSize::True}, {MixedPageSize::False}},
        {"1: Off keeps mixed sizes", P::Off, {MixedPageSize::True}, {MixedPageSize::True}},
        {"2", P::DoubleLongEdge, {RotateBigPages::True}, {RotateBigPages::False}},
        {"3: double pattern", P::DoubleShortEdge, {Duplex::LongEdge}, {Duplex::Simplex}},
        {"3: single-double pattern", P::SingleDoubleLongEdge, {Duplex::ShortEdge}, {Duplex::Simplex}},
        {"3: Single keeps the duplex", P::Single, {Duplex::LongEdge}, {Duplex::LongEdge}},
        {"3: a mixed-size duplex stays", P::DoubleLongEdge, {Duplex::MixedSizeL}, {Duplex::MixedSizeL}},
        {"4", P::Off, {ShiftFrontBack::True}, {ShiftFrontBack::False}},
        {"4: not with perfect binding", P::Single, {ShiftFrontBack::True, PerfectBinding::PrePrinted},
         {ShiftFrontBack::True}},
        {"4: not with a duplex", P::Off, {ShiftFrontBack::True, Duplex::LongEdge}, {ShiftFrontBack::True}},
        {"5", P::DoubleLongEdge, {SealEnvelope::True, ContentDuplex::ShortEdge}, {ContentDuplex::Simplex}},
        {"5: not without sealing", P::DoubleLongEdge, {ContentDuplex::ShortEdge}, {ContentDuplex::ShortEdge}},
        {"6", P::Single, {SealEnvelope::True, EnvelopeDuplex::LongEdge, ShiftFrontBack::True}, {ShiftFrontBack::False}},
        {"7", P::SingleDoubleShortEdge, {SealEnvelope::True, EnvelopeDuplex::LongEdge}, {EnvelopeDuplex::Simplex}},
        {"8", P::Off, {SealEnvelope::True, ContentDuplex::LongEdge, ShiftFrontBack::True}, {ShiftFrontBack::False}},
        {"4, 6, 8: sealing with both duplexes set keeps the shift", P::Off,
         {SealEnvelope::True, ContentDuplex::LongEdge, EnvelopeDuplex::ShortEdge, ShiftFrontBack::True},
         {ShiftFrontBack::True}},
        {"9", P::Single, {Imposition::NupCopy}, {Imposition::Simple}},
        {"9: Off keeps the booklet", P::Off, {Imposition::Booklet}, {Imposition::Booklet}},
        {"10", P::SingleDoubleShortEdge, {FormFrontBackSep::False}, {FormFrontBackSep::True}},
        {"11", P::DoubleShortEdge, {FormFrontBackSep::True}, {FormFrontBackSep::False}},
        {"11: Single keeps the separation", P::Single, {FormFrontBackSep::True}, {FormFrontBackSep::True}},
        {"12", P::Single, {FormFrontBackSep::True}, {Duplex::LongEdge}},
        {"12: not with perfect binding", P::Single, {FormFrontBackSep::True, PerfectBinding::OneInOne},
         {Duplex::Simplex}},
        {"15 and 16: Off removes both forms", P::Off, {Form1::Custom2, Form2::Dynamic}, {Form1::NoForm, Form2::NoForm}},
        {"15 and 16: Single keeps them", P::Single, {Form1::Custom2, Form2::Dynamic}, {Form1::Custom2, Form2::Dynamic}},
        {"17", P::DoubleLongEdge, {ImageRotation::N270}, {ImageRotation::Auto}},
        {"17: Off keeps the rotation", P::Off, {ImageRotation::N90}, {ImageRotation::N90}},
        {"18", P::Single, {FormFrontBackSep::True, PerfectBinding::PrePrinted}, {PbBodyDuplex::LongEdge}},
        {"19", P::Single, {FormFrontBackSep::True, PerfectBinding::OneInOne}, {PbBodyDuplex::LongEdge}},
        {"18, 19: not without perfect binding", P::Single, {FormFrontBackSep::True}, {PbBodyDuplex::Simplex}},
        {"20", P::DoubleLongEdge, {PerfectBinding::PrePrinted, PbBodyDuplex::LongEdge}, {PbBodyDuplex::Simplex}},
        {"23", P::DoubleShortEdge, {PerfectBinding::OneInOne, PbBodyDuplex::LongEdge}, {PbBodyDuplex::Simplex}},
        {"23: not without perfect binding", P::DoubleShortEdge, {PbBodyDuplex::LongEdge}, {PbBodyDuplex::LongEdge}},
        {"25", P::SingleDoubleLongEdge, {PerfectBinding::OneInOne, PbBodyDuplex::LongEdge}, {PbBodyDuplex::Simplex}},
        {"26", P::SingleDoubleShortEdge, {PerfectBinding::PrePrinted, PbBodyDuplex::LongEdge}, {PbBodyDuplex::Simplex}},
        {"20 to 27: Single keeps a two-sided body", P::Single, {PerfectBinding::OneInOne, PbBodyDuplex::LongEdge},
         {PbBodyDuplex::LongEdge}},
    });
}

// Several fields free at once: the rules act in their order, and the two
// form setters call each other.
TEST(FormPrintPatternRules, InOrder) {
    // Row 1: rule 3 clears the duplex, rule 10 turns separation on, and the separation setter
    // finds neither Single nor Double, so the pattern stays. Row 3: sealing rules out rule 12, so
    // Duplex stays Simplex. Rule 6 ends the shift while ContentDuplex is still Simplex, then rules
    // 13 and 14 set both envelope duplexes.
    ExpectIsolatedCases(&SetFormPrintPattern, F::FormPrintPattern, {
        {"3 then 10: the duplex goes, the separation comes", P::SingleDoubleLongEdge,
         {Duplex::LongEdge, FormFrontBackSep::False}, {Duplex::Simplex, FormFrontBackSep::True}},
        {"4 reads the simplex before 12 sets LongEdge", P::Single, {FormFrontBackSep::True, ShiftFrontBack::True},
         {ShiftFrontBack::False, Duplex::LongEdge}},
        {"with sealing, 13 and 14 set the envelope duplexes and Duplex stays", P::Single,
         {FormFrontBackSep::True, SealEnvelope::True, ShiftFrontBack::True},
         {ContentDuplex::LongEdge, EnvelopeDuplex::LongEdge, Duplex::Simplex, ShiftFrontBack::False}},
    });
}

// The rows mirror the pattern setter's pairing: False drops SingleDouble, True drops Double, and
// True with Single makes the duplex that applies LongEdge.
TEST(FormFrontBackSepRules, OneRuleAtATime) {
    // Row "8" also checks that Duplex stays Simplex: PrePrinted binding rules out rule 4, so only
    // the body duplex becomes two-sided.
    ExpectIsolatedCases(&SetFormFrontBackSep, F::FormFrontBackSep, {
        {"1", FormFrontBackSep::True, {MixedPageSize::True}, {MixedPageSize::False}},
        {"2", FormFrontBackSep::False, {P::SingleDoubleShortEdge}, {P::Single}},
        {"2: True keeps the single-double pattern", FormFrontBackSep::True, {P::SingleDoubleLongEdge},
         {P::SingleDoubleLongEdge}},
        {"3", FormFrontBackSep::True, {P::DoubleLongEdge}, {P::Single}},
        {"4", FormFrontBackSep::True, {P::Single}, {Duplex::LongEdge}},
        {"4: pattern Off changes no duplex", FormFrontBackSep::True,
         {P::Off, SealEnvelope::True, PerfectBinding::PrePrinted},
         {Duplex::Simplex, ContentDuplex::Simplex, EnvelopeDuplex::Simplex, PbBodyDuplex::Simplex}},
        {"5 and 6", FormFrontBackSep::True, {P::Single, SealEnvelope::True},
         {ContentDuplex::LongEdge, EnvelopeDuplex::LongEdge, Duplex::Simplex}},
        {"7", FormFrontBackSep::False, {Form2::Custom1}, {Form2::NoForm}},
        {"7: an index past the table removes Form2 too", FormFrontBackSep::True + 1, {Form2::Custom1}, {Form2::NoForm}},
        {"7: True keeps Form2", FormFrontBackSep::True, {Form2::Custom1}, {Form2::Custom1}},
        {"8", FormFrontBackSep::True, {P::Single, PerfectBinding::PrePrinted},
         {PbBodyDuplex::LongEdge, Duplex::Simplex}},
        {"9", FormFrontBackSep::True, {P::Single, PerfectBinding::OneInOne}, {PbBodyDuplex::LongEdge}},
    });
}

// Through the other form setter: its rules run for the pattern it is given.
TEST(FormFrontBackSepRules, ThroughTheFormPrintPatternSetter) {
    // Row "2 and 7": once rule 2 sets Single, the pattern setter keeps the forms, since only Off
    // clears them, so rule 7 here removes Form2. Row "3": the new separation is already stored
    // when the pattern setter runs for Single, which is why its rule 12 fires.
    ExpectIsolatedCases(&SetFormFrontBackSep, F::FormFrontBackSep, {
        {"2 and 7: Single, and Form2 removed", FormFrontBackSep::False, {Form2::Custom1, P::SingleDoubleShortEdge},
         {P::Single, Form2::NoForm}},
        {"3: Single from Double; the pattern setter's rule 12 then sets the duplex", FormFrontBackSep::True,
         {P::DoubleShortEdge}, {P::Single, Duplex::LongEdge}},
    });
}

}  // namespace
// clang-format on
