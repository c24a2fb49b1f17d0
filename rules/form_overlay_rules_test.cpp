#include <gtest/gtest.h>

#include "rules/isolated_setter_run.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using F = FieldId;
namespace P = FormPrintPattern;

TEST(FormPrintPatternRules, OneRuleAtATime) {
    const RuleCase cases[] = {
        {"1", &SetFormPrintPattern, P::Single, {{F::MixedPageSize, MixedPageSize::True}},
         {{F::MixedPageSize, MixedPageSize::False}}},
        {"1: Off keeps mixed sizes", &SetFormPrintPattern, P::Off, {{F::MixedPageSize, MixedPageSize::True}},
         {{F::MixedPageSize, MixedPageSize::True}}},
        {"2", &SetFormPrintPattern, P::DoubleLongEdge, {{F::RotateBigPages, RotateBigPages::True}},
         {{F::RotateBigPages, RotateBigPages::False}}},
        {"3: double pattern", &SetFormPrintPattern, P::DoubleShortEdge, {{F::Duplex, Duplex::LongEdge}},
         {{F::Duplex, Duplex::Simplex}}},
        {"3: single-double pattern", &SetFormPrintPattern, P::SingleDoubleLongEdge, {{F::Duplex, Duplex::ShortEdge}},
         {{F::Duplex, Duplex::Simplex}}},
        {"3: Single keeps the duplex", &SetFormPrintPattern, P::Single, {{F::Duplex, Duplex::LongEdge}},
         {{F::Duplex, Duplex::LongEdge}}},
        {"3: a mixed-size duplex stays", &SetFormPrintPattern, P::DoubleLongEdge, {{F::Duplex, Duplex::MixedSizeL}},
         {{F::Duplex, Duplex::MixedSizeL}}},
        {"4", &SetFormPrintPattern, P::Off, {{F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::False}}},
        {"4: not with perfect binding", &SetFormPrintPattern, P::Single,
         {{F::ShiftFrontBack, ShiftFrontBack::True}, {F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::ShiftFrontBack, ShiftFrontBack::True}}},
        {"4: not with a duplex", &SetFormPrintPattern, P::Off,
         {{F::ShiftFrontBack, ShiftFrontBack::True}, {F::Duplex, Duplex::LongEdge}},
         {{F::ShiftFrontBack, ShiftFrontBack::True}}},
        {"5", &SetFormPrintPattern, P::DoubleLongEdge,
         {{F::SealEnvelope, SealEnvelope::True}, {F::ContentDuplex, ContentDuplex::ShortEdge}},
         {{F::ContentDuplex, ContentDuplex::Simplex}}},
        {"5: not without sealing", &SetFormPrintPattern, P::DoubleLongEdge,
         {{F::ContentDuplex, ContentDuplex::ShortEdge}}, {{F::ContentDuplex, ContentDuplex::ShortEdge}}},
        {"6", &SetFormPrintPattern, P::Single,
         {{F::SealEnvelope, SealEnvelope::True}, {F::EnvelopeDuplex, EnvelopeDuplex::LongEdge},
          {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::False}}},
        {"7", &SetFormPrintPattern, P::SingleDoubleShortEdge,
         {{F::SealEnvelope, SealEnvelope::True}, {F::EnvelopeDuplex, EnvelopeDuplex::LongEdge}},
         {{F::EnvelopeDuplex, EnvelopeDuplex::Simplex}}},
        {"8", &SetFormPrintPattern, P::Off,
         {{F::SealEnvelope, SealEnvelope::True}, {F::ContentDuplex, ContentDuplex::LongEdge},
          {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::False}}},
        {"4, 6, 8: sealing with both duplexes set keeps the shift", &SetFormPrintPattern, P::Off,
         {{F::SealEnvelope, SealEnvelope::True}, {F::ContentDuplex, ContentDuplex::LongEdge},
          {F::EnvelopeDuplex, EnvelopeDuplex::ShortEdge}, {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::True}}},
        {"9", &SetFormPrintPattern, P::Single, {{F::Imposition, Imposition::NupCopy}},
         {{F::Imposition, Imposition::Simple}}},
        {"9: Off keeps the booklet", &SetFormPrintPattern, P::Off, {{F::Imposition, Imposition::Booklet}},
         {{F::Imposition, Imposition::Booklet}}},
        {"10", &SetFormPrintPattern, P::SingleDoubleShortEdge, {{F::FormFrontBackSep, FormFrontBackSep::False}},
         {{F::FormFrontBackSep, FormFrontBackSep::True}}},
        {"11", &SetFormPrintPattern, P::DoubleShortEdge, {{F::FormFrontBackSep, FormFrontBackSep::True}},
         {{F::FormFrontBackSep, FormFrontBackSep::False}}},
        {"11: Single keeps the separation", &SetFormPrintPattern, P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}}, {{F::FormFrontBackSep, FormFrontBackSep::True}}},
        {"12", &SetFormPrintPattern, P::Single, {{F::FormFrontBackSep, FormFrontBackSep::True}},
         {{F::Duplex, Duplex::LongEdge}}},
        {"12: not with perfect binding", &SetFormPrintPattern, P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::PerfectBinding, PerfectBinding::OneInOne}},
         {{F::Duplex, Duplex::Simplex}}},
        {"15 and 16: Off removes both forms", &SetFormPrintPattern, P::Off,
         {{F::Form1, Form1::Custom2}, {F::Form2, Form2::Dynamic}},
         {{F::Form1, Form1::NoForm}, {F::Form2, Form2::NoForm}}},
        {"15 and 16: Single keeps them", &SetFormPrintPattern, P::Single,
         {{F::Form1, Form1::Custom2}, {F::Form2, Form2::Dynamic}},
         {{F::Form1, Form1::Custom2}, {F::Form2, Form2::Dynamic}}},
        {"17", &SetFormPrintPattern, P::DoubleLongEdge, {{F::ImageRotation, ImageRotation::N270}},
         {{F::ImageRotation, ImageRotation::Auto}}},
        {"17: Off keeps the rotation", &SetFormPrintPattern, P::Off, {{F::ImageRotation, ImageRotation::N90}},
         {{F::ImageRotation, ImageRotation::N90}}},
        {"18", &SetFormPrintPattern, P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
        {"19", &SetFormPrintPattern, P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::PerfectBinding, PerfectBinding::OneInOne}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
        {"18, 19: not without perfect binding", &SetFormPrintPattern, P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}}, {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"20", &SetFormPrintPattern, P::DoubleLongEdge,
         {{F::PerfectBinding, PerfectBinding::PrePrinted}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"23", &SetFormPrintPattern, P::DoubleShortEdge,
         {{F::PerfectBinding, PerfectBinding::OneInOne}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"23: not without perfect binding", &SetFormPrintPattern, P::DoubleShortEdge,
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}, {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
        {"25", &SetFormPrintPattern, P::SingleDoubleLongEdge,
         {{F::PerfectBinding, PerfectBinding::OneInOne}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"26", &SetFormPrintPattern, P::SingleDoubleShortEdge,
         {{F::PerfectBinding, PerfectBinding::PrePrinted}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"20 to 27: Single keeps a two-sided body", &SetFormPrintPattern, P::Single,
         {{F::PerfectBinding, PerfectBinding::OneInOne}, {F::PbBodyDuplex, PbBodyDuplex::LongEdge}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
    };
    for (const RuleCase& c : cases) {
        ExpectRuleCase(c, F::FormPrintPattern);
    }
}

// Several fields free at once: the rules act in their order, and the two
// form setters call each other.
TEST(FormPrintPatternRules, InOrder) {
    const RuleCase cases[] = {
        {"3 then 10: the duplex goes, the separation comes", &SetFormPrintPattern, P::SingleDoubleLongEdge,
         {{F::Duplex, Duplex::LongEdge}, {F::FormFrontBackSep, FormFrontBackSep::False}},
         {{F::Duplex, Duplex::Simplex}, {F::FormFrontBackSep, FormFrontBackSep::True}}},
        {"4 reads the simplex before 12 sets LongEdge", &SetFormPrintPattern, P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ShiftFrontBack, ShiftFrontBack::False}, {F::Duplex, Duplex::LongEdge}}},
        {"with sealing, 13 and 14 set the envelope duplexes and Duplex stays", &SetFormPrintPattern, P::Single,
         {{F::FormFrontBackSep, FormFrontBackSep::True}, {F::SealEnvelope, SealEnvelope::True},
          {F::ShiftFrontBack, ShiftFrontBack::True}},
         {{F::ContentDuplex, ContentDuplex::LongEdge}, {F::EnvelopeDuplex, EnvelopeDuplex::LongEdge},
          {F::Duplex, Duplex::Simplex}, {F::ShiftFrontBack, ShiftFrontBack::False}}},
    };
    for (const RuleCase& c : cases) {
        ExpectRuleCase(c, F::FormPrintPattern);
    }
}

TEST(FormFrontBackSepRules, OneRuleAtATime) {
    const RuleCase cases[] = {
        {"1", &SetFormFrontBackSep, FormFrontBackSep::True, {{F::MixedPageSize, MixedPageSize::True}},
         {{F::MixedPageSize, MixedPageSize::False}}},
        {"2", &SetFormFrontBackSep, FormFrontBackSep::False, {{F::FormPrintPattern, P::SingleDoubleShortEdge}},
         {{F::FormPrintPattern, P::Single}}},
        {"2: True keeps the single-double pattern", &SetFormFrontBackSep, FormFrontBackSep::True,
         {{F::FormPrintPattern, P::SingleDoubleLongEdge}}, {{F::FormPrintPattern, P::SingleDoubleLongEdge}}},
        {"3", &SetFormFrontBackSep, FormFrontBackSep::True, {{F::FormPrintPattern, P::DoubleLongEdge}},
         {{F::FormPrintPattern, P::Single}}},
        {"4", &SetFormFrontBackSep, FormFrontBackSep::True, {{F::FormPrintPattern, P::Single}},
         {{F::Duplex, Duplex::LongEdge}}},
        {"4: pattern Off changes no duplex", &SetFormFrontBackSep, FormFrontBackSep::True,
         {{F::FormPrintPattern, P::Off}, {F::SealEnvelope, SealEnvelope::True},
          {F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::Duplex, Duplex::Simplex}, {F::ContentDuplex, ContentDuplex::Simplex},
          {F::EnvelopeDuplex, EnvelopeDuplex::Simplex}, {F::PbBodyDuplex, PbBodyDuplex::Simplex}}},
        {"5 and 6", &SetFormFrontBackSep, FormFrontBackSep::True,
         {{F::FormPrintPattern, P::Single}, {F::SealEnvelope, SealEnvelope::True}},
         {{F::ContentDuplex, ContentDuplex::LongEdge}, {F::EnvelopeDuplex, EnvelopeDuplex::LongEdge},
          {F::Duplex, Duplex::Simplex}}},
        {"7", &SetFormFrontBackSep, FormFrontBackSep::False, {{F::Form2, Form2::Custom1}},
         {{F::Form2, Form2::NoForm}}},
        {"7: an index past the table removes Form2 too", &SetFormFrontBackSep, FormFrontBackSep::True + 1,
         {{F::Form2, Form2::Custom1}}, {{F::Form2, Form2::NoForm}}},
        {"7: True keeps Form2", &SetFormFrontBackSep, FormFrontBackSep::True, {{F::Form2, Form2::Custom1}},
         {{F::Form2, Form2::Custom1}}},
        {"8", &SetFormFrontBackSep, FormFrontBackSep::True,
         {{F::FormPrintPattern, P::Single}, {F::PerfectBinding, PerfectBinding::PrePrinted}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}, {F::Duplex, Duplex::Simplex}}},
        {"9", &SetFormFrontBackSep, FormFrontBackSep::True,
         {{F::FormPrintPattern, P::Single}, {F::PerfectBinding, PerfectBinding::OneInOne}},
         {{F::PbBodyDuplex, PbBodyDuplex::LongEdge}}},
    };
    for (const RuleCase& c : cases) {
        ExpectRuleCase(c, F::FormFrontBackSep);
    }
}

// Through the other form setter: its rules run for the pattern it is given.
TEST(FormFrontBackSepRules, ThroughTheFormPrintPatternSetter) {
    const RuleCase cases[] = {
        {"2 and 7: Single, and Form2 removed", &SetFormFrontBackSep, FormFrontBackSep::False,
         {{F::Form2, Form2::Custom1}, {F::FormPrintPattern, P::SingleDoubleShortEdge}},
         {{F::FormPrintPattern, P::Single}, {F::Form2, Form2::NoForm}}},
        {"3: Single from Double; the pattern setter's rule 12 then sets the duplex", &SetFormFrontBackSep,
         FormFrontBackSep::True, {{F::FormPrintPattern, P::DoubleShortEdge}},
         {{F::FormPrintPattern, P::Single}, {F::Duplex, Duplex::LongEdge}}},
    };
    for (const RuleCase& c : cases) {
        ExpectRuleCase(c, F::FormFrontBackSep);
    }
}

}  // namespace
