// Which booklet pages are printed.

#include "rules/setter_frame.h"
#include "rules/setters.h"

void SetBookletPages(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::BookletPages, value);
}
