// The render plug-in's reading of the driver's core-helper lists (features,
// each feature's options, the current selections, each option's code) from
// a core helper whose every answer comes from the input: well-formed or not,
// honest about its sizes or not.
//
// Input: one answer per call, in call order: U8 how (0 answered with the
// helpers' buffer rule, 1 fails, 2 asks for a U32 size it then does not
// use, 3 succeeds claiming the U32 size), then a piece for the answer.

#include "fuzz/fuzz_input.h"
#include "pssim/feature_lists.h"
#include "renderplugin/driver_feature_map.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class FuzzCoreHelper final : public IPrintCorePS2 {
public:
    explicit FuzzCoreHelper(FuzzInput& input) : input_(input) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        if (ppv) *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE EnumFeatures(PDEVOBJ, DWORD, PSTR buffer, DWORD size, PDWORD needed) override
    {
        return Answer(buffer, size, needed);
    }
    HRESULT STDMETHODCALLTYPE EnumOptions(PDEVOBJ, DWORD, PCSTR, PSTR buffer, DWORD size, PDWORD needed) override
    {
        return Answer(buffer, size, needed);
    }
    HRESULT STDMETHODCALLTYPE GetOptions(PDEVOBJ, DWORD, PCSTR, DWORD, PSTR buffer, DWORD size, PDWORD needed) override
    {
        return Answer(buffer, size, needed);
    }
    HRESULT STDMETHODCALLTYPE GetOptionAttribute(PDEVOBJ, DWORD, PCSTR, PCSTR, PCSTR, PDWORD type, PBYTE buffer,
                                                 DWORD size, PDWORD needed) override
    {
        if (type) *type = kADT_BINARY;
        return Answer(buffer, size, needed);
    }

private:
    HRESULT Answer(void* buffer, DWORD size, PDWORD needed)
    {
        const uint8_t how = input_.U8();
        const DWORD claimed = how >= 2 ? input_.U32() : 0;
        const std::vector<BYTE> piece = input_.Piece();
        const std::string answer(piece.begin(), piece.end());
        switch (how % 4) {
        case 0:
            return CopyHelperAnswer(answer, buffer, size, needed);
        case 1:
            return E_FAIL;
        case 2:
            if (needed) *needed = claimed;
            return E_OUTOFMEMORY;
        default:
            // A helper never writes past the buffer it was given.
            if (buffer) std::memcpy(buffer, answer.data(), std::min<size_t>(answer.size(), size));
            if (needed) *needed = claimed;
            return S_OK;
        }
    }

    FuzzInput& input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    FuzzCoreHelper helper(input);
    DEVOBJ device{};
    DriverFeatureMap map;
    ReadDriverFeatureMap(&device, &helper, map);
    return 0;
}
