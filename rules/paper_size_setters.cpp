// The page size as the public DEVMODE brings it, and the duplex edge of small and big pages.

#include "rules/setter_frame.h"
#include "rules/setters.h"
#include "settings/text_field.h"

void SetPageSize(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PageSize, value);
}

void SetCustomPageSizeWidth(SettingsRecord& record, DWORD length, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::CustomPageSizeWidth, length);
}

void SetCustomPageSizeHeight(SettingsRecord& record, DWORD length, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::CustomPageSizeHeight, length);
}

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
}

void SetDuplexBigPages(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::DuplexBigPages, value);
}
