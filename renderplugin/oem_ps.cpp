/*
 * Gives IOemPS its methods. GetInfo answers with four-byte values, DevMode hands over to
 * HandleDevMode, and EnableDriver gives the driver the static hook table. EnablePDEV allocates
 * each device's RenderPdevBlock, filled with the driver's own functions in hook order; DisablePDEV
 * frees it and ResetPDEV copies it to the new device. PublishDriverInterface keeps the two helper
 * interfaces, Command passes them on to WriteInjectionPoint, and DisableDriver drops them.
 */
#include "renderplugin/oem_ps.h"

#include <cstring>
#include <new>
#include <utility>

#include "com/com_guard.h"
#include "devmode/private_devmode.h"
#include "renderplugin/hook_table.h"
#include "renderplugin/injection_point_writer.h"
#include "renderplugin/render_devmode.h"
#include "renderplugin/render_pdev_block.h"
#include "settings/schema_fingerprint.h"

namespace {

// Exactly four bytes are copied, so a larger buffer keeps the rest as it was. A null or too small
// buffer writes nothing and fails with ERROR_INSUFFICIENT_BUFFER.
HRESULT WriteInfoValue(DWORD value, PVOID buffer, DWORD size)
{
    if (!buffer || size < sizeof(value)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    std::memcpy(buffer, &value, sizeof(value));
    return S_OK;
}

// The publisher information is not given, but the driver learns its size.
constexpr DWORD kPublisherInfoSize = 8;

}  // namespace

HRESULT IOemPS::GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded)
{
    return Guarded([&]() -> HRESULT {
        // This check comes first, so every mode, even a valid one, fails without pcbNeeded and
        // writes nothing.
        if (!pcbNeeded) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return E_FAIL;
        }
        switch (dwMode) {
        // The size is reported but no buffer is touched.
        case OEMGI_GETPUBLISHERINFO:
            *pcbNeeded = kPublisherInfoSize;
            return E_NOTIMPL;
        case OEMGI_GETSIGNATURE:
            *pcbNeeded = sizeof(DWORD);
            return WriteInfoValue(kPrivateDevmodeSignature, pBuffer, cbSize);
        case OEMGI_GETVERSION:
            *pcbNeeded = sizeof(DWORD);
            // This is the same fingerprint that the block's PDVersion line carries.
            return WriteInfoValue(ComputeSchemaFingerprint(), pBuffer, cbSize);
        case OEMGI_GETREQUESTEDHELPERINTERFACES:
            *pcbNeeded = sizeof(DWORD);
            return WriteInfoValue(OEMPUBLISH_IPRINTCOREHELPER, pBuffer, cbSize);
        // Unknown modes leave *pcbNeeded as it was.
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return E_FAIL;
        }
    });
}

HRESULT IOemPS::DevMode(DWORD dwMode, POEMDMPARAM pOemDMParam)
{
    return Guarded([&]() -> HRESULT {
        // HandleDevMode reports failure as false, which becomes E_FAIL with
        // ERROR_INVALID_PARAMETER. The tests show this for a null parameter block.
        if (HandleDevMode(dwMode, pOemDMParam)) return S_OK;
        SetLastError(ERROR_INVALID_PARAMETER);
        return E_FAIL;
    });
}

HRESULT IOemPS::EnableDriver(DWORD, DWORD, PDRVENABLEDATA pded)
{
    // A null pded is accepted, and the call still succeeds.
    if (pded) {
        pded->iDriverVersion = PRINTER_OEMINTF_VERSION;
        pded->c = kHookCount;
        // The driver only reads the table.
        pded->pdrvfn = const_cast<DRVFN*>(HookTable);
    }
    return S_OK;
}

HRESULT IOemPS::DisableDriver()
{
    driverPs.Reset();
    corePs.Reset();
    return S_OK;
}

HRESULT IOemPS::EnablePDEV(PDEVOBJ, PWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG, DEVINFO*, DRVENABLEDATA* pded,
                           PDEVOEM* pDevOem)
{
    // *pDevOem is cleared before any other check, so every later failure leaves it null.
    if (!pDevOem) return E_FAIL;
    *pDevOem = nullptr;
    // A zero count with a null table is accepted as a driver that has no functions of its own.
    if (!pded || (pded->c && !pded->pdrvfn)) return E_FAIL;
    auto* block = new (std::nothrow) RenderPdevBlock{};
    if (!block) return E_FAIL;
    // For each hook, the first matching driver entry wins. Hooks the driver lacks keep the null
    // that the {} value-initialisation left.
    for (size_t k = 0; k < kHookCount; ++k) {
        for (ULONG i = 0; i < pded->c; ++i) {
            if (pded->pdrvfn[i].iFunc == kHookedFunctions[k]) {
                block->savedDriverEntries[k] = pded->pdrvfn[i].pfn;
                break;
            }
        }
    }
    *pDevOem = block;
    return S_OK;
}

HRESULT IOemPS::DisablePDEV(PDEVOBJ pdevobj)
{
    if (pdevobj && pdevobj->pdevOEM) {
        // Clearing pdevOEM makes a second DisablePDEV on the same device do nothing.
        delete static_cast<RenderPdevBlock*>(pdevobj->pdevOEM);
        pdevobj->pdevOEM = nullptr;
    }
    return S_OK;
}

HRESULT IOemPS::ResetPDEV(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew)
{
    // The whole block is copied, saved driver entries included, over the new device's own block.
    // Nothing is copied unless both devices have one.
    if (pdevobjOld && pdevobjNew && pdevobjOld->pdevOEM && pdevobjNew->pdevOEM)
        *static_cast<RenderPdevBlock*>(pdevobjNew->pdevOEM) = *static_cast<const RenderPdevBlock*>(pdevobjOld->pdevOEM);
    return S_OK;
}

HRESULT IOemPS::PublishDriverInterface(IUnknown* pIUnknown)
{
    if (!pIUnknown) return E_FAIL;
    // The core helper is looked for on every call until one call provides it, and a failed lookup
    // is ignored.
    if (!corePs) corePs.QueryFrom(pIUnknown, IID_IPrintCorePS2);
    if (driverPs) return S_OK;
    ComPtr<IPrintOemDriverPS> driver;
    // A call that offers no driver helper fails, even when it has just provided the core helper.
    if (FAILED(driver.QueryFrom(pIUnknown, IID_IPrintOemDriverPS)) || !driver) return E_FAIL;
    driverPs = std::move(driver);
    return S_OK;
}

HRESULT IOemPS::Command(PDEVOBJ pdevobj, DWORD dwIndex, PVOID, DWORD, DWORD* pdwResult)
{
    return Guarded([&]() -> HRESULT {
        // The lambda returns S_OK, and the outcome of the injection goes into pdwResult. Helpers
        // that were never published are passed as null.
        WriteInjectionPoint(pdevobj, dwIndex, driverPs.Get(), corePs.Get(), pdwResult);
        return S_OK;
    });
}

HRESULT IOemPS::WritePrinter(PDEVOBJ, PVOID, DWORD, PDWORD) { return E_NOTIMPL; }

HRESULT IOemPS::GetPDEVAdjustment(PDEVOBJ, DWORD, PVOID, DWORD, BOOL*) { return E_NOTIMPL; }
