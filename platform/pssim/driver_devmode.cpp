#include "pssim/driver_devmode.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The public fields the driver takes from a DEVMODE from outside.
struct PublicField {
    DWORD bit;
    size_t offset;
    size_t size;
};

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

constexpr DWORD kPaperFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME;

WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

void WriteWord(BYTE* p, WORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

}  // namespace

void FollowPublicPaperAndTray(const DEVMODEW& before, const DEVMODEW& now, const PpdFile& ppd,
                              std::vector<size_t>& selections)
{
    const DWORD paperBits = DM_PAPERSIZE | DM_FORMNAME;
    const bool paperChanged = (before.dmFields & paperBits) != (now.dmFields & paperBits) ||
                              before.dmPaperSize != now.dmPaperSize ||
                              std::memcmp(before.dmFormName, now.dmFormName, sizeof(now.dmFormName)) != 0;
    const int paperFeature = ppd.FindFeature("PageSize");
    if (paperChanged && paperFeature >= 0 && (now.dmFields & DM_FORMNAME) &&
        static_cast<size_t>(paperFeature) < selections.size()) {
        const std::u16string_view name(now.dmFormName,
                                       std::find(now.dmFormName, std::end(now.dmFormName), u'\0') - now.dmFormName);
        const std::vector<PpdOption>& papers = ppd.features[paperFeature].options;
        for (size_t o = 0; o < papers.size(); ++o) {
            for (const std::string& text : {papers[o].translation, papers[o].keyword}) {
                if (!text.empty() && text.size() == name.size() &&
                    std::equal(text.begin(), text.end(), name.begin(), [](char a, char16_t b) {
                        return b < 0x80 && std::tolower(static_cast<unsigned char>(a)) == std::tolower(b);
                    }))
                    selections[paperFeature] = o;
            }
        }
    }
    const bool trayChanged = (before.dmFields & DM_DEFAULTSOURCE) != (now.dmFields & DM_DEFAULTSOURCE) ||
                             before.dmDefaultSource != now.dmDefaultSource;
    const int trayFeature = ppd.FindFeature("InputSlot");
    if (trayChanged && trayFeature >= 0 && (now.dmFields & DM_DEFAULTSOURCE) &&
        static_cast<size_t>(trayFeature) < selections.size()) {
        const int slot = now.dmDefaultSource - DMBIN_USER;
        if (slot >= 0 && static_cast<size_t>(slot) < ppd.features[trayFeature].options.size())
            selections[trayFeature] = static_cast<size_t>(slot);
    }
}

std::vector<BYTE> MakeDriverDevmode(const PpdFile& ppd, std::u16string_view deviceName, size_t pluginSize)
{
    const size_t privateSize = DriverPrivateSize(ppd.features.size());
    std::vector<BYTE> buffer(sizeof(DEVMODEW) + privateSize + pluginSize);
    auto* dm = reinterpret_cast<DEVMODEW*>(buffer.data());
    const size_t nameLength = std::min(deviceName.size(), CCHDEVICENAME - 1);
    std::copy_n(deviceName.data(), nameLength, dm->dmDeviceName);
    dm->dmSpecVersion = DM_SPECVERSION;
    dm->dmDriverVersion = 0x0600;
    dm->dmSize = sizeof(DEVMODEW);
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
    std::copy_n(u"A4", 2, dm->dmFormName);

    BYTE* priv = DriverPrivatePart(dm);
    std::memcpy(priv, kDriverSignature, sizeof(kDriverSignature));
    WriteWord(priv + kDriverSizeOffset, static_cast<WORD>(privateSize));
    priv[kDriverLevelOffset] = 3;
    for (size_t k = 0; k < ppd.features.size(); ++k) SetDriverOption(dm, k, ppd.features[k].defaultIndex);
    std::memcpy(priv + DriverOptionOffset(ppd.features.size()), kDriverEndMarker, sizeof(kDriverEndMarker));
    return buffer;
}

size_t GetDriverOption(const DEVMODEW* dm, const PpdFile& ppd, size_t featureIndex)
{
    const PpdFeature& feature = ppd.features[featureIndex];
    const WORD slot = ReadWord(DriverPrivatePart(dm) + DriverOptionOffset(featureIndex));
    return slot != 0 && slot <= feature.options.size() ? slot - 1u : feature.defaultIndex;
}

void SetDriverOption(DEVMODEW* dm, size_t featureIndex, size_t optionIndex)
{
    SetDriverSlot(dm, featureIndex, DriverOptionSlot(optionIndex));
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
                        std::string& error)
{
    plugin = PluginPartView();
    constexpr size_t kMinimumSize = offsetof(DEVMODEW, dmFields) + sizeof(DWORD);
    if (!in || inSize < kMinimumSize) {
        error = "the DEVMODE is shorter than its fixed fields";
        return false;
    }
    WORD size = 0;
    WORD extra = 0;
    DWORD fields = 0;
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

    if (fields & kPaperFields) out->dmFields &= ~kPaperFields;
    auto* outBytes = reinterpret_cast<BYTE*>(out);
    for (const PublicField& f : kPublicFields) {
        if ((fields & f.bit) && f.offset + f.size <= size) {
            std::memcpy(outBytes + f.offset, in + f.offset, f.size);
            out->dmFields |= f.bit;
        }
    }

    // A driver part of this driver, of any PPD: its signature, the size it
    // states within dmDriverExtra, and the end marker where that size puts it.
    const BYTE* priv = in + size;
    if (extra < DriverPrivateSize(0) || std::memcmp(priv, kDriverSignature, sizeof(kDriverSignature)) != 0) return true;
    const size_t storedSize = ReadWord(priv + kDriverSizeOffset);
    if (storedSize < DriverPrivateSize(0) || storedSize > extra || (storedSize - DriverPrivateSize(0)) % 2 != 0 ||
        std::memcmp(priv + storedSize - sizeof(kDriverEndMarker), kDriverEndMarker, sizeof(kDriverEndMarker)) != 0)
        return true;
    plugin.data = priv + storedSize;
    plugin.size = extra - storedSize;  // what the input holds of the plug-in's part
    if (storedSize != DriverPrivateSize(ppd.features.size())) {
        plugin.otherPpd = true;
        return true;
    }
    std::memcpy(DriverPrivatePart(out), priv, storedSize);
    for (size_t k = 0; k < ppd.features.size(); ++k) SetDriverOption(out, k, GetDriverOption(out, ppd, k));
    return true;
}
