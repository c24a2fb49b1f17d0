#include "pssim/test_plugin/fake_ui_plugin.h"

#include <cstring>

#include "win32/errors.h"
#include "win32/sync.h"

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

class FakeUiPlugin final : public IPrintOemUI2 {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPrintOemUI) ||
            (g_script.answerUi2 && IsEqualIID(riid, IID_IPrintOemUI2))) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG n = InterlockedDecrement(&refs_);
        if (n == 0) {
            Log("Release");
            if (g_script.published)
                g_script.published->Release();
            g_script.published = nullptr;
            delete this;
        }
        return static_cast<ULONG>(n);
    }

    HRESULT STDMETHODCALLTYPE GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) override
    {
        Log("GetInfo " + std::to_string(dwMode));
        DWORD value = 0;
        switch (dwMode) {
        case OEMGI_GETSIGNATURE: value = g_script.signature; break;
        case OEMGI_GETVERSION: value = g_script.version; break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return E_FAIL;
        }
        *pcbNeeded = sizeof(value);
        if (!pBuffer || cbSize < sizeof(value)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return E_FAIL;
        }
        std::memcpy(pBuffer, &value, sizeof(value));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE DevMode(DWORD dwMode, POEMDMPARAM p) override
    {
        Log("DevMode " + std::to_string(dwMode));
        const DWORD size = g_script.partSize;
        if (dwMode == OEMDM_SIZE) {
            p->cbBufSize = size;
            return S_OK;
        }
        if (!p->pOEMDMOut || p->cbBufSize < size)
            return E_FAIL;
        auto* out = static_cast<BYTE*>(p->pOEMDMOut);
        if (dwMode == OEMDM_DEFAULT) {
            std::memset(out, 0, size);
            const OEM_DMEXTRAHEADER header{size, g_script.defaultSignature, g_script.version};
            std::memcpy(out, &header, sizeof(header));
            return S_OK;
        }
        if (FAILED(g_script.devModeResult))
            return g_script.devModeResult;
        // The payload byte after the header comes along, and the test sees
        // whether the part lay inside the DEVMODE it came with.
        const auto* in = static_cast<const BYTE*>(p->pOEMDMIn);
        const auto* dm = reinterpret_cast<const BYTE*>(p->pPublicDMIn);
        const bool inside = dm && in >= dm + p->pPublicDMIn->dmSize &&
                            in + sizeof(OEM_DMEXTRAHEADER) < dm + p->pPublicDMIn->dmSize + p->pPublicDMIn->dmDriverExtra;
        Log(std::string("in ") + std::to_string(in[sizeof(OEM_DMEXTRAHEADER)]) + (inside ? " inside" : " outside"));
        out[sizeof(OEM_DMEXTRAHEADER)] = in[sizeof(OEM_DMEXTRAHEADER)];
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* unknown) override
    {
        if (!g_script.published &&
            SUCCEEDED(unknown->QueryInterface(IID_IPrintCoreUI2, reinterpret_cast<void**>(&g_script.published)))) {
            Log("PublishDriverInterface core");
            return S_OK;
        }
        if (!g_script.published &&
            SUCCEEDED(unknown->QueryInterface(IID_IPrintOemDriverUI, reinterpret_cast<void**>(&g_script.published)))) {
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
    ~FakeUiPlugin() = default;
    LONG refs_ = 1;
};

class FakeUiFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG n = InterlockedDecrement(&refs_);
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID riid, void** ppv) override
    {
        Log("CreateInstance");
        auto* plugin = new FakeUiPlugin;
        const HRESULT hr = plugin->QueryInterface(riid, ppv);
        plugin->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    ~FakeUiFactory() = default;
    LONG refs_ = 1;
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    Log("DllGetClassObject");
    *ppv = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_OEMUI))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new FakeUiFactory;
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

__attribute__((visibility("default"))) FakeUiPluginScript* FakeUiPluginGetScript() { return &g_script; }
}
