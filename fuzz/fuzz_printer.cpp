/*
 * Builds the simulated spooler's printer afresh for each input and answers its driver's capability
 * queries. ResetFuzzPrinter clears the faults, the spooler and the tray-map and locale caches,
 * adds the printer and a "Poster" form, restores the default bins and installs a hook that sends
 * every DeviceCapabilities call for the driver to AnswerDriver. AnswerDriver reads the papers from
 * a constant table and the bins from one shared static, which SetFuzzPrinterBins replaces. A
 * harness must therefore call SetFuzzPrinterBins after ResetFuzzPrinter, because the reset
 * overwrites the bins.
 */
#include "fuzz/fuzz_printer.h"

#include "settings/tray_map.h"
#include "settings/user_locale.h"
#include "win32/faults.h"
#include "win32/simulation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Each bin name fills a slot of exactly this many characters: longer names are cut and shorter
// ones padded with nulls.
constexpr size_t kBinNameChars = 24;

struct Bins {
    std::vector<WORD> codes;
    std::vector<std::u16string> names;
};

// A function-local static, so that the capture-less hook lambda reaches the bins that
// SetFuzzPrinterBins sets.
Bins& CurrentBins()
{
    static Bins bins;
    return bins;
}

const Bins kDefaultBins = {
    {7, 257, 258, 259, 260, 261},
    {u"Auto", u"Standard tray", u"High capacity feeder", u"Tray 1", u"Tray 2", u"Tray 3"},
};

// The driver's own two papers.
struct DriverPaper {
    WORD code;
    POINT size;  // 0.1 mm
    const char16_t* name;
};
constexpr DriverPaper kDriverPapers[] = {{9, {2100, 2970}, u"A4"}, {1, {2159, 2794}, u"Letter"}};

// Writes one entry per paper in the layout the capability asks for, or only counts when output is
// null, and always returns 2. DC_PAPERS puts one code per WCHAR slot. DC_PAPERSIZE steps by
// sizeof(POINT)/sizeof(WCHAR), which is 8/2 = 4 slots, so A4's size fills output[0..3] and
// Letter's fills output[4..7]. Any other capability (only DC_PAPERNAMES reaches here) writes
// CCHPAPERNAME-character slots padded with nulls.
DWORD AnswerPapers(WORD capability, LPWSTR output)
{
    for (size_t i = 0; output && i < std::size(kDriverPapers); ++i) {
        const DriverPaper& paper = kDriverPapers[i];
        if (capability == DC_PAPERS) {
            output[i] = paper.code;
        } else if (capability == DC_PAPERSIZE) {
            std::memcpy(output + i * sizeof(POINT) / sizeof(WCHAR), &paper.size, sizeof paper.size);
        } else {
            std::u16string name = paper.name;
            name.resize(CCHPAPERNAME, u'\0');
            std::copy(name.begin(), name.end(), output + i * CCHPAPERNAME);
        }
    }
    return static_cast<DWORD>(std::size(kDriverPapers));
}

DWORD AnswerDriver(WORD capability, LPWSTR output)
{
    // Unknown capabilities fall through to the return of (DWORD)-1, which is DeviceCapabilities'
    // failure result.
    if (capability == DC_PAPERS || capability == DC_PAPERSIZE || capability == DC_PAPERNAMES)
        return AnswerPapers(capability, output);
    const Bins& bins = CurrentBins();
    // Codes and names are counted apart, so after SetFuzzPrinterBins the two answers may report
    // different counts.
    if (capability == DC_BINS || capability == kCapabilityTrayBins) {
        if (output) std::copy(bins.codes.begin(), bins.codes.end(), output);
        return static_cast<DWORD>(bins.codes.size());
    }
    if (capability == DC_BINNAMES || capability == kCapabilityTrayBinNames) {
        for (size_t i = 0; output && i < bins.names.size(); ++i) {
            // A 30-character name becomes its first 24 characters, with no terminating null inside
            // the slot.
            std::u16string name = bins.names[i].substr(0, kBinNameChars);
            name.resize(kBinNameChars, u'\0');
            std::copy(name.begin(), name.end(), output + i * kBinNameChars);
        }
        return static_cast<DWORD>(bins.names.size());
    }
    return static_cast<DWORD>(-1);
}

void Check(DWORD error)
{
    // The harness's own set-up failing is no finding of the reader.
    if (error != ERROR_SUCCESS) std::abort();
}

}  // namespace

HANDLE ResetFuzzPrinter()
{
    winsim::ResetFaults();
    Check(winsim::SpoolerReset());
    ResetTrayMapCacheForTest();
    ResetUserLocaleCachesForTest();
    winsim::SpoolerPrinter printer;
    printer.name = kFuzzPrinterName;
    printer.driverName = kFuzzDriverName;
    Check(winsim::SpoolerAddPrinter(printer));
    // The spooler's built-in forms, then one added.
    Check(winsim::SpoolerAddForm({u"Poster", FORM_USER, {500000, 700000}, {0, 0, 500000, 700000}}));
    // Restoring the defaults keeps bins that an earlier input set from carrying over into this
    // one.
    CurrentBins() = kDefaultBins;
    winsim::SpoolerSetDeviceCapabilitiesHook(kFuzzDriverName,
                                             [](HANDLE, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*) {
                                                 return AnswerDriver(capability, output);
                                             });
    std::u16string name = kFuzzPrinterName;
    HANDLE handle = nullptr;
    // OpenPrinterW takes a non-const LPWSTR, so the constant name is first copied into a writable
    // string.
    if (!OpenPrinterW(name.data(), &handle, nullptr)) std::abort();
    return handle;
}

void SetFuzzPrinterValue(const std::u16string& name, const std::vector<BYTE>& bytes, const std::u16string& key,
                         DWORD type)
{
    Check(winsim::SpoolerSetPrinterData(kFuzzPrinterName, {key, name, type, bytes}));
}

void SetFuzzPrinterBins(const std::vector<WORD>& codes, const std::vector<std::u16string>& names)
{
    CurrentBins() = {codes, names};
}
