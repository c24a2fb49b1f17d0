/*
 * Implements the two helper objects the rendering half hands a plug-in. DriverHelperPS appends the
 * plug-in's bytes to the job text in the shared RenderDriverState. CoreHelperPS answers PPD
 * queries from the state's PpdFile and the device's public DEVMODE. Every method fails with E_FAIL
 * when there is no state, and with E_INVALIDARG for a device the state does not list. Text answers
 * go through CopyOut, which uses the same size-query rules everywhere. Reference counts are
 * interlocked, and each object deletes itself when its count reaches zero.
 */
#include "psdriver/render_helpers.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "psdriver/driver_devmode.h"
#include "win32/sync.h"

namespace {

// The shared QueryInterface body. It hands out self, with an added reference, for IUnknown or the
// object's own id; any other id clears *ppv.
HRESULT Answer(IUnknown* self, REFIID own, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, own)) {
        *ppv = self;
        self->AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// Copies an answer into the caller's buffer: too small (or none) gives
// E_OUTOFMEMORY, the needed size always.
HRESULT CopyOut(std::string_view data, void* buffer, DWORD size, PDWORD needed)
{
    *needed = static_cast<DWORD>(data.size());
    // *needed is set before the size check, so a null buffer works as a size query. For example,
    // the 5-byte answer "A\0B\0\0" with a size of 4 gives E_OUTOFMEMORY and sets *needed to 5.
    // Even an empty answer fails when the buffer is null.
    if (!buffer || size < data.size())
        return E_OUTOFMEMORY;
    std::memcpy(buffer, data.data(), data.size());
    return S_OK;
}

}  // namespace

// A null pointer is never a device. Any other pointer is found by a linear search of the state's
// device list.
bool RenderDriverState::IsDevice(PDEVOBJ pdevobj) const
{
    return pdevobj && std::find(devices.begin(), devices.end(), pdevobj) != devices.end();
}

HRESULT DriverHelperPS::QueryInterface(REFIID riid, void** ppv)
{
    return Answer(this, IID_IPrintOemDriverPS, riid, ppv);
}

ULONG DriverHelperPS::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG DriverHelperPS::Release()
{
    // The new count is kept in a local, so it can still be returned after delete.
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT DriverHelperPS::DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize, DWORD* pdwResult)
{
    if (!state_)
        return E_FAIL;
    // A null buffer is accepted only with a count of 0. That call appends nothing and reports 0.
    if (!state_->IsDevice(pdevobj) || (!pBuffer && cbSize))
        return E_INVALIDARG;
    // The bytes are appended by count, so embedded zero bytes are kept and no terminator is added.
    state_->job.append(static_cast<const char*>(pBuffer), cbSize);
    if (pdwResult)
        *pdwResult = cbSize;
    return S_OK;
}

HRESULT CoreHelperPS::QueryInterface(REFIID riid, void** ppv) { return Answer(this, IID_IPrintCorePS2, riid, ppv); }

ULONG CoreHelperPS::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG CoreHelperPS::Release()
{
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT CoreHelperPS::EnumFeatures(PDEVOBJ pdevobj, DWORD dwFlags, PSTR pmszFeatureList, DWORD cbSize,
                                   PDWORD pcbNeeded)
{
    if (!state_)
        return E_FAIL;
    if (dwFlags || !pcbNeeded || !state_->IsDevice(pdevobj))
        return E_INVALIDARG;
    std::string list;
    // The keywords come in PPD order. Features PageSize and Duplex give "PageSize\0Duplex\0\0",
    // which is 9 + 7 + 1 = 17 bytes. A PPD with no features gives a single zero byte.
    for (const PpdFeature& f : state_->ppd->features)
        list.append(f.keyword).push_back('\0');
    list.push_back('\0');
    return CopyOut(list, pmszFeatureList, cbSize, pcbNeeded);
}

HRESULT CoreHelperPS::EnumOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword, PSTR pmszOptionList,
                                  DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_)
        return E_FAIL;
    if (dwFlags || !pcbNeeded || !pszFeatureKeyword || !state_->IsDevice(pdevobj))
        return E_INVALIDARG;
    const int feature = state_->ppd->FindFeature(pszFeatureKeyword);
    if (feature < 0)
        return E_INVALIDARG;
    std::string list;
    for (const PpdOption& o : state_->ppd->features[feature].options)
        list.append(o.keyword).push_back('\0');
    list.push_back('\0');
    return CopyOut(list, pmszOptionList, cbSize, pcbNeeded);
}

HRESULT CoreHelperPS::GetOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pmszFeaturesRequested, DWORD cbIn,
                                 PSTR pmszFeatureOptionBuf, DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_)
        return E_FAIL;
    if (dwFlags || !pcbNeeded || !state_->IsDevice(pdevobj))
        return E_INVALIDARG;
    const PpdFile& ppd = *state_->ppd;
    std::vector<size_t> features;
    // A null request means every feature, in PPD order, and cbIn is not read.
    if (!pmszFeaturesRequested) {
        for (size_t k = 0; k < ppd.features.size(); ++k)
            features.push_back(k);
    } else {
        // The request must end with its empty text inside cbIn bytes.
        const std::string_view request(pmszFeaturesRequested, cbIn);
        // A cbIn of 0 gives an empty view, so find fails and the request is rejected.
        size_t pos = 0;
        for (;;) {
            const size_t end = request.find('\0', pos);
            if (end == std::string_view::npos)
                return E_INVALIDARG;
            // An empty text ends the request, and anything after it is ignored.
            if (end == pos)
                break;
            // Unknown features are skipped. A feature named twice is listed twice, so its pair
            // appears twice in the answer.
            const int k = ppd.FindFeature(request.substr(pos, end - pos));
            if (k >= 0)
                features.push_back(static_cast<size_t>(k));
            pos = end + 1;
        }
    }
    std::string pairs;
    for (size_t k : features) {
        const PpdFeature& f = ppd.features[k];
        pairs.append(f.keyword).push_back('\0');
        // The option is the current selection that GetDriverOption reads from the device's public
        // DEVMODE.
        pairs.append(f.options[GetDriverOption(pdevobj->pPublicDM, ppd, k)].keyword).push_back('\0');
    }
    pairs.push_back('\0');
    return CopyOut(pairs, pmszFeatureOptionBuf, cbSize, pcbNeeded);
}

HRESULT CoreHelperPS::GetOptionAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                         PCSTR pszOptionKeyword, PCSTR pszAttribute, PDWORD pdwDataType,
                                         PBYTE pbData, DWORD cbSize, PDWORD pcbNeeded)
{
    if (!state_)
        return E_FAIL;
    if (dwFlags || !pcbNeeded || !pdwDataType || !pszFeatureKeyword || !pszOptionKeyword || !pszAttribute ||
        !state_->IsDevice(pdevobj))
        return E_INVALIDARG;
    const int feature = state_->ppd->FindFeature(pszFeatureKeyword);
    // Invocation is the only attribute answered. Any other name gives E_INVALIDARG.
    if (feature < 0 || std::strcmp(pszAttribute, "Invocation") != 0)
        return E_INVALIDARG;
    const PpdFeature& f = state_->ppd->features[feature];
    const int option = f.FindOption(pszOptionKeyword);
    if (option < 0)
        return E_INVALIDARG;
    *pdwDataType = kADT_BINARY;
    return CopyOut(f.options[option].invocation, pbData, cbSize, pcbNeeded);
}
