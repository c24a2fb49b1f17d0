#include "uiplugin/document_pages.h"

namespace {

LONG_PTR Finish(PPROPSHEETUI_INFO info, LONG_PTR result)
{
    info->Result = static_cast<ULONG_PTR>(result);
    return result;
}

}  // namespace

LONG_PTR AddDocumentPages(PPROPSHEETUI_INFO info, LPARAM lParam, IPrintOemDriverUI*)
{
    if (!info)
        return 0;
    switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT:
        // No page can be added yet: the own page and the advanced page are
        // not part of this build, so the sheet gets none from the plug-in.
        return Finish(info, 0);
    case PROPSHEETUI_REASON_DESTROY:
        return Finish(info, 1);
    case PROPSHEETUI_REASON_SET_RESULT: {
        const auto* result = reinterpret_cast<const SETRESULT_INFO*>(lParam);
        return Finish(info, result ? result->Result : 0);
    }
    default:
        return Finish(info, 0);
    }
}
