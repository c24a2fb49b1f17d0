/*
 * Implements a scripted UI plug-in as a COM object that logs every call into one global script and
 * takes its answers from that script. Its document sheet runs as follows: DocumentPropertySheets
 * passes each reason to AnswerDocumentSheet, which at INIT keeps a block on the sheet's heap and
 * adds one page built from an in-memory dialog template. The page procedure logs each message; on
 * Apply it sets the sheet's result through pfnComPropSheet, using the PROPSHEETUI_INFO pointer it
 * stored at WM_INITDIALOG. DevMode shares its answers with the rendering fake, and
 * DeviceCapabilities answers one scripted capability.
 */
#include "pssim/test_plugin/fake_ui_plugin.h"

#include <cstring>

#include "com/class_factory.h"
#include "com/com_object.h"
#include "com/com_ptr.h"
#include "pssim/test_plugin/fake_answers.h"
#include "spooler/winspool.h"
#include "ui/prsht.h"
#include "win32/errors.h"
#include "win32/heap.h"

namespace {

// Shared by every instance and by FakeUiPluginGetScript.
FakeUiPluginScript g_script;

void Log(const std::string& text) { g_script.calls.push_back(text); }

// The document page: a dialog without controls, from an indirect
// template; its Apply reports the result to the sheet.
struct PageTemplate {
    // An indirect template needs the three WORDs after the DLGTEMPLATE; zero means no menu, the
    // default class and an empty title.
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
};
// WS_CHILD, no extended style, zero controls, placed at 0,0 with a size of 200 by 100 dialog
// units.
constexpr PageTemplate kPageTemplate = {{WS_CHILD, 0, 0, 0, 0, 200, 100}, 0, 0, 0};

// Codes not named here are logged as "WM_NOTIFY".
const char* NotificationName(UINT code)
{
    switch (code) {
    case PSN_SETACTIVE:
        return "PSN_SETACTIVE";
    case PSN_KILLACTIVE:
        return "PSN_KILLACTIVE";
    case PSN_APPLY:
        return "PSN_APPLY";
    case PSN_RESET:
        return "PSN_RESET";
    case PSN_HELP:
        return "PSN_HELP";
    default:
        return "WM_NOTIFY";
    }
}

INT_PTR PageProc(HWND page, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Log("WM_INITDIALOG");
        // The WM_INITDIALOG lParam is the page's PROPSHEETPAGEW, whose lParam AnswerDocumentSheet
        // set to the sheet's info pointer; DWLP_USER keeps it for later notifications.
        SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<const PROPSHEETPAGEW*>(lParam)->lParam);
        return TRUE;
    case WM_NOTIFY: {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        Log(NotificationName(code));
        if (code == PSN_APPLY) {
            const auto* info = reinterpret_cast<const PROPSHEETUI_INFO*>(GetWindowLongPtrW(page, DWLP_USER));
            // Passes the page handle that INIT stored in UserData, and CPSUI_OK as the result.
            info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, info->UserData, CPSUI_OK);
        }
        // A message result of 0 accepts every notification, and returning TRUE tells the dialog
        // manager the message was handled.
        SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    case WM_HELP:
        Log("WM_HELP");
        return FALSE;
    case WM_DESTROY:
        Log("WM_DESTROY");
        return FALSE;
    default:
        return FALSE;
    }
}

// The sheet's reasons: INIT adds the page and keeps a block on the sheet's
// heap, DESTROY gives it back.
LONG_PTR AnswerDocumentSheet(PPROPSHEETUI_INFO info, LPARAM lParam)
{
    // The sheet's lParamInit carries the plug-in's OEMUIPSPARAM, whose heap and user data pointer
    // INIT and DESTROY use.
    auto* parameters = reinterpret_cast<OEMUIPSPARAM*>(info->lParamInit);
    switch (info->Reason) {
    case PROPSHEETUI_REASON_INIT: {
        // A 64-byte zeroed block, given back at DESTROY unless keepSheetData is set.
        parameters->pOEMUserData = HeapAlloc(parameters->hOEMHeap, HEAP_ZERO_MEMORY, 64);
        PROPSHEETPAGEW page{};
        page.dwSize = PROPSHEETPAGEW_V3_SIZE;
        page.dwFlags = PSP_DLGINDIRECT;
        page.pResource = &kPageTemplate.dialog;
        page.pfnDlgProc = PageProc;
        page.lParam = reinterpret_cast<LPARAM>(info);
        // UserData keeps the page handle that ADD_PROPSHEETPAGEW returns; 0 means the page was not
        // added, INIT answers 0 and DocumentPropertySheets reports E_FAIL.
        info->UserData = static_cast<ULONG_PTR>(
            info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_ADD_PROPSHEETPAGEW, reinterpret_cast<LPARAM>(&page), 0));
        return info->UserData ? 1 : 0;
    }
    case PROPSHEETUI_REASON_SET_RESULT:
        // The sheet's result passes through unchanged, so a result of 0 also becomes E_FAIL.
        return reinterpret_cast<const SETRESULT_INFO*>(lParam)->Result;
    case PROPSHEETUI_REASON_DESTROY:
        if (!g_script.keepSheetData) {
            HeapFree(parameters->hOEMHeap, 0, parameters->pOEMUserData);
            parameters->pOEMUserData = nullptr;
        }
        return 1;
    default:
        // Any other reason answers 0, which DocumentPropertySheets turns into E_FAIL.
        return 0;
    }
}

std::string Utf8(const WCHAR* text)
{
    std::string out;
    for (; text && *text; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return out;
}

class FakeUiPlugin final : public ComObject<FakeUiPlugin, IPrintOemUI2> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IPrintOemUI, &IID_IPrintOemUI2};

    FakeUiPlugin() { Log("CreateInstance"); }
    // With answerUi2 off, only IID_IPrintOemUI is answered.
    bool Offers(REFIID riid) const { return g_script.answerUi2 || !IsEqualIID(riid, IID_IPrintOemUI2); }

    // Answers only signature and version; unlike the rendering fake it fails a request for helper
    // interfaces.
    HRESULT STDMETHODCALLTYPE GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) override
    {
        Log("GetInfo " + std::to_string(dwMode));
        DWORD value = 0;
        switch (dwMode) {
        case OEMGI_GETSIGNATURE:
            value = g_script.signature;
            break;
        case OEMGI_GETVERSION:
            value = g_script.version;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return E_FAIL;
        }
        return AnswerInfoValue(value, pBuffer, cbSize, pcbNeeded);
    }

    HRESULT STDMETHODCALLTYPE DevMode(DWORD dwMode, POEMDMPARAM p) override
    {
        Log("DevMode " + std::to_string(dwMode));
        const HRESULT hr =
            AnswerPartSizeOrDefault(dwMode, p, g_script.partSize, g_script.defaultSignature, g_script.version);
        if (hr != S_FALSE) return hr;
        // Checked only once merge or convert has room for the part, so SIZE and DEFAULT are never
        // failed by it.
        if (FAILED(g_script.devModeResult)) return g_script.devModeResult;
        BYTE payload = 0;
        const bool inside = CarryPayload(*p, &payload);
        // Unlike the rendering fake, this log line also marks an input part lying outside its
        // DEVMODE.
        Log("in " + std::to_string(payload) + (inside ? " inside" : " outside"));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* unknown) override
    {
        // One slot holds either helper: core is preferred, the first one accepted is kept, and
        // every later call is refused.
        if (!published_ && SUCCEEDED(published_.QueryFrom(unknown, IID_IPrintCoreUI2))) {
            Log("PublishDriverInterface core");
            return S_OK;
        }
        if (!published_ && SUCCEEDED(published_.QueryFrom(unknown, IID_IPrintOemDriverUI))) {
            Log("PublishDriverInterface driver");
            return S_OK;
        }
        Log("PublishDriverInterface refused");
        return E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE CommonUIProp(DWORD mode, POEMCUIPPARAM) override
    {
        Log("CommonUIProp " + std::to_string(mode));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM lParam) override
    {
        Log("DocumentPropertySheets " + std::to_string(info->Reason));
        // Result keeps AnswerDocumentSheet's value for the caller, and 0 becomes E_FAIL.
        info->Result = static_cast<ULONG_PTR>(AnswerDocumentSheet(info, lParam));
        return info->Result ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE DevicePropertySheets(PPROPSHEETUI_INFO, LPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DevQueryPrintEx(POEMUIOBJ, PDEVQUERYPRINT_INFO, PDEVMODEW, PVOID) override
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE DeviceCapabilities(POEMUIOBJ poemuiobj, HANDLE, PWSTR device, WORD capability,
                                                 PVOID output, PDEVMODEW dm, PVOID part, DWORD old,
                                                 DWORD* result) override
    {
        // old is logged as signed, so 0xFFFFFFFF shows as -1; " without the use" marks a call
        // lacking the UI object, the DEVMODE or the private part.
        Log("DeviceCapabilities " + std::to_string(capability) + " old " + std::to_string(static_cast<LONG>(old)) +
            " " + Utf8(device) + (poemuiobj && dm && part ? "" : " without the use"));
        // The answer of this call back into DeviceCapabilitiesW is discarded.
        if (g_script.capabilityAsksAgain) DeviceCapabilitiesW(device, nullptr, capability, nullptr, nullptr);
        if (capability != g_script.capability) return E_NOTIMPL;
        // Writes capabilityCount WORDs only when output is given, for example 6 entries filling 12
        // bytes; with no output only the count is reported.
        for (DWORD i = 0; output && i < g_script.capabilityCount; ++i)
            std::memcpy(static_cast<BYTE*>(output) + i * sizeof(WORD), &g_script.capabilityWord, sizeof(WORD));
        *result = g_script.capabilityCount;
        return g_script.capabilityResult;
    }

    HRESULT STDMETHODCALLTYPE UpgradePrinter(DWORD level, PBYTE info) override
    {
        const auto* upgrade = reinterpret_cast<const DRIVER_UPGRADE_INFO_1W*>(info);
        // info is read as DRIVER_UPGRADE_INFO_1W whatever the level; a null one is logged as "-".
        Log("UpgradePrinter " + std::to_string(level) + " " + (upgrade ? Utf8(upgrade->pPrinterName) : "-"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PrinterEvent(PWSTR name, INT event, DWORD flags, LPARAM) override
    {
        Log("PrinterEvent " + std::to_string(event) + " " + std::to_string(flags) + " " + Utf8(name));
        return g_script.eventResult;
    }
    HRESULT STDMETHODCALLTYPE DriverEvent(DWORD, DWORD, LPBYTE, LPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryColorProfile(HANDLE, POEMUIOBJ, PDEVMODEW, PVOID, ULONG, PVOID, ULONG*,
                                                ULONG*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FontInstallerDlgProc(HWND, UINT, WPARAM, LPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateExternalFonts(HANDLE, HANDLE, PWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryJobAttributes(HANDLE, PDEVMODEW, DWORD, LPBYTE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HideStandardUI(DWORD mode) override
    {
        Log("HideStandardUI " + std::to_string(mode));
        // Hides the standard UI only for the document sheet.
        return mode == OEMCUIP_DOCPROP ? S_OK : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DocumentEvent(HANDLE, HDC, INT, ULONG, PVOID, ULONG, PVOID, INT*) override
    {
        return E_NOTIMPL;
    }

private:
    friend ComObject;
    // Private, so only ComObject, a friend, destroys it; the log then records "Release".
    ~FakeUiPlugin() { Log("Release"); }

    ComPtr<IUnknown> published_;  // the helper PublishDriverInterface kept
};

}  // namespace

// The fake serves its class without locks of its own to count.
LONG ServerLockCount = 0;

extern "C" {

__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    Log("DllGetClassObject");
    // Serves only CLSID_OEMUI.
    return ServeClassObject<FakeUiPlugin>(CLSID_OEMUI, clsid, riid, ppv);
}

__attribute__((visibility("default"))) FakeUiPluginScript* FakeUiPluginGetScript() { return &g_script; }
}
