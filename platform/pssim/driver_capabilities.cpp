#include "pssim/driver_capabilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pssim/host_text.h"
#include "spooler/winspool.h"
#include "win32/devmode.h"
#include "win32/strings.h"

namespace {

constexpr char16_t kAutoSelectBin[] = u"Automatically Select";

std::u16string OptionName(const PpdOption& option)
{
    return Wide(option.translation.empty() ? option.keyword : option.translation);
}

WORD PaperNumber(const std::u16string& name, const std::vector<DriverForm>& forms, size_t optionIndex)
{
    for (size_t i = 0; i < forms.size(); ++i)
        if (lstrcmpiW(forms[i].name.c_str(), name.c_str()) == 0) return static_cast<WORD>(i + 1);
    return static_cast<WORD>(DMPAPER_USER + optionIndex);
}

LONG TenthsOfMillimetre(double points) { return static_cast<LONG>(std::lround(points * 254.0 / 72.0)); }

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

DWORD Papers(const PpdFile& ppd, HANDLE printer, WORD capability, LPWSTR output)
{
    const int feature = ppd.FindFeature("PageSize");
    if (feature < 0) return 0;
    const std::vector<PpdOption>& papers = ppd.features[feature].options;
    if (!output) return static_cast<DWORD>(papers.size());
    const std::vector<DriverForm> forms = capability == DC_PAPERS ? PrinterForms(printer) : std::vector<DriverForm>();
    for (size_t i = 0; i < papers.size(); ++i) {
        if (capability == DC_PAPERNAMES) {
            WriteName(output, i, CCHPAPERNAME, OptionName(papers[i]));
        } else if (capability == DC_PAPERS) {
            const WORD number = PaperNumber(OptionName(papers[i]), forms, i);
            std::memcpy(output + i, &number, sizeof(number));
        } else {
            const PpdPaperDimension* size = ppd.FindPaperDimension(papers[i].keyword);
            const POINT point =
                size ? POINT{TenthsOfMillimetre(size->width), TenthsOfMillimetre(size->height)} : POINT{0, 0};
            std::memcpy(reinterpret_cast<BYTE*>(output) + i * sizeof(POINT), &point, sizeof(point));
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

DWORD DriverDeviceCapabilities(const PpdFile& ppd, HANDLE printer, WORD capability, LPWSTR output)
{
    switch (capability) {
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
        return Papers(ppd, printer, capability, output);
    case DC_BINS:
    case DC_BINNAMES:
        return Bins(ppd, capability, output);
    default:
        return Unsupported();
    }
}
