/*
 * Turns a Windows bin code of a printer into an InputSlot value through a process-wide cache of
 * bin maps, one per printer name and installed-hardware bytes. LookupTraySlot takes a lock, finds
 * a matching entry, the last found first and then newest to oldest, or builds one with
 * BuildTrayMapEntry, then scans that entry's bins for the code. A build asks the driver for codes
 * and names and resolves each bin by name in any language, then by position, then by the published
 * names, keeping bins whose tray is installed. Entries without bins never match, so such printers
 * are asked again on each lookup.
 */
#include "settings/tray_map.h"

#include "base/static_lock.h"
#include "settings/localized_text.h"
#include "settings/option_catalogue.h"
#include "settings/user_locale.h"
#include "win32/devmode.h"

#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

// Six slots, and names as DC_BINNAMES returns them: 24 characters each.
constexpr size_t kTrayCount = 6;
constexpr size_t kBinNameChars = 24;
// More than six names are read, so an overlong list still fails the count of six.
constexpr size_t kMaxPublishedNames = 8;
constexpr size_t kNoEntry = static_cast<size_t>(-1);

struct TrayMapCache {
    // Oldest first, so pop_front drops the oldest entry when the cache is full.
    std::deque<TrayMapEntry> entries;  // oldest first
    size_t lastFound = kNoEntry;
};

StaticLock g_cacheLock;
TrayMapCache* g_cache = nullptr;

void DestroyTrayMapCache()
{
    delete g_cache;
    g_cache = nullptr;
}

LPCWSTR PrinterNameOf(const PrinterHandle& printer)
{
    const PRINTER_INFO_2W* info = printer.Info();
    // Without printer info the name is empty, and such printers match each other's entries.
    return info && info->pPrinterName ? info->pPrinterName : u"";
}

// Equal in their first `n` characters, as wcsncmp compares.
bool SameFirstChars(LPCWSTR a, LPCWSTR b, size_t n)
{
    // A name that fills all 24 characters has no terminator; comparing stops after n characters or
    // at a zero both strings share.
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

// The slot whose tray text equals the bin name in any language, the user's
// UI language first.
LONG SlotByName(LPCWSTR binName)
{
    const INT uiLanguage = GetUiLanguageIndex();
    auto inLanguage = [binName](INT language) {
        for (size_t slot = 0; slot < kTrayCount; ++slot) {
            LPCWSTR text = LookupLocalizedText(language, kInputSlotOptions.entries[slot].labelTextId);
            if (SameFirstChars(text, binName, kBinNameChars)) return static_cast<LONG>(slot);
        }
        return kTraySlotUnknown;
    };
    LONG slot = inLanguage(uiLanguage);
    // The UI language is tried first; the loop skips it and stops at the first language that gives
    // a slot.
    for (INT language = 0; language < kLanguageCount && slot == kTraySlotUnknown; ++language) {
        if (language != uiLanguage) slot = inLanguage(language);
    }
    return slot;
}

// The first bin is Auto; of six bins, the others by their code's distance
// from the second bin's, which may be negative.
LONG SlotByPosition(size_t position, const std::vector<WCHAR>& codes)
{
    if (position == 0) return 0;
    if (codes.size() != kTrayCount) return kTraySlotUnknown;
    // With codes 257 to 262, position 2 gives 259 - 258 + 1 = 2; with a second code of 65535 and 1
    // at position 2 the result is negative and stays unknown.
    const LONGLONG slot = static_cast<LONGLONG>(codes[position]) - static_cast<LONGLONG>(codes[1]) + 1;
    return slot >= 0 && slot < static_cast<LONGLONG>(kTrayCount) ? static_cast<LONG>(slot) : kTraySlotUnknown;
}

// The printer's published bin names ("printBinNames"), read at most once
// per build: a missing or empty value is asked again for the next bin.
class PublishedBinNames {
public:
    explicit PublishedBinNames(const PrinterHandle& printer) : printer_(printer) {}

    LONG SlotOf(LPCWSTR binName)
    {
        // A failed read leaves the list empty, so the next bin asks again.
        if (names_.empty()) Read();
        if (names_.size() != kTrayCount) return kTraySlotUnknown;
        for (size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == binName) return static_cast<LONG>(i);
        }
        return kTraySlotUnknown;
    }

private:
    void Read()
    {
        size_t size = 0;
        GetPrintBinNames(printer_, nullptr, 0, &size);
        if (size == 0) return;
        // Six zero bytes behind the value end its last name and the list,
        // whatever the value holds.
        std::vector<BYTE> buffer(size + 6, 0);
        size_t read = size;
        GetPrintBinNames(printer_, buffer.data(), size, &read);
        // An odd trailing byte is dropped.
        std::vector<WCHAR> units(buffer.size() / sizeof(WCHAR));
        std::memcpy(units.data(), buffer.data(), units.size() * sizeof(WCHAR));
        // Reading stops at an empty name, the end of the buffer or eight names.
        for (size_t at = 0; at < units.size() && units[at] != 0 && names_.size() < kMaxPublishedNames;) {
            std::u16string name(units.data() + at);
            at += name.size() + 1;
            names_.push_back(std::move(name));
        }
    }

    // Held by reference: the object lives only within one BuildTrayMapEntry call.
    const PrinterHandle& printer_;
    std::vector<std::u16string> names_;
};

bool FindEntry(TrayMapCache& cache, const PrinterHandle& printer, const InstallableOptionsRecord& installableOptions)
{
    // Repeated lookups in the same state skip the scan.
    if (cache.lastFound != kNoEntry &&
        TrayMapEntryMatches(cache.entries[cache.lastFound], printer, installableOptions)) {
        return true;
    }
    for (size_t i = cache.entries.size(); i-- > 0;) {
        if (TrayMapEntryMatches(cache.entries[i], printer, installableOptions)) {
            cache.lastFound = i;
            return true;
        }
    }
    return false;
}

void AddEntry(TrayMapCache& cache, const PrinterHandle& printer, const InstallableOptionsRecord& installableOptions)
{
    TrayMapEntry entry;
    entry.installableOptions = installableOptions;
    entry.printerName = PrinterNameOf(printer);
    entry.valid = BuildTrayMapEntry(printer, installableOptions, &entry);
    if (cache.entries.size() >= kTrayMapCacheCapacity) {
        cache.entries.pop_front();
        // Indexes count from the oldest entry: keep the last found pointing
        // at the same entry, or at none when it was the one dropped.
        if (cache.lastFound != kNoEntry) cache.lastFound = cache.lastFound == 0 ? kNoEntry : cache.lastFound - 1;
    }
    cache.entries.push_back(std::move(entry));
    // The new entry is the last found, even when it is invalid and will not match next time.
    cache.lastFound = cache.entries.size() - 1;
}

}  // namespace

bool TrayMapEntryMatches(const TrayMapEntry& entry, const PrinterHandle& printer,
                         const InstallableOptionsRecord& installableOptions)
{
    const BYTE* bytes = installableOptions.bytes;
    // The whole installable-options byte array and the exact printer name must agree.
    return entry.valid && !entry.bins.empty() &&
           std::memcmp(entry.installableOptions.bytes, bytes, sizeof(installableOptions.bytes)) == 0 &&
           entry.printerName == PrinterNameOf(printer);
}

bool BuildTrayMapEntry(const PrinterHandle& printer, const InstallableOptionsRecord& installableOptions,
                       TrayMapEntry* entry)
{
    entry->bins.clear();
    WORD codeCapability = DC_BINS;
    WORD nameCapability = DC_BINNAMES;
    // The private capabilities are used only when both report six; otherwise the driver's own
    // lists serve.
    if (QueryDeviceCapabilities(printer, kCapabilityTrayBins, nullptr) == static_cast<int>(kTrayCount) &&
        QueryDeviceCapabilities(printer, kCapabilityTrayBinNames, nullptr) == static_cast<int>(kTrayCount)) {
        codeCapability = kCapabilityTrayBins;
        nameCapability = kCapabilityTrayBinNames;
    }
    const int n = QueryDeviceCapabilities(printer, codeCapability, nullptr);
    // n below 1 also covers a failed query, which the driver reports as -1.
    if (n < 1 || QueryDeviceCapabilities(printer, nameCapability, nullptr) != n) return false;
    const size_t count = static_cast<size_t>(n);
    std::vector<WCHAR> codes(count, 0);
    std::vector<WCHAR> names((count + 1) * (kBinNameChars + 1), 0);
    QueryDeviceCapabilities(printer, codeCapability, codes.data());
    QueryDeviceCapabilities(printer, nameCapability, names.data());

    PublishedBinNames published(printer);
    for (size_t p = 0; p < count; ++p) {
        TrayBinRecord bin;
        // The 24 characters go into a 25-character name whose last one stays zero.
        std::memcpy(bin.name, names.data() + p * kBinNameChars, kBinNameChars * sizeof(WCHAR));
        bin.code = codes[p];
        bin.slot = SlotByName(bin.name);
        if (bin.slot == kTraySlotUnknown) bin.slot = SlotByPosition(p, codes);
        if (bin.slot == kTraySlotUnknown) bin.slot = published.SlotOf(bin.name);
        // Only bins of a tray the hardware has.
        if (bin.slot != kTraySlotUnknown && IsInputTrayInstalled(static_cast<BYTE>(bin.slot), installableOptions)) {
            entry->bins.push_back(bin);
        }
    }
    return true;
}

LONG LookupTraySlot(const PrinterHandle& printer, const InstallableOptionsRecord& installableOptions, DWORD binCode)
{
    // Checked before the printer, so the form-source bin is Auto even without a usable printer.
    if (binCode == static_cast<DWORD>(DMBIN_FORMSOURCE)) return 0;
    if (!printer.IsUsable()) return kTraySlotUnknown;
    EnterCriticalSection(&InitStaticLock(&g_cacheLock)->section);
    LockGuard guard(&g_cacheLock.section);
    if (!g_cache) {
        g_cache = new TrayMapCache;
        std::atexit(DestroyTrayMapCache);
    }
    // The whole lookup, including any build, runs under the one lock, so no other thread drops the
    // entry while it is read.
    if (!FindEntry(*g_cache, printer, installableOptions)) AddEntry(*g_cache, printer, installableOptions);
    // After FindEntry or AddEntry, lastFound indexes the entry for this printer and state.
    for (const TrayBinRecord& bin : g_cache->entries[g_cache->lastFound].bins) {
        if (bin.code == binCode) return bin.slot;
    }
    return kTraySlotUnknown;
}

void ResetTrayMapCacheForTest()
{
    EnterCriticalSection(&InitStaticLock(&g_cacheLock)->section);
    LockGuard guard(&g_cacheLock.section);
    // The cache object stays; only its entries and the last-found index are reset.
    if (g_cache) {
        g_cache->entries.clear();
        g_cache->lastFound = kNoEntry;
    }
}
