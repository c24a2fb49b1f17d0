#include "renderplugin/driver_feature_map.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kInvocationAttribute = "Invocation";

// An answer of the core helper: the buffer it was given and the size it
// reported, never more than the buffer.
struct HelperAnswer {
    std::vector<char> buffer;
    DWORD size = 0;
};

// Calls `call` (buffer, size, needed) with a zero-filled buffer of `first`
// bytes; when that is too small, once more with a buffer of the size the
// helper asked for, unless that is beyond kMaxCoreHelperAnswer.
template <typename Call>
HRESULT CallWithBuffer(DWORD first, HelperAnswer& answer, Call call)
{
    answer.buffer.assign(first, '\0');
    DWORD needed = 0;
    HRESULT hr = call(answer.buffer.data(), first, &needed);
    if (hr == E_OUTOFMEMORY && needed > first) {
        if (needed > kMaxCoreHelperAnswer) return E_OUTOFMEMORY;
        answer.buffer.assign(needed, '\0');
        needed = 0;
        hr = call(answer.buffer.data(), static_cast<DWORD>(answer.buffer.size()), &needed);
    }
    if (SUCCEEDED(hr)) answer.size = std::min<DWORD>(needed, static_cast<DWORD>(answer.buffer.size()));
    return hr;
}

// Reads the zero-terminated text at `pos` inside the buffer; false when it
// has no terminator there.  `pos` moves past the terminator.
bool ReadText(const std::vector<char>& buffer, size_t& pos, std::string& text)
{
    if (pos >= buffer.size()) return false;
    const void* end = std::memchr(buffer.data() + pos, '\0', buffer.size() - pos);
    if (!end) return false;
    const size_t length = static_cast<const char*>(end) - (buffer.data() + pos);
    text.assign(buffer.data() + pos, length);
    pos += length + 1;
    return true;
}

// The texts of a list, up to its empty text.  A list whose final empty text
// is missing ends at the buffer's end; a text cut there is dropped.
std::vector<std::string> ReadTextList(const std::vector<char>& buffer)
{
    std::vector<std::string> texts;
    size_t pos = 0;
    std::string text;
    while (ReadText(buffer, pos, text) && !text.empty()) texts.push_back(text);
    return texts;
}

void ReadOptions(PDEVOBJ pdevobj, IPrintCorePS2* corePs, const std::string& feature, DriverFeatureMap& map)
{
    HelperAnswer answer;
    const HRESULT hr = CallWithBuffer(kOptionBufferSize, answer, [&](char* buffer, DWORD size, DWORD* needed) {
        return corePs->EnumOptions(pdevobj, 0, feature.c_str(), buffer, size, needed);
    });
    if (FAILED(hr)) return;
    for (const std::string& option : ReadTextList(answer.buffer)) map[feature][option].state = OptionState::Listed;
}

// Marks the current selections of the features; false when the helper gave
// none.
bool ReadSelections(PDEVOBJ pdevobj, IPrintCorePS2* corePs, const std::vector<std::string>& features,
                    DriverFeatureMap& map)
{
    // The request is the feature list as read, so it always ends in its
    // empty text even when the helper's list did not.
    std::string request;
    for (const std::string& feature : features) request.append(feature).push_back('\0');
    request.push_back('\0');
    HelperAnswer answer;
    const HRESULT hr = CallWithBuffer(kFeatureListBufferSize, answer, [&](char* buffer, DWORD size, DWORD* needed) {
        return corePs->GetOptions(pdevobj, 0, request.data(), static_cast<DWORD>(request.size()), buffer, size, needed);
    });
    if (FAILED(hr)) return false;
    // Alternating feature and option texts; an empty option names no
    // selection, an empty feature ends the list.
    size_t pos = 0;
    bool any = false;
    std::string feature, option;
    while (ReadText(answer.buffer, pos, feature) && !feature.empty() && ReadText(answer.buffer, pos, option)) {
        any = true;
        if (!option.empty()) map[feature][option].state = OptionState::Selected;
    }
    return any;
}

void ReadInvocation(PDEVOBJ pdevobj, IPrintCorePS2* corePs, const std::string& feature, const std::string& option,
                    DriverOption& entry)
{
    HelperAnswer answer;
    DWORD type = 0;
    const HRESULT hr = CallWithBuffer(kOptionBufferSize, answer, [&](char* buffer, DWORD size, DWORD* needed) {
        return corePs->GetOptionAttribute(pdevobj, 0, feature.c_str(), option.c_str(), kInvocationAttribute, &type,
                                          reinterpret_cast<PBYTE>(buffer), size, needed);
    });
    if (FAILED(hr) || type != kADT_BINARY || answer.size == 0 || answer.buffer[0] == '\0') return;
    const void* end = std::memchr(answer.buffer.data(), '\0', answer.size);
    const size_t length = end ? static_cast<const char*>(end) - answer.buffer.data() : answer.size;
    entry.invocation.assign(answer.buffer.data(), length);
}

}  // namespace

void ReadDriverFeatureMap(PDEVOBJ pdevobj, IPrintCorePS2* corePs, DriverFeatureMap& map)
{
    if (!corePs) return;
    HelperAnswer features;
    const HRESULT hr = CallWithBuffer(kFeatureListBufferSize, features, [&](char* buffer, DWORD size, DWORD* needed) {
        return corePs->EnumFeatures(pdevobj, 0, buffer, size, needed);
    });
    if (FAILED(hr)) return;
    const std::vector<std::string> keywords = ReadTextList(features.buffer);
    for (const std::string& feature : keywords) ReadOptions(pdevobj, corePs, feature, map);
    if (map.empty()) return;
    if (!ReadSelections(pdevobj, corePs, keywords, map)) return;
    for (auto& [feature, options] : map) {
        if (feature.empty()) continue;
        for (auto& [option, entry] : options) ReadInvocation(pdevobj, corePs, feature, option, entry);
    }
}
