/*
 * Tests for the private part of the DEVMODE. MakePart builds raw parts that hold a header of five
 * DWORDs in machine order, with a record placed at a chosen offset. IsCurrentPrivateDevmode is
 * checked against each header value and against the number of bytes available.
 * ConvertStoredDevmode is run against an in-process spooler that holds a base64 layout description
 * for a stored fingerprint. A record that starts from known marked values is then classified by
 * what the conversion made of it.
 */
#include "devmode/private_devmode.h"

#include "base/base64.h"
#include "settings/option_values.h"
#include "settings/schema_description.h"
#include "settings/schema_fingerprint.h"
#include "settings/settings_fields.h"
#include "spooler/spooler_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The stored record's first four bytes hold this value big-endian, as the fixture writes them.
constexpr DWORD kStoredFingerprint = 0x0A1B2C3D;

// A private part: the header in the machine's byte order, then the record
// at `recordAt`; the vector holds exactly the bytes the caller has.
std::vector<BYTE> MakePart(DWORD size, LONG marker, DWORD headerLength, size_t recordAt,
                           const std::vector<BYTE>& record, DWORD version = kStoredFingerprint,
                           DWORD signature = kPrivateDevmodeSignature)
{
    // The part is at least 20 bytes, so the five header DWORDs always fit. Its length is exactly
    // what ConvertStoredDevmode is told is available.
    std::vector<BYTE> part(std::max<size_t>(recordAt + record.size(), 20), 0);
    const DWORD header[] = {size, signature, version, static_cast<DWORD>(marker), headerLength};
    std::memcpy(part.data(), header, sizeof(header));
    // The record is copied after the header, so a record at an offset below 20 overwrites the tail
    // of the header.
    std::memcpy(part.data() + recordAt, record.data(), record.size());
    return part;
}

std::vector<BYTE> CurrentPart(const SettingsRecord& record)
{
    const std::vector<BYTE> bytes(record.bytes, record.bytes + kSettingsRecordSize);
    // Size 5176, marker -1, length 10 and the record at 22 match the static asserts on
    // PrivateDevmode, with the current fingerprint as the version.
    return MakePart(kPrivateDevmodeSize, -1, 10, 22, bytes, ComputeSchemaFingerprint());
}

// The first check is the current part unchanged; each row then alters one DWORD of a copy.
TEST(IsCurrentPrivateDevmode, AllFiveHeaderValuesAndAllBytes)
{
    const std::vector<BYTE> current = CurrentPart(GetDefaultSettings());
    EXPECT_TRUE(IsCurrentPrivateDevmode(current.data(), current.size()));

    struct Case {
        const char* what;
        size_t offset;
        DWORD value;
        bool current;
    } cases[] = {
        {"larger size", 0, 6000, true},
        {"size below 5176", 0, 5175, false},
        {"signature", 4, 0x5154564B, false},
        {"another fingerprint", 8, ComputeSchemaFingerprint() + 1, false},
        {"no extended-header marker", 12, 0, false},
        {"header length 30", 16, 30, false},
        {"header length 0", 16, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> part = current;
        std::memcpy(part.data() + c.offset, &c.value, sizeof(c.value));
        EXPECT_EQ(IsCurrentPrivateDevmode(part.data(), part.size()), c.current) << c.what;
    }
    // A part whose bytes the caller does not all have is not current,
    // whatever its size field says.
    EXPECT_FALSE(IsCurrentPrivateDevmode(current.data(), kPrivateDevmodeSize - 1));
    // A null part is rejected even when enough bytes are claimed.
    EXPECT_FALSE(IsCurrentPrivateDevmode(nullptr, kPrivateDevmodeSize));
}

// Each test gets a fresh in-process spooler with one printer, and an open handle that TearDown
// closes.
class ConvertStoredDevmodeTest : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InProcess);
        winsim::SpoolerPrinter printer;
        printer.name = u"Printer";
        printer.driverName = u"Vessa Test Driver";
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        std::u16string name = u"Printer";
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer_, nullptr));

        // A stored layout of 16 bytes holding Orientation Land at offset 8.
        storedRecord_.assign(16, 0);
        const BYTE fingerprint[] = {0x0A, 0x1B, 0x2C, 0x3D};
        std::memcpy(storedRecord_.data(), fingerprint, 4);
        // The stored record is 16 bytes: the fingerprint big-endian, zeros, and 1 at offset 8.
        storedRecord_[8] = 1;
        StoreDescription(kStoredFingerprint, Encode("1 A1B2C3D 16 orientation:1:1:8:0:S:port:land "));
    }
    void TearDown() override
    {
        ClosePrinter(printer_);
        StopSpooler();
    }

    static std::string Encode(const std::string& text)
    {
        // The length includes the terminating zero, so the decoded description ends with a zero.
        return Base64Encode(reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1);
    }

    static std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

    // The description value as the UI plug-in writes it: base64 and a zero.
    static void StoreDescription(DWORD fingerprint, const std::string& base64, DWORD type = REG_BINARY)
    {
        std::vector<BYTE> data(base64.begin(), base64.end());
        // A zero byte follows the base64 text. This means even an empty string is stored as one
        // byte of REG_BINARY data.
        data.push_back(0);
        ASSERT_EQ(winsim::SpoolerSetPrinterData(u"Printer", {winsim::kPrinterDriverDataKey,
                                                             Widen(DescriptionValueName(fingerprint)), type, data}),
                  ERROR_SUCCESS);
    }

    // The record the caller hands in: the defaults, with an Orientation out
    // of range, a marker text and a foreign fingerprint, so that a stamp
    // and a validation show.
    static SettingsRecord StartRecord()
    {
        SettingsRecord record = GetDefaultSettings();
        record.SetFingerprint(0xDEADBEEF);
        record.SetIndex(FieldId::Orientation, 9);
        record.SetText(FieldId::JobName, "marker");
        return record;
    }

    // Untouched is the start record unchanged. Defaults is exactly the default record. Stamped is
    // the start record with the current fingerprint and Orientation reset to Port. Converted is
    // the same but with Orientation Land.
    enum class Outcome { Untouched, Defaults, Stamped, Converted, Other };

    // Convert tells the conversion that all the part's bytes are available.
    Outcome Convert(const std::vector<BYTE>& part, HANDLE printer) { return Convert(part, part.size(), printer); }
    Outcome Convert(const std::vector<BYTE>& part, size_t available, HANDLE printer)
    {
        SettingsRecord record = StartRecord();
        ConvertStoredDevmode(record, printer, part.data(), available);
        return Classify(record);
    }

    // The order matters: the untouched start record is checked before the defaults, and both
    // before the stamped forms that are built from it.
    static Outcome Classify(const SettingsRecord& record)
    {
        SettingsRecord expected = StartRecord();
        if (Same(record, expected)) return Outcome::Untouched;
        if (Same(record, GetDefaultSettings())) return Outcome::Defaults;
        // Stamped with the current fingerprint and validated: the marker
        // stays, the Orientation out of range is reset.
        expected.SetFingerprint(ComputeSchemaFingerprint());
        expected.SetIndex(FieldId::Orientation, Orientation::Port);
        if (Same(record, expected)) return Outcome::Stamped;
        expected.SetIndex(FieldId::Orientation, Orientation::Land);
        if (Same(record, expected)) return Outcome::Converted;
        return Outcome::Other;
    }

    static bool Same(const SettingsRecord& a, const SettingsRecord& b)
    {
        return std::memcmp(a.bytes, b.bytes, kSettingsRecordSize) == 0;
    }

    HANDLE printer_ = nullptr;
    std::vector<BYTE> storedRecord_;
};

// Each row is traced through the header: a record start of 12 plus the stated length must lie
// below the smaller of the size field and the bytes available.
TEST_F(ConvertStoredDevmodeTest, RecordIsFoundByTheHeaderForm)
{
    struct Case {
        const char* what;
        std::vector<BYTE> part;
        Outcome outcome;
    } cases[] = {
        {"extended header of 10", MakePart(38, -1, 10, 22, storedRecord_), Outcome::Converted},
        {"extended header of 30", MakePart(58, -1, 30, 42, storedRecord_), Outcome::Converted},
        {"oldest form: the record right behind the driver's header", MakePart(28, 0x3D2C1B0A, 0, 12, storedRecord_),
         Outcome::Converted},
        {"size field beyond the bytes at hand", MakePart(kPrivateDevmodeSize, -1, 10, 22, storedRecord_),
         Outcome::Converted},
        {"size field short of the record", MakePart(37, -1, 10, 22, storedRecord_), Outcome::Stamped},
        {"stored size of 23", MakePart(23, -1, 10, 22, storedRecord_), Outcome::Stamped},
        {"stored size of 22", MakePart(22, 0, 0, 22, storedRecord_), Outcome::Untouched},
        {"record would start at the end", MakePart(38, -1, 26, 22, storedRecord_), Outcome::Untouched},
        {"header length that wraps in 32 bits", MakePart(38, -1, 0xFFFFFFF4, 22, storedRecord_), Outcome::Untouched},
        {"wrong signature", MakePart(38, -1, 10, 22, storedRecord_, kStoredFingerprint, 0x4B565452),
         Outcome::Untouched},
        {"no description under that version", MakePart(38, -1, 10, 22, storedRecord_, kStoredFingerprint + 1),
         Outcome::Untouched},
    };
    // Each row's expected outcome is checked against a fresh start record.
    for (const Case& c : cases) EXPECT_EQ(Convert(c.part, printer_), c.outcome) << c.what;

    const std::vector<BYTE> good = MakePart(38, -1, 10, 22, storedRecord_);
    // A null printer handle returns before anything is read.
    EXPECT_EQ(Convert(good, nullptr), Outcome::Untouched) << "no printer handle";
    // Only 22 bytes are available, which is below the minimum of 23, even though the vector is
    // longer.
    EXPECT_EQ(Convert(good, 22, printer_), Outcome::Untouched) << "fewer bytes at hand than the least part";
    SettingsRecord record = StartRecord();
    ConvertStoredDevmode(record, printer_, nullptr, 100);
    EXPECT_EQ(Classify(record), Outcome::Untouched) << "no part";
}

// Each row overwrites the description stored under the stored fingerprint before the same part is
// converted.
TEST_F(ConvertStoredDevmodeTest, DescriptionValueFailures)
{
    const std::vector<BYTE> part = MakePart(38, -1, 10, 22, storedRecord_);
    struct Case {
        const char* what;
        std::string value;
        DWORD type;
        Outcome outcome;
    } cases[] = {
        {"a text value", Encode("1 A1B2C3D 16 orientation:1:1:8:0:S:port:land "), REG_SZ, Outcome::Untouched},
        {"an empty description", "", REG_BINARY, Outcome::Untouched},
        {"no base64: validated as it stands", "!!!!", REG_BINARY, Outcome::Defaults},
        {"another version of the description", Encode("2 A1B2C3D 16 orientation:1:1:8:0:S:port:land "), REG_BINARY,
         Outcome::Stamped},
        {"a description of another record", Encode("1 A1B2C3E 16 orientation:1:1:8:0:S:port:land "), REG_BINARY,
         Outcome::Defaults},
    };
    // The same fixture part is reused, so only the stored value differs from one row to the next.
    for (const Case& c : cases) {
        StoreDescription(kStoredFingerprint, c.value, c.type);
        EXPECT_EQ(Convert(part, printer_), c.outcome) << c.what;
    }
}

TEST_F(ConvertStoredDevmodeTest, PrinterWithoutInformationConvertsNothing)
{
    const std::vector<BYTE> part = MakePart(38, -1, 10, 22, storedRecord_);
    // With the spooler failing GetPrinterW, the handle is expected to be unusable for the
    // conversion.
    winsim::FailCall("GetPrinterW", ERROR_ACCESS_DENIED);
    EXPECT_EQ(Convert(part, printer_), Outcome::Untouched);
    // Faults are reset before the printer is removed, so the removal itself succeeds; the open
    // handle then refers to a removed printer.
    winsim::ResetFaults();
    ASSERT_EQ(winsim::SpoolerRemovePrinter(u"Printer"), ERROR_SUCCESS);
    EXPECT_EQ(Convert(part, printer_), Outcome::Untouched);
}

// A record of the current layout is copied field by field and then
// validated like any other: an application's DEVMODE can carry one in an
// older form with values out of range, which must not reach the settings.
TEST_F(ConvertStoredDevmodeTest, CurrentLayoutIsCopiedAndValidated)
{
    // Even a part of the current layout needs a description stored under the current fingerprint,
    // because the conversion reads one for every version.
    StoreDescription(ComputeSchemaFingerprint(), BuildSchemaDescription());
    SettingsRecord stored = GetDefaultSettings();
    stored.SetIndex(FieldId::Orientation, 9);
    stored.SetIndex(FieldId::StapleMode, 200);
    // The owner name and a negative vertical shift are in range, so they must arrive unchanged.
    stored.SetText(FieldId::OwnerName, "owner");
    stored.SetI32(FieldId::VerticalShift, -7000);
    SettingsRecord expected = stored;
    expected.SetIndex(FieldId::Orientation, Orientation::Port);
    // The two values out of range are expected to end as Port and as the default StapleMode.
    expected.SetIndex(FieldId::StapleMode, GetDefaultSettings().GetIndex(FieldId::StapleMode));

    // The current form, and the oldest one: the record right behind the
    // driver's header.
    const std::vector<BYTE> bytes(stored.bytes, stored.bytes + kSettingsRecordSize);
    const std::vector<BYTE> parts[] = {
        CurrentPart(stored),
        MakePart(kDriverHeaderSize + kSettingsRecordSize, 0, 0, kDriverHeaderSize, bytes, ComputeSchemaFingerprint()),
    };
    for (const std::vector<BYTE>& part : parts) {
        // The target starts from the defaults, as ConvertStoredDevmode expects.
        SettingsRecord record = GetDefaultSettings();
        ConvertStoredDevmode(record, printer_, part.data(), part.size());
        EXPECT_EQ(std::memcmp(record.bytes, expected.bytes, kSettingsRecordSize), 0);
    }
}

TEST_F(ConvertStoredDevmodeTest, OlderLayoutIsMigratedThroughItsWrittenDescription)
{
    // The layout before this one: Collate listed its values the other way
    // round, and Zoom was called Magnification.
    const OptionEntry oldCollateEntries[] = {{-1, "Group", "False"}, {-1, "Sort", "True"}};
    // The old Collate list gives index 0 to Group, where the current layout's value differs.
    const OptionTable oldCollate = {"KVCollate", "Collate", nullptr, -1, 2, 0, oldCollateEntries, 2};
    std::vector<FieldInfo> oldFields(kSettingsFields, kSettingsFields + kSettingsFieldCount);
    oldFields[FieldIndex(FieldId::Collate)].options = &oldCollate;
    oldFields[FieldIndex(FieldId::Zoom)].name = "Magnification";
    // The fingerprint of the altered field table must differ from the current one, or the
    // conversion would not be reached through another layout.
    const DWORD oldFingerprint = ComputeLayoutFingerprint(oldFields.data(), oldFields.size());
    ASSERT_NE(oldFingerprint, ComputeSchemaFingerprint());
    const std::string text = BuildLayoutDescription(oldFields.data(), oldFields.size(), oldFingerprint);
    StoreDescription(oldFingerprint, Encode(text));

    SettingsRecord old = GetDefaultSettings();
    old.SetFingerprint(oldFingerprint);
    // Index 0 means Group in the old list; the conversion is expected to map it to the current
    // Collate::Group.
    old.SetIndex(FieldId::Collate, 0);  // Group in the old list
    old.SetU16(FieldId::Zoom, 50);
    old.SetU32(FieldId::PbCoverSheetLength, 300000);
    old.SetText(FieldId::HeaderLeft, "left");
    old.SetIndex(FieldId::StapleMode, 40);  // out of range: validated away
    std::vector<BYTE> part = CurrentPart(old);
    std::memcpy(part.data() + offsetof(PrivateDevmode, header.dwVersion), &oldFingerprint, sizeof(oldFingerprint));
    EXPECT_FALSE(IsCurrentPrivateDevmode(part.data(), part.size()));

    SettingsRecord record = GetDefaultSettings();
    ConvertStoredDevmode(record, printer_, part.data(), part.size());
    EXPECT_EQ(record.GetFingerprint(), ComputeSchemaFingerprint());
    EXPECT_EQ(record.GetIndex(FieldId::Collate), Collate::Group);
    // A field whose name changed has no match in the description, so it keeps the default.
    EXPECT_EQ(record.GetU16(FieldId::Zoom), GetDefaultSettings().GetU16(FieldId::Zoom)) << "renamed: not carried";
    EXPECT_EQ(record.GetU32(FieldId::PbCoverSheetLength), 300000u);
    EXPECT_EQ(record.GetText(FieldId::HeaderLeft), "left");
    // The value 40 is out of range for StapleMode and is expected to be reset by the validation
    // that follows the import.
    EXPECT_EQ(record.GetIndex(FieldId::StapleMode), GetDefaultSettings().GetIndex(FieldId::StapleMode));
}

}  // namespace
