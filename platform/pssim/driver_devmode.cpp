/*
 * Builds this driver's DEVMODE and merges one from outside into it. MergeDriverDevmode copies the
 * public fields the input names that fit its dmSize. TakeDriverPart then copies the private part
 * when its signature, stated size and end marker check out and its size matches this PPD.
 * TakePublicChoices maps the paper, bin and collation onto PageSize, InputSlot and Collate. Papers
 * are resolved by PaperResolver against the DC_PAPERS lists, and bins against DC_BINS, both
 * queried from DriverDeviceCapabilities on each use. Each feature's choice lives in a
 * little-endian word slot holding the option index plus one.
 */
#include "pssim/driver_devmode.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "pssim/driver_capabilities.h"
#include "spooler/winspool.h"
#include "win32/strings.h"

namespace {

// The public fields the driver takes from a DEVMODE from outside.
struct PublicField {
    // The dmFields flag that names the field, and the field's byte offset and byte size within
    // DEVMODEW.
    DWORD bit;
    size_t offset;
    size_t size;
};

// Only the fields listed here are ever taken from an input DEVMODE. A field is copied only when
// the input names it and its whole extent lies within the input's dmSize.
constexpr PublicField kPublicFields[] = {
    {DM_ORIENTATION, offsetof(DEVMODEW, dmOrientation), sizeof(SHORT)},
    {DM_PAPERSIZE, offsetof(DEVMODEW, dmPaperSize), sizeof(SHORT)},
    {DM_PAPERLENGTH, offsetof(DEVMODEW, dmPaperLength), sizeof(SHORT)},
    {DM_PAPERWIDTH, offsetof(DEVMODEW, dmPaperWidth), sizeof(SHORT)},
    {DM_SCALE, offsetof(DEVMODEW, dmScale), sizeof(SHORT)},
    {DM_COPIES, offsetof(DEVMODEW, dmCopies), sizeof(SHORT)},
    {DM_DEFAULTSOURCE, offsetof(DEVMODEW, dmDefaultSource), sizeof(SHORT)},
    {DM_PRINTQUALITY, offsetof(DEVMODEW, dmPrintQuality), sizeof(SHORT)},
    {DM_COLOR, offsetof(DEVMODEW, dmColor), sizeof(SHORT)},
    {DM_DUPLEX, offsetof(DEVMODEW, dmDuplex), sizeof(SHORT)},
    {DM_YRESOLUTION, offsetof(DEVMODEW, dmYResolution), sizeof(SHORT)},
    {DM_TTOPTION, offsetof(DEVMODEW, dmTTOption), sizeof(SHORT)},
    {DM_COLLATE, offsetof(DEVMODEW, dmCollate), sizeof(SHORT)},
    {DM_FORMNAME, offsetof(DEVMODEW, dmFormName), sizeof(WCHAR) * CCHFORMNAME},
    {DM_NUP, offsetof(DEVMODEW, dmNup), sizeof(DWORD)},
    {DM_ICMMETHOD, offsetof(DEVMODEW, dmICMMethod), sizeof(DWORD)},
    {DM_ICMINTENT, offsetof(DEVMODEW, dmICMIntent), sizeof(DWORD)},
    {DM_MEDIATYPE, offsetof(DEVMODEW, dmMediaType), sizeof(DWORD)},
};

// An input that names any of these drops whatever paper fields it leaves unnamed, so a paper
// choice always arrives whole.
constexpr DWORD kPaperFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME;
// Papers whose sizes lie this close (1/1000 mm, each way) are the same.
constexpr LONG kPaperSizeTolerance = 1000;

// Assembles bytes low first, so it reads at any alignment inside the private part; bytes 0x34,
// 0x12 give 0x1234.
WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

void WriteWord(BYTE* p, WORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// Two words, low word first; the bytes 01 00 02 00 give 0x00020001.
DWORD ReadDword(const BYTE* p) { return ReadWord(p) | static_cast<DWORD>(ReadWord(p + 2)) << 16; }

void WriteDword(BYTE* p, DWORD v)
{
    WriteWord(p, static_cast<WORD>(v));
    WriteWord(p + 2, static_cast<WORD>(v >> 16));
}

// A size in 1/1000 mm, width then height (or length).
struct PaperSize {
    LONG width = 0;
    LONG height = 0;
};

// Both bounds are inclusive.
bool InRange(double value, const PpdCustomParameter& range) { return value >= range.minimum && value <= range.maximum; }

// Whether the PPD's custom page size takes that size.
bool CustomSizeFits(const PpdFile& ppd, PaperSize size)
{
    const PpdCustomPageSize& custom = ppd.customPageSize;
    return !custom.invocation.empty() && ppd.FindFeature("PageSize") >= 0 && size.width > 0 && size.height > 0 &&
           InRange(size.width * kPointsPerMicrometre, custom.parameters[kCustomWidth]) &&
           InRange(size.height * kPointsPerMicrometre, custom.parameters[kCustomHeight]);
}

// What the public part's paper comes to: a PageSize option (with its paper
// number) or the custom page size.
struct PaperChoice {
    // None means nothing resolved. `option` and `number` are meaningful only for Option, and
    // `custom` only for Custom.
    enum Kind { None, Option, Custom } kind = None;
    size_t option = 0;
    WORD number = 0;
    PaperSize custom;
};

// The driver's papers as DC_PAPERS, DC_PAPERSIZE and DC_PAPERNAMES give
// them: a number, a size in 0.1 mm and a name per PageSize option.
struct DriverPapers {
    std::vector<WORD> numbers;
    std::vector<POINT> sizes;
    std::vector<std::u16string> names;
};

// Asks for the count with no buffer first, then fills each list. Names are cut at their first
// zero, or at CCHPAPERNAME when a name fills its slot without a terminator. When the PPD has no
// papers, all three lists stay empty.
DriverPapers ReadDriverPapers(const PpdFile& ppd)
{
    DriverPapers papers;
    const DWORD count = DriverDeviceCapabilities(ppd, DC_PAPERS, nullptr);
    papers.numbers.resize(count);
    papers.sizes.resize(count);
    if (count == 0) return papers;
    DriverDeviceCapabilities(ppd, DC_PAPERS, reinterpret_cast<LPWSTR>(papers.numbers.data()));
    DriverDeviceCapabilities(ppd, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(papers.sizes.data()));
    std::vector<WCHAR> names(count * CCHPAPERNAME);
    DriverDeviceCapabilities(ppd, DC_PAPERNAMES, names.data());
    for (DWORD i = 0; i < count; ++i) {
        const WCHAR* name = names.data() + i * CCHPAPERNAME;
        papers.names.emplace_back(name, std::find(name, name + CCHPAPERNAME, u'\0'));
    }
    return papers;
}

class PaperResolver {
public:
    // `current` is the PageSize option now selected. First and BySize prefer it, so a choice that
    // still fits is kept rather than moved to an equal match earlier in the list.
    PaperResolver(const PpdFile& ppd, HANDLE printer, size_t current)
        : ppd_(ppd), printer_(printer), current_(current), papers_(ReadDriverPapers(ppd))
    {
    }

    // The paper of a form name: the PageSize option of that name (the
    // driver's paper name, its translation or its keyword), else the
    // spooler's form of that name by its size.
    PaperChoice ByName(std::u16string_view name) const
    {
        // Without a PageSize feature, no name resolves.
        const int feature = ppd_.FindFeature("PageSize");
        if (feature < 0) return {};
        const std::vector<PpdOption>& options = ppd_.features[feature].options;
        const std::u16string wanted(name);
        // The driver's paper name is compared case-insensitively in full. Translation and keyword
        // are compared character by character, lowercasing ASCII only, and any non-ASCII character
        // in the wanted name fails the match; "a4" matches the keyword "A4".
        const PaperChoice named = First([&](size_t o) {
            if (lstrcmpiW(papers_.names[o].c_str(), wanted.c_str()) == 0) return true;
            for (const std::string& text : {options[o].translation, options[o].keyword}) {
                if (!text.empty() && text.size() == name.size() &&
                    std::equal(text.begin(), text.end(), name.begin(), [](char a, char16_t b) {
                        return b < 0x80 && std::tolower(static_cast<unsigned char>(a)) == std::tolower(b);
                    }))
                    return true;
            }
            return false;
        });
        if (named.kind != PaperChoice::None) return named;
        // With no printer, PrinterForms gives no forms. A form's size is in 1/1000 mm, the unit
        // BySize expects.
        for (const DriverForm& form : PrinterForms(printer_))
            if (lstrcmpiW(form.name.c_str(), wanted.c_str()) == 0) return BySize({form.size.cx, form.size.cy});
        return {};
    }

    // The paper of a paper number of DC_PAPERS.
    PaperChoice ByNumber(SHORT number) const
    {
        // The SHORT is compared by its bit pattern as a WORD, so -1 stands for 0xFFFF.
        return First([&](size_t o) { return papers_.numbers[o] == static_cast<WORD>(number); });
    }

    // The PageSize nearest to the size within the tolerance, else the custom
    // page size when the PPD takes the size.
    PaperChoice BySize(PaperSize size) const
    {
        // How far a paper lies from the size, or -1 beyond the tolerance.
        auto distance = [&](size_t o) -> long long {
            // Paper sizes are in 0.1 mm and are scaled by 100 to micrometres. Letter, 2159 × 2794,
            // becomes 215900 × 279400; a request of 216000 × 279400 is then at distance 100,
            // within the 1000 tolerance. A paper of size 0, 0 never matches.
            const POINT paper = papers_.sizes[o];
            const long long dx = std::llabs(paper.x * 100LL - size.width);
            const long long dy = std::llabs(paper.y * 100LL - size.height);
            return paper.x > 0 && dx <= kPaperSizeTolerance && dy <= kPaperSizeTolerance ? dx + dy : -1;
        };
        const size_t count = papers_.sizes.size();
        // The current paper wins whenever it is within tolerance, even if another paper lies
        // nearer.
        if (current_ < count && distance(current_) >= 0) return Option(current_);
        PaperChoice nearest;
        for (size_t o = 0; o < count; ++o)
            if (distance(o) >= 0 && (nearest.kind == PaperChoice::None || distance(o) < distance(nearest.option)))
                nearest = Option(o);
        // The custom size is chosen only when no PageSize option lies within tolerance.
        if (nearest.kind != PaperChoice::None || !CustomSizeFits(ppd_, size)) return nearest;
        PaperChoice custom;
        custom.kind = PaperChoice::Custom;
        custom.custom = size;
        return custom;
    }

private:
    PaperChoice Option(size_t o) const
    {
        PaperChoice choice;
        choice.kind = PaperChoice::Option;
        choice.option = o;
        choice.number = papers_.numbers[o];
        return choice;
    }

    // The first option that fits, the current one before the others.
    template <typename Fits>
    PaperChoice First(Fits fits) const
    {
        // An index out of range, such as `current` beyond the list, is simply not tried first.
        const size_t count = papers_.numbers.size();
        if (current_ < count && fits(current_)) return Option(current_);
        for (size_t o = 0; o < count; ++o)
            if (fits(o)) return Option(o);
        return {};
    }

    const PpdFile& ppd_;
    HANDLE printer_;
    size_t current_;
    DriverPapers papers_;
};

// Its length runs to the first zero, or covers the whole array when the name fills it.
std::u16string_view FormNameOf(const DEVMODEW& dm)
{
    return std::u16string_view(dm.dmFormName, std::find(dm.dmFormName, std::end(dm.dmFormName), u'\0') - dm.dmFormName);
}

// The paper that the named fields of the public part say, by the first of
// form name, paper number and size that resolves.  driverCustom: the custom
// size the driver's part holds.
PaperChoice ResolvePaper(const DEVMODEW& dm, DWORD fields, const PpdFile& ppd, HANDLE printer, size_t current,
                         PaperSize driverCustom)
{
    const PaperResolver resolver(ppd, printer, current);
    // A size counts only when both flags are named and both values are positive.
    const bool sizeGiven =
        (fields & DM_PAPERWIDTH) && (fields & DM_PAPERLENGTH) && dm.dmPaperWidth > 0 && dm.dmPaperLength > 0;
    if ((fields & DM_FORMNAME) && dm.dmFormName[0] != 0) {
        const PaperChoice named = resolver.ByName(FormNameOf(dm));
        if (named.kind != PaperChoice::None) return named;
    }
    if (fields & DM_PAPERSIZE) {
        PaperChoice numbered;
        // The driver's custom code stands for the size held in the private part. It stays custom
        // when the PPD's ranges take it, otherwise it goes to the nearest option within tolerance,
        // otherwise nothing.
        if (dm.dmPaperSize == kDriverCustomPaperSize) {
            if (CustomSizeFits(ppd, driverCustom)) {
                numbered.kind = PaperChoice::Custom;
                numbered.custom = driverCustom;
            } else if (driverCustom.width > 0 && driverCustom.height > 0) {
                numbered = resolver.BySize(driverCustom);
            }
        } else if (dm.dmPaperSize != DMPAPER_USER || !sizeGiven) {
            numbered = resolver.ByNumber(dm.dmPaperSize);
        }
        if (numbered.kind != PaperChoice::None) return numbered;
    }
    // The public width and length are in 0.1 mm, hence the factor of 100 to micrometres.
    if (sizeGiven) return resolver.BySize({dm.dmPaperWidth * 100, dm.dmPaperLength * 100});
    return {};
}

// The driver's bins as DC_BINS lists them: automatic selection, then one
// per InputSlot option.
std::vector<WCHAR> DriverBins(const PpdFile& ppd)
{
    // Each WCHAR of the result holds one bin number, not a character.
    std::vector<WCHAR> bins(DriverDeviceCapabilities(ppd, DC_BINS, nullptr));
    DriverDeviceCapabilities(ppd, DC_BINS, bins.data());
    return bins;
}

// The InputSlot option of the public part's bin.
std::optional<size_t> ResolveTray(const DEVMODEW& dm, const PpdFile& ppd, size_t trayFeature)
{
    // Position 0 is automatic selection; position b holds DMBIN_USER + (b − 1). So dmDefaultSource
    // 258 is found at position 3 and gives InputSlot option 2. A bin the list lacks resolves to
    // nothing.
    const std::vector<WCHAR> bins = DriverBins(ppd);
    for (size_t b = 0; b < bins.size(); ++b) {
        if (bins[b] != static_cast<WCHAR>(dm.dmDefaultSource)) continue;
        if (b == 0) return ppd.features[trayFeature].defaultIndex;  // automatic selection
        return b - 1;
    }
    return std::nullopt;
}

// Takes the input's driver part (priv, extra bytes) when it is this
// driver's, of any PPD: its signature, the size it states within extra, and
// the end marker where that size puts it.  Only a part of this PPD's layout
// is copied; the plug-in's part after it is found either way.
void TakeDriverPart(const PpdFile& ppd, const BYTE* priv, size_t extra, DEVMODEW* out, PluginPartView& plugin)
{
    // The input must hold at least an empty layout and begin with the signature.
    if (extra < DriverPrivateSize(0) || std::memcmp(priv, kDriverSignature, sizeof(kDriverSignature)) != 0) return;
    const size_t storedSize = ReadWord(priv + kDriverSizeOffset);
    // The stated size must lie between an empty layout and `extra`. What lies past an empty layout
    // must come in whole 2-byte units, and the end marker must sit in the last bytes of the stated
    // size.
    if (storedSize < DriverPrivateSize(0) || storedSize > extra || (storedSize - DriverPrivateSize(0)) % 2 != 0 ||
        std::memcmp(priv + storedSize - sizeof(kDriverEndMarker), kDriverEndMarker, sizeof(kDriverEndMarker)) != 0)
        return;
    // Set before the layout check, so a driver part of another PPD still reveals the plug-in's
    // bytes after it.
    plugin.data = priv + storedSize;
    plugin.size = extra - storedSize;  // what the input holds of the plug-in's part
    // A size other than this PPD's layout means another number of features, so no slot is taken.
    if (storedSize != DriverPrivateSize(ppd.features.size())) {
        plugin.otherPpd = true;
        return;
    }
    std::memcpy(DriverPrivatePart(out), priv, storedSize);
    // Reading and rewriting each slot turns a slot that names no option of its feature into its
    // default's slot.
    for (size_t k = 0; k < ppd.features.size(); ++k) SetDriverOption(out, k, GetDriverOption(out, ppd, k));
}

// Takes the paper, tray and collation of the public fields named in
// `fields` into the driver's part.
void TakePublicChoices(const PpdFile& ppd, HANDLE printer, DWORD fields, DEVMODEW* dm)
{
    BYTE* priv = DriverPrivatePart(dm);
    const int paperFeature = ppd.FindFeature("PageSize");
    if (paperFeature >= 0 && (fields & kPaperFields)) {
        // Read after TakeDriverPart, so this is the input's custom size when its driver part was
        // taken.
        const PaperSize driverCustom{static_cast<LONG>(ReadDword(priv + kDriverCustomWidthOffset)),
                                     static_cast<LONG>(ReadDword(priv + kDriverCustomHeightOffset))};
        const PaperChoice paper =
            ResolvePaper(*dm, fields, ppd, printer, GetDriverOption(dm, ppd, paperFeature), driverCustom);
        if (paper.kind == PaperChoice::Option) {
            if (GetDriverOption(dm, ppd, paperFeature) != paper.option) SetDriverOption(dm, paperFeature, paper.option);
            // A paper that resolves to an option drops the custom code in favour of that option's
            // DC_PAPERS number; a custom size within 1 mm of A4 becomes 9.
            if ((dm->dmFields & DM_PAPERSIZE) && dm->dmPaperSize == kDriverCustomPaperSize)
                dm->dmPaperSize = static_cast<SHORT>(paper.number);
        } else if (paper.kind == PaperChoice::Custom) {
            // The size is stored in micrometres, and the code and flag mark the custom choice for
            // ChosenCustomPageSize.
            WriteDword(priv + kDriverCustomWidthOffset, static_cast<DWORD>(paper.custom.width));
            WriteDword(priv + kDriverCustomHeightOffset, static_cast<DWORD>(paper.custom.height));
            dm->dmPaperSize = kDriverCustomPaperSize;
            dm->dmFields |= DM_PAPERSIZE;
        }
    }
    const int trayFeature = ppd.FindFeature("InputSlot");
    if (trayFeature >= 0 && (fields & DM_DEFAULTSOURCE)) {
        const std::optional<size_t> tray = ResolveTray(*dm, ppd, static_cast<size_t>(trayFeature));
        if (tray && GetDriverOption(dm, ppd, trayFeature) != *tray) SetDriverOption(dm, trayFeature, *tray);
    }
    const int collateFeature = ppd.FindFeature("Collate");
    if (collateFeature >= 0 && (fields & DM_COLLATE)) {
        // A PPD whose Collate feature lacks that option leaves the choice unchanged.
        const int option = ppd.features[collateFeature].FindOption(dm->dmCollate == DMCOLLATE_TRUE ? "True" : "False");
        if (option >= 0) SetDriverOption(dm, collateFeature, static_cast<size_t>(option));
    }
}

}  // namespace

void FollowPublicPaperAndTray(const DEVMODEW& before, const DEVMODEW& now, const PpdFile& ppd,
                              std::vector<size_t>& selections)
{
    // Any difference in the paper flags or paper fields counts, including bytes after the form
    // name's terminator.
    const bool paperChanged = (before.dmFields & kPaperFields) != (now.dmFields & kPaperFields) ||
                              before.dmPaperSize != now.dmPaperSize || before.dmPaperLength != now.dmPaperLength ||
                              before.dmPaperWidth != now.dmPaperWidth ||
                              std::memcmp(before.dmFormName, now.dmFormName, sizeof(now.dmFormName)) != 0;
    const int paperFeature = ppd.FindFeature("PageSize");
    if (paperChanged && paperFeature >= 0 && static_cast<size_t>(paperFeature) < selections.size()) {
        // With no printer there are no spooler forms. An empty custom size makes the custom code
        // resolve to nothing, so PageSize stays.
        const PaperChoice paper = ResolvePaper(now, now.dmFields, ppd, nullptr, selections[paperFeature], {});
        if (paper.kind == PaperChoice::Option) selections[paperFeature] = paper.option;
    }
    const bool trayChanged = (before.dmFields & DM_DEFAULTSOURCE) != (now.dmFields & DM_DEFAULTSOURCE) ||
                             before.dmDefaultSource != now.dmDefaultSource;
    const int trayFeature = ppd.FindFeature("InputSlot");
    // A tray is followed only when `now` still names its bin.
    if (trayChanged && trayFeature >= 0 && (now.dmFields & DM_DEFAULTSOURCE) &&
        static_cast<size_t>(trayFeature) < selections.size()) {
        if (const std::optional<size_t> tray = ResolveTray(now, ppd, static_cast<size_t>(trayFeature)))
            selections[trayFeature] = *tray;
    }
}

bool ChosenCustomPageSize(const PpdFile& ppd, const DEVMODEW* dm, DWORD& width, DWORD& height)
{
    // `width` and `height` are left untouched when the custom code is not chosen.
    if (!(dm->dmFields & DM_PAPERSIZE) || dm->dmPaperSize != kDriverCustomPaperSize) return false;
    const BYTE* priv = DriverPrivatePart(dm);
    width = ReadDword(priv + kDriverCustomWidthOffset);
    height = ReadDword(priv + kDriverCustomHeightOffset);
    // Values above LONG's maximum are refused before they are cast for the range test.
    constexpr DWORD kLargest = std::numeric_limits<LONG>::max();
    return width <= kLargest && height <= kLargest &&
           CustomSizeFits(ppd, {static_cast<LONG>(width), static_cast<LONG>(height)});
}

std::vector<BYTE> MakeDriverDevmode(const PpdFile& ppd, std::u16string_view deviceName, size_t pluginSize)
{
    const size_t privateSize = DriverPrivateSize(ppd.features.size());
    // The vector zero-fills, so every field not set below is zero, and so is the plug-in's part.
    std::vector<BYTE> buffer(sizeof(DEVMODEW) + privateSize + pluginSize);
    auto* dm = reinterpret_cast<DEVMODEW*>(buffer.data());
    // Capped one short of the array, so the zero fill leaves the device name terminated.
    const size_t nameLength = std::min(deviceName.size(), CCHDEVICENAME - 1);
    std::copy_n(deviceName.data(), nameLength, dm->dmDeviceName);
    dm->dmSpecVersion = DM_SPECVERSION;
    dm->dmDriverVersion = 0x0600;
    dm->dmSize = sizeof(DEVMODEW);
    // Records both private parts, which lie right after the public part.
    dm->dmDriverExtra = static_cast<WORD>(privateSize + pluginSize);
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY |
                   DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_TTOPTION | DM_COLLATE | DM_FORMNAME;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmPaperSize = DMPAPER_A4;
    dm->dmScale = 100;
    dm->dmCopies = 1;
    dm->dmDefaultSource = DMBIN_FORMSOURCE;
    dm->dmPrintQuality = 300;
    dm->dmColor = DMCOLOR_COLOR;
    dm->dmDuplex = DMDUP_SIMPLEX;
    dm->dmYResolution = 300;
    dm->dmTTOption = DMTT_DOWNLOAD;
    dm->dmCollate = DMCOLLATE_FALSE;
    // Two characters only; the zero fill terminates the form name.
    std::copy_n(u"A4", 2, dm->dmFormName);

    BYTE* priv = DriverPrivatePart(dm);
    std::memcpy(priv, kDriverSignature, sizeof(kDriverSignature));
    // TakeDriverPart later compares this stated size against the layout of the PPD in use.
    WriteWord(priv + kDriverSizeOffset, static_cast<WORD>(privateSize));
    priv[kDriverLevelOffset] = 3;
    // Every slot starts at its feature's default.
    for (size_t k = 0; k < ppd.features.size(); ++k) SetDriverOption(dm, k, ppd.features[k].defaultIndex);
    // The end marker follows the last feature's slot, where TakeDriverPart looks for it.
    std::memcpy(priv + DriverOptionOffset(ppd.features.size()), kDriverEndMarker, sizeof(kDriverEndMarker));
    return buffer;
}

size_t GetDriverOption(const DEVMODEW* dm, const PpdFile& ppd, size_t featureIndex)
{
    const PpdFeature& feature = ppd.features[featureIndex];
    // A slot holds the option index plus one. With 3 options, slot 2 gives option 1, while slot 0
    // or a value above 3, such as kDriverSlotElsewhere, gives the default.
    const WORD slot = ReadWord(DriverPrivatePart(dm) + DriverOptionOffset(featureIndex));
    return slot != 0 && slot <= feature.options.size() ? slot - 1u : feature.defaultIndex;
}

void SetDriverOption(DEVMODEW* dm, size_t featureIndex, size_t optionIndex)
{
    SetDriverSlot(dm, featureIndex, DriverOptionSlot(optionIndex));
}

void SelectDriverOption(const PpdFile& ppd, DEVMODEW* dm, size_t featureIndex, size_t optionIndex)
{
    SetDriverOption(dm, featureIndex, optionIndex);
    const std::string& feature = ppd.features[featureIndex].keyword;
    if (feature == "PageSize") {
        const DriverPapers papers = ReadDriverPapers(ppd);
        // `optionIndex` indexes the DC_PAPERS lists directly, since they run one per PageSize
        // option in the same order.
        const std::u16string& name = papers.names[optionIndex];
        dm->dmPaperSize = static_cast<SHORT>(papers.numbers[optionIndex]);
        std::fill(std::begin(dm->dmFormName), std::end(dm->dmFormName), u'\0');
        // Zero-filled first and capped at CCHFORMNAME − 1, so a long name is cut and the form name
        // is always terminated.
        std::copy_n(name.data(), std::min(name.size(), CCHFORMNAME - 1), dm->dmFormName);
        // Width and length are cleared so that a later merge resolves this paper by name or number
        // alone.
        dm->dmFields = (dm->dmFields & ~kPaperFields) | DM_PAPERSIZE | DM_FORMNAME;
    } else if (feature == "InputSlot") {
        // The + 1 skips automatic selection at the head of the DC_BINS list.
        dm->dmDefaultSource = static_cast<SHORT>(DriverBins(ppd)[optionIndex + 1]);
        dm->dmFields |= DM_DEFAULTSOURCE;
    } else if (feature == "Collate") {
        dm->dmCollate =
            ppd.features[featureIndex].options[optionIndex].keyword == "True" ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        dm->dmFields |= DM_COLLATE;
    }
}

void SetDriverSlot(DEVMODEW* dm, size_t featureIndex, WORD slot)
{
    WriteWord(DriverPrivatePart(dm) + DriverOptionOffset(featureIndex), slot);
}

std::vector<size_t> GetDriverOptions(const DEVMODEW* dm, const PpdFile& ppd)
{
    std::vector<size_t> options(ppd.features.size());
    for (size_t k = 0; k < options.size(); ++k) options[k] = GetDriverOption(dm, ppd, k);
    return options;
}

bool MergeDriverDevmode(const PpdFile& ppd, const BYTE* in, size_t inSize, DEVMODEW* out, PluginPartView& plugin,
                        std::string& error, HANDLE printer)
{
    // Cleared first, so a refused or unrecognised input leaves no stale plug-in view behind.
    plugin = PluginPartView();
    // The fixed fields end with dmFields; every header value read below lies within them.
    constexpr size_t kMinimumSize = offsetof(DEVMODEW, dmFields) + sizeof(DWORD);
    if (!in || inSize < kMinimumSize) {
        error = "the DEVMODE is shorter than its fixed fields";
        return false;
    }
    WORD size = 0;
    WORD extra = 0;
    DWORD fields = 0;
    // memcpy reads the fields at any alignment of `in`.
    std::memcpy(&size, in + offsetof(DEVMODEW, dmSize), sizeof(size));
    std::memcpy(&extra, in + offsetof(DEVMODEW, dmDriverExtra), sizeof(extra));
    std::memcpy(&fields, in + offsetof(DEVMODEW, dmFields), sizeof(fields));
    if (size < kMinimumSize || size > sizeof(DEVMODEW) || size > inSize) {
        error =
            "the DEVMODE's dmSize " + std::to_string(size) + " does not fit its " + std::to_string(inSize) + " bytes";
        return false;
    }
    // A DEVMODE cut short within its private parts is read as far as it
    // goes: the parts that are whole are taken, a part cut short is not.
    extra = static_cast<WORD>(std::min<size_t>(extra, inSize - size));

    // Cleared only when the input names a paper field; otherwise the output's paper stays as it
    // was.
    if (fields & kPaperFields) out->dmFields &= ~kPaperFields;
    DWORD taken = 0;
    auto* outBytes = reinterpret_cast<BYTE*>(out);
    for (const PublicField& f : kPublicFields) {
        // A shorter DEVMODE, whose dmSize ends early, simply lacks the later fields.
        if ((fields & f.bit) && f.offset + f.size <= size) {
            std::memcpy(outBytes + f.offset, in + f.offset, f.size);
            taken |= f.bit;
        }
    }
    out->dmFields |= taken;
    // The private part starts at the input's own dmSize, not at sizeof(DEVMODEW).
    TakeDriverPart(ppd, in + size, extra, out, plugin);
    // Passes only the fields actually copied, so a named field beyond dmSize resolves nothing.
    TakePublicChoices(ppd, printer, taken, out);
    return true;
}
