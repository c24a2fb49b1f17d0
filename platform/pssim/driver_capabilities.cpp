#include "pssim/driver_capabilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pssim/host_text.h"
#include "spooler/builtin_forms.h"
#include "spooler/winspool.h"
#include "win32/devmode.h"
#include "win32/strings.h"

namespace {

constexpr char16_t kAutoSelectBin[] = u"Automatically Select";

std::u16string OptionName(const PpdOption& option)
{
    return Wide(option.translation.empty() ? option.keyword : option.translation);
}

// A PPD gives its papers' sizes in points, whole ones as a rule, rounded
// or cut: a paper lies within a point each way of its form.
constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

// The built-in form of a paper's size: the nearest within a point each way,
// the first of equally near ones (Letter before Letter Small and Note).
const BuiltInForm* FormOfSize(const PpdPaperDimension& size)
{
    const double width = size.width * kMicrometresPerPoint;
    const double height = size.height * kMicrometresPerPoint;
    const BuiltInForm* nearest = nullptr;
    double nearestDistance = 0;
    for (const BuiltInForm& form : kBuiltInForms) {
        const double dx = std::fabs(form.width - width);
        const double dy = std::fabs(form.height - height);
        if (form.width == 0 || dx > kMicrometresPerPoint || dy > kMicrometresPerPoint) continue;
        if (!nearest || dx + dy < nearestDistance) {
            nearest = &form;
            nearestDistance = dx + dy;
        }
    }
    return nearest;
}

LONG TenthsOfMillimetre(double points) { return static_cast<LONG>(std::lround(points * 254.0 / 72.0)); }
LONG TenthsOfMillimetre(LONG micrometres) { return (micrometres + 50) / 100; }

// A PageSize option as the driver offers it: the built-in form of its size
// gives its number, name and size; only an option without one has a number
// of its own, DMPAPER_USER plus its index, with its translation (else its
// keyword) and its *PaperDimension (0, 0 without one).  A form numbers the
// first option of its size alone, so that a number names one paper.
struct DriverPaper {
    WORD number;
    std::u16string name;
    POINT size;
};

std::vector<DriverPaper> OfferedPapers(const PpdFile& ppd, const std::vector<PpdOption>& options)
{
    std::vector<DriverPaper> papers;
    std::vector<bool> formTaken(kBuiltInForms.size());
    for (size_t i = 0; i < options.size(); ++i) {
        const PpdPaperDimension* size = ppd.FindPaperDimension(options[i].keyword);
        const BuiltInForm* form = size ? FormOfSize(*size) : nullptr;
        if (form && !formTaken[form->paper - 1]) {
            formTaken[form->paper - 1] = true;
            papers.push_back({static_cast<WORD>(form->paper), form->name,
                              POINT{TenthsOfMillimetre(form->width), TenthsOfMillimetre(form->height)}});
        } else {
            papers.push_back({static_cast<WORD>(DMPAPER_USER + i), OptionName(options[i]),
                              size ? POINT{TenthsOfMillimetre(size->width), TenthsOfMillimetre(size->height)}
                                   : POINT{0, 0}});
        }
    }
    return papers;
}

void WriteName(LPWSTR output, size_t slot, size_t chars, const std::u16string& name)
{
    LPWSTR at = output + slot * chars;
    std::fill(at, at + chars, u'\0');
    std::memcpy(at, name.data(), std::min(name.size(), chars) * sizeof(WCHAR));
}

DWORD Unsupported()
{
    SetLastError(ERROR_NOT_SUPPORTED);
    return static_cast<DWORD>(-1);
}

DWORD Papers(const PpdFile& ppd, WORD capability, LPWSTR output)
{
    const int feature = ppd.FindFeature("PageSize");
    if (feature < 0) return 0;
    const std::vector<PpdOption>& options = ppd.features[feature].options;
    if (!output) return static_cast<DWORD>(options.size());
    const std::vector<DriverPaper> papers = OfferedPapers(ppd, options);
    for (size_t i = 0; i < papers.size(); ++i) {
        if (capability == DC_PAPERNAMES) {
            WriteName(output, i, CCHPAPERNAME, papers[i].name);
        } else if (capability == DC_PAPERS) {
            std::memcpy(output + i, &papers[i].number, sizeof(WORD));
        } else {
            std::memcpy(reinterpret_cast<BYTE*>(output) + i * sizeof(POINT), &papers[i].size, sizeof(POINT));
        }
    }
    return static_cast<DWORD>(papers.size());
}

DWORD Bins(const PpdFile& ppd, WORD capability, LPWSTR output)
{
    const int feature = ppd.FindFeature("InputSlot");
    const std::vector<PpdOption> none;
    const std::vector<PpdOption>& slots = feature < 0 ? none : ppd.features[feature].options;
    const size_t count = slots.size() + 1;
    for (size_t i = 0; output && i < count; ++i) {
        if (capability == DC_BINNAMES) {
            WriteName(output, i, CCHBINNAME, i == 0 ? std::u16string(kAutoSelectBin) : OptionName(slots[i - 1]));
        } else {
            output[i] = static_cast<WCHAR>(i == 0 ? DMBIN_FORMSOURCE : DMBIN_USER + (i - 1));
        }
    }
    return static_cast<DWORD>(count);
}

}  // namespace

std::vector<DriverForm> PrinterForms(HANDLE printer)
{
    if (!printer) return {};
    DWORD needed = 0;
    DWORD count = 0;
    EnumFormsW(printer, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count)) return {};
    std::vector<DriverForm> forms;
    for (DWORD i = 0; i < count; ++i) {
        FORM_INFO_1W form;
        std::memcpy(&form, buffer.data() + i * sizeof(form), sizeof(form));
        forms.push_back(DriverForm{form.pName ? form.pName : u"", form.Size});
    }
    return forms;
}

DWORD DriverDeviceCapabilities(const PpdFile& ppd, WORD capability, LPWSTR output)
{
    switch (capability) {
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
        return Papers(ppd, capability, output);
    case DC_BINS:
    case DC_BINNAMES:
        return Bins(ppd, capability, output);
    default:
        return Unsupported();
    }
}
