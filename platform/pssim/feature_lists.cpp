/*
 * Builds and reads the NUL-separated lists the driver hands its plug-ins about the PPD's features,
 * options and selections. Each outgoing list is a std::string with embedded NULs: every text is
 * followed by one NUL, and the list is closed by an extra NUL. The string's size is therefore the
 * byte count CopyHelperAnswer reports and copies. Incoming lists go through SplitList, which
 * checks that the closing empty text lies within the caller's byte count before any text is used.
 */
#include "pssim/feature_lists.h"

#include <cstring>

namespace {

// The texts of a list ended by an empty text within `size` bytes; false
// when the list runs past them.
bool SplitList(PCSTR list, DWORD size, std::vector<std::string_view>& texts)
{
    const std::string_view bytes(list, size);
    size_t pos = 0;
    for (;;) {
        // Example: "A\0B\0\0" with size 5 gives A and B, and true. With size 4, the search after B
        // finds no NUL and the result is false. Size 0 also gives false, and texts are appended
        // without clearing first.
        const size_t end = bytes.find('\0', pos);
        if (end == std::string_view::npos) return false;
        if (end == pos) return true;
        texts.push_back(bytes.substr(pos, end - pos));
        pos = end + 1;
    }
}

}  // namespace

HRESULT CopyHelperAnswer(std::string_view data, void* buffer, DWORD size, PDWORD needed)
{
    *needed = static_cast<DWORD>(data.size());
    // needed is set before the check, so a call with a null buffer works as the size query.
    // Nothing is copied on failure.
    if (!buffer || size < data.size()) return E_OUTOFMEMORY;
    std::memcpy(buffer, data.data(), data.size());
    return S_OK;
}

std::string FeatureKeywordList(const PpdFile& ppd)
{
    std::string list;
    for (const PpdFeature& f : ppd.features) list.append(f.keyword).push_back('\0');
    // Features PageSize and Duplex give "PageSize\0Duplex\0\0", 17 bytes, and a PPD without
    // features gives a single NUL.
    list.push_back('\0');
    return list;
}

bool OptionKeywordList(const PpdFile& ppd, std::string_view feature, std::string& list)
{
    const int k = ppd.FindFeature(feature);
    // list is left as it was when the feature is missing.
    if (k < 0) return false;
    list.clear();
    for (const PpdOption& o : ppd.features[k].options) list.append(o.keyword).push_back('\0');
    list.push_back('\0');
    return true;
}

bool SelectedOptionPairs(const PpdFile& ppd, const std::vector<size_t>& selections, PCSTR request, DWORD cbIn,
                         std::string& pairs)
{
    std::vector<size_t> features;
    if (!request) {
        for (size_t k = 0; k < ppd.features.size(); ++k) features.push_back(k);
    } else {
        std::vector<std::string_view> names;
        // On a malformed request pairs is left as it was. A request naming a feature twice yields
        // its pair twice.
        if (!SplitList(request, cbIn, names)) return false;
        for (std::string_view name : names) {
            const int k = ppd.FindFeature(name);
            if (k >= 0) features.push_back(static_cast<size_t>(k));
        }
    }
    pairs.clear();
    for (size_t k : features) {
        const PpdFeature& f = ppd.features[k];
        pairs.append(f.keyword).push_back('\0');
        // Relies on selections having an entry for every PPD feature, each a valid index into that
        // feature's options.
        pairs.append(f.options[selections[k]].keyword).push_back('\0');
    }
    pairs.push_back('\0');
    return true;
}

bool ReadOptionPairs(const PpdFile& ppd, PCSTR list, DWORD cbIn, std::vector<std::pair<size_t, size_t>>& picks)
{
    std::vector<std::string_view> texts;
    // Texts alternate feature and option, so an odd count is refused. A list holding only its
    // closing empty text passes with no picks.
    if (!list || !SplitList(list, cbIn, texts) || texts.size() % 2 != 0) return false;
    picks.clear();
    for (size_t i = 0; i < texts.size(); i += 2) {
        const int feature = ppd.FindFeature(texts[i]);
        // On a false return here, picks holds the pairs read before the failing one.
        if (feature < 0) return false;
        const int option = ppd.features[feature].FindOption(texts[i + 1]);
        if (option < 0) return false;
        picks.emplace_back(static_cast<size_t>(feature), static_cast<size_t>(option));
    }
    return true;
}
