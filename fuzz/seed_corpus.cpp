// Writes the seed corpus of the fuzz targets that the system's own code
// makes: driver DEVMODEs of the test PPD with the plug-ins' private part,
// parts of the oldest form and of another layout with their descriptions,
// probe maps, core-helper answers and discovery replies.  The seeds of texts written by hand
// (PPDs, HTTP responses, XML replies) sit beside them in testdata/fuzz.
//
// Usage: fuzz_seed_corpus DIR   (DIR/<target>/seed-<what>)

#include "base/base64.h"
#include "base/text_format.h"
#include "devmode/private_devmode.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/test_ppd.h"
#include "pssim/driver_devmode.h"
#include "pssim/feature_lists.h"
#include "settings/printer_data_values.h"
#include "settings/schema_description.h"
#include "settings/schema_fingerprint.h"
#include "settings/settings_fields.h"
#include "setup/services/discovery.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Root output directory; main sets it before any seed writer runs.
std::filesystem::path g_root;

// Creates DIR/target as needed and writes the file seed-what in binary, replacing any file already
// there.
void Write(const std::string& target, const std::string& what, const std::string& bytes)
{
    const std::filesystem::path folder = g_root / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / ("seed-" + what), std::ios::binary) << bytes;
}

std::vector<BYTE> Bytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

// The InstallableOptions value that every seed needing one uses, both as a piece and as the raw
// value.
const std::vector<BYTE> kAllHardware = {0, 4, 1, 1, 0, 1, 1, 0, 0, 1};

// Two CustomPaperRecord structs as raw bytes, each 300000 by 900000. "Banner" has fromEngine set,
// because its name starts with 'B', and "Poster" does not; strncpy pads the rest of each name with
// nulls.
std::vector<BYTE> CustomPapers()
{
    std::vector<BYTE> bytes;
    for (const char* name : {"Banner", "Poster"}) {
        CustomPaperRecord paper{};
        paper.fromEngine = name[0] == 'B';
        paper.height = 900000;
        paper.width = 300000;
        std::strncpy(paper.name, name, sizeof paper.name);
        const BYTE* at = reinterpret_cast<const BYTE*>(&paper);
        bytes.insert(bytes.end(), at, at + sizeof paper);
    }
    return bytes;
}

// The driver's DEVMODE of the test PPD with a default private part behind
// the driver's own part.
std::vector<BYTE> DriverDevmode()
{
    // Reserves kPrivateDevmodeSize extra bytes and initializes the plug-ins' part in the last
    // kPrivateDevmodeSize bytes of the buffer.
    std::vector<BYTE> devmode = MakeDriverDevmode(FuzzTestPpd(), u"Fuzz Printer", kPrivateDevmodeSize);
    InitPrivateDevmode(devmode.data() + devmode.size() - kPrivateDevmodeSize);
    return devmode;
}

// The plug-ins' part follows the driver's private options, whose size depends on the test PPD's
// feature count; the DevMode seeds carry this value as their U16.
uint16_t PluginPartOffset() { return static_cast<uint16_t>(DriverPrivateSize(FuzzTestPpd().features.size())); }

// The buffer must hold at least a DEVMODEW.
DEVMODEW& AsDevmode(std::vector<BYTE>& bytes) { return *reinterpret_cast<DEVMODEW*>(bytes.data()); }

std::vector<BYTE> RecordBytes()
{
    // The raw bytes of the default settings record, as a part of the oldest form or a stored
    // record holds them.
    const BYTE* at = reinterpret_cast<const BYTE*>(&GetDefaultSettings());
    return std::vector<BYTE>(at, at + sizeof(SettingsRecord));
}

// The current layout's description as the printer's data stores it.
std::vector<BYTE> CurrentDescription() { return Bytes(BuildSchemaDescription()); }

// A layout of fewer fields (every third one left out) over the current
// record's bytes: a record written by an older plug-in.
struct OtherLayout {
    DWORD fingerprint;
    std::string text;
};
OtherLayout OlderLayout()
{
    std::vector<FieldInfo> fields;
    // Keeps the fields at indices 0, 1, 3, 4, 6, …; of 9 fields, 6 remain. The fingerprint is
    // computed over the kept list and written into its description.
    for (size_t i = 0; i < kSettingsFieldCount; ++i)
        if (i % 3 != 2) fields.push_back(kSettingsFields[i]);
    const DWORD fingerprint = ComputeLayoutFingerprint(fields.data(), fields.size());
    return {fingerprint, BuildLayoutDescription(fields.data(), fields.size(), fingerprint)};
}

std::vector<BYTE> Encoded(const std::string& text)
{
    // Encodes the text together with its terminating null, since size + 1 bytes are passed.
    return Bytes(Base64Encode(reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1));
}

// A part of the oldest form: the driver's header and the record.
std::vector<BYTE> OldestFormPart(DWORD version)
{
    const std::vector<BYTE> record = RecordBytes();
    // The header is copied to the front of a part of kDriverHeaderSize bytes, and its size field
    // covers that header plus the record. The version field carries the DWORD the caller passes,
    // which every caller here gives as a layout fingerprint.
    std::vector<BYTE> part(kDriverHeaderSize);
    const OEM_DMEXTRAHEADER header{static_cast<DWORD>(kDriverHeaderSize + record.size()), kPrivateDevmodeSignature,
                                   version};
    std::memcpy(part.data(), &header, sizeof header);
    part.insert(part.end(), record.begin(), record.end());
    return part;
}

std::vector<BYTE> CurrentPart()
{
    std::vector<BYTE> part(kPrivateDevmodeSize);
    InitPrivateDevmode(part.data());
    return part;
}

// A probe map value: the fingerprint, then keyword and 16-bit value records.
std::vector<BYTE> ProbeValue(const std::map<std::string, WORD>& records)
{
    // Layout: hex fingerprint, null, then for each record its key, a null and the value low byte
    // first. For example "Duplex" with 2 becomes "Duplex\0", 0x02, 0x00. std::map orders the
    // records by key.
    std::string value = ToHexString(ComputeSchemaFingerprint()) + std::string(1, '\0');
    for (const auto& [key, number] : records) {
        value += key + std::string(1, '\0');
        value.push_back(static_cast<char>(number & 0xFF));
        value.push_back(static_cast<char>(number >> 8));
    }
    return Bytes(value);
}

std::vector<BYTE> OffsetMap()
{
    std::map<std::string, WORD> records;
    // Maps each feature's keyword to that feature's offset among the driver's options.
    for (size_t i = 0; i < FuzzTestPpd().features.size(); ++i)
        records[FuzzTestPpd().features[i].keyword] = static_cast<WORD>(DriverOptionOffset(i));
    return ProbeValue(records);
}

std::vector<BYTE> ValueMap()
{
    std::map<std::string, WORD> records;
    for (const PpdFeature& feature : FuzzTestPpd().features)
        for (size_t o = 0; o < feature.options.size(); ++o)
            records[MakeValueKey(feature.keyword, feature.options[o].keyword)] = static_cast<WORD>(o);
    return ProbeValue(records);
}

void PublicDevmodeImportSeeds()
{
    const std::string target = "public_devmode_import";
    std::vector<BYTE> devmode = DriverDevmode();
    auto seed = [&](uint8_t flags, const std::vector<BYTE>& dm) {
        // The framing the public_devmode_import harness reads: the flags U8, an InstallableOptions
        // piece, a LastCustomPapers piece, then the DEVMODE as the rest. Flag bit 1 sends the
        // DEVMODE through the driver's merge.
        return FuzzSeed().U8(flags).Piece(kAllHardware).Piece(CustomPapers()).Raw(dm).Text();
    };
    Write(target, "driver-defaults", seed(0, devmode));
    Write(target, "through-merge", seed(1, devmode));

    std::vector<BYTE> landscape = devmode;
    AsDevmode(landscape).dmFields |= DM_ORIENTATION | DM_DUPLEX | DM_DEFAULTSOURCE | DM_PRINTQUALITY;
    AsDevmode(landscape).dmOrientation = DMORIENT_LANDSCAPE;
    AsDevmode(landscape).dmDuplex = DMDUP_HORIZONTAL;
    // 259 is one of the bin codes that the fuzz printer's driver reports by default.
    AsDevmode(landscape).dmDefaultSource = 259;
    AsDevmode(landscape).dmPrintQuality = 600;
    Write(target, "landscape-duplex-tray", seed(0, landscape));

    std::vector<BYTE> custom = devmode;
    AsDevmode(custom).dmFields |= DM_PAPERSIZE;
    AsDevmode(custom).dmPaperSize = kDriverCustomPaperSize;
    const DWORD size[2] = {300000, 900000};
    // The driver's custom width and height sit after the public DEVMODEW at the driver's offset,
    // with the same numbers as CustomPapers.
    std::memcpy(custom.data() + sizeof(DEVMODEW) + kDriverCustomWidthOffset, size, sizeof size);
    Write(target, "driver-custom-size", seed(0, custom));

    std::vector<BYTE> form = devmode;
    // dmFields is assigned, not ORed, so the form name is the only field stated. "Poster" is the
    // form that ResetFuzzPrinter adds; sizeof copies its terminating null too (7 × 2 bytes).
    AsDevmode(form).dmFields = DM_FORMNAME;
    std::memcpy(AsDevmode(form).dmFormName, u"Poster", sizeof(u"Poster"));
    Write(target, "form-name", seed(0, form));
}

void PrivatePartSeeds()
{
    const std::string target = "private_part";
    // The private_part framing is a description piece, then the part's raw bytes.
    Write(target, "current", FuzzSeed().Piece(CurrentDescription()).Raw(CurrentPart()).Text());
    Write(target, "oldest-form",
          FuzzSeed().Piece(CurrentDescription()).Raw(OldestFormPart(ComputeSchemaFingerprint())).Text());
    const OtherLayout older = OlderLayout();
    // The older layout's description is stored Base64-encoded, and its part carries that layout's
    // fingerprint as version.
    Write(target, "older-layout", FuzzSeed().Piece(Encoded(older.text)).Raw(OldestFormPart(older.fingerprint)).Text());
}

void DevModeSeeds(const std::string& target, bool probeMaps)
{
    // The description piece comes first and the probe-map pieces only when probeMaps is set, as
    // the render harness reads them. Then come the flags U8 and the U16 offset of the plug-ins'
    // part, and last the DEVMODE. The seeds name flags 0, 1 and 3 convert, merge and merge in
    // place.
    auto seed = [&](const std::vector<BYTE>& description, uint8_t flags, const std::vector<BYTE>& devmode) {
        FuzzSeed s;
        s.Piece(description);
        if (probeMaps) s.Piece(OffsetMap()).Piece(ValueMap());
        return s.U8(flags).U16(PluginPartOffset()).Raw(devmode).Text();
    };
    std::vector<BYTE> devmode = DriverDevmode();
    Write(target, "convert-current", seed(CurrentDescription(), 0, devmode));
    Write(target, "merge-current", seed(CurrentDescription(), 1, devmode));
    Write(target, "merge-in-place", seed(CurrentDescription(), 3, devmode));

    // This changes the shared devmode, which only the landscape seed below uses.
    AsDevmode(devmode).dmFields |= DM_ORIENTATION | DM_DUPLEX;
    AsDevmode(devmode).dmOrientation = DMORIENT_LANDSCAPE;
    AsDevmode(devmode).dmDuplex = DMDUP_VERTICAL;
    Write(target, "merge-landscape-duplex", seed(CurrentDescription(), 1, devmode));

    const OtherLayout older = OlderLayout();
    std::vector<BYTE> stored = MakeDriverDevmode(FuzzTestPpd(), u"Fuzz Printer", 0);
    const std::vector<BYTE> part = OldestFormPart(older.fingerprint);
    stored.insert(stored.end(), part.begin(), part.end());
    // The oldest-form part is appended after the driver's options, so dmDriverExtra is recomputed
    // to cover both.
    AsDevmode(stored).dmDriverExtra = static_cast<WORD>(stored.size() - sizeof(DEVMODEW));
    Write(target, "convert-older-layout", seed(Encoded(older.text), 0, stored));
}

void StoredSettingsSeeds()
{
    const std::string target = "stored_settings";
    const std::vector<BYTE> record = RecordBytes();
    // The leading U8 differs: 1 comes with the current description (Base64, as the seed name says)
    // and 0 with the older layout's plain text. Both seeds carry the current record's bytes.
    Write(target, "current-base64", FuzzSeed().U8(1).Piece(CurrentDescription()).Raw(record).Text());
    const OtherLayout older = OlderLayout();
    Write(target, "older-layout-text", FuzzSeed().U8(0).Piece(Bytes(older.text)).Raw(record).Text());
}

void PrinterDataValueSeeds()
{
    const std::string target = "printer_data_values";
    // The printer_data_values harness takes the input as it is, so these seeds have no framing.
    auto raw = [](const std::vector<BYTE>& value) { return FuzzSeed().Raw(value).Text(); };
    Write(target, "installable-options", raw(kAllHardware));
    Write(target, "custom-papers", raw(CustomPapers()));
    Write(target, "offset-map", raw(OffsetMap()));
    Write(target, "value-map", raw(ValueMap()));
}

void EscapeSeeds()
{
    const std::vector<BYTE> devmode = DriverDevmode();
    const std::vector<BYTE> passThrough = {0x13, 0x10, 0, 0};  // POSTSCRIPT_PASSTHROUGH
    const std::vector<BYTE> nup = {0, 0, 0, 0};                // FEATURESETTING_NUP
    Write("escape", "query-pass-through", FuzzSeed().U8(0).U8(0).Piece(passThrough).Raw(devmode).Text());
    // The same query with a two-byte input instead of the four-byte one above.
    Write("escape", "query-two-bytes", FuzzSeed().U8(0).U8(0).Piece(std::vector<BYTE>{0x13, 0x10}).Raw(devmode).Text());
    Write("escape", "nup", FuzzSeed().U8(1).U8(4).Piece(nup).Raw(devmode).Text());
}

// A print server's replies from the documentation ranges, with its sender.
void DiscoveryReplySeeds()
{
    // A reply of kMaxDatagramLength bytes, zero except for the magic at the front and an address
    // at its offset. The sender's address precedes the reply in each seed.
    std::vector<BYTE> reply(kMaxDatagramLength, 0);
    std::memcpy(reply.data(), ReplyMagic, kReplyMagicLength);
    const std::vector<BYTE> ipv4 = {192, 0, 2, 10};
    std::copy(ipv4.begin(), ipv4.end(), reply.begin() + kReplyIPv4Offset);
    Write("discovery_reply", "ipv4", FuzzSeed().U8(0).Raw(ipv4).Raw(reply).Text());
    const std::vector<BYTE> ipv6 = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
    // reply still holds the IPv4 address, so the ipv6 seed carries both addresses.
    std::copy(ipv6.begin(), ipv6.end(), reply.begin() + kReplyIPv6Offset);
    Write("discovery_reply", "ipv6", FuzzSeed().U8(1).Raw(ipv6).Raw(reply).Text());
}

void DeviceCapabilitySeeds()
{
    const char* names[] = {"papers", "paper-sizes", "paper-names", "bins", "bin-names", "tray-bins", "tray-bin-names"};
    // The U8 is the index into names, so each seed's selector matches the capability its file is
    // named for.
    for (uint8_t i = 0; i < std::size(names); ++i)
        Write("device_capabilities", names[i], FuzzSeed().U8(i).Piece(kAllHardware).Raw(CustomPapers()).Text());
}

void TrayMapSeeds()
{
    const std::string target = "tray_map";
    const std::vector<WORD> codes = {7, 257, 258, 259, 260, 261};
    const std::u16string names[] = {u"Auto",   u"Standard tray", u"High capacity feeder",
                                    u"Tray 1", u"Tray 2",        u"Tray 3"};
    FuzzSeed s;
    // The framing is the hardware piece, the code count U8, each code as U16, the name count U8,
    // then each name as 24 char16_t (48 bytes).
    s.Piece(kAllHardware).U8(static_cast<uint8_t>(codes.size()));
    for (WORD code : codes) s.U16(code);
    s.U8(static_cast<uint8_t>(codes.size()));
    // The loop copies each name, so resize leaves names unchanged.
    for (std::u16string name : names) {
        name.resize(24, u'\0');
        s.Raw(name);
    }
    Write(target, "six-bins", s.Text());
    const std::u16string published = u"Auto\0Standard\0MassFeedTray\0Tray1\0Tray2\0Tray3\0\0";
    // The second seed appends to the first seed's bytes, since s still holds them.
    Write(target, "six-bins-published", s.Raw(published).Text());
}

// The answers of a core helper over the test PPD, in the order the render
// plug-in asks: features, each feature's options, the selections, then the
// code of each option in byte order of feature and option.
void DriverFeatureMapSeeds()
{
    const PpdFile& ppd = FuzzTestPpd();
    FuzzSeed s;
    // Every answer is a U8 0 followed by its text as a piece.
    auto answer = [&s](const std::string& text) { s.U8(0).Piece(text); };
    answer(FeatureKeywordList(ppd));
    std::map<std::string, std::map<std::string, std::string>> codes;
    std::string selections;
    for (const PpdFeature& feature : ppd.features) {
        std::string list;
        OptionKeywordList(ppd, feature.keyword, list);
        answer(list);
        for (const PpdOption& option : feature.options) codes[feature.keyword][option.keyword] = option.invocation;
        // Each selection is a feature keyword, a null, its default option's keyword and a null.
        selections += feature.keyword + std::string(1, '\0') + feature.options[feature.defaultIndex].keyword +
                      std::string(1, '\0');
    }
    // The extra null ends the list with two nulls.
    answer(selections + std::string(1, '\0'));
    // Nested std::maps give the codes in byte order of feature, then option.
    for (const auto& [feature, options] : codes)
        for (const auto& [option, code] : options) answer(code);
    Write("driver_feature_map", "test-ppd", s.Text());

    // A helper that asks for a larger buffer first.
    FuzzSeed larger;
    larger.U8(2).U32(70000).U8(0).Piece(FeatureKeywordList(ppd));
    Write("driver_feature_map", "larger-buffer", larger.Text());
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is required; otherwise main prints the usage and returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_corpus DIR\n");
        return 2;
    }
    g_root = argv[1];
    PublicDevmodeImportSeeds();
    PrivatePartSeeds();
    DevModeSeeds("ui_devmode", false);
    DevModeSeeds("render_devmode", true);
    StoredSettingsSeeds();
    PrinterDataValueSeeds();
    TrayMapSeeds();
    DeviceCapabilitySeeds();
    EscapeSeeds();
    DiscoveryReplySeeds();
    DriverFeatureMapSeeds();
    return 0;
}
