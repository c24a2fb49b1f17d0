// The rendering half's helper objects that the driver hands its plug-in:
// IPrintOemDriverPS (writes into the job) and IPrintCorePS2 (the PPD's
// features and options, the current selections and the options' code).
#pragma once

#include <string>
#include <vector>

#include "com/com_object.h"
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
class DriverHelperPS final : public ComObject<DriverHelperPS, IPrintOemDriverPS> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IPrintOemDriverPS};

    explicit DriverHelperPS(RenderDriverState* state) : state_(state) {}
    void Detach() { state_ = nullptr; }

    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize, DWORD* pdwResult) override;

private:
    friend ComObject;
    ~DriverHelperPS() = default;
    RenderDriverState* state_;
};

class CoreHelperPS final : public ComObject<CoreHelperPS, IPrintCorePS2> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IPrintCorePS2};

    explicit CoreHelperPS(RenderDriverState* state) : state_(state) {}
    void Detach() { state_ = nullptr; }

    HRESULT STDMETHODCALLTYPE EnumFeatures(PDEVOBJ pdevobj, DWORD dwFlags, PSTR pmszFeatureList, DWORD cbSize,
                                           PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE EnumOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword, PSTR pmszOptionList,
                                          DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pmszFeaturesRequested, DWORD cbIn,
                                         PSTR pmszFeatureOptionBuf, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetOptionAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                 PCSTR pszOptionKeyword, PCSTR pszAttribute, PDWORD pdwDataType,
                                                 PBYTE pbData, DWORD cbSize, PDWORD pcbNeeded) override;

private:
    friend ComObject;
    ~CoreHelperPS() = default;
    RenderDriverState* state_;
};
