/*
 * Learns where the PostScript driver keeps each PPD feature's option in its private DEVMODE part,
 * and which value each option leaves there, then stores both maps on the printer.
 * ProbeDriverLayout checks the version and the part's stated size, ends early on maps already
 * stored, bounds the compared bytes and runs a Probe. Run stores the driver's selections as a
 * baseline, FindReference derives every feature's 2-byte slot from one feature that changes
 * exactly one byte, and ReadValues reads each option's value. Changes are undone by storing the
 * baseline again.
 */
#include "uiplugin/devmode_probe.h"

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/printer_handle.h"
#include "com/com_ptr.h"
#include "devmode/private_devmode.h"
#include "settings/ppd_options.h"
#include "settings/printer_data_values.h"
#include "uiplugin/probe_maps.h"
#include "uiplugin/probe_window.h"
#include "win32/sync.h"

std::atomic<bool> ProbeDone{false};

namespace {

// Drivers whose InitDriverVersion is below this are not probed, and nothing is written for them.
constexpr DWORD kFirstProbedVersion = 0x502;
constexpr DWORD kMarkedVersion = 0x600;  // from here the part is "PRIV" ... "SMTJ"
// Two bytes here, low byte first, give the part's stated size; they are read only when the part is
// longer than 116 bytes.
constexpr size_t kSizeFieldOffset = 114;
// Fewer compared bytes than this write the empty maps instead of probing.
constexpr size_t kShortestProbe = 5;
// A value never recorded for an option, whether it comes from a byte or from a list index.
constexpr BYTE kUnrecorded = 255;
// The largest helper answer taken: a driver that asks for more is not trusted.
constexpr DWORD kMaxHelperAnswer = 16 * 1024 * 1024;

// Stored lets the caller go on or finish; GiveUp writes the empty maps; Retry writes nothing and
// leaves ProbeDone false, so a later close probes again.
enum class Ending { Stored, GiveUp, Retry };

// A list of zero-terminated texts ended by an empty text, read within its
// size.  `pastEnd`: a text runs past the size.
std::vector<std::string> SplitTexts(const std::string& list, bool& pastEnd)
{
    std::vector<std::string> texts;
    pastEnd = false;
    // For example "A\0B\0\0" gives {A, B}; "A\0B" gives {A} with pastEnd set; a list starting with
    // a zero byte gives nothing.
    for (size_t at = 0;;) {
        const size_t end = list.find('\0', at);
        if (end == std::string::npos) {
            pastEnd = true;
            return texts;
        }
        if (end == at) return texts;
        texts.push_back(list.substr(at, end - at));
        at = end + 1;
    }
}

// A helper answer asked for its size first; empty when the helper does not
// answer so.
template <class Call>
std::string SizedAnswer(Call call)
{
    DWORD needed = 0;
    // The first call must report E_OUTOFMEMORY with a size; a size of 0 or above 16 MiB gives an
    // empty answer, which callers treat as no answer.
    if (call(nullptr, 0, &needed) != E_OUTOFMEMORY || needed == 0 || needed > kMaxHelperAnswer) return {};
    std::string buffer(needed, '\0');
    // The second call may report a smaller size but not one past the buffer; the buffer is then
    // cut to it.
    if (FAILED(call(buffer.data(), needed, &needed)) || needed > buffer.size()) return {};
    buffer.resize(needed);
    return buffer;
}

std::string PairBuffer(const std::string& feature, const std::string& option)
{
    // KVCollate and True give "KVCollate\0True\0\0": one pair, then the empty text that ends the
    // list.
    std::string buffer = feature;
    buffer.push_back('\0');
    buffer.append(option).push_back('\0');
    buffer.push_back('\0');
    return buffer;
}

class Probe {
public:
    Probe(const ProbeDriver& driver, IPrintCoreUI2* core, size_t length) : driver_(driver), core_(core), length_(length)
    {
    }

    Ending Run(ProbeMap& offsets, ProbeMap& values);

private:
    // Read again at each use, so it sees the bytes of the driver's latest store.
    const BYTE* Part() const { return reinterpret_cast<const BYTE*>(driver_.devmode) + driver_.devmode->dmSize; }
    // SetOptions with a buffer of pairs; the driver's result, or -1 when the call failed.
    LONG Set(const std::string& buffer)
    {
        DWORD result = 0;
        const HRESULT hr = core_->SetOptions(driver_.uiObject, SETOPTIONS_FLAG_KEEP_CONFLICT, buffer.data(),
                                             static_cast<DWORD>(buffer.size()), &result);
        // A non-negative value other than SETOPTIONS_RESULT_NO_CONFLICT is treated by callers as a
        // conflict.
        return SUCCEEDED(hr) ? static_cast<LONG>(result) : -1;
    }
    bool Store() { return driver_.storeDevmode(); }
    void Restore()
    {
        Set(baseline_);
        Store();
    }
    Ending FindReference(const FeatureCatalog& catalog, ProbeMap& offsets);
    Ending ReadValues(const FeatureCatalog& catalog, const ProbeMap& offsets, ProbeMap& values);

    const ProbeDriver& driver_;
    IPrintCoreUI2* core_;
    size_t length_;         // the bytes compared, all of them the driver's own
    std::string baseline_;  // the selections as GetOptions gave them
    // The compared bytes right after the baseline was stored; FindReference diffs every later
    // store against them.
    std::vector<BYTE> baselineBytes_;
    std::map<std::string, size_t> features_;  // the driver's, by their index in its list
};

Ending Probe::Run(ProbeMap& offsets, ProbeMap& values)
{
    FeatureCatalog catalog;
    BuildFeatureCatalog(catalog);

    const POEMUIOBJ use = driver_.uiObject;
    const std::string list = SizedAnswer(
        [&](PSTR buffer, DWORD size, PDWORD needed) { return core_->EnumFeatures(use, 0, buffer, size, needed); });
    // An empty feature list gives up for good, while empty selections below only ask for a retry.
    if (list.empty() || list[0] == '\0') return Ending::GiveUp;
    baseline_ = SizedAnswer([&](PSTR buffer, DWORD size, PDWORD needed) {
        return core_->GetOptions(use, 0, list.data(), static_cast<DWORD>(list.size()), buffer, size, needed);
    });
    if (baseline_.empty() || baseline_[0] == '\0') return Ending::Retry;
    bool pastEnd = false;
    const std::vector<std::string> names = SplitTexts(list, pastEnd);
    for (size_t k = 0; k < names.size(); ++k) {
        // A feature named twice would make its list index, and so its slot, ambiguous.
        if (!features_.emplace(names[k], k).second) return Ending::GiveUp;
    }
    // Duplicates are checked first, so a list with both a duplicate and an overrun gives up rather
    // than retries.
    if (pastEnd) return Ending::Retry;

    // Setting and storing the baseline first makes the reference bytes exactly what the driver
    // writes for its current selections.
    Set(baseline_);
    Store();
    baselineBytes_.assign(Part(), Part() + length_);

    const Ending reference = FindReference(catalog, offsets);
    if (reference != Ending::Stored) return reference;
    const Ending read = ReadValues(catalog, offsets, values);
    if (read != Ending::Stored) return read;
    // ReadValues leaves the driver on the last option it set; the baseline goes back before the
    // check below.
    Restore();

    // Two options of one feature on one value: the layout is not what the
    // probe takes it to be.
    for (const CatalogFeature& feature : catalog) {
        std::map<WORD, std::string> seen;
        for (const PpdOptionPair& option : feature.options) {
            const auto value = values.find(MakeValueKey(feature.keyword, option.option));
            if (value == values.end()) continue;
            const auto [other, added] = seen.emplace(value->second, option.option);
            if (!added && other->second != option.option) return Ending::GiveUp;
        }
    }
    return Ending::Stored;
}

// The reference is the first catalogue feature, PageSize and InputSlot aside, one of whose options
// set alone without conflict changes exactly one compared byte.
Ending Probe::FindReference(const FeatureCatalog& catalog, ProbeMap& offsets)
{
    for (const CatalogFeature& feature : catalog) {
        if (feature.keyword.empty() || feature.options.empty() || feature.keyword == "PageSize" ||
            feature.keyword == "InputSlot")
            continue;
        for (const PpdOptionPair& option : feature.options) {
            // A conflict or a failed call (-1) skips the option; the baseline is set again so the
            // next option starts from it.
            if (Set(PairBuffer(feature.keyword, option.option)) != SETOPTIONS_RESULT_NO_CONFLICT) {
                Set(baseline_);
                continue;
            }
            // A broadcast during the store makes this close unfit for probing: the baseline goes
            // back and the probe is retried later.
            if (Store()) {
                Restore();
                return Ending::Retry;
            }
            size_t differing = 0;
            size_t last = 0;
            for (size_t i = 0; i < length_; ++i) {
                if (Part()[i] != baselineBytes_[i]) {
                    ++differing;
                    last = i;
                }
            }
            Set(baseline_);
            // Zero or several changed bytes say nothing of one feature's slot, so the next option
            // is tried.
            if (differing != 1) continue;
            const auto listed = features_.find(feature.keyword);
            // A feature the driver does not list has no index to count from; its remaining options
            // are skipped and the next feature is tried.
            if (listed == features_.end()) break;
            // One 2-byte slot per feature, in the order of the driver's list.
            // A slot lies within the bytes compared: an offset before them or
            // past them (into the marker or the plug-ins' parts) is no slot.
            for (const CatalogFeature& other : catalog) {
                const auto at = features_.find(other.keyword);
                if (other.keyword.empty() || at == features_.end()) continue;
                // With the list PageSize 0, KVCollate 1, KVOrientation 2, KVStapleMode 3 and
                // KVOrientation changing byte 164, PageSize gets 164 + 2 * (0 - 2) = 160,
                // KVCollate 162 and KVStapleMode 166.
                const long long offset = static_cast<long long>(last) + 2 * (static_cast<long long>(at->second) -
                                                                             static_cast<long long>(listed->second));
                if (offset >= 0 && static_cast<size_t>(offset) < length_)
                    offsets[other.keyword] = static_cast<WORD>(offset);
            }
            return Ending::Stored;
        }
    }
    // No option of any feature changed exactly one byte, so empty maps are written.
    Restore();
    return Ending::GiveUp;
}

// Sets each listed option of each feature that has an offset, and has the driver store it. The
// byte at that offset is the value, or on a conflict the option's index in the driver's list.
Ending Probe::ReadValues(const FeatureCatalog& catalog, const ProbeMap& offsets, ProbeMap& values)
{
    const POEMUIOBJ use = driver_.uiObject;
    for (const CatalogFeature& feature : catalog) {
        const auto offset = offsets.find(feature.keyword);
        if (feature.keyword.empty() || feature.options.empty() || offset == offsets.end()) continue;
        const std::string list = SizedAnswer([&](PSTR buffer, DWORD size, PDWORD needed) {
            return core_->EnumOptions(use, 0, feature.keyword.c_str(), buffer, size, needed);
        });
        bool pastEnd = false;
        const std::vector<std::string> names = SplitTexts(list, pastEnd);
        std::map<std::string, size_t> options;
        bool twice = false;
        // Once any name repeats, twice stays true; the map keeps each name's first index.
        for (size_t n = 0; n < names.size(); ++n) twice = !options.emplace(names[n], n).second || twice;
        // A list that names an option twice, or runs past its size, says
        // nothing sure of any.
        if (twice || pastEnd) continue;
        for (const PpdOptionPair& option : feature.options) {
            const auto listed = options.find(option.option);
            if (listed == options.end()) continue;
            const LONG result = Set(PairBuffer(feature.keyword, option.option));
            // The store runs even after a failed set, so a broadcast is seen before the failed
            // result is skipped.
            if (Store()) {
                Restore();
                return Ending::Retry;
            }
            size_t value = 0;
            if (result < 0) continue;  // the driver took nothing
            if (result != SETOPTIONS_RESULT_NO_CONFLICT) {
                // The index must fit a byte; with KVStapleMode in conflict on NonStaple, first in
                // the driver's list, 0 is recorded.
                if (listed->second > 255) continue;
                value = listed->second;
            } else {
                value = Part()[offset->second];
            }
            if (value != kUnrecorded) values[MakeValueKey(feature.keyword, option.option)] = static_cast<WORD>(value);
        }
    }
    return Ending::Stored;
}

// The printer's "InitDriverVersion"; 0 when it cannot be read as 4 bytes.
DWORD DriverVersion(const PrinterHandle& printer)
{
    // The four bytes are taken as a DWORD in memory order; a read error or another length gives 0,
    // below every probed version.
    BYTE bytes[4] = {};
    size_t read = sizeof(bytes);
    if (GetPrinterDataValue(printer, u"InitDriverVersion", nullptr, bytes, sizeof(bytes), &read) != ERROR_SUCCESS ||
        read != sizeof(bytes))
        return 0;
    DWORD version = 0;
    std::memcpy(&version, bytes, sizeof(version));
    return version;
}

// Empty maps carrying the current fingerprint: no process probes this
// printer again until the layout changes.
bool ResetProbeMaps(const PrinterHandle& printer)
{
    static const ProbeMap empty;
    WriteProbeMaps(printer, empty, empty);
    ProbeDone = true;
    // False, so callers can return its result as their own.
    return false;
}

}  // namespace

bool ProbeDriverLayout(const ProbeDriver& driver)
{
    PrinterHandle printer;
    AttachPrinterHandle(&printer, driver.printer);
    const DEVMODEW* dm = driver.devmode;
    const DWORD version = DriverVersion(printer);
    // These checks run before ProbeDone is read and before anything is written; a driver failing
    // them leaves the printer's data untouched.
    if (version < kFirstProbedVersion || !dm || !driver.driverInterface || !driver.storeDevmode) return false;
    const size_t extra = dm->dmDriverExtra;
    const BYTE* part = reinterpret_cast<const BYTE*>(dm) + dm->dmSize;
    size_t stated = 0;
    if (extra > kSizeFieldOffset + 2) stated = part[kSizeFieldOffset] | (part[kSizeFieldOffset + 1] << 8);
    // The part must hold both the stated bytes and the plug-in's kPrivateDevmodeSize bytes. A
    // stated size of 3 fails the stated < 4 test and returns false without writing.
    if (stated == 0 || extra < stated || extra < kPrivateDevmodeSize || extra < stated + kPrivateDevmodeSize ||
        stated < 4 || extra < 8)
        return false;
    if (ProbeDone) return false;
    ProbeMap offsets;
    ProbeMap values;
    // Maps read back end the probe here without a single SetOptions call.
    if (ReadOffsetMap(printer, &offsets) && ReadValueMap(printer, &values)) {
        ProbeDone = true;
        return true;
    }
    offsets.clear();
    values.clear();

    // Before 0x600, all of the driver's part ahead of the plug-in's own bytes is compared.
    size_t length = extra - kPrivateDevmodeSize;
    if (version >= kMarkedVersion) {
        if (std::memcmp(part, "PRIV", 4) != 0) return ResetProbeMaps(printer);
        const std::string_view bytes(reinterpret_cast<const char*>(part), extra);
        const size_t marker = bytes.substr(0, extra - 4 + 3).find("SMTJ");
        // A marker at 0 leaves nothing to compare; a missing tag or marker writes the empty maps.
        if (marker == std::string_view::npos || marker == 0) return ResetProbeMaps(printer);
        // With the marker at byte 170, 170 bytes are compared.
        length = marker;
    }
    // A marker at 4 gives 4 bytes, below kShortestProbe, and writes the empty maps.
    if (length < kShortestProbe || length > stated) return ResetProbeMaps(printer);

    ComPtr<IPrintCoreUI2> core;
    if (FAILED(core.QueryFrom(driver.driverInterface, IID_IPrintCoreUI2)) || !core) return ResetProbeMaps(printer);
    switch (Probe(driver, core.Get(), length).Run(offsets, values)) {
    case Ending::GiveUp:
        return ResetProbeMaps(printer);
    case Ending::Retry:
        // Nothing is written; the next close of the own page probes again.
        ProbeDone = false;
        return false;
    case Ending::Stored:
        break;
    }
    ProbeDone = true;
    WriteProbeMaps(printer, offsets, values);
    return true;
}

bool ProbeDriverDevmodeLayout(SheetContext* context)
{
    if (!context || !context->parameters || !context->driverInterface || !context->sheetFunction || !context->sheet ||
        !context->ownPage)
        return false;
    const OEMUIPSPARAM* parameters = context->parameters;
    // Made at the first store, when the probe has its baseline to take.
    HWND window = nullptr;
    ProbeDriver driver;
    driver.printer = parameters->hPrinter;
    driver.driverInterface = context->driverInterface;
    driver.uiObject = parameters->poemuiobj;
    driver.devmode = parameters->pPublicDM;
    // Each store zeroes ChangeCounter before asking the sheet to store, so the pump counts only
    // broadcasts after that point. The window is captured by reference and made once.
    driver.storeDevmode = [&] {
        if (!window) window = CreateProbeWindow();
        InterlockedExchange(&ChangeCounter, 0);
        context->sheetFunction(context->sheet, CPSFUNC_SET_RESULT, reinterpret_cast<LPARAM>(context->ownPage),
                               CPSUI_OK);
        return PumpProbeMessages(window);
    };
    const bool stored = ProbeDriverLayout(driver);
    // The window is destroyed whether the probe stored, gave up or must retry.
    if (window) DestroyWindow(window);
    return stored;
}
