// Layout: header page, gutter, creep, n-up order and count, separator tray.

#include "rules/setter_frame.h"
#include "rules/setters.h"

// A header page switched on clears folding, mixed sizes, cover-based booklet pages, creep,
// envelope sealing, engine-data output and perfect binding. Every rule is gated on `on`, so
// HeaderPage::False stores only its own field.
void SetHeaderPage(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::HeaderPage, value);
    // The header-page value is read once, and every rule below is gated on it.
    const bool on = r.Is(HeaderPage::True);

    if (on && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner,  // 1
                   FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    if (on && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);                                     // 2
    // Unlike the job-handling setters, this rule also resets AllPages to All.
    if (on && r.In(BookletPages::OnlyCover, BookletPages::ExceptCover, BookletPages::ArchiveExceptCover,  // 3
                   BookletPages::AllPages)) {
        r.Set(BookletPages::All);
    }
    // Creep is a number, not an option index, so it is compared with 0 and reset through
    // SetNumber. SetCreepCompensation's rule 11 clears the header page in turn.
    if (on && r.Number(FieldId::CreepCompensation) != 0) r.SetNumber<FieldId::CreepCompensation>(0);   // 4
    if (on && r.Is(SealEnvelope::True)) r.Set(SealEnvelope::False);                                    // 5
    if (on && r.Is(OutputDev::EngineData)) r.Set(OutputDev::Print);                                    // 6
    if (on && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) r.Set(PerfectBinding::Off);  // 7
}

// Takes a length instead of an option index. Any nonzero gutter counts as on, so a length of 0
// stores the value and changes nothing else.
void SetGutterDistance(SettingsRecord& record, DWORD length, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::GutterDistance, length);
    const bool on = r.Number(FieldId::GutterDistance) != 0;

    if (on && r.Is(Imposition::Booklet2Fold)) r.Set(Imposition::Simple);                                // 1
    if (on && r.Is(SealEnvelope::True)) r.Set(SealEnvelope::False);                                     // 2
    // Each fixed rotation, N0 included, becomes Auto; Auto is not in the list and stays.
    if (on && r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {  // 3
        r.Set(ImageRotation::Auto);
    }
    if (on && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);                                  // 4
    if (on && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) r.Set(PerfectBinding::Off);  // 5
}

// Any nonzero creep resets Zoom to 100 and turns off the listed finishing and ordering options.
// Most rules test IsNot against the off value, so every other value of those fields is reset, not
// only True.
void SetCreepCompensation(SettingsRecord& record, DWORD length, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::CreepCompensation, length);
    const bool on = r.Number(FieldId::CreepCompensation) != 0;

    if (on && r.Number(FieldId::Zoom) != 100) r.SetNumber<FieldId::Zoom>(100);                                      // 1
    if (on && r.IsNot(TrayPPS::False)) r.Set(TrayPPS::False);                                                       // 2
    if (on && r.IsNot(MixedPageSize::False)) r.Set(MixedPageSize::False);                                           // 3
    if (on && r.IsNot(ContinuousOutput::False)) r.Set(ContinuousOutput::False);                                     // 4
    if (on && r.IsNot(ReverseOrder::False)) r.Set(ReverseOrder::False);                                             // 5
    if (on && r.IsNot(JobSepSheet::Off)) r.Set(JobSepSheet::Off);                                                   // 6
    if (on && r.IsNot(StapleMode::NonStaple)) r.Set(StapleMode::NonStaple);                                         // 7
    if (on && r.IsNot(PunchMode::NonPunch)) r.Set(PunchMode::NonPunch);                                             // 8
    // Folding is forced to Half only from the listed fold values. Half itself, and values not
    // listed such as HalfStaple, stay as they are.
    if (on && r.In(FoldMode::NonFold, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold, FoldMode::N2Fold)) {  // 9
        r.Set(FoldMode::Half);
    }
    if (on && r.IsNot(JogMode::Off)) r.Set(JogMode::Off);                                               // 10
    // This pairs with SetHeaderPage's rule 4, which zeroes creep when the header page is switched
    // on.
    if (on && r.IsNot(HeaderPage::False)) r.Set(HeaderPage::False);                                     // 11
    if (on && r.IsNot(BackCover::Off)) r.Set(BackCover::Off);                                           // 12
    if (on && r.IsNot(SimplexPrintSpeedPriority::False)) r.Set(SimplexPrintSpeedPriority::False);       // 13
    if (on && r.Is(SealEnvelope::True)) r.Set(SealEnvelope::False);                                     // 14
    if (on && r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {  // 15
        r.Set(ImageRotation::Auto);
    }
    if (on && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) r.Set(PerfectBinding::Off);  // 16
}

// Same exclusions as a nonzero gutter distance, plus the tray-per-page choice.
void SetGutterAutoReducing(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::GutterAutoReducing, value);
    const bool on = r.Is(GutterAutoReducing::True);

    if (on && r.Is(Imposition::Booklet2Fold)) r.Set(Imposition::Simple);                                // 1
    if (on && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);                                   // 2
    if (on && r.Is(TrayPPS::True)) r.Set(TrayPPS::False);                                               // 3
    if (on && r.Is(SealEnvelope::True)) r.Set(SealEnvelope::False);                                     // 4
    if (on && r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {  // 5
        r.Set(ImageRotation::Auto);
    }
    if (on && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) r.Set(PerfectBinding::Off);  // 6
}

// Only Reverse affects perfect binding, and only the PrePrinted and OneInOne choices go back to
// Off.
void SetImpositionDirection(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ImpositionDirection, value);

    if (r.Is(ImpositionDirection::Reverse) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {  // 1
        r.Set(PerfectBinding::Off);
    }
}

void SetJobSepSheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::JobSepSheetTray, value);

    // Only the four listed trays clear those perfect-binding choices; any other separator-tray
    // value stores only its own field.
    if (r.In(JobSepSheetTray::MassFeedTray, JobSepSheetTray::Tray1, JobSepSheetTray::Tray2,  // 1
             JobSepSheetTray::Tray3) &&
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

void SetNupPageOrder(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::NupPageOrder, value);

    // Only vertical n-up order clears the PrePrinted and OneInOne perfect-binding choices.
    if (r.Is(NupPageOrder::Vertical) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {  // 1
        r.Set(PerfectBinding::Off);
    }
}

void SetNupPagesPerSheet(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::NupPagesPerSheet, value);

    // Four, eight or sixteen pages per sheet clear PrePrinted and OneInOne; any other count stores
    // only its own field.
    if (r.In(NupPagesPerSheet::N4, NupPagesPerSheet::N8, NupPagesPerSheet::N16) &&  // 1
        r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}
