/*
 * Implements the UI helper's methods and the two transfers between the DEVMODE's option slots and
 * the helper's own selections. Every implemented query first passes Use, which admits only the
 * current use's UI object with complete selections; after Detach every call returns E_FAIL.
 * GetOptions, EnumFeatures and EnumOptions build a NUL-separated list and copy it out through
 * CopyHelperAnswer. SetOptions changes only the selections, and the slots change only when
 * StoreDriverSelections runs. The DriverScript switches bend these answers.
 */
#include "pssim/ui_helpers.h"

#include "pssim/driver_devmode.h"
#include "pssim/feature_lists.h"

namespace {

// The vector's bytes begin with the DEVMODEW; the pointer is valid only until the vector
// reallocates.
DEVMODEW* Dm(std::vector<BYTE>& devmode) { return reinterpret_cast<DEVMODEW*>(devmode.data()); }

// Both indexes must be in range for the PPD.
FeatureOption Choice(const PpdFile& ppd, size_t feature, size_t option)
{
    return {ppd.features[feature].keyword, ppd.features[feature].options[option].keyword};
}

HRESULT SetOptionsOf(UiDriverState& use, DWORD flags, PCSTR buffer, DWORD cbIn, PDWORD result)
{
    std::vector<std::pair<size_t, size_t>> picks;
    // The flags must be exactly one of the two, and the pairs must all parse; otherwise nothing is
    // changed.
    if ((flags != SETOPTIONS_FLAG_RESOLVE_CONFLICT && flags != SETOPTIONS_FLAG_KEEP_CONFLICT) || !result ||
        !ReadOptionPairs(*use.ppd, buffer, cbIn, picks))
        return E_INVALIDARG;
    // Refuses before applying any pair, so the selections stay untouched.
    if (use.script.refuseLists && picks.size() > 1) return E_FAIL;
    DWORD answer = SETOPTIONS_RESULT_NO_CONFLICT;
    // Each pick is applied even under RESOLVE_CONFLICT, and a later pair for the same feature
    // overrides an earlier one; a single listed conflict makes the whole answer CONFLICT_REMAINED.
    for (const auto& [feature, option] : picks) {
        use.selections[feature] = option;
        if (use.script.conflicts.count(Choice(*use.ppd, feature, option))) answer = SETOPTIONS_RESULT_CONFLICT_REMAINED;
    }
    *result = answer;
    return S_OK;
}

// The feature list as the script has the driver state it.
std::string ScriptedFeatureList(const UiDriverState& use)
{
    std::string list = FeatureKeywordList(*use.ppd);
    // Inserting before the last character keeps the list's final NUL last: "A\0B\0\0" plus X gives
    // "A\0B\0X\0\0".
    for (const std::string& extra : use.script.extraFeatures) list.insert(list.size() - 1, extra + '\0');
    if (use.script.duplicateFeature && !use.ppd->features.empty())
        list.insert(list.size() - 1, use.ppd->features.front().keyword + '\0');
    if (use.script.featureListPastItsSize && list.size() >= 2)
        list.resize(list.size() - 2);  // the last name's NUL and the end
    return list;
}

}  // namespace

void LoadDriverSelections(UiDriverState& state)
{
    // Does nothing without a PPD or with a missing or empty DEVMODE.
    if (state.ppd && state.devmode && !state.devmode->empty()) {
        state.selections = GetDriverOptions(Dm(*state.devmode), *state.ppd);
        state.publicPart = *Dm(*state.devmode);
    }
}

bool StoreDriverSelections(UiDriverState& state)
{
    if (!state.ppd || !state.devmode || state.devmode->empty() || state.selections.size() != state.ppd->features.size())
        return false;
    // Compares the old snapshot with the current public part, so the snapshot must be refreshed
    // only after this call or a paper or tray change would go unseen.
    FollowPublicPaperAndTray(state.publicPart, *Dm(*state.devmode), *state.ppd, state.selections);
    state.publicPart = *Dm(*state.devmode);
    for (size_t k = 0; k < state.selections.size(); ++k) {
        const auto scripted = state.script.slots.find(Choice(*state.ppd, k, state.selections[k]));
        SetDriverSlot(Dm(*state.devmode), k,
                      scripted != state.script.slots.end() ? scripted->second : DriverOptionSlot(state.selections[k]));
    }
    // The pre-increment counts stores from 1, so the first store checks for 1 in announcedStores.
    return state.script.announcedStores.count(++state.stores) != 0;
}

UiDriverState* CoreHelperUI::Use(POEMUIOBJ poemuiobj) const
{
    // Admits only the current use's UI object, and only while a DEVMODE is set and every PPD
    // feature has a selection.
    return state_ && poemuiobj && poemuiobj == state_->uiObject && state_->devmode &&
                   state_->selections.size() == state_->ppd->features.size()
               ? state_
               : nullptr;
}

HRESULT CoreHelperUI::DrvGetDriverSetting(PVOID, PCSTR, PVOID, DWORD, PDWORD, PDWORD) { return E_NOTIMPL; }

HRESULT CoreHelperUI::DrvUpgradeRegistrySetting(HANDLE, PCSTR, PCSTR) { return E_NOTIMPL; }

HRESULT CoreHelperUI::DrvUpdateUISetting(PVOID, PVOID, DWORD, DWORD) { return E_NOTIMPL; }

HRESULT CoreHelperUI::GetOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pmszFeaturesRequested, DWORD cbIn,
                                 PSTR pmszFeatureOptionBuf, DWORD cbSize, PDWORD pcbNeeded)
{
    // E_FAIL after Detach, and E_INVALIDARG for another object, nonzero flags or an unreadable
    // request.
    if (!state_) return E_FAIL;
    UiDriverState* use = Use(poemuiobj);
    std::string pairs;
    if (!use || dwFlags || !pcbNeeded ||
        !SelectedOptionPairs(*use->ppd, use->selections, pmszFeaturesRequested, cbIn, pairs))
        return E_INVALIDARG;
    // The answer becomes a single NUL.
    if (use->script.emptySelections) pairs.assign(1, '\0');
    return CopyHelperAnswer(pairs, pmszFeatureOptionBuf, cbSize, pcbNeeded);
}

HRESULT CoreHelperUI::SetOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pmszFeatureOptionBuf, DWORD cbIn,
                                 PDWORD pdwResult)
{
    if (!state_) return E_FAIL;
    UiDriverState* use = Use(poemuiobj);
    if (!use) return E_INVALIDARG;
    const HRESULT hr = SetOptionsOf(*use, dwFlags, pmszFeatureOptionBuf, cbIn, pdwResult);
    // Recorded whatever the outcome, with cbIn bytes of the buffer, or an empty string when the
    // buffer is null.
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
    if (!state_) return E_FAIL;
    UiDriverState* use = Use(poemuiobj);
    if (!use || dwFlags || !pcbNeeded) return E_INVALIDARG;
    return CopyHelperAnswer(ScriptedFeatureList(*use), pmszFeatureList, cbSize, pcbNeeded);
}

HRESULT CoreHelperUI::EnumOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword, PSTR pmszOptionList,
                                  DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_) return E_FAIL;
    UiDriverState* use = Use(poemuiobj);
    std::string list;
    // An unknown feature keyword also gives E_INVALIDARG.
    if (!use || dwFlags || !pcbNeeded || !pszFeatureKeyword || !OptionKeywordList(*use->ppd, pszFeatureKeyword, list))
        return E_INVALIDARG;
    return CopyHelperAnswer(list, pmszOptionList, cbSize, pcbNeeded);
}

HRESULT CoreHelperUI::QuerySimulationSupport(HANDLE, DWORD, PBYTE, DWORD, PDWORD) { return E_NOTIMPL; }
