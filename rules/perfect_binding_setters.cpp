// Perfect binding: the binding mode, the cover sheet and the body.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetPerfectBinding(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PerfectBinding, value);
}

void SetPbCoverSheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbCoverSheetTray, value);
}

void SetPbCoverPaperType(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbCoverPaperType, value);
}

void SetPbCoverDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbCoverDuplex, value);
}

void SetPbBodyPaperSize(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbBodyPaperSize, value);
}

void SetPbBodySheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbBodySheetTray, value);
}
