/*
 * Answers the driver's DeviceCapabilities requests for paper and bin lists.
 * AnswerDeviceCapabilities lets a request through only when IsHandled accepts it and no other
 * request is running in the process; g_nesting, kept through NestingScope, counts those. It then
 * passes a PrinterHandle to the paper or bin path. Both paths ask the driver for its own count and
 * list through QueryDeviceCapabilities, and any nested request, the plug-in's own included, gets
 * the old result. Papers gain the printer's custom papers that match a spooler form. Bins are cut
 * to the first six positions and filtered by the installed-hardware bytes, except for the private
 * capabilities.
 */
#include "uiplugin/capabilities.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/rescale.h"
#include "base/utf8.h"
#include "base/windows_class.h"
#include "psdriver/oem_ui.h"
#include "settings/installable_options.h"
#include "settings/printer_data_values.h"
#include "settings/tray_map.h"
#include "win32/strings.h"
#include "win32/sync.h"

namespace {

constexpr char16_t kInstallableOptionsValue[] = u"InstallableOptions";
// Only these positions of the driver's bin list are ever counted or written.
constexpr size_t kBinPositions = 6;
constexpr int kFirstClassWithBinFilter = 4;  // Windows Vista

// Above 0 while a request is being answered anywhere in the process.
LONG g_nesting = 0;

class NestingScope {
public:
    // The count rises in the constructor and falls in the destructor, so it stays balanced on
    // every return path; copying is deleted so that a copy cannot decrement it a second time.
    NestingScope() { InterlockedIncrement(&g_nesting); }
    ~NestingScope() { InterlockedDecrement(&g_nesting); }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

// The driver's own list of `count` entries, fetched into a buffer of its own
// so that the caller's buffer only ever receives what the answer counts.
// Empty when the driver does not give the same count again.
std::vector<BYTE> DriverList(const PrinterHandle& printer, WORD capability, int count)
{
    // The buffer holds count entries of the capability's size, for example 29 DC_PAPERSIZE entries
    // of 8 bytes each.
    std::vector<BYTE> list(static_cast<size_t>(count) * CapabilityEntrySize(capability));
    // Wide output in a byte buffer: kept aligned by the vector's allocation.
    if (QueryDeviceCapabilities(printer, capability, reinterpret_cast<LPWSTR>(list.data())) != count) list.clear();
    return list;
}

struct CustomPaper {
    CustomPaperRecord record;
    std::u16string name;
    WORD formNumber;  // the position of its form, from 1
};

std::vector<std::u16string> FormNames(const PrinterHandle& printer)
{
    DWORD needed = 0;
    DWORD count = 0;
    // The first call only reports the bytes needed. A size of zero, whether from no forms or a
    // failed call, gives an empty list.
    EnumFormsW(printer.handle, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !EnumFormsW(printer.handle, 1, buffer.data(), needed, &needed, &count)) return {};
    std::vector<std::u16string> names;
    // The count is trusted only as far as whole FORM_INFO_1W structures fit in the buffer. Each
    // structure is copied out rather than read in place from the byte buffer; its name pointer
    // still points into the buffer, which is alive here.
    for (DWORD i = 0; i < count && (i + 1) * sizeof(FORM_INFO_1W) <= buffer.size(); ++i) {
        FORM_INFO_1W form;
        std::memcpy(&form, buffer.data() + i * sizeof(form), sizeof(form));
        // The names keep the spooler's enumeration order, so index i is form number i + 1.
        names.emplace_back(form.pName ? form.pName : u"");
    }
    return names;
}

std::u16string WideName(const CustomPaperRecord& paper)
{
    const std::string name = CustomPaperName(paper);
    // The first call measures the length including the terminator. 1 or less means an empty or
    // unconvertible name, which gives an empty string.
    const int n = Utf8ToUtf16(nullptr, name.c_str(), 0);
    if (n <= 1) return std::u16string();
    std::u16string wide(static_cast<size_t>(n), u'\0');
    Utf8ToUtf16(wide.data(), name.c_str(), wide.size());
    wide.resize(static_cast<size_t>(n) - 1);
    return wide;
}

// The printer's custom papers that have a form of their name, each with
// the position of the first such form.
std::vector<CustomPaper> CustomPapersWithForms(const PrinterHandle& printer)
{
    std::vector<CustomPaperRecord> records;
    if (!ReadLastCustomPapers(printer, &records) || records.empty()) return {};
    const std::vector<std::u16string> forms = FormNames(printer);
    std::vector<CustomPaper> papers;
    for (const CustomPaperRecord& record : records) {
        const std::u16string name = WideName(record);
        const auto form = std::find_if(forms.begin(), forms.end(), [&](const std::u16string& formName) {
            // The comparison ignores case and takes the first matching form: "custom banner"
            // matches a form named "Custom Banner".
            return lstrcmpiW(formName.c_str(), name.c_str()) == 0;
        });
        // A paper without a matching form is dropped.
        if (form != forms.end())
            papers.push_back(CustomPaper{record, name, static_cast<WORD>(form - forms.begin() + 1)});
    }
    return papers;
}

void WriteCustomPaper(WORD capability, const CustomPaper& paper, BYTE* at)
{
    switch (capability) {
    case DC_PAPERS:
        std::memcpy(at, &paper.formNumber, sizeof(paper.formNumber));
        break;
    case DC_PAPERSIZE: {
        // Sizes are scaled by 10/1000 with rounding, giving tenths of a millimetre, the unit of
        // DC_PAPERSIZE: 123456 gives 1235, and 100050 gives 1001.
        const POINT size{static_cast<LONG>(Rescale(static_cast<DWORD>(paper.record.width), 1000, 10)),
                         static_cast<LONG>(Rescale(static_cast<DWORD>(paper.record.height), 1000, 10))};
        std::memcpy(at, &size, sizeof(size));
        break;
    }
    default: {
        // The name is cut to CCHPAPERNAME characters and zero-padded in a local slot, so the whole
        // entry is written. A 64-character name fills the slot with no terminator.
        WCHAR slot[CCHPAPERNAME] = {};
        std::memcpy(slot, paper.name.data(), std::min(paper.name.size(), CCHPAPERNAME) * sizeof(WCHAR));
        std::memcpy(at, slot, sizeof(slot));
        break;
    }
    }
}

// The ten installed-hardware bytes, when the value holds exactly ten.
bool ReadHardwareBytes(const PrinterHandle& printer, InstallableOptionsRecord* hardware)
{
    DWORD type = 0;
    size_t size = 0;
    return GetPrinterDataValue(printer, kInstallableOptionsValue, &type, hardware->bytes, sizeof(hardware->bytes),
                               &size) == ERROR_SUCCESS &&
           size == sizeof(hardware->bytes);
}

bool IsPrivateBinCapability(WORD capability)
{
    // Capabilities 1000 and 1001 skip the hardware filter.
    return capability == kCapabilityTrayBins || capability == kCapabilityTrayBinNames;
}

bool IsHandled(WORD capability, int windowsClass)
{
    switch (capability) {
    case DC_PAPERS:
    case DC_PAPERSIZE:
    case DC_PAPERNAMES:
    case kCapabilityTrayBins:
    case kCapabilityTrayBinNames:
        return true;
    case DC_BINS:
    case DC_BINNAMES:
        // Before kFirstClassWithBinFilter, DC_BINS and DC_BINNAMES are left to the driver. The
        // private capabilities are taken on every class, and GetBinCapabilities returns the old
        // result for them there.
        return windowsClass >= kFirstClassWithBinFilter;
    default:
        return false;
    }
}

}  // namespace

size_t CapabilityEntrySize(WORD capability)
{
    switch (capability) {
    case DC_PAPERSIZE:
        return sizeof(POINT);
    case DC_PAPERNAMES:
        return CCHPAPERNAME * sizeof(WCHAR);
    case DC_BINNAMES:
    case kCapabilityTrayBinNames:
        return CCHBINNAME * sizeof(WCHAR);
    default:
        // DC_PAPERS, DC_BINS and 1000 have WORD entries.
        return sizeof(WORD);
    }
}

CapabilityAnswer GetPaperCapabilities(const PrinterHandle& printer, WORD capability, DWORD old, PVOID output)
{
    const int n = QueryDeviceCapabilities(printer, capability, nullptr);
    // When the driver has no entries or reports an error, the old result goes through and no
    // custom papers are added.
    if (n <= 0) return {S_OK, old};
    const std::vector<CustomPaper> papers = CustomPapersWithForms(printer);
    // For example, 29 driver papers plus 3 custom papers give 32.
    const DWORD count = static_cast<DWORD>(n) + static_cast<DWORD>(papers.size());
    if (output) {
        const std::vector<BYTE> driverList = DriverList(printer, capability, n);
        if (driverList.empty()) return {S_OK, old};
        auto* at = static_cast<BYTE*>(output);
        // The driver's own entries come first, and the custom papers follow them in record order.
        std::memcpy(at, driverList.data(), driverList.size());
        at += driverList.size();
        for (const CustomPaper& paper : papers) {
            WriteCustomPaper(capability, paper, at);
            at += CapabilityEntrySize(capability);
        }
    }
    // The count is returned even without output, so the caller can size its buffer for the second
    // call.
    return {GetWindowsClass() >= kFirstClassWithBinFilter ? S_DEVCAP_OUTPUT_FULL_REPLACEMENT : S_OK, count};
}

CapabilityAnswer GetBinCapabilities(const PrinterHandle& printer, WORD capability, DWORD old, PVOID output)
{
    if (GetWindowsClass() < kFirstClassWithBinFilter) return {S_OK, old};
    InstallableOptionsRecord hardware{};
    if (!ReadHardwareBytes(printer, &hardware)) return {S_OK, old};
    const bool codes = capability == DC_BINS || capability == kCapabilityTrayBins;
    const WORD driverCapability = codes ? DC_BINS : DC_BINNAMES;
    const int a = QueryDeviceCapabilities(printer, driverCapability, nullptr);
    // A count of 0 still goes on: nothing is counted, and an empty list replaces the driver's.
    if (a < 0) return {S_OK, old};

    // Positions 0 to 5 are Auto, Standard, MassFeedTray and Tray1 to Tray3.
    // A driver with fewer bins has no entry for the positions past its own:
    // they are not counted, so that the count is what the output receives.
    const bool unfiltered = IsPrivateBinCapability(capability);
    // A driver with two trays reports 3 bins, so only positions 0 to 2 are examined, even with
    // every tray fitted.
    const size_t positions = std::min(kBinPositions, static_cast<size_t>(a));
    auto kept = [&](size_t position) {
        return unfiltered || IsInputTrayInstalled(static_cast<BYTE>(position), hardware);
    };
    DWORD count = 0;
    // The count uses the same kept test as the copy below, so it always equals the number of
    // entries written.
    for (size_t position = 0; position < positions; ++position) count += kept(position) ? 1 : 0;

    if (output && a > 0) {
        const std::vector<BYTE> driverList = DriverList(printer, driverCapability, a);
        if (driverList.empty()) return {S_OK, old};
        const size_t entry = CapabilityEntrySize(driverCapability);
        auto* at = static_cast<BYTE*>(output);
        for (size_t position = 0; position < positions; ++position) {
            if (!kept(position)) continue;
            std::memcpy(at, driverList.data() + position * entry, entry);
            at += entry;
        }
    }
    return {S_DEVCAP_OUTPUT_FULL_REPLACEMENT, count};
}

CapabilityAnswer AnswerDeviceCapabilities(HANDLE printer, WORD capability, DWORD old, PVOID output)
{
    // InterlockedCompareExchange with equal operands is an atomic read of g_nesting.
    if (!IsHandled(capability, GetWindowsClass()) || InterlockedCompareExchange(&g_nesting, 0, 0) > 0)
        return {S_OK, old};
    // The counter goes up before any driver query runs, so every query below counts as a nested
    // request.
    NestingScope scope;
    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    if (capability == DC_PAPERS || capability == DC_PAPERSIZE || capability == DC_PAPERNAMES)
        return GetPaperCapabilities(holder, capability, old, output);
    return GetBinCapabilities(holder, capability, old, output);
}
