// Migration of records of another layout: the description is written here
// by hand for a small stored record, so each case shows one conversion.
#include "settings/stored_settings.h"

#include "base/base64.h"
#include "base/text_format.h"
#include "settings/big_endian.h"
#include "settings/field_converters.h"
#include "settings/schema_description.h"
#include "settings/schema_fingerprint.h"
#include "settings/settings_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// The fingerprint every StoredLayout writes both into its first four bytes and into its
// description; ImportStoredSettings compares the two, so a case that changes only one of them gets
// the default record.
constexpr DWORD kStoredFingerprint = 0x0A1B2C3D;

// The base64 form the plug-in stores: the text and its terminating zero.
std::string Encode(const std::string& text)
{
    // The size + 1 takes the terminating zero of c_str along, so DecodeDescription finds the end
    // of the text there even when more base64 follows.
    return Base64Encode(reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1);
}

// A record of another layout: its bytes, fingerprint first, and the entries
// of its description.
struct StoredLayout {
    // The bytes start as zeros and the fingerprint goes big-endian into offsets 0 to 3, where
    // ReadBigEndian32 reads it; the cases put their values from offset 8 on.
    explicit StoredLayout(size_t size, DWORD fingerprint = kStoredFingerprint)
        : bytes(size, 0), fingerprint(fingerprint)
    {
        PutBigEndian(0, fingerprint, 4);
    }

    // Each entry ends in a space, so entries can be chained and placed straight behind the record
    // size in Description.
    StoredLayout& Entry(const std::string& entry)
    {
        entries += entry + " ";
        return *this;
    }
    // The caller keeps offset plus the count of values within the size given to the constructor;
    // memcpy checks nothing.
    StoredLayout& Put(size_t offset, const std::vector<BYTE>& values)
    {
        std::memcpy(bytes.data() + offset, values.data(), values.size());
        return *this;
    }
    // Most significant byte first: value 0x0102 with width 2 gives bytes[offset] = 0x01 (shift 8)
    // and bytes[offset + 1] = 0x02 (shift 0).
    StoredLayout& PutBigEndian(size_t offset, DWORD value, size_t width)
    {
        for (size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<BYTE>(value >> (8 * (width - 1 - i)));
        return *this;
    }

    std::string Description() const
    {
        // Version "1", the hex fingerprint, the record size and the entries: the four pieces the
        // import needs at least, with a size equal to the data length so that the size check
        // passes.
        return "1 " + ToHexString(fingerprint) + " " + std::to_string(bytes.size()) + " " + entries;
    }
    // Imports into a default record; the result is Import's.
    bool ImportInto(SettingsRecord& record) const
    {
        // Starting from defaults, every field without an accepted entry keeps its default, which
        // the DefaultValue columns of the tables rely on.
        record = GetDefaultSettings();
        return ImportStoredSettings(record, bytes.data(), bytes.size(), Encode(Description()));
    }

    std::vector<BYTE> bytes;
    DWORD fingerprint;
    std::string entries;
};

// An option or number field as a plain number.
LONGLONG FieldValue(const SettingsRecord& record, FieldId id)
{
    // The getter follows the field's width and sign, so one LONGLONG column compares 1-, 2- and
    // 4-byte fields, holding both 0xFFFFFFFF and -2000.
    const FieldInfo& field = GetFieldInfo(id);
    if (field.size == 1) return record.GetIndex(id);
    if (field.size == 2) return record.GetU16(id);
    if (field.isSigned) return record.GetI32(id);
    return record.GetU32(id);
}

// The value a field keeps when its entry is rejected, since ImportInto starts from the default
// record.
LONGLONG DefaultValue(FieldId id) { return FieldValue(GetDefaultSettings(), id); }

std::string PaperNames(size_t count)
{
    std::string names;
    // Each name behind a colon, normalized, in the order of the page-size table: an entry with
    // PaperNames(2) stores the table's first two papers as its options.
    for (size_t i = 0; i < count; ++i) names += ":" + NormalizeName(kPageSizeOptions.entries[i].internalName);
    return names;
}

// Each case stores one entry at offset 8 of a 16-byte layout and expects one value in one field.
struct ValueCase {
    const char* what;
    std::string entry;  // stored at offset 8
    std::vector<BYTE> stored;
    FieldId field;
    LONGLONG expected;
};

TEST(ConvertStoredField, OptionsByNameOrDistanceFromTheEnd)
{
    // Rows name an entry as name:size:count:offset:signed:kind and options; the last three rows
    // change sign, size or name against the field, and the field keeps its default.
    const ValueCase cases[] = {
        {"reordered list: by name", "orientation:1:1:8:0:S:land:port", {0}, FieldId::Orientation, 1},
        {"name in other letters normalizes alike", "inputslot:1:1:8:0:S:auto:tray1", {1}, FieldId::InputSlot, 3},
        {"beyond the stored list", "orientation:1:1:8:0:S:port:land", {7}, FieldId::Orientation, 7},
        {"name the table lacks: modulo 256", "orientation:1:1:8:0:S:a:b:c:d:e", {1}, FieldId::Orientation, 254},
        {"no stored options", "collate:1:1:8:0:S", {1}, FieldId::Collate, 3},
        {"custom size behind 29 papers", "pagesize:1:1:8:0:S" + PaperNames(29), {29}, FieldId::PageSize, 29},
        {"custom size behind 27 papers", "pagesize:1:1:8:0:S" + PaperNames(27), {29}, FieldId::PageSize, 31},
        {"four bytes, by name", "barcodeareadefinition:4:1:8:0:S:x:off", {0, 0, 0, 1}, FieldId::BarcodeAreaDefinition,
         0},
        {"four bytes: modulo 2^32", "barcodeareadefinition:4:1:8:0:S:x:y:z", {0, 0, 0, 1},
         FieldId::BarcodeAreaDefinition, 0xFFFFFFFF},
        {"only the first element is read", "collate:1:3:8:0:S:group:sort", {0, 1, 1}, FieldId::Collate, 1},
        {"kind letter is not looked at", "collate:1:1:8:0:A", {1}, FieldId::Collate, 3},
        {"signed entry", "orientation:1:1:8:1:S:port:land", {1}, FieldId::Orientation,
         DefaultValue(FieldId::Orientation)},
        {"resized", "orientation:2:1:8:0:S:port:land", {0, 1}, FieldId::Orientation,
         DefaultValue(FieldId::Orientation)},
        {"renamed", "orient:1:1:8:0:S:port:land", {1}, FieldId::Orientation, DefaultValue(FieldId::Orientation)},
    };
    for (const ValueCase& c : cases) {
        // A fresh layout per case, so entries of earlier cases do not pile up in the description.
        StoredLayout layout(16);
        layout.Entry(c.entry).Put(8, c.stored);
        SettingsRecord record;
        // True because the stored fingerprint is not the current one: the import returns whether
        // the two differ.
        EXPECT_TRUE(layout.ImportInto(record)) << c.what;
        EXPECT_EQ(FieldValue(record, c.field), c.expected) << c.what;
    }
}

TEST(ConvertStoredField, NumbersRescaledAndSignChecked)
{
    // Worked rows: 5 at scale 1 into 1/1000 mm gives 5 * 1000 = 5000; 15 at scale 10000 gives 1.5,
    // rounded to 2; 0xFFFFFFF1 is -15 signed, -1.5, rounded to -2; 0x07D0 at scale 1000 is 2000
    // unchanged.
    const ValueCase cases[] = {
        {"scale 1 into 1/1000 mm", "gutterdistance:4:1:8:0:R:1", {0, 0, 0, 5}, FieldId::GutterDistance, 5000},
        {"same scale copied", "gutterdistance:4:1:8:0:R:1000", {0, 0, 0, 5}, FieldId::GutterDistance, 5},
        {"scaling down rounds", "gutterdistance:4:1:8:0:R:10000", {0, 0, 0, 15}, FieldId::GutterDistance, 2},
        {"moved", "zoom:2:1:12:0:R:1", {0, 0, 0, 0, 0, 150}, FieldId::Zoom, 150},
        {"resized", "zoom:4:1:8:0:R:1", {0, 0, 0, 150}, FieldId::Zoom, DefaultValue(FieldId::Zoom)},
        {"another kind letter: scale 1", "zoom:2:1:8:0:A", {0, 150}, FieldId::Zoom, 150},
        {"signed into unsigned: 1023 taken", "gutterdistance:4:1:8:1:R:1000", {0, 0, 3, 0xFF},
         FieldId::GutterDistance, 1023},
        {"signed into unsigned: 1024 not", "gutterdistance:4:1:8:1:R:1000", {0, 0, 4, 0}, FieldId::GutterDistance,
         DefaultValue(FieldId::GutterDistance)},
        {"signed into unsigned: negative not", "gutterdistance:4:1:8:1:R:1000", {0xFF, 0xFF, 0xFF, 0xFF},
         FieldId::GutterDistance, DefaultValue(FieldId::GutterDistance)},
        {"signed into two bytes: 255 taken", "zoom:2:1:8:1:R:1", {0, 0xFF}, FieldId::Zoom, 255},
        {"signed into two bytes: 256 not", "zoom:2:1:8:1:R:1", {1, 0}, FieldId::Zoom, DefaultValue(FieldId::Zoom)},
        {"unsigned entry, any size", "jobsplittinglimit:2:1:8:0:R:1", {0xFF, 0xFF}, FieldId::JobSplittingLimit, 65535},
        {"signed field from signed entry", "horizontalshift:4:1:8:1:R:1", {0xFF, 0xFF, 0xFF, 0xFE},
         FieldId::HorizontalShift, -2000},
        {"signed field: top bit of an unsigned entry", "horizontalshift:4:1:8:0:R:1000", {0x80, 0, 0, 0},
         FieldId::HorizontalShift, DefaultValue(FieldId::HorizontalShift)},
        {"signed field from unsigned entry", "horizontalshift:4:1:8:0:R:1000", {0, 0, 7, 0xD0},
         FieldId::HorizontalShift, 2000},
        {"signed field rounds away from zero", "verticalshift:4:1:8:1:R:10000", {0xFF, 0xFF, 0xFF, 0xF1},
         FieldId::VerticalShift, -2},
    };
    for (const ValueCase& c : cases) {
        StoredLayout layout(16);
        // In the moved case the six values go to offsets 8 to 13, so the entry at offset 12 reads
        // 0 and 150.
        layout.Entry(c.entry).Put(8, c.stored);
        SettingsRecord record;
        EXPECT_TRUE(layout.ImportInto(record)) << c.what;
        EXPECT_EQ(FieldValue(record, c.field), c.expected) << c.what;
    }
}

TEST(ConvertStoredField, TextsAreTakenWholeOrNotAtAll)
{
    // Taken before the loop as the value every rejected row expects.
    const std::string defaultName = GetDefaultSettings().GetText(FieldId::JobName);
    struct Case {
        const char* what;
        std::string entry;
        std::string stored;
        std::string expected;
    } cases[] = {
        {"shorter text", "jobname:1:6:8:1:A", std::string("Report", 6), "Report"},
        {"text of the field's length without a zero", "jobname:1:1021:8:1:A", std::string(1021, 'j'),
         std::string(1020, 'j')},
        {"text longer than the field", "jobname:1:1022:8:1:A", std::string(1022, 'j'), defaultName},
        {"bytes not marked as text", "jobname:1:6:8:0:A", "Report", defaultName},
        {"elements wider than a byte", "jobname:2:3:8:1:A", "Report", defaultName},
        {"text ends at its first zero", "jobname:1:8:8:1:A", std::string("Re\0port!", 8), "Re"},
    };
    for (const Case& c : cases) {
        // 8 + 1100 bytes, so the 1022 bytes of the longest row fit behind offset 8.
        StoredLayout layout(8 + 1100);
        layout.Entry(c.entry).Put(8, std::vector<BYTE>(c.stored.begin(), c.stored.end()));
        SettingsRecord record;
        // The result is not checked here; only the text field is.
        layout.ImportInto(record);
        EXPECT_EQ(record.GetText(FieldId::JobName), c.expected) << c.what;
        // In every row byte 1020 of JobName is zero, so a 1021-byte text without a zero comes in
        // as 1020 characters and stays terminated.
        EXPECT_EQ(record.FieldBytes(FieldId::JobName)[1020], 0) << c.what;
    }
}

TEST(ConvertStoredField, RawTableIsPaddedWithZeros)
{
    // A table of 896 bytes into a field the checks below treat as 1792 bytes: the first half takes
    // the stored bytes, the second half is zeroed instead of keeping default bytes.
    StoredLayout layout(8 + 896);
    layout.Entry("perpagesettings:1:896:8:0:A").Put(8, std::vector<BYTE>(896, 0xAB));
    SettingsRecord record;
    layout.ImportInto(record);
    const BYTE* table = record.FieldBytes(FieldId::PerPageSettings);
    EXPECT_EQ(std::vector<BYTE>(table, table + 896), std::vector<BYTE>(896, 0xAB));
    EXPECT_EQ(std::vector<BYTE>(table + 896, table + 1792), std::vector<BYTE>(896, 0));

    // A table marked as text, or longer than the field, is not taken.
    for (const char* entry : {"perpagesettings:1:896:8:1:A", "perpagesettings:1:1793:8:0:A"}) {
        StoredLayout other(8 + 1793);
        other.Entry(entry).Put(8, std::vector<BYTE>(1793, 0xAB));
        // The same record is reused; ImportInto resets it to defaults before each import, so byte
        // 0 shows whether the stored 0xAB bytes were taken.
        other.ImportInto(record);
        const BYTE* defaults = GetDefaultSettings().FieldBytes(FieldId::PerPageSettings);
        EXPECT_EQ(record.FieldBytes(FieldId::PerPageSettings)[0], defaults[0]) << entry;
    }
}

TEST(ConvertStoredField, NeverReadsBeyondTheStoredBytes)
{
    // Each entry claims bytes beyond the 16 stored ones, some by sizes that
    // wrap in 32-bit arithmetic.
    const std::vector<SchemaEntry> entries = {
        {"zoom", 2, 1, 15, "R", 1, false, {}},
        {"zoom", 2, 1, 0xFFFFFFFF, "R", 1, false, {}},
        {"zoom", 2, 0x80000000, 0, "R", 1, false, {}},
        {"jobname", 0x10000, 0x10000, 8, "A", 0, true, {}},
        {"jobname", 1, 0xFFFFFFF8, 8, "A", 0, true, {}},
        {"jobname", 1, 16, 0xFFFFFFF8, "A", 0, true, {}},
        {"orientation", 1, 1, 16, "S", 0, false, {"port"}},
        {"zoom", 0, 1, 8, "R", 1, false, {}},
        {"zoom", 2, 0, 8, "R", 1, false, {}},
    };
    // Exactly the stored bytes, so that the sanitizer sees any read past them.
    std::vector<BYTE> stored(16, 0x41);
    // The entries bypass description parsing and go straight to ConvertStoredField: size 2 at
    // offset 0xFFFFFFFF ends at 1 in 32 bits, and 0x10000 elements of 0x10000 bytes make 2^32,
    // which wraps to 0; zero size or count reads nothing.
    for (const SchemaEntry& entry : entries) {
        SettingsRecord record = GetDefaultSettings();
        // The field follows the entry's name, so each entry goes to the field it describes.
        const FieldId id = entry.name == "zoom" ? FieldId::Zoom : entry.name == "jobname" ? FieldId::JobName
                                                                                         : FieldId::Orientation;
        ConvertStoredField(record, stored.data(), stored.size(), entry, id);
        // The whole record equal to defaults: none of these entries fits the 16 bytes, so none
        // converts.
        EXPECT_EQ(std::memcmp(record.bytes, GetDefaultSettings().bytes, kSettingsRecordSize), 0)
            << entry.name << " " << entry.size << "x" << entry.count << " at " << entry.offset;
    }
}

// What a stored description leads to, from a record that the caller filled
// with an invalid Orientation and a foreign fingerprint, so that the stamp
// and the validation show.
enum class Outcome { Untouched, Stamped, Defaults, Converted };

Outcome Import(const std::vector<BYTE>& data, const std::string& description, bool* validate)
{
    // Orientation 9 and the text "marker" make the starting record differ from the defaults, so
    // Untouched and Defaults cannot coincide.
    SettingsRecord record = GetDefaultSettings();
    record.SetFingerprint(0xDEADBEEF);
    record.SetIndex(FieldId::Orientation, 9);
    record.SetText(FieldId::JobName, "marker");
    const SettingsRecord before = record;
    *validate = ImportStoredSettings(record, data.empty() ? nullptr : data.data(), data.size(), description);
    // The order of checks matters: unchanged first, then the whole default record, and only then
    // the record with its old fingerprint put back, which tells a mere stamp from a conversion.
    if (std::memcmp(record.bytes, before.bytes, kSettingsRecordSize) == 0) return Outcome::Untouched;
    if (std::memcmp(record.bytes, GetDefaultSettings().bytes, kSettingsRecordSize) == 0) return Outcome::Defaults;
    record.SetFingerprint(0xDEADBEEF);
    if (std::memcmp(record.bytes, before.bytes, kSettingsRecordSize) == 0) return Outcome::Stamped;
    return Outcome::Converted;
}

TEST(ImportStoredSettings, EachFailureLeavesItsState)
{
    // One byte at offset 8, stored 1, converts Orientation away from 9, which marks Converted.
    const std::string good = "orientation:1:1:8:0:S:port:land ";
    StoredLayout layout(16);
    layout.Put(8, {1});
    // Rows: "1.0" is not the version "1"; 17 exceeds the 16 bytes; 4 bytes hold no more than the
    // fingerprint and give defaults; "QQ" behind the encoded zero is cut off by DecodeDescription.
    const std::string fp = ToHexString(kStoredFingerprint);
    struct Case {
        const char* what;
        std::vector<BYTE> data;
        std::string description;
        Outcome outcome;
        bool validate;
    } cases[] = {
        {"conversion ran", layout.bytes, Encode("1 " + fp + " 16 " + good), Outcome::Converted, true},
        {"decoded description empty", layout.bytes, "", Outcome::Untouched, true},
        {"description of no base64", layout.bytes, "!!!!", Outcome::Untouched, true},
        {"no stored bytes", {}, Encode("1 " + fp + " 16 " + good), Outcome::Untouched, true},
        {"fewer than 4 pieces", layout.bytes, Encode("1 " + fp + " 16 "), Outcome::Stamped, true},
        {"version not 1", layout.bytes, Encode("2 " + fp + " 16 " + good), Outcome::Stamped, true},
        {"version 1 with more", layout.bytes, Encode("1.0 " + fp + " 16 " + good), Outcome::Stamped, true},
        {"record size not a number", layout.bytes, Encode("1 " + fp + " x16 " + good), Outcome::Stamped, true},
        {"record size beyond the data", layout.bytes, Encode("1 " + fp + " 17 " + good), Outcome::Stamped, true},
        {"stored data of 4 bytes", {0x0A, 0x1B, 0x2C, 0x3D}, Encode("1 " + fp + " 4 " + good), Outcome::Defaults,
         true},
        {"record of another fingerprint", layout.bytes, Encode("1 0A1B2C3E 16 " + good), Outcome::Defaults, true},
        {"no entry", layout.bytes, Encode("1 " + fp + " 16 bad"), Outcome::Stamped, true},
        {"a number without its scale among good entries", layout.bytes,
         Encode("1 " + fp + " 16 " + good + "zoom:2:1:9:0:R " + good), Outcome::Stamped, true},
        {"an entry of 5 pieces", layout.bytes, Encode("1 " + fp + " 16 " + good + "zoom:2:1:9:0"),
         Outcome::Stamped, true},
        {"text broken after its end", layout.bytes, Encode("1 " + fp + " 16 " + good) + "QQ", Outcome::Converted,
         true},
    };
    for (const Case& c : cases) {
        bool validate = false;
        EXPECT_EQ(Import(c.data, c.description, &validate), c.outcome) << c.what;
        // Every row expects true, also when nothing is imported: the early returns all return
        // true.
        EXPECT_EQ(validate, c.validate) << c.what;
    }
}

TEST(ImportStoredSettings, CurrentLayoutConvertsEveryFieldOneToOneWithoutValidation)
{
    // A record of the current layout with a value in every kind of field,
    // some out of range: the conversion copies them as they are.
    SettingsRecord stored = GetDefaultSettings();
    // Orientation 9 and Zoom 250 may lie outside their ranges; with no validation asked they must
    // arrive as stored.
    stored.SetIndex(FieldId::Orientation, 9);
    stored.SetIndex(FieldId::Collate, 1);
    stored.SetU32(FieldId::GutterDistance, 1234);
    stored.SetI32(FieldId::HorizontalShift, -5000);
    stored.SetU16(FieldId::Zoom, 250);
    stored.SetU32(FieldId::BarcodeAreaDefinition, 0);
    stored.SetText(FieldId::JobComment, "comment");
    stored.FieldBytes(FieldId::PerPageSettings)[100] = 7;
    stored.bytes[4] = 0x55;  // bytes 4 to 8 are never written

    SettingsRecord record = GetDefaultSettings();
    // The description of the current layout carries the current fingerprint, so the import returns
    // false.
    EXPECT_FALSE(ImportStoredSettings(record, stored.bytes, kSettingsRecordSize, BuildSchemaDescription()));
    // The conversion leaves byte 4 as it was in the default record, so the stored 0x55 is put back
    // to the default before the whole record is compared.
    stored.bytes[4] = GetDefaultSettings().bytes[4];
    EXPECT_EQ(std::memcmp(record.bytes, stored.bytes, kSettingsRecordSize), 0);
}

TEST(ReadBigEndian32, MostSignificantByteFirst)
{
    const BYTE bytes[] = {0x00, 0x07, 0x18, 0x68};
    // 0x00071868 is 7 * 65536 + 0x18 * 256 + 0x68 = 458752 + 6144 + 104 = 465000.
    EXPECT_EQ(ReadBigEndian32(bytes), 465000u);
    const BYTE high[] = {0xFF, 0x00, 0x00, 0x01};
    EXPECT_EQ(ReadBigEndian32(high), 0xFF000001u);
}

}  // namespace
// clang-format on
