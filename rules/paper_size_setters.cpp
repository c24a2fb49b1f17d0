// The page size as the public DEVMODE brings it, and the duplex edge of small and big pages.

#include "base/text_field.h"
#include "rules/setter_frame.h"
#include "rules/setters.h"

// Re-setting the same size still runs the pass. For example, Letter over Letter with three holes
// and a locked side turns punching off.
void SetPageSize(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PageSize, value);
    // 1
    r.RunFinishingPass();
}

// Width and height each run the pass after their own store, so the pass judges a record where only
// one side is new.
void SetCustomPageSizeWidth(SettingsRecord& record, DWORD length, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::CustomPageSizeWidth, length);
    // 1
    r.RunFinishingPass();
}

void SetCustomPageSizeHeight(SettingsRecord& record, DWORD length, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::CustomPageSizeHeight, length);
    // 1
    r.RunFinishingPass();
}

// Type and name are stored directly, with no frame and no rules, and the lock list is left as it
// was.
void SetPageSizeType(SettingsRecord& record, BYTE value, CorrectionContext& /*context*/)
{
    record.SetIndex(FieldId::PageSizeType, value);
}

void SetPageSizeName(SettingsRecord& record, const char* text, CorrectionContext& /*context*/)
{
    CopyTextField(reinterpret_cast<char*>(record.FieldBytes(FieldId::PageSizeName)), text,
                  SettingsRecord::FieldLength(FieldId::PageSizeName));
}

void SetDuplexSmallPages(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::DuplexSmallPages, value);
    // 1
    if (r.Is(DuplexSmallPages::ShortEdge) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

void SetDuplexBigPages(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::DuplexBigPages, value);
    // 1
    if (r.Is(DuplexBigPages::LongEdge) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}
