// The UI half's helper object that the driver hands its plug-in: one object
// that answers IPrintOemDriverUI and, unless it plays an older driver,
// IPrintCoreUI2 over the PPD and the DEVMODE of the use in progress.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "com/com_object.h"
#include "psdriver/oem_ui.h"
#include "pssim/ppd.h"

// One SetOptions call as the plug-in made it.
struct SetOptionsCall {
    DWORD flags;
    std::string buffer;  // the cbIn bytes given
    HRESULT result;
};

// A (feature keyword, option keyword) pair of the PPD.
using FeatureOption = std::pair<std::string, std::string>;

// How a test makes the driver behave; all off, the driver answers from the
// PPD and the selections like a sound one.
struct DriverScript {
    // SetOptions answers SETOPTIONS_RESULT_CONFLICT_REMAINED for these
    // choices (and still takes them, as with SETOPTIONS_FLAG_KEEP_CONFLICT).
    std::set<FeatureOption> conflicts;
    // The slot written for these choices in place of their encoding:
    // kDriverSlotElsewhere for a choice the driver keeps elsewhere, or one
    // value for two choices.
    std::map<FeatureOption, WORD> slots;
    // The stores (counted from 1) that the spooler announces to every window
    // with WM_WININICHANGE.
    std::set<int> announcedStores;
    // Features EnumFeatures lists after the PPD's, for which the driver keeps
    // no slot.
    std::vector<std::string> extraFeatures;
    // EnumFeatures names its first feature once more at the end.
    bool duplicateFeature = false;
    // EnumFeatures' last name runs past the size it states.
    bool featureListPastItsSize = false;
    // GetOptions answers the empty list.
    bool emptySelections = false;
    // SetOptions refuses every list of more than one pair (E_FAIL), as a
    // driver does that rejects a list whole.
    bool refuseLists = false;
};

// What the helper works on: the PPD, the driver's UI object of the use in
// progress (a call with any other object is refused) and that use's
// DEVMODE.  Like the real driver, the helper works on selections of its
// own, taken from the DEVMODE when the use begins (LoadDriverSelections),
// and writes them into the DEVMODE's option slots only when the driver
// stores its DEVMODE (StoreDriverSelections: CPSFUNC_SET_RESULT and the
// sheet's end).  Every SetOptions call is recorded.
struct UiDriverState {
    const PpdFile* ppd = nullptr;
    OEMUIOBJ* uiObject = nullptr;
    std::vector<BYTE>* devmode = nullptr;
    std::vector<size_t> selections;  // per PPD feature, the option's index
    // The DEVMODE's public part as the driver last saw it, whose paper and
    // tray the selections follow.
    DEVMODEW publicPart{};
    DriverScript script;
    std::vector<SetOptionsCall> setOptionsCalls;
    int stores = 0;  // StoreDriverSelections calls
};

// The selections := the DEVMODE's option slots.
void LoadDriverSelections(UiDriverState& state);
// The DEVMODE's option slots := the selections, after they follow a paper
// or tray changed in its public part; whether the script has the spooler
// announce this store.
bool StoreDriverSelections(UiDriverState& state);

// Holds the state until Detach; a plug-in that keeps the helper past the
// driver's end gets E_FAIL from every call instead of reaching freed memory.
// The driver's own setting calls (DrvGetDriverSetting, DrvUpgradeRegistry-
// Setting, DrvUpdateUISetting), the constraint queries, the attribute
// queries and QuerySimulationSupport are not offered: E_NOTIMPL.
class CoreHelperUI final : public ComObject<CoreHelperUI, IPrintCoreUI2> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IPrintOemDriverUI, &IID_IPrintCoreUI2};

    CoreHelperUI(UiDriverState* state, bool answersCore) : state_(state), answersCore_(answersCore) {}
    void Detach() { state_ = nullptr; }
    // An older driver's helper does not answer IPrintCoreUI2.
    bool Offers(REFIID riid) const { return answersCore_ || !IsEqualIID(riid, IID_IPrintCoreUI2); }

    HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(PVOID pci, PCSTR Feature, PVOID pOutput, DWORD cbSize,
                                                  PDWORD pcbNeeded, PDWORD pdwOptionsReturned) override;
    HRESULT STDMETHODCALLTYPE DrvUpgradeRegistrySetting(HANDLE hPrinter, PCSTR pFeature, PCSTR pOption) override;
    HRESULT STDMETHODCALLTYPE DrvUpdateUISetting(PVOID pci, PVOID pOptItem, DWORD dwPreviousSelection,
                                                 DWORD dwMode) override;

    HRESULT STDMETHODCALLTYPE GetOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pmszFeaturesRequested, DWORD cbIn,
                                         PSTR pmszFeatureOptionBuf, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE SetOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pmszFeatureOptionBuf, DWORD cbIn,
                                         PDWORD pdwResult) override;
    HRESULT STDMETHODCALLTYPE EnumConstrainedOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                     PSTR pmszConstrainedOptionList, DWORD cbSize,
                                                     PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE WhyConstrained(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                             PCSTR pszOptionKeyword, PSTR pmszReasonList, DWORD cbSize,
                                             PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetGlobalAttribute(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszAttribute,
                                                 PDWORD pdwDataType, PBYTE pbData, DWORD cbSize,
                                                 PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetFeatureAttribute(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                  PCSTR pszAttribute, PDWORD pdwDataType, PBYTE pbData, DWORD cbSize,
                                                  PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE GetOptionAttribute(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                 PCSTR pszOptionKeyword, PCSTR pszAttribute, PDWORD pdwDataType,
                                                 PBYTE pbData, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE EnumFeatures(POEMUIOBJ poemuiobj, DWORD dwFlags, PSTR pmszFeatureList, DWORD cbSize,
                                           PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE EnumOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                          PSTR pmszOptionList, DWORD cbSize, PDWORD pcbNeeded) override;
    HRESULT STDMETHODCALLTYPE QuerySimulationSupport(HANDLE hPrinter, DWORD dwLevel, PBYTE pCaps, DWORD cbSize,
                                                     PDWORD pcbNeeded) override;

private:
    friend ComObject;
    ~CoreHelperUI() = default;
    // The state when the call is the current use's; null otherwise.
    UiDriverState* Use(POEMUIOBJ poemuiobj) const;

    UiDriverState* state_;
    bool answersCore_;
};
