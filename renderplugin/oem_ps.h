// The plug-in object the driver's rendering half creates: IOemPS, the
// driver's IPrintOemPS2 slot by slot.  The slots with real work hand over to
// the hook table, the DEVMODE handling and the injection-point writer.
#pragma once

#include "com/com_object.h"
#include "com/com_ptr.h"
#include "psdriver/oem_render.h"

class IOemPS final : public ComObject<IOemPS, IPrintOemPS2> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IPrintOemPS, &IID_IPrintOemPS2};

    IOemPS() = default;

    HRESULT STDMETHODCALLTYPE GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE DevMode(DWORD dwMode, POEMDMPARAM pOemDMParam) override;

    HRESULT STDMETHODCALLTYPE EnableDriver(DWORD DriverVersion, DWORD cbSize, PDRVENABLEDATA pded) override;
    HRESULT STDMETHODCALLTYPE DisableDriver() override;
    // Creates the device's block with the driver's own function for every
    // hooked index (null where the driver has none).  A missing block-out
    // pointer or driver table, or no memory for the block: E_FAIL.
    HRESULT STDMETHODCALLTYPE EnablePDEV(PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns, HSURF* phsurfPatterns,
                                         ULONG cjGdiInfo, GDIINFO* pGdiInfo, ULONG cjDevInfo, DEVINFO* pDevInfo,
                                         DRVENABLEDATA* pded, PDEVOEM* pDevOem) override;
    HRESULT STDMETHODCALLTYPE DisablePDEV(PDEVOBJ pdevobj) override;
    HRESULT STDMETHODCALLTYPE ResetPDEV(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew) override;

    // Keeps the core helper from whichever call offers it first and the
    // driver helper from the first call that offers it.
    HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* pIUnknown) override;
    HRESULT STDMETHODCALLTYPE Command(PDEVOBJ pdevobj, DWORD dwIndex, PVOID pData, DWORD cbSize,
                                      DWORD* pdwResult) override;

    HRESULT STDMETHODCALLTYPE WritePrinter(PDEVOBJ pdevobj, PVOID pBuf, DWORD cbBuffer, PDWORD pcbWritten) override;
    HRESULT STDMETHODCALLTYPE GetPDEVAdjustment(PDEVOBJ pdevobj, DWORD dwAdjustType, PVOID pBuf, DWORD cbBuffer,
                                                BOOL* pbAdjustmentDone) override;

private:
    friend ComObject;
    // The last release drops the helpers.
    ~IOemPS() = default;

    ComPtr<IPrintOemDriverPS> driverPs;  // every byte we add to the job goes through it
    ComPtr<IPrintCorePS2> corePs;        // the PPD's features, options and code
};
