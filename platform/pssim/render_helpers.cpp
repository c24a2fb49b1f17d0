/*
 * Implements the two helper objects a render plug-in receives: one appends bytes to the shared job
 * text, and the other answers questions about the PPD's features, the option keywords, the
 * device's current selections and each option's invocation code. Every method first checks whether
 * the helper has been detached; if so it returns E_FAIL. It then refuses nonzero flags, a missing
 * size output and any device object not enabled in the shared state. The list answers are built as
 * strings and handed to CopyHelperAnswer. As the tests show, a short buffer gives E_OUTOFMEMORY
 * with the needed size and leaves the buffer untouched.
 */
#include "pssim/render_helpers.h"

#include <algorithm>
#include <cstring>

#include "pssim/driver_devmode.h"
#include "pssim/feature_lists.h"

bool RenderDriverState::IsDevice(PDEVOBJ pdevobj) const
{
    // A null device is never a device; otherwise this is a linear search of the devices enabled
    // through EnablePDEV.
    return pdevobj && std::find(devices.begin(), devices.end(), pdevobj) != devices.end();
}

HRESULT DriverHelperPS::DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize, DWORD* pdwResult)
{
    // Detach clears state_, so a helper the plug-in keeps after the driver ends fails here before
    // it touches any state.
    if (!state_) return E_FAIL;
    // A null buffer is accepted only with a zero count, which appends nothing.
    if (!state_->IsDevice(pdevobj) || (!pBuffer && cbSize)) return E_INVALIDARG;
    // The job string is the same one the host's own Write appends to, so plug-in output and driver
    // text interleave in call order.
    state_->job.append(static_cast<const char*>(pBuffer), cbSize);
    // The count is optional; when given it is always the full size, because the append takes every
    // byte.
    if (pdwResult) *pdwResult = cbSize;
    return S_OK;
}

HRESULT CoreHelperPS::EnumFeatures(PDEVOBJ pdevobj, DWORD dwFlags, PSTR pmszFeatureList, DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_) return E_FAIL;
    if (dwFlags || !pcbNeeded || !state_->IsDevice(pdevobj)) return E_INVALIDARG;
    // The answer is a list of NUL-ended keywords closed by an extra NUL; for a PPD with PageSize
    // and KVStapleMode it is 23 bytes.
    return CopyHelperAnswer(FeatureKeywordList(*state_->ppd), pmszFeatureList, cbSize, pcbNeeded);
}

HRESULT CoreHelperPS::EnumOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword, PSTR pmszOptionList,
                                  DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_) return E_FAIL;
    std::string list;
    // OptionKeywordList returning false for an unknown feature keyword is reported as
    // E_INVALIDARG, the same as a bad argument.
    if (dwFlags || !pcbNeeded || !pszFeatureKeyword || !state_->IsDevice(pdevobj) ||
        !OptionKeywordList(*state_->ppd, pszFeatureKeyword, list))
        return E_INVALIDARG;
    return CopyHelperAnswer(list, pmszOptionList, cbSize, pcbNeeded);
}

HRESULT CoreHelperPS::GetOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pmszFeaturesRequested, DWORD cbIn,
                                 PSTR pmszFeatureOptionBuf, DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_) return E_FAIL;
    std::string pairs;
    // The current selections are read from the option slots of this device's public DEVMODE.
    // SelectedOptionPairs also refuses a request list that does not end within cbIn.
    if (dwFlags || !pcbNeeded || !state_->IsDevice(pdevobj) ||
        !SelectedOptionPairs(*state_->ppd, GetDriverOptions(pdevobj->pPublicDM, *state_->ppd), pmszFeaturesRequested,
                             cbIn, pairs))
        return E_INVALIDARG;
    return CopyHelperAnswer(pairs, pmszFeatureOptionBuf, cbSize, pcbNeeded);
}

HRESULT CoreHelperPS::GetOptionAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                         PCSTR pszOptionKeyword, PCSTR pszAttribute, PDWORD pdwDataType, PBYTE pbData,
                                         DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_) return E_FAIL;
    if (dwFlags || !pcbNeeded || !pdwDataType || !pszFeatureKeyword || !pszOptionKeyword || !pszAttribute ||
        !state_->IsDevice(pdevobj))
        return E_INVALIDARG;
    const int feature = state_->ppd->FindFeature(pszFeatureKeyword);
    // Invocation is the only attribute answered; any other name, such as DisplayName, is refused.
    if (feature < 0 || std::strcmp(pszAttribute, "Invocation") != 0) return E_INVALIDARG;
    const PpdFeature& f = state_->ppd->features[feature];
    const int option = f.FindOption(pszOptionKeyword);
    if (option < 0) return E_INVALIDARG;
    *pdwDataType = kADT_BINARY;
    return CopyHelperAnswer(f.options[option].invocation, pbData, cbSize, pcbNeeded);
}
