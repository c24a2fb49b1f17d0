#include <gtest/gtest.h>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test;

using F = FieldId;
namespace P = FormPrintPattern;

TEST(FormPrintPatternRules, OneRuleAtATime) {
    ExpectIsolatedCases(&SetFormPrintPattern, F::FormPrintPattern, {
        {"1", P::Single, {{F::MixedPageSize, MixedPageSize::True}},
         {{F::MixedPageSize, MixedPageSize::False}}},
        {"1: Off keeps mixed sizes", P::Off, {{F::MixedPageSize, MixedPageSize::True}},
         {{F::MixedPageSize, MixedPageSize::True}}},
        {"2", P::DoubleLongEdge, {{F::RotateBigPages, RotateBigPages::True}},
         {{F::RotateBigPages, RotateBigPages::False}}},
        {"3: double pattern", P::DoubleShortEdge, {{F::Duplex, Duplex::LongEdge}},
         {{F::Duplex, Duplex::Simplex}}},
        {"3: single-double pattern", P::SingleDoubleLongEdge, {{F::Duplex, Duplex::ShortEdge}},
         {{F::Duplex, Duplex::Simplex}}},
        {"3: Single keeps the duplex", P::Single, {{F::Duplex, Duplex::LongEdge}},
         {{F::Duplex, Duplex::LongEdge}}},
        {"3: a mixed-size duplex stays", P::DoubleLongEdge, {{F::Duplex, Duplex::MixedSizeL}},
         {{F::Duplex, Duplex::MixedSizeL}}},
        {"4", P::Off, {{F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::False}}},
        {"4: not with perfect binding", P::Single,
         {{F::ShiftFrontBack, ShiftFrontBack::True}, {F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::ShiftFrontBack, ShiftFrontBack::True}}},
        {"4: not with a duplex", P::Off,
         {{F::ShiftFrontBack, ShiftFrontBack::True}, {F::Duplex, Duplex::LongEdge}},
         {{F::ShiftFrontBack, ShiftFrontBack::True}}},
        {"5", P::DoubleLongEdge,
         {{F::SealEnvelope, SealEnvelope::True}, {F::ContentDuplex, ContentDuplex::ShortEdge}},
         {{F::ContentDuplex, ContentDuplex::Simplex}}},
        {"5: not without sealing", P::DoubleLongEdge,
         {{F::ContentDuplex, ContentDuplex::ShortEdge}}, {{F::ContentDuplex, ContentDuplex::ShortEdge}}},
        {"6", P::Single,
         {{F::SealEnvelope, SealEnvelope::True}, {F::EnvelopeDuplex, EnvelopeDuplex::LongEdge},
          {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::False}}},
        {"7", P::SingleDoubleShortEdge,
         {{F::SealEnvelope, SealEnvelope::True}, {F::EnvelopeDuplex, EnvelopeDuplex::LongEdge}},
         {{F::EnvelopeDuplex, EnvelopeDuplex::Simplex}}},
        {"8", P::Off,
         {{F::SealEnvelope, SealEnvelope::True}, {F::ContentDuplex, ContentDuplex::LongEdge},
          {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::False}}},
        {"4, 6, 8: sealing with both duplexes set keeps the shift", P::Off,
         {{F::SealEnvelope, SealEnvelope::True}, {F::ContentDuplex, ContentDuplex::LongEdge},
          {F::EnvelopeDuplex, EnvelopeDuplex::ShortEdge}, {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::True}}},
        {"9", P::Single, {{F::Imposition, Imposition::NupCopy}},
         {{F::Imposition, Imposition::Simple}}},
        {"9: Off keeps the booklet", P::Off, {{F::Imposition, Imposition::Booklet}},
         {{F::Imposition, Imposition::Booklet}}},
        {"10", P::SingleDoubleShortEdge, {{F::FormFrontBackSep, FormFrontBackSep::False}},
         {{F::FormFrontBackSep, FormFrontBackSep::True}}},
        {"11", P::DoubleShortEdge, {{F::FormFrontBackSep, FormFrontBackSep::True}},
         {{F::FormFrontBackSep, FormFrontBackSep::False}}},
        {"11: Single keeps the separation", P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}}, {{F::FormFrontBackSep, FormFrontBackSep::True}}},
        {"12", P::Single, {{F::FormFrontBackSep, FormFrontBackSep::True}},
         {{F::Duplex, Duplex::LongEdge}}},
        {"12: not with perfect binding", P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::PerfectBinding, PerfectBinding::OneInOne}},
         {{F::Duplex, Duplex::Simplex}}},
        {"15 and 16: Off removes both forms", P::Off,
         {{F::Form1, Form1::Custom2}, {F::Form2, Form2::Dynamic}},
         {{F::Form1, Form1::NoForm}, {F::Form2, Form2::NoForm}}},
        {"15 and 16: Single keeps them", P::Single,
         {{F::Form1, Form1::Custom2}, {F::Form2, Form2::Dynamic}},
         {{F::Form1, Form1::Custom2}, {F::Form2, Form2::Dynamic}}},
        {"17", P::DoubleLongEdge, {{F::ImageRotation, ImageRotation::N270}},
         {{F::ImageRotation, ImageRotation::Auto}}},
        {"17: Off keeps the rotation", P::Off, {{F::ImageRotation, ImageRotation::N90}},
         {{F::ImageRotation, ImageRotation::N90}}},
        {"18", P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
        {"19", P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::PerfectBinding, PerfectBinding::OneInOne}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
        {"18, 19: not without perfect binding", P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}}, {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"20", P::DoubleLongEdge,
         {{F::PerfectBinding, PerfectBinding::PrePrinted}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"23", P::DoubleShortEdge,
         {{F::PerfectBinding, PerfectBinding::OneInOne}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"23: not without perfect binding", P::DoubleShortEdge,
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}, {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
        {"25", P::SingleDoubleLongEdge,
         {{F::PerfectBinding, PerfectBinding::OneInOne}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"26", P::SingleDoubleShortEdge,
         {{F::PerfectBinding, PerfectBinding::PrePrinted}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"20 to 27: Single keeps a two-sided body", P::Single,
         {{F::PerfectBinding, PerfectBinding::OneInOne}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
    });
}

// Several fields free at once: the rules act in their order, and the two
// form setters call each other.
TEST(FormPrintPatternRules, InOrder) {
    ExpectIsolatedCases(&SetFormPrintPattern, F::FormPrintPattern, {
        {"3 then 10: the duplex goes, the separation comes", P::SingleDoubleLongEdge,
         {{F::Duplex, Duplex::LongEdge}, {F::FormFrontBackSep, FormFrontBackSep::False}},
         {{F::Duplex, Duplex::Simplex}, {F::FormFrontBackSep, FormFrontBackSep::True}}},
        {"4 reads the simplex before 12 sets LongEdge", P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::False}, {F::Duplex, Duplex::LongEdge}}},
        {"with sealing, 13 and 14 set the envelope duplexes and Duplex stays", P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::SealEnvelope, SealEnvelope::True},
          {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ContentDuplex, ContentDuplex::LongEdge}, {F::EnvelopeDuplex, EnvelopeDuplex::LongEdge},
          {F::Duplex, Duplex::Simplex}, {F::ShiftFrontBack, ShiftFrontBack::False}}},
    });
}

TEST(FormFrontBackSepRules, OneRuleAtATime) {
    ExpectIsolatedCases(&SetFormFrontBackSep, F::FormFrontBackSep, {
        {"1", FormFrontBackSep::True, {{F::MixedPageSize, MixedPageSize::True}},
         {{F::MixedPageSize, MixedPageSize::False}}},
        {"2", FormFrontBackSep::False, {{F::FormPrintPattern, P::SingleDoubleShortEdge}},
         {{F::FormPrintPattern, P::Single}}},
        {"2: True keeps the single-double pattern", FormFrontBackSep::True,
         {{F::FormPrintPattern, P::SingleDoubleLongEdge}}, {{F::FormPrintPattern, P::SingleDoubleLongEdge}}},
        {"3", FormFrontBackSep::True, {{F::FormPrintPattern, P::DoubleLongEdge}},
         {{F::FormPrintPattern, P::Single}}},
        {"4", FormFrontBackSep::True, {{F::FormPrintPattern, P::Single}},
         {{F::Duplex, Duplex::LongEdge}}},
        {"4: pattern Off changes no duplex", FormFrontBackSep::True,
         {{F::FormPrintPattern, P::Off}, {F::SealEnvelope, SealEnvelope::True},
          {F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::Duplex, Duplex::Simplex}, {F::ContentDuplex, ContentDuplex::Simplex},
          {F::EnvelopeDuplex, EnvelopeDuplex::Simplex}, {F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"5 and 6", FormFrontBackSep::True,
         {{F::FormPrintPattern, P::Single}, {F::SealEnvelope, SealEnvelope::True}},
         {{F::ContentDuplex, ContentDuplex::LongEdge}, {F::EnvelopeDuplex, EnvelopeDuplex::LongEdge},
          {F::Duplex, Duplex::Simplex}}},
        {"7", FormFrontBackSep::False, {{F::Form2, Form2::Custom1}},
         {{F::Form2, Form2::NoForm}}},
        {"7: an index past the table removes Form2 too", FormFrontBackSep::True + 1,
         {{F::Form2, Form2::Custom1}}, {{F::Form2, Form2::NoForm}}},
        {"7: True keeps Form2", FormFrontBackSep::True, {{F::Form2, Form2::Custom1}},
         {{F::Form2, Form2::Custom1}}},
        {"8", FormFrontBackSep::True,
         {{F::FormPrintPattern, P::Single}, {F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}, {F::Duplex, Duplex::Simplex}}},
        {"9", FormFrontBackSep::True,
         {{F::FormPrintPattern, P::Single}, {F::PerfectBinding, PerfectBinding::OneInOne}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
    });
}

// Through the other form setter: its rules run for the pattern it is given.
TEST(FormFrontBackSepRules, ThroughTheFormPrintPatternSetter) {
    ExpectIsolatedCases(&SetFormFrontBackSep, F::FormFrontBackSep, {
        {"2 and 7: Single, and Form2 removed", FormFrontBackSep::False,
         {{F::Form2, Form2::Custom1}, {F::FormPrintPattern, P::SingleDoubleShortEdge}},
         {{F::FormPrintPattern, P::Single}, {F::Form2, Form2::NoForm}}},
        {"3: Single from Double; the pattern setter's rule 12 then sets the duplex", FormFrontBackSep::True,
         {{F::FormPrintPattern, P::DoubleShortEdge}},
         {{F::FormPrintPattern, P::Single}, {F::Duplex, Duplex::LongEdge}}},
    });
}

}  // namespace
