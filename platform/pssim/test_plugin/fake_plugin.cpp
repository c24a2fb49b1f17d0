/*
 * Implements a scripted rendering plug-in as a COM object. Every call it receives appends a line
 * to the call log of one global script, and that script also supplies its answers; tests read and
 * change the script through FakePluginGetScript. After DllGetClassObject the driver calls GetInfo,
 * DevMode and PublishDriverInterface, which keeps the helpers. EnableDriver then hands over the
 * hook table, and EnablePDEV saves the driver's own functions into a per-device Block that each
 * hook finds again through its dhpdev and forwards to. Command writes its spool lines only through
 * a driver helper already kept by PublishDriverInterface.
 */
#include "pssim/test_plugin/fake_plugin.h"

#include <algorithm>
#include <cstring>

#include "com/class_factory.h"
#include "com/com_object.h"
#include "com/com_ptr.h"
#include "gdi/escapes.h"
#include "pssim/test_plugin/fake_answers.h"
#include "win32/errors.h"

namespace {

// Shared by every instance and by the exported accessor; nothing here clears it, so the call log
// keeps growing across instances and devices.
FakePluginScript g_script;

void Log(const std::string& text) { g_script.calls.push_back(text); }

// Per-device store for the driver's functions, one slot per kHookable entry in that order.
// EnablePDEV allocates it, ResetPDEV copies it to the new device and DisablePDEV frees it.
struct Block {
    PFN saved[5] = {};
};

// The indexes whose driver function a hook forwards to; the order fixes the Block slots, so
// DrvTextOut is slot 2. DrvRealizeBrush is absent because its hook never forwards.
constexpr ULONG kHookable[] = {INDEX_DrvStartDoc, INDEX_DrvStartPage, INDEX_DrvTextOut, INDEX_DrvQueryFont,
                               INDEX_DrvEscape};

// Returns the index's position in kHookable, or 5 (the array's size) when it is not there.
// EnablePDEV checks for that value, and Saved is only called with hookable indexes.
size_t Slot(ULONG index)
{
    return static_cast<size_t>(std::find(std::begin(kHookable), std::end(kHookable), index) - std::begin(kHookable));
}

// Takes dhpdev as the driver's DEVOBJ, whose pdevOEM is expected to hold the Block that EnablePDEV
// returned through pDevOem.
Block* BlockOf(DHPDEV dhpdev) { return static_cast<Block*>(reinterpret_cast<DEVOBJ*>(dhpdev)->pdevOEM); }

template <typename F>
F Saved(DHPDEV dhpdev, ULONG index)
{
    return reinterpret_cast<F>(BlockOf(dhpdev)->saved[Slot(index)]);
}

// Each forwarding hook logs its line first, then calls the saved driver function, answering FALSE
// or null when EnablePDEV found none for that index.
BOOL HookStartDoc(SURFOBJ* pso, LPWSTR name, DWORD jobId)
{
    Log("hook 35");
    auto f = Saved<PFN_DrvStartDoc>(pso->dhpdev, INDEX_DrvStartDoc);
    return f ? f(pso, name, jobId) : FALSE;
}

BOOL HookStartPage(SURFOBJ* pso)
{
    Log("hook 33");
    auto f = Saved<PFN_DrvStartPage>(pso->dhpdev, INDEX_DrvStartPage);
    return f ? f(pso) : FALSE;
}

BOOL HookTextOut(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra, RECTL* prclOpaque,
                 BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix)
{
    Log("hook 23");
    auto f = Saved<PFN_DrvTextOut>(pso->dhpdev, INDEX_DrvTextOut);
    return f ? f(pso, pstro, pfo, pco, prclExtra, prclOpaque, pboFore, pboOpaque, pptlOrg, mix) : FALSE;
}

IFIMETRICS* HookQueryFont(DHPDEV dhpdev, ULONG_PTR iFile, ULONG iFace, ULONG_PTR* pid)
{
    Log("hook 26");
    auto f = Saved<PFN_DrvQueryFont>(dhpdev, INDEX_DrvQueryFont);
    return f ? f(dhpdev, iFile, iFace, pid) : nullptr;
}

// Answers TRUE without forwarding, because no slot is kept for this index.
BOOL HookRealizeBrush(BRUSHOBJ*, SURFOBJ*, SURFOBJ*, SURFOBJ*, XLATEOBJ*, ULONG)
{
    Log("hook 12");
    return TRUE;
}

// Declines only the QUERYESCSUPPORT question about POSTSCRIPT_PASSTHROUGH by answering 0. Any
// other escape, including QUERYESCSUPPORT for other escapes, goes to the driver.
ULONG HookEscape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut)
{
    Log("hook 24");
    DWORD asked = 0;
    // The query is read only when the input is exactly one DWORD; memcpy reads it without assuming
    // pvIn is aligned.
    if (iEsc == QUERYESCSUPPORT && cjIn == sizeof(asked) && pvIn) {
        std::memcpy(&asked, pvIn, sizeof(asked));
        if (asked == POSTSCRIPT_PASSTHROUGH) return 0;
    }
    auto f = Saved<PFN_DrvEscape>(pso->dhpdev, INDEX_DrvEscape);
    return f ? f(pso, iEsc, cjIn, pvIn, cjOut, pvOut) : 0;
}

// An index outside these six yields nullptr, and EnableDriver still lists it with that null
// function.
PFN HookFunction(ULONG index)
{
    switch (index) {
    case INDEX_DrvStartDoc:
        return reinterpret_cast<PFN>(&HookStartDoc);
    case INDEX_DrvStartPage:
        return reinterpret_cast<PFN>(&HookStartPage);
    case INDEX_DrvTextOut:
        return reinterpret_cast<PFN>(&HookTextOut);
    case INDEX_DrvQueryFont:
        return reinterpret_cast<PFN>(&HookQueryFont);
    case INDEX_DrvRealizeBrush:
        return reinterpret_cast<PFN>(&HookRealizeBrush);
    case INDEX_DrvEscape:
        return reinterpret_cast<PFN>(&HookEscape);
    default:
        return nullptr;
    }
}

// A global, so that pdrvfn stays valid after EnableDriver returns; each EnableDriver rebuilds it,
// so only the latest table pointer should be used.
std::vector<DRVFN> g_hookTable;

class FakePlugin final : public ComObject<FakePlugin, IPrintOemPS2> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IPrintOemPS, &IID_IPrintOemPS2};

    FakePlugin() { Log("CreateInstance"); }
    // With answerPs2 off, only IID_IPrintOemPS is answered.
    bool Offers(REFIID riid) const { return g_script.answerPs2 || !IsEqualIID(riid, IID_IPrintOemPS2); }

    // failSignature fails only the signature query; any mode outside the three fails with
    // ERROR_INVALID_PARAMETER. AnswerInfoValue reports the needed size of 4 bytes even when it
    // fails.
    HRESULT STDMETHODCALLTYPE GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) override
    {
        Log("GetInfo " + std::to_string(dwMode));
        DWORD value = 0;
        switch (dwMode) {
        case OEMGI_GETSIGNATURE:
            if (g_script.failSignature) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return E_FAIL;
            }
            value = g_script.signature;
            break;
        case OEMGI_GETVERSION:
            value = g_script.version;
            break;
        case OEMGI_GETREQUESTEDHELPERINTERFACES:
            value = g_script.requestedHelpers;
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
        // SIZE, DEFAULT and a missing or too small output buffer are settled here; S_FALSE means
        // merge or convert with room for the part, which this method completes.
        const HRESULT hr =
            AnswerPartSizeOrDefault(dwMode, p, g_script.partSize, g_script.defaultSignature, g_script.version);
        if (hr != S_FALSE) return hr;
        BYTE payload = 0;
        const bool inside = CarryPayload(*p, &payload);
        // Logs the carried byte, for example "in 9 inside" when the input part lay within its
        // DEVMODE's private bytes.
        Log("in " + std::to_string(payload) + (inside ? " inside" : ""));
        DEVMODEW* dm = p->pPublicDMOut;
        // Writes into the driver's private bytes at dmSize + offset. With dmSize 220,
        // dmDriverExtra 100 and offset 5 it writes byte 225; an offset of 0 turns this off, and
        // 100 or more is skipped.
        if (g_script.driverByteOffset && dm && g_script.driverByteOffset < dm->dmDriverExtra)
            reinterpret_cast<BYTE*>(dm)[dm->dmSize + g_script.driverByteOffset] = g_script.driverByteValue;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnableDriver(DWORD, DWORD, PDRVENABLEDATA pded) override
    {
        Log("EnableDriver");
        g_hookTable.clear();
        // Follows the script's order and keeps duplicates, so a listed index appears once per
        // mention.
        for (ULONG index : g_script.hooks) g_hookTable.push_back(DRVFN{index, HookFunction(index)});
        pded->iDriverVersion = PRINTER_OEMINTF_VERSION;
        pded->c = static_cast<ULONG>(g_hookTable.size());
        pded->pdrvfn = g_hookTable.data();
        return S_OK;
    }

    // Drops both helpers, the driver helper before the core helper, so a later
    // PublishDriverInterface can take new ones.
    HRESULT STDMETHODCALLTYPE DisableDriver() override
    {
        Log("DisableDriver");
        driver_.Reset();
        core_.Reset();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnablePDEV(PDEVOBJ, PWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG, DEVINFO*,
                                         DRVENABLEDATA* pded, PDEVOEM* pDevOem) override
    {
        Log("EnablePDEV");
        // A failing scripted result is returned before any Block exists, so no pdevOEM is set.
        if (FAILED(g_script.enablePdevResult)) return g_script.enablePdevResult;
        auto* block = new Block;
        // Keeps the first function given for each hookable index, ignores later duplicates and
        // skips indexes that Slot does not find.
        for (ULONG i = 0; i < pded->c; ++i) {
            const size_t slot = Slot(pded->pdrvfn[i].iFunc);
            if (slot < std::size(kHookable) && !block->saved[slot]) block->saved[slot] = pded->pdrvfn[i].pfn;
        }
        *pDevOem = block;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE DisablePDEV(PDEVOBJ pdevobj) override
    {
        Log("DisablePDEV");
        // pdevOEM is cleared after the delete, so the pointer is not left pointing at the freed
        // Block.
        delete static_cast<Block*>(pdevobj->pdevOEM);
        pdevobj->pdevOEM = nullptr;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE ResetPDEV(PDEVOBJ oldDevice, PDEVOBJ newDevice) override
    {
        Log("ResetPDEV");
        *static_cast<Block*>(newDevice->pdevOEM) = *static_cast<Block*>(oldDevice->pdevOEM);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* unknown) override
    {
        // Tries the core helper first and the driver helper second, each kept at most once. An
        // object offering both is taken as core on the first call and as driver on the second;
        // further calls are refused.
        if (!core_ && SUCCEEDED(core_.QueryFrom(unknown, IID_IPrintCorePS2))) {
            Log("PublishDriverInterface core");
            return S_OK;
        }
        if (!driver_ && SUCCEEDED(driver_.QueryFrom(unknown, IID_IPrintOemDriverPS))) {
            Log("PublishDriverInterface driver");
            return S_OK;
        }
        Log("PublishDriverInterface refused");
        return E_FAIL;
    }

    // Writes one line per injection point; at the prolog also the number of
    // features and the current staple option the core helper reports.
    HRESULT STDMETHODCALLTYPE Command(PDEVOBJ pdevobj, DWORD point, PVOID, DWORD, DWORD* result) override
    {
        // The spool line has the form "%FAKE <point>", ended by CR LF.
        Log("Command " + std::to_string(point));
        std::string text = "%FAKE " + std::to_string(point) + "\r\n";
        if (point == PSINJECT_BEGINPROLOG && core_) {
            DWORD needed = 0;
            // The first call, with no buffer, only learns the size the list needs.
            core_->EnumFeatures(pdevobj, 0, nullptr, 0, &needed);
            std::string features(needed, '\0');
            if (SUCCEEDED(core_->EnumFeatures(pdevobj, 0, features.data(), needed, &needed)))
                text +=
                    "%FAKE features " + std::to_string(std::count(features.begin(), features.end(), '\0') - 1) + "\r\n";
            // The literal's own terminator supplies the list's second NUL, and sizeof counts both.
            const char request[] = "KVStapleMode\0";
            char pairs[64] = {};
            if (SUCCEEDED(core_->GetOptions(pdevobj, 0, request, sizeof(request), pairs, sizeof(pairs), &needed)))
                text += std::string("%FAKE staple ") + (pairs + std::strlen(pairs) + 1) + "\r\n";
        }
        // Without a driver helper the line is only logged, never written to the spool.
        if (driver_) {
            DWORD written = 0;
            driver_->DrvWriteSpoolBuf(pdevobj, text.data(), static_cast<DWORD>(text.size()), &written);
        }
        *result = 0;
        return S_OK;
    }

    // Neither call is offered, so both answer E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE WritePrinter(PDEVOBJ, PVOID, DWORD, PDWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPDEVAdjustment(PDEVOBJ, DWORD, PVOID, DWORD, BOOL*) override { return E_NOTIMPL; }

private:
    friend ComObject;
    // Private, so the object is destroyed only through ComObject, which is a friend; the log then
    // records "Release".
    ~FakePlugin() { Log("Release"); }

    ComPtr<IPrintCorePS2> core_;
    ComPtr<IPrintOemDriverPS> driver_;  // released first
};

}  // namespace

// The fake serves its class without locks of its own to count.
LONG ServerLockCount = 0;

extern "C" {

// Logs, then serves only CLSID_OEMRENDER through ServeClassObject.
__attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    Log("DllGetClassObject");
    return ServeClassObject<FakePlugin>(CLSID_OEMRENDER, clsid, riid, ppv);
}

// Hands out the script's address, so a test's changes reach every later call of the plug-in.
__attribute__((visibility("default"))) FakePluginScript* FakePluginGetScript() { return &g_script; }
}
