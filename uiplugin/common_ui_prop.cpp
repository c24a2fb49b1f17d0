/*
 * Answers the driver's common-UI property call for the document and printer sheets. Any other mode
 * fails with ERROR_INVALID_PARAMETER, and a null parameter block succeeds untouched. Otherwise a
 * callback is installed, and on the printer sheet the matching driver items are also flagged.
 */
#include "uiplugin/common_ui_prop.h"

namespace {

// The driver's printer-sheet items that the plug-in takes over: level 2,
// help topic 1032.
constexpr BYTE kTakenItemLevel = 2;
constexpr DWORD kTakenItemHelpIndex = 1032;

// Asks the sheet for no action on any change handed to it.
LONG PrinterPropCallback(PCPSUICBPARAM, POEMCUIPPARAM) { return CPSUICB_ACTION_NONE; }

}  // namespace

LONG DocPropCallback(PCPSUICBPARAM callbackParam, POEMCUIPPARAM)
{
    if (callbackParam) callbackParam->Result = CPSUI_OK;
    return CPSUICB_ACTION_NONE;
}

HRESULT HandleCommonUIProp(DWORD mode, POEMCUIPPARAM param)
{
    if (mode != OEMCUIP_DOCPROP && mode != OEMCUIP_PRNPROP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    }
    if (!param) return S_OK;
    if (mode == OEMCUIP_DOCPROP) {
        param->OEMCUIPCallback = DocPropCallback;
        return S_OK;
    }
    param->OEMCUIPCallback = PrinterPropCallback;
    // The count is used only when the driver gave an item array; a null array skips the loop.
    for (DWORD i = 0; param->pDrvOptItems && i < param->cDrvOptItems; ++i) {
        OPTITEM& item = param->pDrvOptItems[i];
        if (item.Level == kTakenItemLevel && item.HelpIndex == kTakenItemHelpIndex)
            item.Flags |= OPTIF_CALLBACK | OPTIF_DISABLED;
    }
    return S_OK;
}
