/*
 * Builds the parts of a job's text that come from the PPD and the DEVMODE. JclHeader and
 * JclTrailer wrap the PostScript in the PPD's job control, and IsSetupFeature picks which
 * features' code the setup writes. CustomPageSizeCode and CopiesCode each wrap their code in
 * SetupCode's stopped-protected block. Each function returns an empty string when there is nothing
 * to write.
 */
#include "pssim/job_code.h"

#include <algorithm>
#include <cstdio>

#include "pssim/driver_devmode.h"

namespace {

// A number as the job writes it: at most two decimals, no trailing zeros.
std::string PostScriptNumber(double value)
{
    // "%.2f" rounds to two decimals, then trailing zeros and a bare point are cut: 595.0 gives
    // "595.00", then "595.", then "595"; 0.5 gives "0.5". The point stops the cut, so 100 keeps
    // its zeros, and a small negative such as -0.001 becomes "-0" and is returned as "0".
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", value);
    std::string number = text;
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    return number == "-0" ? "0" : number;
}

}  // namespace

std::string JclHeader(const PpdFile& ppd, const DEVMODEW* dm)
{
    if (ppd.jclBegin.empty()) return std::string();
    std::string header = ppd.jclBegin;
    // JCL features go in PPD order, each as the invocation of the option the DEVMODE holds for it.
    for (size_t k = 0; k < ppd.features.size(); ++k)
        if (ppd.features[k].jcl) header += ppd.features[k].options[GetDriverOption(dm, ppd, k)].invocation;
    return header + ppd.jclToPsInterpreter;
}

std::string JclTrailer(const PpdFile& ppd) { return ppd.jclBegin.empty() ? std::string() : ppd.jclEnd; }

bool IsSetupFeature(const PpdFile& ppd, size_t featureIndex)
{
    const PpdFeature& feature = ppd.features[featureIndex];
    if (feature.jcl) return false;
    // PageRegion is left out only when a PageSize feature exists; a PPD with just PageRegion still
    // sends it.
    return feature.keyword != "PageRegion" || ppd.FindFeature("PageSize") < 0;
}

std::string SetupCode(const std::string& kind, const std::string& name, const std::string& code)
{
    return "[{\r\n%%Begin" + kind + ": " + name + "\r\n" + code + "\r\n%%End" + kind + "\r\n} stopped cleartomark\r\n";
}

std::string CustomPageSizeCode(const PpdFile& ppd, const DEVMODEW* dm)
{
    DWORD width = 0;
    DWORD height = 0;
    if (!ChosenCustomPageSize(ppd, dm, width, height)) return std::string();
    const PpdCustomParameter* parameters = ppd.customPageSize.parameters;
    double values[5] = {width * kPointsPerMicrometre, height * kPointsPerMicrometre, 0, 0, 0};
    // Only width and height come from the DEVMODE; each offset and the orientation is 0 clamped
    // into its range, so a range of 90 to 270 gives 90.
    for (int p : {kCustomWidthOffset, kCustomHeightOffset, kCustomOrientation})
        values[p] = std::clamp(0.0, parameters[p].minimum, parameters[p].maximum);
    std::string stack;
    // Places 1 to 5 in turn, pushing each parameter whose order equals the place, so the stack
    // follows the PPD's order and a parameter ordered outside 1..5 is not written.
    for (int place = 1; place <= 5; ++place) {
        for (int p = 0; p < 5; ++p)
            if (parameters[p].order == place) stack += (stack.empty() ? "" : " ") + PostScriptNumber(values[p]);
    }
    return SetupCode("Feature", "*CustomPageSize True", stack + "\r\n" + ppd.customPageSize.invocation);
}

std::string CopiesCode(const DEVMODEW* dm)
{
    if (!(dm->dmFields & DM_COPIES) || dm->dmCopies <= 1) return std::string();
    const std::string copies = std::to_string(dm->dmCopies);
    // The driver's private part holds the language level at this offset; below 2 the copy count
    // uses the level-1 #copies.
    const bool level1 = DriverPrivatePart(dm)[kDriverLevelOffset] < 2;
    return SetupCode("NonPPDFeature", "NumCopies " + copies,
                     level1 ? "/#copies " + copies + " def" : "<< /NumCopies " + copies + " >> setpagedevice");
}
