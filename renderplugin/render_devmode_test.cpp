/*
 * Tests the DevMode handling against a test printer set up by RenderPrinterTest. They cover sizing
 * and defaults, copying current input parts, falling back to defaults for stale or cut input,
 * converting a stored older layout through its description, and refusing calls without writing
 * anything. Later tests store probe results in the printer data and check when, and where,
 * SyncCoreDriverOptions and ReconcileAfterDevMode touch the driver's option bytes. Each test
 * builds DEVMODE byte vectors with NewDevmode and reaches their parts through PluginPart, RecordIn
 * and DriverPrivatePart.
 */
#include "renderplugin/render_devmode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/base64.h"
#include "devmode/public_devmode.h"
#include "renderplugin/render_test_support.h"
#include "settings/option_values.h"
#include "settings/schema_description.h"

namespace {

using rendertest::Dm;

// The fingerprint of the stored older layout; its hex digits are the second word of the
// description that StoredPartIsConvertedWithinItsDevmodesBytes writes.
constexpr DWORD kStoredFingerprint = 0xA1B2C3D;

class RenderDevmodeTest : public rendertest::RenderPrinterTest {
protected:
    void SetUp() override
    {
        RenderPrinterTest::SetUp();
        // Every test starts with a fresh output DEVMODE; tests that loop replace it on each pass.
        output_ = NewDevmode();
    }

    // The driver's call for the output DEVMODE, with the input part at `in`
    // inside the input DEVMODE.
    OEMDMPARAM Param(std::vector<BYTE>& input, void* in, DWORD bufferSize = kPrivateDevmodeSize)
    {
        OEMDMPARAM param{};
        param.cbSize = sizeof(param);
        param.hPrinter = printer_;
        // An empty input vector makes a call without an input DEVMODE.
        param.pPublicDMIn = input.empty() ? nullptr : Dm(input);
        param.pPublicDMOut = Dm(output_);
        param.pOEMDMIn = in;
        param.pOEMDMOut = PluginPart(output_);
        // The buffer size defaults to the whole part; tests pass a smaller one to see the call
        // refused.
        param.cbBufSize = bufferSize;
        return param;
    }

    // An input DEVMODE whose part carries `record`, whose header version is
    // `version`, and of which only `partBytes` bytes are at hand.
    std::vector<BYTE> InputWith(const SettingsRecord& record, DWORD version = ComputeSchemaFingerprint(),
                                size_t partBytes = kPrivateDevmodeSize)
    {
        std::vector<BYTE> input = NewDevmode();
        *RecordIn(input) = record;
        // Size, signature and version, in the order OEM_DMEXTRAHEADER lays them out; the version
        // decides whether the part counts as current.
        OEM_DMEXTRAHEADER header{kPrivateDevmodeSize, kPrivateDevmodeSignature, version};
        std::memcpy(PluginPart(input), &header, sizeof(header));
        // Cutting the vector and dmDriverExtra by the same amount keeps the DEVMODE consistent
        // while only partBytes of the part remain; 5000 leaves the last 176 bytes out.
        input.resize(input.size() - kPrivateDevmodeSize + partBytes);
        Dm(input)->dmDriverExtra = static_cast<WORD>(Dm(input)->dmDriverExtra - kPrivateDevmodeSize + partBytes);
        return input;
    }

    // The record the output DEVMODE's public part brings: defaults with the
    // DEVMODE applied, so that applying it again changes nothing.
    SettingsRecord RecordOfTheDevmode()
    {
        SettingsRecord record = GetDefaultSettings();
        ApplyPublicDevmode(Dm(output_), &record, nullptr, printer_);
        // A second apply that reports no change proves the record already holds everything the
        // DEVMODE brings.
        EXPECT_FALSE(ApplyPublicDevmode(Dm(output_), &record, nullptr, printer_));
        return record;
    }

    void SetDriverOption(const char* feature, const char* option)
    {
        // Passes the feature's PPD index and the option's index within it to the free
        // SetDriverOption for the output DEVMODE.
        const size_t k = FeatureIndex(feature);
        ::SetDriverOption(Dm(output_), k, static_cast<size_t>(ppd_.features[k].FindOption(option)));
    }

    std::vector<BYTE> PartOf(std::vector<BYTE>& devmode) const
    {
        // Exactly kPrivateDevmodeSize bytes from the start of the plug-in part, for comparing
        // whole parts.
        return std::vector<BYTE>(PluginPart(devmode), PluginPart(devmode) + kPrivateDevmodeSize);
    }

    std::vector<BYTE> output_;
};

TEST_F(RenderDevmodeTest, SizeAndDefaults)
{
    OEMDMPARAM param{};
    EXPECT_TRUE(HandleDevMode(OEMDM_SIZE, &param));
    // The size query reports the whole part, kPrivateDevmodeSize.
    EXPECT_EQ(param.cbBufSize, 5176u);
    // Modes 0 and 5 are not served, and a null param is refused.
    for (DWORD mode : {DWORD{0}, DWORD{5}}) EXPECT_FALSE(HandleDevMode(mode, &param)) << mode;
    EXPECT_FALSE(HandleDevMode(OEMDM_SIZE, nullptr));

    std::vector<BYTE> part(kPrivateDevmodeSize + 1, 0xAB);
    // The extra leading byte lets the test check that the write neither starts early nor depends
    // on alignment.
    param.pOEMDMOut = part.data() + 1;  // a part need not be aligned
    param.cbBufSize = kPrivateDevmodeSize - 1;
    EXPECT_FALSE(HandleDevMode(OEMDM_DEFAULT, &param));
    // A buffer one byte short is refused, and every byte keeps its 0xAB fill.
    EXPECT_TRUE(std::all_of(part.begin(), part.end(), [](BYTE b) { return b == 0xAB; }));
    param.cbBufSize = kPrivateDevmodeSize;
    ASSERT_TRUE(HandleDevMode(OEMDM_DEFAULT, &param));
    EXPECT_TRUE(IsCurrentPrivateDevmode(part.data() + 1, kPrivateDevmodeSize));
    EXPECT_EQ(part[0], 0xAB);
    const BYTE header[22] = {0x38, 0x14, 0,    0,    0x51, 0x54, 0x56, 0x4B, 0, 0, 0,
                             0,    0xFF, 0xFF, 0xFF, 0xFF, 10,   0,    0,    0, 0, 0};
    // Bytes 8 to 11 of the part, the header's version, follow the schema fingerprint and are left
    // out of the comparison.
    EXPECT_TRUE(std::equal(header, header + 8, part.begin() + 1));
    EXPECT_TRUE(std::equal(header + 12, header + 22, part.begin() + 13));
    // The record starts at offset 22 of the part, hence part.data() + 23 with the one-byte shift.
    EXPECT_EQ(std::memcmp(part.data() + 23, GetDefaultSettings().bytes, kSettingsRecordSize), 0);
    param.pOEMDMOut = nullptr;
    EXPECT_FALSE(HandleDevMode(OEMDM_DEFAULT, &param));
}

TEST_F(RenderDevmodeTest, CurrentInputIsCopiedWhole)
{
    SettingsRecord record = RecordOfTheDevmode();
    record.SetIndex(FieldId::StapleMode, StapleMode::N2Staples);
    record.SetText(FieldId::JobName, "Quarterly");
    for (DWORD mode : {OEMDM_CONVERT, OEMDM_MERGE}) {
        output_ = NewDevmode();
        std::vector<BYTE> input = InputWith(record);
        OEMDMPARAM param = Param(input, PluginPart(input));
        ASSERT_TRUE(HandleDevMode(mode, &param)) << mode;
        // A current input is copied byte for byte, settings included, in both modes.
        EXPECT_EQ(PartOf(output_), PartOf(input)) << mode;
    }
}

// A part stating more than its 5176 bytes (a later form with more behind
// it) is copied as 5176, so that the output DEVMODE agrees with itself.
TEST_F(RenderDevmodeTest, CurrentInputStatingMoreIsCopiedWithItsOwnSize)
{
    SettingsRecord record = RecordOfTheDevmode();
    record.SetText(FieldId::JobName, "Longer");
    for (DWORD mode : {OEMDM_CONVERT, OEMDM_MERGE}) {
        output_ = NewDevmode();
        std::vector<BYTE> input = InputWith(record, ComputeSchemaFingerprint(), kPrivateDevmodeSize + 40);
        const DWORD stated = kPrivateDevmodeSize + 40;
        // The input's header claims 40 bytes more than the current size, and the input DEVMODE
        // really holds them.
        std::memcpy(PluginPart(input), &stated, sizeof(stated));
        OEMDMPARAM param = Param(input, PluginPart(input));
        ASSERT_TRUE(HandleDevMode(mode, &param)) << mode;
        std::vector<BYTE> expected = PartOf(input);
        // Only the size field differs from the input: the output states its own size.
        std::memcpy(expected.data(), &kPrivateDevmodeSize, sizeof(kPrivateDevmodeSize));
        EXPECT_EQ(PartOf(output_), expected) << mode;
    }
}

TEST_F(RenderDevmodeTest, InputThatIsNotCurrentGivesTheDefaults)
{
    const SettingsRecord defaults = RecordOfTheDevmode();  // the defaults as the DEVMODE changes them
    SettingsRecord record = defaults;
    record.SetIndex(FieldId::StapleMode, StapleMode::N2Staples);
    struct Case {
        const char* what;
        DWORD version;
        size_t partBytes;
    };
    // A wrong version, and a 5000-byte part whose header claims the full size, both count as not
    // current.
    for (const Case& c : {Case{"another layout", ComputeSchemaFingerprint() ^ 1, kPrivateDevmodeSize},
                          Case{"a part cut short in its DEVMODE", ComputeSchemaFingerprint(), 5000}}) {
        for (DWORD mode : {OEMDM_CONVERT, OEMDM_MERGE}) {
            output_ = NewDevmode();
            // A non-default value in the output shows that the call really writes the defaults.
            RecordIn(output_)->SetIndex(FieldId::StapleMode, StapleMode::N1Staple);  // overwritten
            std::vector<BYTE> input = InputWith(record, c.version, c.partBytes);
            OEMDMPARAM param = Param(input, PluginPart(input));
            ASSERT_TRUE(HandleDevMode(mode, &param)) << c.what;
            EXPECT_TRUE(IsCurrentPrivateDevmode(PluginPart(output_), kPrivateDevmodeSize)) << c.what;
            // These are the defaults as the output DEVMODE's public part changes them, not the raw
            // defaults.
            EXPECT_EQ(std::memcmp(RecordIn(output_)->bytes, defaults.bytes, kSettingsRecordSize), 0) << c.what;
        }
    }
}

TEST_F(RenderDevmodeTest, StoredPartIsConvertedWithinItsDevmodesBytes)
{
    // The description of the older layout, stored in printer data under the name for
    // kStoredFingerprint, is what the converter reads that layout's fields from.
    std::string description = "1 A1B2C3D 16 orientation:1:1:8:0:S:port:land ";
    // The terminating NUL is encoded along with the text, and the stored value gets its own NUL
    // after the Base64.
    const std::string base64 = Base64Encode(reinterpret_cast<const BYTE*>(description.c_str()), description.size() + 1);
    std::vector<BYTE> value(base64.begin(), base64.end());
    value.push_back(0);
    const std::string name = DescriptionValueName(kStoredFingerprint);
    SetPrinterValue(std::u16string(name.begin(), name.end()), value);

    // A part of 38 bytes whose size field claims the whole 5176: the record
    // of 16 bytes holds Orientation Land at its offset 8.
    std::vector<BYTE> input = NewDevmode();
    // 22 bytes before the record plus a 16-byte record; dmDriverExtra is cut to match.
    const size_t partBytes = 38;
    input.resize(input.size() - kPrivateDevmodeSize + partBytes);
    Dm(input)->dmDriverExtra = static_cast<WORD>(Dm(input)->dmDriverExtra - kPrivateDevmodeSize + partBytes);
    BYTE* part = PluginPart(input);
    const OEM_DMEXTRAHEADER header{kPrivateDevmodeSize, kPrivateDevmodeSignature, kStoredFingerprint};
    std::memcpy(part, &header, sizeof(header));
    const LONG marker = -1;
    const DWORD length = 10;
    // These are the same values SizeAndDefaults expects at offsets 12 and 16 of a default part.
    std::memcpy(part + 12, &marker, sizeof(marker));
    std::memcpy(part + 16, &length, sizeof(length));
    const BYTE stored[16] = {0x0A, 0x1B, 0x2C, 0x3D, 0, 0, 0, 0, 1};
    std::memcpy(part + 22, stored, sizeof(stored));

    OEMDMPARAM param = Param(input, part);
    // With no public output DEVMODE nothing is applied after conversion, so the record shows only
    // what the conversion produced.
    param.pPublicDMOut = nullptr;  // no public DEVMODE to read over the conversion
    ASSERT_TRUE(HandleDevMode(OEMDM_CONVERT, &param));
    ASSERT_TRUE(IsCurrentPrivateDevmode(PluginPart(output_), kPrivateDevmodeSize));
    EXPECT_EQ(RecordIn(output_)->GetIndex(FieldId::Orientation), Orientation::Land);
    // A field the stored description does not name keeps its default.
    EXPECT_EQ(RecordIn(output_)->GetIndex(FieldId::StapleMode), GetDefaultSettings().GetIndex(FieldId::StapleMode));

    // The same part outside any DEVMODE: its bytes are unknown, so it is
    // not read.
    output_ = NewDevmode();
    // The copy lies outside the input DEVMODE's driver extra, so its bytes are not read and the
    // output gets the defaults.
    std::vector<BYTE> loose(part, part + partBytes);
    param = Param(input, loose.data());
    param.pPublicDMOut = nullptr;
    ASSERT_TRUE(HandleDevMode(OEMDM_MERGE, &param));
    EXPECT_EQ(RecordIn(output_)->GetIndex(FieldId::Orientation), GetDefaultSettings().GetIndex(FieldId::Orientation));
}

TEST_F(RenderDevmodeTest, RefusedCallsWriteNothing)
{
    const SettingsRecord record = RecordOfTheDevmode();
    std::vector<BYTE> current = InputWith(record);
    std::vector<BYTE> stale = InputWith(record, ComputeSchemaFingerprint() ^ 1);
    struct Case {
        const char* what;
        std::vector<BYTE>* input;
        bool withInput;
        bool withOutput;
        DWORD bufferSize;
        DWORD outputSizeField;
    };
    // Each case leaves the call unable to produce a full part: an input or output part missing, an
    // output buffer one byte short, or a stale input whose defaults would go into an output part
    // stating one byte less than the whole.
    const Case cases[] = {
        {"no input part", &current, false, true, kPrivateDevmodeSize, kPrivateDevmodeSize},
        {"no output part", &current, true, false, kPrivateDevmodeSize, kPrivateDevmodeSize},
        {"current input, short output buffer", &current, true, true, kPrivateDevmodeSize - 1, kPrivateDevmodeSize},
        {"stale input, short output buffer", &stale, true, true, kPrivateDevmodeSize - 1, kPrivateDevmodeSize},
        {"stale input, output without defaults", &stale, true, true, kPrivateDevmodeSize, kPrivateDevmodeSize - 1},
    };
    for (const Case& c : cases) {
        for (DWORD mode : {OEMDM_CONVERT, OEMDM_MERGE}) {
            output_ = NewDevmode();
            // The output part's size field is set for each case before the snapshot is taken.
            std::memcpy(PluginPart(output_), &c.outputSizeField, sizeof(DWORD));
            const std::vector<BYTE> before = output_;
            OEMDMPARAM param = Param(*c.input, c.withInput ? PluginPart(*c.input) : nullptr, c.bufferSize);
            if (!c.withOutput) param.pOEMDMOut = nullptr;
            EXPECT_FALSE(HandleDevMode(mode, &param)) << c.what;
            // A refused call leaves every byte of the output DEVMODE as it was, public part
            // included.
            EXPECT_EQ(output_, before) << c.what;
        }
    }
}

TEST_F(RenderDevmodeTest, ConvertValidatesBeforeTheDevmodeIsReadMergeAfter)
{
    // Probe results let SyncCoreDriverOptions write, so KVStapleMode in the driver's bytes shows
    // whether the DEVMODE brought anything new.
    StoreProbeResults();
    // The record as the DEVMODE has it, but with an orientation out of range
    // whose reset value is the DEVMODE's portrait.
    SettingsRecord record = RecordOfTheDevmode();
    ASSERT_EQ(record.GetIndex(FieldId::Orientation), Orientation::Port);
    ASSERT_EQ(record.GetIndex(FieldId::StapleMode), StapleMode::NonStaple);
    // 7 is out of range for Orientation; validation resets it to portrait, which is also the
    // DEVMODE's value.
    record.SetIndex(FieldId::Orientation, 7);

    // Convert: the reset orientation equals the DEVMODE's, nothing new comes
    // in, and the driver's bytes stay.
    SetDriverOption("KVStapleMode", "2Staples");
    std::vector<BYTE> input = InputWith(record);
    OEMDMPARAM param = Param(input, PluginPart(input));
    ASSERT_TRUE(HandleDevMode(OEMDM_CONVERT, &param));
    EXPECT_EQ(RecordIn(output_)->GetIndex(FieldId::Orientation), Orientation::Port);
    // Convert validated first, so the reset value matched the DEVMODE, nothing was synced, and the
    // driver kept 2Staples.
    EXPECT_EQ(DriverOption(output_, "KVStapleMode"), "2Staples");

    // Merge: the DEVMODE's portrait differs from the stored 7, so the
    // record's choices go into the driver's bytes; then the record is valid.
    output_ = NewDevmode();
    SetDriverOption("KVStapleMode", "2Staples");
    param = Param(input, PluginPart(input));
    ASSERT_TRUE(HandleDevMode(OEMDM_MERGE, &param));
    EXPECT_EQ(RecordIn(output_)->GetIndex(FieldId::Orientation), Orientation::Port);
    // Merge read the DEVMODE while the record still held 7, saw a change, and synced the record's
    // NonStaple into the driver's bytes.
    EXPECT_EQ(DriverOption(output_, "KVStapleMode"), "NonStaple");
}

TEST_F(RenderDevmodeTest, DevmodeThatBringsNothingNewLeavesTheDriversBytes)
{
    StoreProbeResults();
    SettingsRecord record = RecordOfTheDevmode();
    record.SetIndex(FieldId::StapleMode, StapleMode::N2Staples);
    SetDriverOption("KVStapleMode", "NonStaple");
    const std::vector<BYTE> before = output_;
    // The record already matches the public part, so nothing is synced, even though its staple
    // mode differs from the driver's.
    ReconcileAfterDevMode(printer_, Dm(output_), &record);
    EXPECT_EQ(output_, before);

    // Landscape in the public part is new to the record; the sync that follows also carries the
    // record's 2Staples over.
    Dm(output_)->dmOrientation = DMORIENT_LANDSCAPE;
    ReconcileAfterDevMode(printer_, Dm(output_), &record);
    EXPECT_EQ(record.GetIndex(FieldId::Orientation), Orientation::Land);
    EXPECT_EQ(DriverOption(output_, "KVStapleMode"), "2Staples");
    EXPECT_EQ(DriverOption(output_, "KVOrientation"), "Land");

    // A null DEVMODE or a null record returns without touching anything.
    ReconcileAfterDevMode(printer_, nullptr, &record);
    ReconcileAfterDevMode(printer_, Dm(output_), nullptr);
}

TEST_F(RenderDevmodeTest, DriverBytesAreWrittenOnlyInsideTheDriversPart)
{
    SettingsRecord record = RecordOfTheDevmode();
    record.SetIndex(FieldId::StapleMode, StapleMode::N2Staples);
    record.SetIndex(FieldId::Collate, Collate::Sort);  // KVCollate True
    // The size of the driver's part for this PPD; offsets from here on lie in the plug-in part
    // that follows it.
    const size_t driverSize = DriverPrivateSize(ppd_.features.size());
    const WORD collate = static_cast<WORD>(DriverOptionOffset(FeatureIndex("KVCollate")));
    ASSERT_LT(collate, driverSize);

    // The probe placed KVStapleMode in our own part and KVCollate in the
    // driver's; a third feature lies past the whole DEVMODE.
    std::map<std::string, WORD> offsets = {{"KVStapleMode", static_cast<WORD>(driverSize + 30)},
                                           {"KVCollate", collate},
                                           {"KVJogMode", static_cast<WORD>(driverSize + kPrivateDevmodeSize)}};
    // Values above 0xFF check that only the low byte is written.
    std::map<std::string, WORD> values = {
        {"KVStapleMode_2Staples", 0x1FF}, {"KVCollate_True", 0x102}, {"KVJogMode_Off", 9}};
    SetPrinterValue(u"PScriptOffsets", rendertest::ProbeValue(offsets));
    SetPrinterValue(u"PScriptValues", rendertest::ProbeValue(values));
    const std::vector<BYTE> ours = PartOf(output_);
    SyncCoreDriverOptions(printer_, Dm(output_), &record);
    // Nothing was written into the plug-in part or past the DEVMODE, where the KVJogMode offset
    // points.
    EXPECT_EQ(PartOf(output_), ours);
    EXPECT_EQ(DriverPrivatePart(Dm(output_))[collate], 0x02) << "the low 8 bits of the value";

    // The part's stated size bounds it even where dmDriverExtra reaches
    // further.
    std::memcpy(DriverPrivatePart(Dm(output_)) + kDriverSizeOffset, &collate, sizeof(collate));
    SetDriverOption("KVCollate", "True");
    // The stated size now equals KVCollate's offset, so that byte lies past the writable bytes and
    // the sync leaves the DEVMODE unchanged.
    const std::vector<BYTE> before = output_;
    SyncCoreDriverOptions(printer_, Dm(output_), &record);
    EXPECT_EQ(output_, before);

    // Without "PRIV" nothing is the driver's.
    output_ = NewDevmode();
    // A broken signature makes DriverPartBytes return 0, so no offset is writable.
    DriverPrivatePart(Dm(output_))[0] = 'X';
    const std::vector<BYTE> unmarked = output_;
    SyncCoreDriverOptions(printer_, Dm(output_), &record);
    EXPECT_EQ(output_, unmarked);
}

TEST_F(RenderDevmodeTest, DriverBytesFollowTheRecordWithUsableProbeResultsOnly)
{
    SettingsRecord record = RecordOfTheDevmode();
    record.SetIndex(FieldId::StapleMode, StapleMode::N2Staples);
    std::vector<BYTE> untouched = output_;
    SyncCoreDriverOptions(printer_, Dm(output_), &record);
    EXPECT_EQ(output_, untouched) << "never probed";

    // Probe results stored for another fingerprint count as stale and are not used.
    StoreProbeResults(ComputeSchemaFingerprint() ^ 1);
    SyncCoreDriverOptions(printer_, Dm(output_), &record);
    EXPECT_EQ(output_, untouched) << "probed for another layout";

    StoreProbeResults();
    // An empty offset map means the probe found nothing to place.
    SetPrinterValue(u"PScriptOffsets", rendertest::ProbeValue({}));
    SyncCoreDriverOptions(printer_, Dm(output_), &record);
    EXPECT_EQ(output_, untouched) << "the driver could not be probed";

    StoreProbeResults();
    // Each null argument returns early without writing.
    SyncCoreDriverOptions(nullptr, Dm(output_), &record);
    SyncCoreDriverOptions(printer_, nullptr, &record);
    SyncCoreDriverOptions(printer_, Dm(output_), nullptr);
    EXPECT_EQ(output_, untouched);
    // With current probe results, the record's staple mode reaches the driver's bytes.
    SyncCoreDriverOptions(printer_, Dm(output_), &record);
    EXPECT_EQ(DriverOption(output_, "KVStapleMode"), "2Staples");
    // Features the record has no pair for, and the page size, keep theirs.
    EXPECT_EQ(DriverOption(output_, "PageSize"), DriverOption(untouched, "PageSize"));
}

}  // namespace
