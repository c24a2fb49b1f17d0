// Layout: header page, gutter, creep, n-up order and count, separator tray.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetHeaderPage(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::HeaderPage, value);
}

void SetGutterDistance(SettingsRecord& record, DWORD length, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::GutterDistance, length);
}

void SetCreepCompensation(SettingsRecord& record, DWORD length, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::CreepCompensation, length);
}

void SetGutterAutoReducing(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::GutterAutoReducing, value);
}

void SetImpositionDirection(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::ImpositionDirection, value);
}

void SetJobSepSheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::JobSepSheetTray, value);
}

void SetNupPageOrder(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::NupPageOrder, value);
}

void SetNupPagesPerSheet(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::NupPagesPerSheet, value);
}
