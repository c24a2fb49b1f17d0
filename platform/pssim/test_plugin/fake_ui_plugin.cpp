#include "pssim/test_plugin/fake_ui_plugin.h"

#include <cstring>

#include "com/class_factory.h"
#include "com/com_object.h"
#include "pssim/test_plugin/fake_answers.h"
#include "win32/errors.h"

namespace {

FakeUiPluginScript g_script;

void Log(const std::string& text) { g_script.calls.push_back(text); }

std::string Utf8(const WCHAR* text)
{
    std::string out;
    for (; text && *text; ++text)
        out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return out;
}

class FakeUiPlugin final : public ComObject<FakeUiPlugin, IPrintOemUI2> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IPrintOemUI, &IID_IPrintOemUI2};

    FakeUiPlugin() { Log("CreateInstance"); }
    bool Offers(REFIID riid) const { return g_script.answerUi2 || !IsEqualIID(riid, IID_IPrintOemUI2); }

    HRESULT STDMETHODCALLTYPE GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) override
    {
        Log("GetInfo " + std::to_string(dwMode));
        DWORD value = 0;
        switch (dwMode) {
        case OEMGI_GETSIGNATURE: value = g_script.signature; break;
        case OEMGI_GETVERSION: value = g_script.version; break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return E_FAIL;
        }
        return AnswerInfoValue(value, pBuffer, cbSize, pcbNeeded);
    }

    HRESULT STDMETHODCALLTYPE DevMode(DWORD dwMode, POEMDMPARAM p) override
    {
        Log("DevMode " + std::to_string(dwMode));
        const HRESULT hr =
            AnswerPartSizeOrDefault(dwMode, p, g_script.partSize, g_script.defaultSignature, g_script.version);
        if (hr != S_FALSE)
            return hr;
        if (FAILED(g_script.devModeResult))
            return g_script.devModeResult;
        BYTE payload = 0;
        const bool inside = CarryPayload(*p, &payload);
        Log("in " + std::to_string(payload) + (inside ? " inside" : " outside"));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* unknown) override
    {
        if (!g_script.published && SUCCEEDED(g_script.published.QueryFrom(unknown, IID_IPrintCoreUI2))) {
            Log("PublishDriverInterface core");
            return S_OK;
        }
        if (!g_script.published && SUCCEEDED(g_script.published.QueryFrom(unknown, IID_IPrintOemDriverUI))) {
            Log("PublishDriverInterface driver");
            return S_OK;
        }
        Log("PublishDriverInterface refused");
        return E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE CommonUIProp(DWORD, POEMCUIPPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DocumentPropertySheets(PPROPSHEETUI_INFO, LPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DevicePropertySheets(PPROPSHEETUI_INFO, LPARAM) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DevQueryPrintEx(POEMUIOBJ, PDEVQUERYPRINT_INFO, PDEVMODEW, PVOID) override
    {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE DeviceCapabilities(POEMUIOBJ poemuiobj, HANDLE, PWSTR device, WORD capability,
                                                 PVOID output, PDEVMODEW dm, PVOID part, DWORD old,
                                                 DWORD* result) override
    {
        Log("DeviceCapabilities " + std::to_string(capability) + " old " + std::to_string(static_cast<LONG>(old)) +
            " " + Utf8(device) + (poemuiobj && dm && part ? "" : " without the use"));
        if (capability != g_script.capability)
            return E_NOTIMPL;
        for (DWORD i = 0; output && i < g_script.capabilityCount; ++i)
            std::memcpy(static_cast<BYTE*>(output) + i * sizeof(WORD), &g_script.capabilityWord, sizeof(WORD));
        *result = g_script.capabilityCount;
        return g_script.capabilityResult;
    }

    HRESULT STDMETHODCALLTYPE UpgradePrinter(DWORD level, PBYTE info) override
    {
        const auto* upgrade = reinterpret_cast<const DRIVER_UPGRADE_INFO_1W*>(info);
        Log("UpgradePrinter " + std::to_string(level) + " " + (upgrade ? Utf8(upgrade->pPrinterName) : "-"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PrinterEvent(PWSTR name, INT event, DWORD flags, LPARAM) override
    {
        Log("PrinterEvent " + std::to_string(event) + " " + std::to_string(flags) + " " + Utf8(name));
        return S_OK;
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
    HRESULT STDMETHODCALLTYPE HideStandardUI(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DocumentEvent(HANDLE, HDC, INT, ULONG, PVOID, ULONG, PVOID, INT*) override
    {
        return E_NOTIMPL;
    }

private:
    friend ComObject;
    ~FakeUiPlugin()
    {
        Log("Release");
        g_script.published.Reset();
    }
};

}  // namespace

// The fake serves its class without locks of its own to count.
LONG ServerLockCount = 0;

extern "C" {

__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    Log("DllGetClassObject");
    return ServeClassObject<FakeUiPlugin>(CLSID_OEMUI, clsid, riid, ppv);
}

__attribute__((visibility("default"))) FakeUiPluginScript* FakeUiPluginGetScript() { return &g_script; }
}
