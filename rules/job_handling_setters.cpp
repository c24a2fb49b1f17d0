// Job handling: delegation, job splitting, output device and private printing.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetDelegation(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Delegation, value);
    // Every value but True stores its own field and returns here, so Delegation::False leaves all
    // the other fields as they are.
    if (r.IsNot(Delegation::True)) {
        return;
    }
    // 1
    if (r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2, FrontCover::Tray3)) {
        r.Set(FrontCover::Off);
    }
    // 2
    if (r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3)) {
        r.Set(BackCover::Off);
    }
    // 3
    if (r.In(BookletPages::OnlyCover, BookletPages::ExceptCover, BookletPages::ArchiveExceptCover)) {
        r.Set(BookletPages::All);
    }
    // 4
    if (r.In(OutputDev::PrintArchive, OutputDev::Archive, OutputDev::EngineData)) {
        r.Set(OutputDev::Print);
    }
    // 5
    if (r.Is(TrayPPS::True)) {
        r.Set(TrayPPS::False);
    }
}

// Splitting keeps delegation's exclusions and adds private printing, mixed page sizes and perfect
// binding. Any value but ByPages or ByCopies stops at the early return once the frame has stored
// it.
void SetJobSplitting(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::JobSplitting, value);
    if (r.NotIn(JobSplitting::ByPages, JobSplitting::ByCopies)) {
        return;
    }
    // 1
    if (r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2, FrontCover::Tray3)) {
        r.Set(FrontCover::Off);
    }
    // 2
    if (r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2, BackCover::Tray3)) {
        r.Set(BackCover::Off);
    }
    // 3
    if (r.In(BookletPages::OnlyCover, BookletPages::ExceptCover, BookletPages::ArchiveExceptCover)) {
        r.Set(BookletPages::All);
    }
    // 4
    if (r.In(PrivatePrinting::True, PrivatePrinting::HideJobName)) {
        r.Set(PrivatePrinting::False);
    }
    // 5
    if (r.In(OutputDev::PrintArchive, OutputDev::Archive, OutputDev::EngineData)) {
        r.Set(OutputDev::Print);
    }
    // 6
    if (r.Is(TrayPPS::True)) {
        r.Set(TrayPPS::False);
    }
    // 7
    if (r.Is(FoldMode::NonFold) && r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 8
    if (r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

// There is no early return: every rule tests the device value. Print matches none of the
// conditions, so setting Print stores only the device.
void SetOutputDev(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::OutputDev, value);
    // 1
    if (r.In(OutputDev::PrintArchive, OutputDev::Archive) &&
        r.In(PrivatePrinting::True, PrivatePrinting::HideJobName)) {
        r.Set(PrivatePrinting::False);
    }
    // 2
    if (r.In(OutputDev::PrintArchive, OutputDev::Archive, OutputDev::EngineData) && r.Is(Delegation::True)) {
        r.Set(Delegation::False);
    }
    // 3
    if (r.In(OutputDev::PrintArchive, OutputDev::Archive, OutputDev::EngineData) &&
        r.In(JobSplitting::ByPages, JobSplitting::ByCopies)) {
        r.Set(JobSplitting::Off);
    }
    // 4
    if (r.Is(OutputDev::EngineData) && r.Is(HeaderPage::True)) {
        r.Set(HeaderPage::False);
    }
}

// Private printing moves an archiving device back to Print instead of giving way to it, the
// reverse of SetOutputDev's first rule.
void SetPrivatePrinting(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PrivatePrinting, value);
    // 1
    if (r.In(PrivatePrinting::True, PrivatePrinting::HideJobName) &&
        r.In(OutputDev::PrintArchive, OutputDev::Archive)) {
        r.Set(OutputDev::Print);
    }
    // 2
    if (r.Is(PrivatePrinting::True) && r.Is(BookletPages::ArchiveExceptCover)) {
        r.Set(BookletPages::All);
    }
    // 3
    if (r.In(PrivatePrinting::True, PrivatePrinting::HideJobName) &&
        r.In(JobSplitting::ByPages, JobSplitting::ByCopies)) {
        r.Set(JobSplitting::Off);
    }
}
