#include "pssim/ui_helpers.h"

#include "pssim/driver_devmode.h"
#include "pssim/feature_lists.h"

namespace {

DEVMODEW* Dm(std::vector<BYTE>& devmode) { return reinterpret_cast<DEVMODEW*>(devmode.data()); }

HRESULT SetOptionsOf(UiDriverState& use, DWORD flags, PCSTR buffer, DWORD cbIn, PDWORD result)
{
    std::vector<std::pair<size_t, size_t>> picks;
    if ((flags != SETOPTIONS_FLAG_RESOLVE_CONFLICT && flags != SETOPTIONS_FLAG_KEEP_CONFLICT) || !result ||
        !ReadOptionPairs(*use.ppd, buffer, cbIn, picks))
        return E_INVALIDARG;
    if (use.refuseLists && picks.size() > 1)
        return E_FAIL;
    // The simulated PPD has no constraints, so no choice conflicts.
    for (const auto& [feature, option] : picks)
        SetDriverOption(Dm(*use.devmode), feature, option);
    *result = SETOPTIONS_RESULT_NO_CONFLICT;
    return S_OK;
}

}  // namespace

UiDriverState* CoreHelperUI::Use(POEMUIOBJ poemuiobj) const
{
    return state_ && poemuiobj && poemuiobj == state_->uiObject && state_->devmode ? state_ : nullptr;
}

HRESULT CoreHelperUI::DrvGetDriverSetting(PVOID, PCSTR, PVOID, DWORD, PDWORD, PDWORD) { return E_NOTIMPL; }

HRESULT CoreHelperUI::DrvUpgradeRegistrySetting(HANDLE, PCSTR, PCSTR) { return E_NOTIMPL; }

HRESULT CoreHelperUI::DrvUpdateUISetting(PVOID, PVOID, DWORD, DWORD) { return E_NOTIMPL; }

HRESULT CoreHelperUI::GetOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pmszFeaturesRequested, DWORD cbIn,
                                 PSTR pmszFeatureOptionBuf, DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_)
        return E_FAIL;
    UiDriverState* use = Use(poemuiobj);
    std::string pairs;
    if (!use || dwFlags || !pcbNeeded ||
        !SelectedOptionPairs(*use->ppd, Dm(*use->devmode), pmszFeaturesRequested, cbIn, pairs))
        return E_INVALIDARG;
    return CopyHelperAnswer(pairs, pmszFeatureOptionBuf, cbSize, pcbNeeded);
}

HRESULT CoreHelperUI::SetOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pmszFeatureOptionBuf, DWORD cbIn,
                                 PDWORD pdwResult)
{
    if (!state_)
        return E_FAIL;
    UiDriverState* use = Use(poemuiobj);
    if (!use)
        return E_INVALIDARG;
    const HRESULT hr = SetOptionsOf(*use, dwFlags, pmszFeatureOptionBuf, cbIn, pdwResult);
    use->setOptionsCalls.push_back(
        {dwFlags, pmszFeatureOptionBuf ? std::string(pmszFeatureOptionBuf, cbIn) : std::string(), hr});
    return hr;
}

HRESULT CoreHelperUI::EnumConstrainedOptions(POEMUIOBJ, DWORD, PCSTR, PSTR, DWORD, PDWORD) { return E_NOTIMPL; }

HRESULT CoreHelperUI::WhyConstrained(POEMUIOBJ, DWORD, PCSTR, PCSTR, PSTR, DWORD, PDWORD) { return E_NOTIMPL; }

HRESULT CoreHelperUI::GetGlobalAttribute(POEMUIOBJ, DWORD, PCSTR, PDWORD, PBYTE, DWORD, PDWORD) { return E_NOTIMPL; }

HRESULT CoreHelperUI::GetFeatureAttribute(POEMUIOBJ, DWORD, PCSTR, PCSTR, PDWORD, PBYTE, DWORD, PDWORD)
{
    return E_NOTIMPL;
}

HRESULT CoreHelperUI::GetOptionAttribute(POEMUIOBJ, DWORD, PCSTR, PCSTR, PCSTR, PDWORD, PBYTE, DWORD, PDWORD)
{
    return E_NOTIMPL;
}

HRESULT CoreHelperUI::EnumFeatures(POEMUIOBJ poemuiobj, DWORD dwFlags, PSTR pmszFeatureList, DWORD cbSize,
                                   PDWORD pcbNeeded)
{
    if (!state_)
        return E_FAIL;
    UiDriverState* use = Use(poemuiobj);
    if (!use || dwFlags || !pcbNeeded)
        return E_INVALIDARG;
    return CopyHelperAnswer(FeatureKeywordList(*use->ppd), pmszFeatureList, cbSize, pcbNeeded);
}

HRESULT CoreHelperUI::EnumOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword, PSTR pmszOptionList,
                                  DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_)
        return E_FAIL;
    UiDriverState* use = Use(poemuiobj);
    std::string list;
    if (!use || dwFlags || !pcbNeeded || !pszFeatureKeyword || !OptionKeywordList(*use->ppd, pszFeatureKeyword, list))
        return E_INVALIDARG;
    return CopyHelperAnswer(list, pmszOptionList, cbSize, pcbNeeded);
}

HRESULT CoreHelperUI::QuerySimulationSupport(HANDLE, DWORD, PBYTE, DWORD, PDWORD) { return E_NOTIMPL; }
