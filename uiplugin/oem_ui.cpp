/*
 * Implements the IPrintOemUI2 methods the driver calls. Most methods run their work through
 * Guarded and hand it to a helper that turns a bool or a result into an HRESULT.
 * PublishDriverInterface stores the driver's helper interface in coreUi. DocumentPropertySheets
 * later passes that interface to the document pages, so the pages get a null interface if no
 * publish has succeeded.
 */
#include "uiplugin/oem_ui.h"

#include <cstring>
#include <utility>

#include "com/com_guard.h"
#include "devmode/private_devmode.h"
#include "settings/schema_fingerprint.h"
#include "uiplugin/capabilities.h"
#include "uiplugin/common_ui_prop.h"
#include "uiplugin/document_pages.h"
#include "uiplugin/printer_events.h"
#include "uiplugin/ui_devmode.h"

namespace {

// Records the Win32 reason so a caller can tell a bad mode from a short buffer; the HRESULT itself
// is always E_FAIL.
HRESULT FailWith(DWORD error)
{
    SetLastError(error);
    return E_FAIL;
}

// Property-sheet results count as success only when positive; zero and negatives fail.
HRESULT FromResult(LONG_PTR result) { return result > 0 ? S_OK : E_FAIL; }

}  // namespace

HRESULT IOemUI::GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded)
{
    return Guarded([&]() -> HRESULT {
        DWORD value = 0;
        // Each supported mode yields exactly one DWORD.
        switch (dwMode) {
        case OEMGI_GETSIGNATURE:
            value = kPrivateDevmodeSignature;
            break;
        case OEMGI_GETINTERFACEVERSION:
            value = PRINTER_OEMINTF_VERSION;
            break;
        case OEMGI_GETVERSION:
            value = ComputeSchemaFingerprint();
            break;
        default:
            // An unknown mode reports that it needs zero bytes.
            if (pcbNeeded) *pcbNeeded = 0;
            return FailWith(ERROR_INVALID_PARAMETER);
        }
        // The needed size is set before the buffer check, so a probe with a null buffer still
        // learns that 4 bytes are needed.
        if (pcbNeeded) *pcbNeeded = sizeof(value);
        if (!pBuffer || cbSize < sizeof(value)) return FailWith(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(pBuffer, &value, sizeof(value));
        return S_OK;
    });
}

HRESULT IOemUI::DevMode(DWORD dwMode, POEMDMPARAM pOemDMParam)
{
    return Guarded([&]() -> HRESULT { return HandleDevMode(dwMode, pOemDMParam) ? S_OK : E_FAIL; });
}

HRESULT IOemUI::PublishDriverInterface(IUnknown* pIUnknown)
{
    // A repeated publish keeps the first interface and succeeds without querying again.
    if (coreUi) return S_OK;
    if (!pIUnknown) return E_FAIL;
    ComPtr<IPrintCoreUI2> core;
    // IPrintCoreUI2 is preferred; the move converts it to its base, IPrintOemDriverUI, for
    // storage.
    if (SUCCEEDED(core.QueryFrom(pIUnknown, IID_IPrintCoreUI2)) && core) {
        coreUi = std::move(core);
        return S_OK;
    }
    if (SUCCEEDED(coreUi.QueryFrom(pIUnknown, IID_IPrintOemDriverUI)) && coreUi) return S_OK;
    // Clears anything a failed query may have left in coreUi.
    coreUi.Reset();
    return E_FAIL;
}

HRESULT IOemUI::CommonUIProp(DWORD dwMode, POEMCUIPPARAM pOemCUIPParam)
{
    return Guarded([&]() { return HandleCommonUIProp(dwMode, pOemCUIPParam); });
}

HRESULT IOemUI::DocumentPropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam)
{
    return Guarded([&]() { return FromResult(AddDocumentPages(pPSUIInfo, lParam, coreUi.Get())); });
}

// The plug-in adds no page to the printer sheet.
HRESULT IOemUI::DevicePropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam)
{
    if (!pPSUIInfo) return E_FAIL;
    LONG_PTR result = 0;
    // INIT and DESTROY report 1; SET_RESULT passes the sheet's own result through; any other
    // reason reports 0 and so E_FAIL.
    switch (pPSUIInfo->Reason) {
    case PROPSHEETUI_REASON_INIT:
    case PROPSHEETUI_REASON_DESTROY:
        result = 1;
        break;
    case PROPSHEETUI_REASON_SET_RESULT: {
        const auto* setResult = reinterpret_cast<const SETRESULT_INFO*>(lParam);
        result = setResult ? setResult->Result : 0;
        break;
    }
    default:
        break;
    }
    // The result is written even when the call fails.
    pPSUIInfo->Result = static_cast<ULONG_PTR>(result);
    return FromResult(result);
}

HRESULT IOemUI::DevQueryPrintEx(POEMUIOBJ, PDEVQUERYPRINT_INFO, PDEVMODEW, PVOID) { return E_NOTIMPL; }

HRESULT IOemUI::DeviceCapabilities(POEMUIOBJ, HANDLE hPrinter, PWSTR, WORD wCapability, PVOID pOutput, PDEVMODEW, PVOID,
                                   DWORD dwOld, DWORD* dwResult)
{
    // Preset to the driver's value, so dwResult holds something if the guarded body never reaches
    // its own assignment.
    if (dwResult) *dwResult = dwOld;
    return Guarded([&]() -> HRESULT {
        const CapabilityAnswer answer = AnswerDeviceCapabilities(hPrinter, wCapability, dwOld, pOutput);
        if (dwResult) *dwResult = answer.result;
        return answer.hr;
    });
}

HRESULT IOemUI::UpgradePrinter(DWORD dwLevel, PBYTE pDriverUpgradeInfo)
{
    return Guarded([&]() { return StoreSchemaDescription(dwLevel, pDriverUpgradeInfo) ? S_OK : E_FAIL; });
}

HRESULT IOemUI::PrinterEvent(PWSTR pPrinterName, INT iDriverEvent, DWORD, LPARAM)
{
    return Guarded([&]() { return HandlePrinterEvent(pPrinterName, iDriverEvent) ? S_OK : E_FAIL; });
}

HRESULT IOemUI::DriverEvent(DWORD, DWORD, LPBYTE, LPARAM) { return E_NOTIMPL; }

HRESULT IOemUI::QueryColorProfile(HANDLE, POEMUIOBJ, PDEVMODEW, PVOID, ULONG, PVOID, ULONG*, ULONG*)
{
    return E_NOTIMPL;
}

HRESULT IOemUI::FontInstallerDlgProc(HWND, UINT, WPARAM, LPARAM) { return E_NOTIMPL; }

HRESULT IOemUI::UpdateExternalFonts(HANDLE, HANDLE, PWSTR) { return E_NOTIMPL; }

// The driver sends no blank back pages for duplex; every other attribute
// stays as the driver filled it.
HRESULT IOemUI::QueryJobAttributes(HANDLE, PDEVMODEW, DWORD dwLevel, LPBYTE lpAttributeInfo)
{
    // Other levels and a null buffer get E_NOTIMPL, and the buffer is left untouched.
    if (dwLevel != 4 || !lpAttributeInfo) return E_NOTIMPL;
    // The OR keeps the duplex flags the driver already set.
    reinterpret_cast<ATTRIBUTE_INFO_4*>(lpAttributeInfo)->dwDuplexFlags |= DONT_SEND_EXTRA_PAGES_FOR_DUPLEX;
    return S_OK;
}

// The driver drops its own document pages; its device pages stay.
HRESULT IOemUI::HideStandardUI(DWORD dwMode) { return dwMode == OEMCUIP_DOCPROP ? S_OK : E_NOTIMPL; }

HRESULT IOemUI::DocumentEvent(HANDLE, HDC, INT, ULONG, PVOID, ULONG, PVOID, INT*) { return E_NOTIMPL; }
