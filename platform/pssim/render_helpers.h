// The rendering half's helper objects that the driver hands its plug-in:
// IPrintOemDriverPS (writes into the job) and IPrintCorePS2 (the PPD's
// features and options, the current selections and the options' code).
#pragma once

#include <string>
#include <vector>

#include "psdriver/oem_render.h"
#include "pssim/ppd.h"

// What the helpers work on: the PPD, the devices the driver has enabled (a
// call for any other device object is refused), and the job text.  The
// current options are the option slots of the device's DEVMODE.
struct RenderDriverState {
    const PpdFile* ppd = nullptr;
    std::vector<PDEVOBJ> devices;
    std::string job;

    bool IsDevice(PDEVOBJ pdevobj) const;
};

// Both helpers hold the state until Detach; a plug-in that keeps a helper
// past the driver's end gets E_FAIL from every call instead of reaching
// freed memory.
class DriverHelperPS final : public IPrintOemDriverPS {
public:
    explicit DriverHelperPS(RenderDriverState* state) : state_(state) {}
    void Detach() { state_ = nullptr; }
    LONG References() const { return refs_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                               DWORD* pdwResult) override;

private:
    ~DriverHelperPS() = default;
    LONG refs_ = 1;
    RenderDriverState* state_;
};

class CoreHelperPS final : public IPrintCorePS2 {
public:
    explicit CoreHelperPS(RenderDriverState* state) : state_(state) {}
    void Detach() { state_ = nullptr; }
    LONG References() const { return refs_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE EnumFeatures(PDEVOBJ pdevobj, DWORD dwFlags, PSTR pmszFeatureList, DWORD cbSize,
                                           PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE EnumOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                          PSTR pmszOptionList, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pmszFeaturesRequested, DWORD cbIn,
                                         PSTR pmszFeatureOptionBuf, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetOptionAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                 PCSTR pszOptionKeyword, PCSTR pszAttribute, PDWORD pdwDataType,
                                                 PBYTE pbData, DWORD cbSize, PDWORD pcbNeeded) override;

private:
    ~CoreHelperPS() = default;
    LONG refs_ = 1;
    RenderDriverState* state_;
};
