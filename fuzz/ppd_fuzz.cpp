// The simulated driver's PPD reader, and the lists its core helpers hand
// the plug-ins about a PPD that reads.  Input: the PPD text.

#include "pssim/driver_devmode.h"
#include "pssim/feature_lists.h"
#include "pssim/ppd.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PpdFile ppd;
    std::string error;
    if (!ParsePpd(std::string_view(reinterpret_cast<const char*>(data), size), ppd, error)) return 0;
    FeatureKeywordList(ppd);
    std::string list;
    for (const PpdFeature& feature : ppd.features) OptionKeywordList(ppd, feature.keyword, list);
    std::vector<BYTE> devmode = MakeDriverDevmode(ppd, u"Fuzz Printer", 0);
    SelectedOptionPairs(ppd, GetDriverOptions(reinterpret_cast<const DEVMODEW*>(devmode.data()), ppd), nullptr, 0,
                        list);
    return 0;
}
