// The private part of the DEVMODE as the driver's UI half sizes, defaults,
// merges and converts it through the real vessa_ui.dll.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/base64.h"
#include "devmode/private_devmode.h"
#include "psdriver/driver_layout.h"
#include "settings/schema_description.h"
#include "settings/schema_fingerprint.h"
#include "uiplugin/ui_test_support.h"

namespace {

using uitest::UiPluginTest;

constexpr DWORD kOtherFingerprint = 0x0A1B2C3D;
// A layout of 16 bytes with only Orientation, at offset 8.
constexpr char kOtherLayout[] = "1 A1B2C3D 16 orientation:1:1:8:0:S:port:land ";

PrivateDevmode ReadPart(const BYTE* at)
{
    PrivateDevmode part;
    std::memcpy(&part, at, sizeof(part));
    return part;
}

bool SameRecord(const SettingsRecord& a, const SettingsRecord& b)
{
    return std::memcmp(a.bytes, b.bytes, kSettingsRecordSize) == 0;
}

class UiDevmodeTest : public UiPluginTest {
protected:
    // The bytes of a current part carrying the record.
    static std::vector<BYTE> CurrentPart(const SettingsRecord& record)
    {
        PrivateDevmode part;
        part.header = OEM_DMEXTRAHEADER{kPrivateDevmodeSize, kPrivateDevmodeSignature, ComputeSchemaFingerprint()};
        part.extendedMarker = kExtendedHeaderMarker;
        part.extendedLength = kExtendedHeaderLength;
        part.reserved[0] = part.reserved[1] = 0;
        part.record = record;
        const BYTE* bytes = reinterpret_cast<const BYTE*>(&part);
        return std::vector<BYTE>(bytes, bytes + sizeof(part));
    }

    // A part of the 16-byte layout above holding Orientation Land, in the
    // form of the current header.
    static std::vector<BYTE> OtherLayoutPart()
    {
        std::vector<BYTE> part(22 + 16, 0);
        const DWORD header[] = {static_cast<DWORD>(part.size()), kPrivateDevmodeSignature, kOtherFingerprint,
                                static_cast<DWORD>(-1), 10};
        std::memcpy(part.data(), header, sizeof(header));
        const BYTE fingerprint[] = {0x0A, 0x1B, 0x2C, 0x3D};
        std::memcpy(part.data() + 22, fingerprint, sizeof(fingerprint));
        part[22 + 8] = 1;
        return part;
    }

    static void StoreDescription(DWORD fingerprint, const std::string& text)
    {
        const std::string base64 = Base64Encode(reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1);
        std::vector<BYTE> data(base64.begin(), base64.end());
        data.push_back(0);
        SetPrinterValue(uitest::Widen(DescriptionValueName(fingerprint)), data);
    }

    // A DEVMODE of the driver's layout that carries `part` as the plug-in's.
    std::vector<BYTE> JobWith(const std::vector<BYTE>& part)
    {
        std::vector<BYTE> job = Host().DefaultDevmode();
        const size_t partAt = Host().PluginPart(job) - job.data();
        job.resize(partAt);
        job.insert(job.end(), part.begin(), part.end());
        reinterpret_cast<DEVMODEW*>(job.data())->dmDriverExtra = static_cast<WORD>(job.size() - sizeof(DEVMODEW));
        return job;
    }

    PrivateDevmode PartOfUse() { return ReadPart(Host().DevmodeBytes().data() + PartOffset()); }
    size_t PartOffset() const { return sizeof(DEVMODEW) + DriverPrivateSize(ppd_.features.size()); }

    // A DevMode call on a part the test lays out itself.
    HRESULT CallDevMode(DWORD mode, std::vector<BYTE>* inDevmode, BYTE* inPart, std::vector<BYTE>* out,
                        DWORD bufferSize = kPrivateDevmodeSize)
    {
        OEMDMPARAM param{};
        param.cbSize = sizeof(param);
        param.hPrinter = printer_;
        param.pPublicDMIn = inDevmode ? reinterpret_cast<DEVMODEW*>(inDevmode->data()) : nullptr;
        param.pOEMDMIn = inPart;
        param.pPublicDMOut = out ? reinterpret_cast<DEVMODEW*>(out->data()) : nullptr;
        param.pOEMDMOut = out ? Host().PluginPart(*out) : nullptr;
        param.cbBufSize = bufferSize;
        return Plugin()->DevMode(mode, &param);
    }
};

TEST_F(UiDevmodeTest, SizesAndDefaultsThePart)
{
    // The host asked for the size and the defaults while bringing the plug-in up.
    std::vector<BYTE> defaults = Host().DefaultDevmode();
    const BYTE* part = Host().PluginPart(defaults);
    const BYTE header[22] = {0x38, 0x14, 0,    0,    'Q',  'T', 'V', 'K', 0, 0, 0,
                             0,    0xFF, 0xFF, 0xFF, 0xFF, 10,  0,   0,   0, 0, 0};
    std::vector<BYTE> expected(header, header + sizeof(header));
    const DWORD fingerprint = ComputeSchemaFingerprint();
    std::memcpy(expected.data() + 8, &fingerprint, sizeof(fingerprint));
    EXPECT_EQ(std::vector<BYTE>(part, part + 22), expected);
    EXPECT_TRUE(SameRecord(ReadPart(part).record, GetDefaultSettings()));

    OEMDMPARAM param{};
    EXPECT_EQ(Plugin()->DevMode(OEMDM_SIZE, &param), S_OK);
    EXPECT_EQ(param.cbBufSize, kPrivateDevmodeSize);

    // A buffer a byte short, no buffer, or an unknown mode: nothing written.
    std::vector<BYTE> out(Host().DefaultDevmode().size(), 0xAB);
    const std::vector<BYTE> untouched = out;
    EXPECT_EQ(CallDevMode(OEMDM_DEFAULT, nullptr, nullptr, &out, kPrivateDevmodeSize - 1), E_FAIL);
    EXPECT_EQ(CallDevMode(OEMDM_DEFAULT, nullptr, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(CallDevMode(0, nullptr, nullptr, &out), E_FAIL);
    EXPECT_EQ(CallDevMode(5, nullptr, nullptr, &out), E_FAIL);
    EXPECT_EQ(out, untouched);
    EXPECT_EQ(Plugin()->DevMode(OEMDM_SIZE, nullptr), E_FAIL);
    EXPECT_EQ(CallDevMode(OEMDM_DEFAULT, nullptr, nullptr, &out), S_OK);
    EXPECT_EQ(std::vector<BYTE>(Host().PluginPart(out), Host().PluginPart(out) + kPrivateDevmodeSize),
              std::vector<BYTE>(part, part + kPrivateDevmodeSize));
}

TEST_F(UiDevmodeTest, MergeAndConvertKeepACurrentPartAndResetOnlyItsFieldsOutOfRange)
{
    SettingsRecord record = GetDefaultSettings();
    record.SetText(FieldId::JobName, "kept");
    record.SetIndex(FieldId::Orientation, 9);
    SettingsRecord expected = record;
    ASSERT_FALSE(ValidateSettings(expected));
    ASSERT_NE(expected.GetIndex(FieldId::Orientation), 9);

    // Through the driver: a part of this size and version is merged.
    const std::vector<BYTE> job = JobWith(CurrentPart(record));
    ASSERT_TRUE(Host().SetDevmode(job.data(), job.size())) << Host().Error();
    EXPECT_TRUE(SameRecord(PartOfUse().record, expected));
    EXPECT_EQ(PartOfUse().record.GetText(FieldId::JobName), "kept");

    // Convert answers alike.
    for (DWORD mode : {OEMDM_MERGE, OEMDM_CONVERT}) {
        SCOPED_TRACE(mode);
        std::vector<BYTE> in = JobWith(CurrentPart(record));
        std::vector<BYTE> out = Host().DefaultDevmode();
        ASSERT_EQ(CallDevMode(mode, &in, Host().PluginPart(in), &out), S_OK);
        EXPECT_TRUE(SameRecord(ReadPart(Host().PluginPart(out)).record, expected));
        EXPECT_TRUE(IsCurrentPrivateDevmode(Host().PluginPart(out), kPrivateDevmodeSize));

        // An output buffer too small for the part is refused before anything is written.
        std::vector<BYTE> small = Host().DefaultDevmode();
        const std::vector<BYTE> before = small;
        EXPECT_EQ(CallDevMode(mode, &in, Host().PluginPart(in), &small, kPrivateDevmodeSize - 1), E_FAIL);
        EXPECT_EQ(small, before);
        EXPECT_EQ(CallDevMode(mode, &in, nullptr, &small), E_FAIL);
        EXPECT_EQ(CallDevMode(mode, &in, Host().PluginPart(in), nullptr), E_FAIL);
    }
}

// A part stating more than its 5176 bytes (a later form with more behind
// it) is copied as 5176, so that the DEVMODE of the use agrees with itself.
TEST_F(UiDevmodeTest, ACurrentPartStatingMoreIsKeptWithItsOwnSize)
{
    SettingsRecord record = GetDefaultSettings();
    record.SetText(FieldId::JobName, "Longer");
    std::vector<BYTE> longer = CurrentPart(record);
    longer.resize(kPrivateDevmodeSize + 40, 0x5A);
    const DWORD stated = static_cast<DWORD>(longer.size());
    std::memcpy(longer.data(), &stated, sizeof(stated));
    for (DWORD mode : {OEMDM_MERGE, OEMDM_CONVERT}) {
        SCOPED_TRACE(mode);
        std::vector<BYTE> in = JobWith(longer);
        std::vector<BYTE> out = Host().DefaultDevmode();
        ASSERT_EQ(CallDevMode(mode, &in, Host().PluginPart(in), &out), S_OK);
        const PrivateDevmode part = ReadPart(Host().PluginPart(out));
        EXPECT_EQ(part.header.dwSize, kPrivateDevmodeSize);
        EXPECT_EQ(part.record.GetText(FieldId::JobName), "Longer");
    }
}

TEST_F(UiDevmodeTest, APartOfAnotherLayoutIsConvertedThroughTheStoredDescription)
{
    const std::vector<BYTE> job = JobWith(OtherLayoutPart());
    // Without the description: the defaults with the current header.
    ASSERT_TRUE(Host().SetDevmode(job.data(), job.size())) << Host().Error();
    EXPECT_TRUE(IsCurrentPrivateDevmode(Host().DevmodeBytes().data() + PartOffset(), kPrivateDevmodeSize));
    EXPECT_TRUE(SameRecord(PartOfUse().record, GetDefaultSettings()));

    // With it: the defaults and what the old layout carried.
    StoreDescription(kOtherFingerprint, kOtherLayout);
    ASSERT_TRUE(Host().SetDevmode(job.data(), job.size())) << Host().Error();
    SettingsRecord expected = GetDefaultSettings();
    expected.SetIndex(FieldId::Orientation, 1);
    EXPECT_TRUE(SameRecord(PartOfUse().record, expected));
}

TEST_F(UiDevmodeTest, APartOfAnOlderFormIsConvertedAfterThePrinterEventStoredTheLayout)
{
    SettingsRecord record = GetDefaultSettings();
    record.SetText(FieldId::JobName, "older form");
    // The current size, signature and layout, but a header of 9 bytes: the
    // record starts a byte earlier.
    std::vector<BYTE> part = CurrentPart(record);
    part[16] = 9;
    part.erase(part.begin() + 21);
    part.push_back(0);
    const std::vector<BYTE> job = JobWith(part);

    ASSERT_TRUE(Host().SetDevmode(job.data(), job.size())) << Host().Error();
    EXPECT_TRUE(SameRecord(PartOfUse().record, GetDefaultSettings()));

    EXPECT_EQ(Host().PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
    ASSERT_TRUE(Host().SetDevmode(job.data(), job.size())) << Host().Error();
    EXPECT_TRUE(SameRecord(PartOfUse().record, record));
}

TEST_F(UiDevmodeTest, TheInputIsReadOnlyWithinTheDevmodeItLiesIn)
{
    SettingsRecord record = GetDefaultSettings();
    record.SetText(FieldId::JobName, "cut short");
    EXPECT_EQ(Host().PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);  // the current layout's description

    // A current part whose DEVMODE ends 100 bytes into its record: the
    // vector ends there too, so a read past it would be caught.
    std::vector<BYTE> in = JobWith(CurrentPart(record));
    in.resize(in.size() - kPrivateDevmodeSize + 122);
    reinterpret_cast<DEVMODEW*>(in.data())->dmDriverExtra = static_cast<WORD>(in.size() - sizeof(DEVMODEW));
    std::vector<BYTE> out = Host().DefaultDevmode();
    ASSERT_EQ(CallDevMode(OEMDM_MERGE, &in, Host().PluginPart(in), &out), S_OK);
    const PrivateDevmode converted = ReadPart(Host().PluginPart(out));
    EXPECT_TRUE(IsCurrentPrivateDevmode(Host().PluginPart(out), kPrivateDevmodeSize));
    EXPECT_NE(converted.record.GetText(FieldId::JobName), "cut short");

    // A part outside the DEVMODEs it came with is not read at all.
    std::vector<BYTE> whole = JobWith(CurrentPart(record));
    std::vector<BYTE> loose = CurrentPart(record);
    out = Host().DefaultDevmode();
    ASSERT_EQ(CallDevMode(OEMDM_MERGE, &whole, loose.data(), &out), S_OK);
    EXPECT_TRUE(SameRecord(ReadPart(Host().PluginPart(out)).record, GetDefaultSettings()));

    // A part without the signature gives the defaults; an output that does
    // not state the part's size is refused and left as it was.
    loose = JobWith(std::vector<BYTE>(64, 0x11));
    out = Host().DefaultDevmode();
    ASSERT_EQ(CallDevMode(OEMDM_CONVERT, &loose, Host().PluginPart(loose), &out), S_OK);
    EXPECT_TRUE(SameRecord(ReadPart(Host().PluginPart(out)).record, GetDefaultSettings()));
    out = Host().DefaultDevmode();
    Host().PluginPart(out)[0] = 0x37;  // 5175
    const std::vector<BYTE> before = out;
    EXPECT_EQ(CallDevMode(OEMDM_CONVERT, &loose, Host().PluginPart(loose), &out), E_FAIL);
    EXPECT_EQ(out, before);
}

}  // namespace
