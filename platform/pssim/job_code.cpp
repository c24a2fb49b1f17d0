#include "pssim/job_code.h"

#include "pssim/driver_devmode.h"

std::string JclHeader(const PpdFile& ppd, const DEVMODEW* dm)
{
    if (ppd.jclBegin.empty()) return std::string();
    std::string header = ppd.jclBegin;
    for (size_t k = 0; k < ppd.features.size(); ++k)
        if (ppd.features[k].jcl) header += ppd.features[k].options[GetDriverOption(dm, ppd, k)].invocation;
    return header + ppd.jclToPsInterpreter;
}

std::string JclTrailer(const PpdFile& ppd) { return ppd.jclBegin.empty() ? std::string() : ppd.jclEnd; }

bool IsSetupFeature(const PpdFile& ppd, size_t featureIndex)
{
    const PpdFeature& feature = ppd.features[featureIndex];
    if (feature.jcl) return false;
    return feature.keyword != "PageRegion" || ppd.FindFeature("PageSize") < 0;
}
