/*
 * Runs the printer driver's document property sheet for the plug-in. On the sheet's INIT reason it
 * allocates or reuses a SheetContext on the OEM heap, stores it in the OEMUIPSPARAM's
 * pOEMUserData, and adds the own dialog page and then the advanced page; DESTROY releases what
 * INIT took. The own page's dialog procedure gets the OEMUIPSPARAM back from DWLP_USER, and
 * through it the context and the settings record inside the private DEVMODE part. WM_INITDIALOG
 * merges the public DEVMODE into the record and embeds the external UI. PSN_APPLY lets the library
 * edit a copy, commits it, and reports CPSUI_OK while watching for a change notice, which decides
 * whether WM_DESTROY probes the driver's DEVMODE layout.
 */
#include "uiplugin/document_pages.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/windows_class.h"
#include "devmode/private_devmode.h"
#include "devmode/public_devmode.h"
#include "settings/paper_state.h"
#include "spooler/winspool.h"
#include "ui/prsht.h"
#include "uiplugin/advanced_page.h"
#include "uiplugin/devmode_probe.h"
#include "uiplugin/driver_options.h"
#include "uiplugin/external_ui.h"
#include "uiplugin/help.h"
#include "uiplugin/module_handle.h"
#include "uiplugin/page_templates.h"
#include "uiplugin/probe_window.h"
#include "win32/heap.h"
#include "win32/resources.h"
#include "win32/sync.h"

namespace {

// Screens up to this full-screen client height get the smaller template.
constexpr int kSmallScreenHeight = 600;

// Every reason's answer passes through here, so the sheet's Result field and the returned value
// always agree.
LONG_PTR Finish(PPROPSHEETUI_INFO info, LONG_PTR result)
{
    info->Result = static_cast<ULONG_PTR>(result);
    return result;
}

// Copies at most size - 1 characters and then terminates; a null text gives an empty string. For
// size 4 and "abcdef" the loop stops at n = 3, giving "abc".
void CopyText(LPCWSTR text, LPWSTR buffer, size_t size)
{
    size_t n = 0;
    while (text && text[n] && n + 1 < size) {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = u'\0';
}

// Returns null until InitPage has stored the parameters; every handler below accepts a null
// result.
OEMUIPSPARAM* ParametersOf(HWND page) { return reinterpret_cast<OEMUIPSPARAM*>(GetWindowLongPtrW(page, DWLP_USER)); }

// The context lives in pOEMUserData from InitSheet until DestroySheet clears it.
SheetContext* ContextOf(const OEMUIPSPARAM* parameters)
{
    return parameters ? static_cast<SheetContext*>(parameters->pOEMUserData) : nullptr;
}

// The record inside the private part, which the driver may place at any
// address: reached by its offset, never through the part's header.
SettingsRecord* RecordOf(const OEMUIPSPARAM* parameters)
{
    // A sheet without a private part gives null; callers then show defaults or skip every write.
    if (!parameters || !parameters->pOEMDM) return nullptr;
    return reinterpret_cast<SettingsRecord*>(static_cast<BYTE*>(parameters->pOEMDM) + offsetof(PrivateDevmode, record));
}

// DM_NOPERMISSION marks a sheet the user may not change; it is passed to the external UI and stops
// the closing probe.
bool IsReadOnly(const OEMUIPSPARAM* parameters) { return parameters && (parameters->dwFlags & DM_NOPERMISSION); }

LONG_PTR InitSheet(PPROPSHEETUI_INFO info, IPrintOemDriverUI* driverInterface)
{
    auto* parameters = reinterpret_cast<OEMUIPSPARAM*>(info->lParamInit);
    // Without the driver's OEMUIPSPARAM in lParamInit no page is added and the sheet gets 0.
    if (!parameters) return 0;
    auto* context = static_cast<SheetContext*>(parameters->pOEMUserData);
    // A context left from an earlier INIT is reused; a new one is zeroed, so its interface
    // pointer, handles and flags start null or 0.
    if (!context)
        context = static_cast<SheetContext*>(HeapAlloc(parameters->hOEMHeap, HEAP_ZERO_MEMORY, sizeof(SheetContext)));
    if (!context) return 0;
    context->temporaryCopy = 0;
    GetPpdFileName(parameters->hPrinter, context->ppdFileName);
    if (parameters->pPrinterName) CopyText(parameters->pPrinterName, context->printerName, kSheetPrinterNameChars);
    context->sheet = info->hComPropSheet;
    context->sheetFunction = info->pfnComPropSheet;
    context->parameters = parameters;
    // AddRef before Release, so passing the interface the context already holds never lets its
    // count reach zero in between.
    if (driverInterface) driverInterface->AddRef();
    if (context->driverInterface) context->driverInterface->Release();
    context->driverInterface = driverInterface;
    // Published only after every field is set, so the page procedure and DestroySheet find a
    // complete context.
    parameters->pOEMUserData = context;

    // Without the sheet's callback no page can be added; the context stays attached and
    // DestroySheet frees it.
    if (!context->sheetFunction) return 0;
    // FindUsableHelpFile gets one character less than the buffer holds; only its yes or no is
    // used, for PSP_HASHELP.
    std::vector<WCHAR> helpFile(kSheetPathChars, u'\0');
    PROPSHEETPAGEW page{};
    page.dwSize = PROPSHEETPAGEW_V3_SIZE;
    page.dwFlags = PSP_USETITLE | (FindUsableHelpFile(helpFile.data(), kSheetPathChars - 1) ? PSP_HASHELP : 0);
    page.hInstance = ModuleHandle;
    // A full-screen height of exactly 600 still picks the small template; 601 picks the normal
    // one.
    page.pszTemplate = MAKEINTRESOURCEW(GetSystemMetrics(SM_CYFULLSCREEN) <= kSmallScreenHeight ? kOwnPageTemplateSmall
                                                                                                : kOwnPageTemplate);
    page.pszTitle = parameters->pPrinterName;
    page.pfnDlgProc = OwnPageDlgProc;
    // The page gets the OEMUIPSPARAM itself, not the context; InitPage keeps it in DWLP_USER.
    page.lParam = reinterpret_cast<LPARAM>(parameters);
    // The handle returned for CPSFUNC_ADD_PROPSHEETPAGEW is kept, because ApplyPage names it in
    // CPSFUNC_SET_RESULT; zero means the page was not added.
    context->ownPage = reinterpret_cast<HANDLE>(
        context->sheetFunction(context->sheet, CPSFUNC_ADD_PROPSHEETPAGEW, reinterpret_cast<LPARAM>(&page), 0));
    // The advanced page's result, when it is added, becomes the sheet's.
    const LONG_PTR advanced = AddAdvancedPage(info, context);
    // With advanced items the advanced page's result is the answer; otherwise 1 if the own page
    // was added and 0 if not.
    return context->advancedItems ? advanced : context->ownPage ? 1 : 0;
}

LONG_PTR DestroySheet(PPROPSHEETUI_INFO info)
{
    auto* parameters = reinterpret_cast<OEMUIPSPARAM*>(info->lParamInit);
    SheetContext* context = ContextOf(parameters);
    // Without a context there is nothing to free, and the sheet still gets 1.
    if (!context) return 1;
    // The external UI and the advanced page go first, while the context and its interface are
    // still intact.
    UnloadExternalUi(context);
    FreeAdvancedPage(context);
    if (context->helpModule) FreeLibrary(context->helpModule);
    if (context->driverInterface) context->driverInterface->Release();
    HeapFree(parameters->hOEMHeap, 0, context);
    // Cleared so that a later INIT allocates a fresh context instead of reusing the freed block.
    parameters->pOEMUserData = nullptr;
    return 1;
}

INT_PTR InitPage(HWND page, const PROPSHEETPAGEW* description)
{
    OEMUIPSPARAM* parameters = description ? reinterpret_cast<OEMUIPSPARAM*>(description->lParam) : nullptr;
    // Stored first, even when null, so that every later message reads the same parameters through
    // ParametersOf.
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(parameters));
    HWND sheet = GetParent(page);
    const LONG_PTR sheetStyle = GetWindowLongPtrW(sheet, GWL_STYLE);
    // WS_CLIPCHILDREN is added to the sheet only when GetWindowsClass reports above 2 and the
    // style lacks it.
    if (GetWindowsClass() > 2 && !(sheetStyle & WS_CLIPCHILDREN))
        SetWindowLongPtrW(sheet, GWL_STYLE, sheetStyle | WS_CLIPCHILDREN);
    SheetContext* context = ContextOf(parameters);
    if (context) {
        // Both flags restart at 0 each time the page is created; ApplyPage sets them and the
        // WM_DESTROY handler tests them.
        context->applied = 0;
        context->changeNotice = 0;
    }
    if (!parameters) return TRUE;
    PaperState paperState;
    MakeDefaultPaperState(&paperState);
    SettingsRecord* record = RecordOf(parameters);
    // The application's public DEVMODE is merged into the record and the paper state before
    // validation, so the library sees its choices.
    if (parameters->pPublicDM) ApplyPublicDevmode(parameters->pPublicDM, record, &paperState, parameters->hPrinter);
    if (record) {
        ValidateSettings(*record);
        LoadExternalUi(parameters->hPrinter, page, context, record, &paperState, IsReadOnly(parameters));
    } else {
        // Without a private part the library gets validated defaults in a local record; nothing
        // edited there is kept.
        SettingsRecord defaults = GetDefaultSettings();
        LoadExternalUi(parameters->hPrinter, page, context, &defaults, &paperState, IsReadOnly(parameters));
    }
    return TRUE;
}

INT_PTR Answer(HWND page, LONG_PTR result)
{
    // DWLP_MSGRESULT carries the notification's answer, and TRUE tells the dialog manager that the
    // message was handled.
    SetWindowLongPtrW(page, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR ApplyPage(HWND page)
{
    OEMUIPSPARAM* parameters = ParametersOf(page);
    SheetContext* context = ContextOf(parameters);
    SettingsRecord* record = RecordOf(parameters);
    if (context && record) {
        // Set before the library's verdict, so a refused Apply also counts as applied for the
        // WM_DESTROY probe.
        context->applied = 1;
        PaperState paperState;
        MakeDefaultPaperState(&paperState);
        // The library works on a copy: a refusal leaves the DEVMODE's record
        // as it was, whatever the library wrote.
        SettingsRecord edited = *record;
        // A nonzero verdict refuses the Apply: PSNRET_INVALID keeps the sheet open, and
        // PSM_UNCHANGED and SET_RESULT are skipped.
        if (ExternalApplyVerdict(context, &edited, &paperState) != 0) return Answer(page, PSNRET_INVALID);
        *record = edited;
        // Validated again after the library's edits, before anything is exported or written to the
        // driver.
        ValidateSettings(*record);
        if (parameters->pPublicDM) {
            ExportSettingsToDevmode(record, parameters->pPublicDM);
            ExportPaperStateToDevmode(&paperState, parameters->pPublicDM);
        }
        // The driver's PPD features are written whenever a record exists, with or without a public
        // DEVMODE.
        WriteSettingsToDriver(record, context->driverInterface, parameters->poemuiobj);
    }
    // The page is marked unchanged on every Apply that is not refused, even when there was no
    // record to write.
    SendMessageW(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0);
    if (context && context->sheetFunction) {
        // Order: probe window, counter reset, SET_RESULT, then pumping. changeNotice keeps
        // PumpProbeMessages' answer and decides whether WM_DESTROY probes.
        HWND probe = CreateProbeWindow();
        InterlockedExchange(&ChangeCounter, 0);
        context->sheetFunction(context->sheet, CPSFUNC_SET_RESULT, reinterpret_cast<LPARAM>(context->ownPage),
                               CPSUI_OK);
        context->changeNotice = PumpProbeMessages(probe) ? 1 : 0;
        // A null probe window from CreateProbeWindow is still passed to PumpProbeMessages, but is
        // not destroyed.
        if (probe) DestroyWindow(probe);
    }
    return Answer(page, PSNRET_NOERROR);
}

INT_PTR NotifyPage(HWND page, const NMHDR* header)
{
    OEMUIPSPARAM* parameters = ParametersOf(page);
    SheetContext* context = ContextOf(parameters);
    switch (header->code) {
    case PSN_APPLY:
        return ApplyPage(page);
    case PSN_SETACTIVE:
        // With a context the page accepts activation by answering 0.
        if (context) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
        return TRUE;
    case PSN_KILLACTIVE:
        // FALSE lets the user leave the page; any help window is closed on the way out.
        SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);
        ShowHelp(context, page, kCloseHelp);
        return TRUE;
    case PSN_RESET:
        // Cancel only marks the page unchanged and closes help; the record keeps its last applied
        // state.
        SendMessageW(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0);
        ShowHelp(context, page, kCloseHelp);
        return TRUE;
    case PSN_HELP:
        ShowHelp(context, page, kShowHelpTopic);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

// Every reason other than INIT, DESTROY and SET_RESULT answers 0.
LONG_PTR AddDocumentPages(PPROPSHEETUI_INFO info, LPARAM lParam, IPrintOemDriverUI* driverInterface)
{
    if (!info) return 0;
    switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT:
        return Finish(info, InitSheet(info, driverInterface));
    case PROPSHEETUI_REASON_DESTROY:
        return Finish(info, DestroySheet(info));
    case PROPSHEETUI_REASON_SET_RESULT: {
        const auto* result = reinterpret_cast<const SETRESULT_INFO*>(lParam);
        // SET_RESULT passes on the result carried in lParam; a null lParam answers 0 without
        // reading it.
        return Finish(info, result ? result->Result : 0);
    }
    default:
        return Finish(info, 0);
    }
}

namespace {

INT_PTR HandlePageMessage(HWND page, UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return InitPage(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam));
    case WM_NOTIFY:
        // A WM_NOTIFY whose lParam is null is reported as not handled.
        return lParam ? NotifyPage(page, reinterpret_cast<const NMHDR*>(lParam)) : FALSE;
    case WM_HELP:
        ShowHelp(ContextOf(ParametersOf(page)), page, kShowHelpTopic);
        return FALSE;
    case WM_DESTROY: {
        // A writable page closing after an Apply without a settings-change
        // broadcast probes the driver's private DEVMODE part.
        const OEMUIPSPARAM* parameters = ParametersOf(page);
        SheetContext* context = ContextOf(parameters);
        // No probe on a read-only sheet, when a change notice was seen during the Apply, or when
        // no Apply ran; a refused Apply still counts.
        if (!IsReadOnly(parameters) && context && !context->changeNotice && context->applied)
            ProbeDriverDevmodeLayout(context);
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

// The sheet calls the page from C: no exception may leave it.  An Apply cut
// short by one (running out of memory) is refused, so that the sheet stays
// open with the settings it had.
INT_PTR OwnPageDlgProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    try {
        return HandlePageMessage(page, message, lParam);
    } catch (...) {
        // Only an Apply turns an exception into PSNRET_INVALID; any other message reports not
        // handled.
        if (message == WM_NOTIFY && lParam && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY)
            return Answer(page, PSNRET_INVALID);
        return FALSE;
    }
}

void GetPpdFileName(HANDLE printer, LPWSTR buffer)
{
    // Emptied first, so every early return leaves an empty name.
    buffer[0] = u'\0';
    DWORD needed = 0;
    // The first call only asks for the size; an answer smaller than DRIVER_INFO_2W has no usable
    // data.
    GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
    if (needed < sizeof(DRIVER_INFO_2W)) return;
    std::vector<BYTE> data(needed);
    if (!GetPrinterDriverW(printer, nullptr, 2, data.data(), needed, &needed)) return;
    DRIVER_INFO_2W info;
    // The header is copied out of the byte buffer into a properly typed struct before its pointers
    // are read.
    std::memcpy(&info, data.data(), sizeof(info));
    // The text must lie inside the answer and end there.
    const auto* begin = reinterpret_cast<const BYTE*>(info.pDataFile);
    if (!begin || begin < data.data() || begin >= data.data() + data.size()) return;
    // For a 200-byte answer with pDataFile at byte 160, available is (200 - 160) / 2 = 20
    // characters.
    const size_t available = (data.data() + data.size() - begin) / sizeof(WCHAR);
    std::u16string file;
    for (size_t i = 0; i < available && info.pDataFile[i]; ++i) file.push_back(info.pDataFile[i]);
    // If no terminator was found within the answer, the name is dropped.
    if (file.size() == available) return;
    const size_t separator = file.find_last_of(u"\\/");
    // Only the part after the last backslash or slash is kept, so "a\b/test.ppd" gives "test.ppd".
    if (separator != std::u16string::npos) file.erase(0, separator + 1);
    // Longer names are cut to kSheetPathChars - 1 characters.
    CopyText(file.c_str(), buffer, kSheetPathChars);
}
