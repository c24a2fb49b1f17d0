// The driver's common-UI hook of the document and printer sheets: the
// plug-in adds no items of its own; on the printer sheet it disables the
// driver's items of one help topic and takes their changes to a callback.
#pragma once

#include "psdriver/oem_ui.h"

// The callback of the document sheet: the sheet's result stays OK.
LONG DocPropCallback(PCPSUICBPARAM callbackParam, POEMCUIPPARAM oemParam);

// IOemUI::CommonUIProp below the COM surface.
HRESULT HandleCommonUIProp(DWORD mode, POEMCUIPPARAM param);
