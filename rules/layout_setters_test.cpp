/*
 * Tests for the layout setters (header page, creep compensation, gutter distance, gutter
 * auto-reducing and the four choices that perfect binding resets). Each ExpectCases call runs one
 * setter over a table of cases. Going by how the rows are filled, a row holds a name, the value
 * passed to the setter, the fields put into the record before the run, the fields expected after
 * it, and optionally the fields locked for that run. Rows named "only stores" pass an off or zero
 * value and expect the record unchanged apart from the setter's own field.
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

using LayoutSetterTest = RuleTest;

// Wraps a length as a FieldValue, so number fields can sit in the same case lists as option
// values.
FieldValue Creep(DWORD length) { return {FieldId::CreepCompensation, length}; }

// A header page goes with no fold but the Z-fold.
TEST_F(LayoutSetterTest, HeaderPage)
{
    // A true header page resets each of the five folds to NonFold but leaves Z_Fold alone. The
    // "values the rules keep" row shows that BookletPages::All and OutputDev::Archive pass through
    // untouched. A lock on FoldMode keeps the half fold even though the header page is set.
    ExpectCases(SetHeaderPage, {
        {"half fold", HeaderPage::True, {FoldMode::Half}, {FoldMode::NonFold}},
        {"half fold with staple", HeaderPage::True, {FoldMode::HalfStaple}, {FoldMode::NonFold}},
        {"outer tri-fold", HeaderPage::True, {FoldMode::N3Outer}, {FoldMode::NonFold}},
        {"inner tri-fold", HeaderPage::True, {FoldMode::N3Inner}, {FoldMode::NonFold}},
        {"double fold", HeaderPage::True, {FoldMode::N2Fold}, {FoldMode::NonFold}},
        {"Z-fold kept", HeaderPage::True, {FoldMode::Z_Fold}, {FoldMode::Z_Fold}},
        {"everything else", HeaderPage::True,
         {MixedPageSize::True, BookletPages::ExceptCover, Creep(5000), SealEnvelope::True, OutputDev::EngineData,
          PerfectBinding::OneInOne},
         {MixedPageSize::False, BookletPages::All, Creep(0), SealEnvelope::False, OutputDev::Print,
          PerfectBinding::Off}},
        {"values the rules keep", HeaderPage::True, {BookletPages::All, OutputDev::Archive},
         {BookletPages::All, OutputDev::Archive}},
        {"fold locked", HeaderPage::True, {FoldMode::Half}, {FoldMode::Half}, {FieldId::FoldMode}},
        {"false only stores", HeaderPage::False,
         {FoldMode::Half, MixedPageSize::True, Creep(5000), OutputDev::EngineData, PerfectBinding::PrePrinted},
         {FoldMode::Half, MixedPageSize::True, Creep(5000), OutputDev::EngineData, PerfectBinding::PrePrinted,
          HeaderPage::False}},
    });
}

// Creep and header page exclude each other: the one set by the caller, or
// the one running first, keeps its value.
TEST_F(LayoutSetterTest, CreepAndHeaderPageInBothOrders)
{
    // With creep 5000 the header page drops to False. When HeaderPage is locked, both conflicting
    // values stay: True and 5000.
    ExpectCases(SetCreepCompensation, {
        {"creep set", 5000, {HeaderPage::True}, {HeaderPage::False, Creep(5000)}},
        {"creep set, header page locked", 5000, {HeaderPage::True}, {HeaderPage::True, Creep(5000)},
         {FieldId::HeaderPage}},
    });
    // The mirror case: a true header page zeroes creep unless CreepCompensation is locked, in
    // which case 5000 stays.
    ExpectCases(SetHeaderPage, {
        {"header page set", HeaderPage::True, {Creep(5000)}, {Creep(0), HeaderPage::True}},
        {"header page set, creep locked", HeaderPage::True, {Creep(5000)}, {Creep(5000), HeaderPage::True},
         {FieldId::CreepCompensation}},
    });
}

// Creep compensation asks for a half fold and a plain, unzoomed, one-way
// job.  "Is not" catches indexes no value names.
TEST_F(LayoutSetterTest, CreepCompensation)
{
    // Any non-zero length is enough: 1 turns NonFold, both tri-folds, Z_Fold and N2Fold into Half
    // and keeps either half fold. Zoom is reset to 100 from below (50) and from above (101).
    // 0xFFFFFFFFu shows the largest DWORD is stored as is. In "unnamed indexes", index 7 is
    // cleared for every field except SealEnvelope and ImageRotation, which keep 7; so their rules
    // match named values rather than using "is not".
    ExpectCases(SetCreepCompensation, {
        {"no fold", 1, {FoldMode::NonFold}, {FoldMode::Half}},
        {"half fold kept", 1, {FoldMode::Half}, {FoldMode::Half}},
        {"half fold with staple kept", 1, {FoldMode::HalfStaple}, {FoldMode::HalfStaple}},
        {"outer tri-fold", 1, {FoldMode::N3Outer}, {FoldMode::Half}},
        {"inner tri-fold", 1, {FoldMode::N3Inner}, {FoldMode::Half}},
        {"Z-fold", 1, {FoldMode::Z_Fold}, {FoldMode::Half}},
        {"double fold", 1, {FoldMode::N2Fold}, {FoldMode::Half}},
        {"fold locked", 1, {FoldMode::NonFold}, {FoldMode::NonFold}, {FieldId::FoldMode}},
        {"zoom", 1, {{FieldId::Zoom, 50}}, {{FieldId::Zoom, 100}}},
        {"zoom above 100", 1, {{FieldId::Zoom, 101}}, {{FieldId::Zoom, 100}}},
        {"everything else", 0xFFFFFFFFu,
         {TrayPPS::True, MixedPageSize::True, ContinuousOutput::True, ReverseOrder::True, JobSepSheet::BetweenJobs,
          StapleMode::N1Staple, PunchMode::N2Holes, JogMode::BetweenSets, BackCover::Tray3,
          SimplexPrintSpeedPriority::True, SealEnvelope::True, ImageRotation::N0, PerfectBinding::PrePrinted},
         {TrayPPS::False, MixedPageSize::False, ContinuousOutput::False, ReverseOrder::False, JobSepSheet::Off,
          StapleMode::NonStaple, PunchMode::NonPunch, JogMode::Off, BackCover::Off,
          SimplexPrintSpeedPriority::False, SealEnvelope::False, ImageRotation::Auto, PerfectBinding::Off,
          Creep(0xFFFFFFFFu)}},
        {"unnamed indexes", 1,
         {{FieldId::TrayPPS, 7}, {FieldId::MixedPageSize, 7}, {FieldId::ContinuousOutput, 7},
          {FieldId::ReverseOrder, 7}, {FieldId::JobSepSheet, 7}, {FieldId::StapleMode, 7},
          {FieldId::PunchMode, 7}, {FieldId::JogMode, 7}, {FieldId::HeaderPage, 7}, {FieldId::BackCover, 7},
          {FieldId::SimplexPrintSpeedPriority, 7}, {FieldId::SealEnvelope, 7}, {FieldId::ImageRotation, 7}},
         {TrayPPS::False, MixedPageSize::False, ContinuousOutput::False, ReverseOrder::False, JobSepSheet::Off,
          StapleMode::NonStaple, PunchMode::NonPunch, JogMode::Off, HeaderPage::False, BackCover::Off,
          SimplexPrintSpeedPriority::False, {FieldId::SealEnvelope, 7}, {FieldId::ImageRotation, 7}}},
        {"the front cover stays", 1, {FoldMode::Half, FrontCover::Tray1}, {FrontCover::Tray1}},
        // Rule 9's half fold on a simple imposition splits the booklet
        // automatically, and the split takes the front cover.
        {"the half fold's split takes the front cover", 1, {FrontCover::Tray1},
         {FoldMode::Half, BookletSplitting::Auto, FrontCover::Off}},
        {"zero only stores", 0, {FoldMode::NonFold, {FieldId::Zoom, 50}, HeaderPage::True, BackCover::Tray1},
         {FoldMode::NonFold, {FieldId::Zoom, 50}, HeaderPage::True, BackCover::Tray1}},
    });
}

// One micrometre of gutter turns Booklet2Fold into Simple while a plain Booklet stays. 20000
// resets the envelope, rotation, mixed size and binding settings. A zero gutter changes nothing.
TEST_F(LayoutSetterTest, GutterDistance)
{
    ExpectCases(SetGutterDistance, {
        {"one micrometre", 1, {Imposition::Booklet2Fold}, {Imposition::Simple}},
        {"plain booklet kept", 1, {Imposition::Booklet}, {Imposition::Booklet}},
        {"everything else", 20000,
         {SealEnvelope::True, ImageRotation::N180, MixedPageSize::True, PerfectBinding::OneInOne},
         {SealEnvelope::False, ImageRotation::Auto, MixedPageSize::False, PerfectBinding::Off}},
        {"imposition locked", 1, {Imposition::Booklet2Fold}, {Imposition::Booklet2Fold}, {FieldId::Imposition}},
        {"zero only stores", 0,
         {Imposition::Booklet2Fold, SealEnvelope::True, ImageRotation::N90, PerfectBinding::PrePrinted},
         {Imposition::Booklet2Fold, SealEnvelope::True, ImageRotation::N90, PerfectBinding::PrePrinted}},
    });
}

TEST_F(LayoutSetterTest, GutterAutoReducing)
{
    // The same starting record serves both rows, so the "false" row can expect exactly what it
    // started with.
    const std::vector<FieldValue> before = {Imposition::Booklet2Fold, MixedPageSize::True, TrayPPS::True,
                                            SealEnvelope::True, ImageRotation::N90, PerfectBinding::PrePrinted};
    // True resets Booklet2Fold to Simple and clears mixed sizes, tray PPS, envelope sealing,
    // rotation and binding together.
    ExpectCases(SetGutterAutoReducing, {
        {"true", GutterAutoReducing::True, before,
         {Imposition::Simple, MixedPageSize::False, TrayPPS::False, SealEnvelope::False, ImageRotation::Auto,
          PerfectBinding::Off}},
        {"false only stores", GutterAutoReducing::False, before, before},
    });
}

// Four choices that perfect binding resets switch it off when the caller
// sets them away from the value it needs.
TEST_F(LayoutSetterTest, ChoicesThatPerfectBindingResets)
{
    // One setter under test: excluded is a value that conflicts with perfect binding, and
    // bindingValue is the value binding needs, which must leave binding on.
    struct Setter {
        const char* name;
        void (*set)(SettingsRecord&, BYTE, CorrectionContext&);
        BYTE excluded;
        BYTE bindingValue;
    };
    const Setter setters[] = {
        {"ImpositionDirection", SetImpositionDirection, ImpositionDirection::Reverse, ImpositionDirection::Forward},
        {"NupPageOrder", SetNupPageOrder, NupPageOrder::Vertical, NupPageOrder::Horizontal},
        {"NupPagesPerSheet", SetNupPagesPerSheet, NupPagesPerSheet::N16, NupPagesPerSheet::N2},
        {"JobSepSheetTray", SetJobSepSheetTray, JobSepSheetTray::Tray1, JobSepSheetTray::Standard},
    };
    // The same four rows run for each setter; the trace names the setter in any failure message.
    for (const Setter& setter : setters) {
        SCOPED_TRACE(setter.name);
        ExpectCases(setter.set, {
            {"pre-printed", setter.excluded, {PerfectBinding::PrePrinted}, {PerfectBinding::Off}},
            {"one-in-one", setter.excluded, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
            {"binding locked", setter.excluded, {PerfectBinding::OneInOne}, {PerfectBinding::OneInOne},
             {FieldId::PerfectBinding}},
            {"the value binding needs", setter.bindingValue, {PerfectBinding::PrePrinted},
             {PerfectBinding::PrePrinted}},
        });
    }
    // Beyond the table's N16, N4 and N8 pages per sheet also switch pre-printed binding off.
    ExpectCases(SetNupPagesPerSheet, {
        {"four", NupPagesPerSheet::N4, {PerfectBinding::PrePrinted}, {PerfectBinding::Off}},
        {"eight", NupPagesPerSheet::N8, {PerfectBinding::PrePrinted}, {PerfectBinding::Off}},
    });
    // Beyond Tray1, the mass feed tray and tray 3 also switch one-in-one binding off.
    ExpectCases(SetJobSepSheetTray, {
        {"mass feed", JobSepSheetTray::MassFeedTray, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
        {"tray 3", JobSepSheetTray::Tray3, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
    });
}

}  // namespace
// clang-format on
