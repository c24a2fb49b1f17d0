/*
 * Tests the settings record: big-endian accessors at fixed byte offsets, bounded text access,
 * copying, and the contents of the default record. They also test validation: fingerprint
 * replacement, Range and option resets, the custom-paper rule, text terminators, and idempotence
 * on random records. Building the default record once per process is checked in fresh processes.
 * One such test races several threads on the first call, and another confirms that the page size
 * is fixed by the locale paper seen at that first call.
 */
#include "settings/settings_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "settings/option_values.h"
#include "settings/schema_fingerprint.h"
#include "settings/settings_fields.h"
#include "settings/user_locale.h"
#include "win32/fresh_process_test_support.h"
#include "win32/simulation.h"

namespace {

// Returns a copy, so each case can change its record without touching the shared default.
SettingsRecord Defaults() { return GetDefaultSettings(); }

TEST(SettingsRecord, AccessorsAreBigEndianAtTheFieldOffsets)
{
    SettingsRecord record;
    // GutterDistance occupies bytes 153 to 156. Big-endian order puts 0x01 first and 0x04 last, so
    // these checks pin both the offset and the byte order.
    record.SetU32(FieldId::GutterDistance, 0x01020304);
    EXPECT_EQ(record.bytes[153], 0x01);
    EXPECT_EQ(record.bytes[156], 0x04);
    EXPECT_EQ(record.GetU32(FieldId::GutterDistance), 0x01020304u);

    record.SetU16(FieldId::Zoom, 100);
    EXPECT_EQ(record.bytes[303], 0x00);
    EXPECT_EQ(record.bytes[304], 0x64);

    // -2 is stored as FF FF FF FE in bytes 3145 to 3148. GetI32 turns it back into -2.
    record.SetI32(FieldId::HorizontalShift, -2);
    EXPECT_EQ(record.bytes[3145], 0xFF);
    EXPECT_EQ(record.bytes[3148], 0xFE);
    EXPECT_EQ(record.GetI32(FieldId::HorizontalShift), -2);

    record.SetIndex(FieldId::JobSplitting, JobSplitting::ByCopies);
    EXPECT_EQ(record.bytes[4470], 2);

    record.SetFingerprint(0xA1B2C3D4);
    EXPECT_EQ(record.bytes[0], 0xA1);
    EXPECT_EQ(record.bytes[3], 0xD4);
}

TEST(SettingsRecord, TextAccessorsStayInsideTheField)
{
    SettingsRecord record;
    // A 9-byte field holds at most 8 characters and a zero, so the 10-character input is cut to
    // "01234567".
    record.SetText(FieldId::QueueCodeWord, "0123456789");  // 9-byte field
    EXPECT_EQ(record.GetText(FieldId::QueueCodeWord), "01234567");
    EXPECT_EQ(record.bytes[3213 + 8], 0);
    EXPECT_EQ(record.bytes[3222], 0);  // PrintAndHold, the next field, untouched

    // An unterminated field reads up to its end only.
    memset(record.FieldBytes(FieldId::QueueCodeWord), 'x', 9);
    EXPECT_EQ(record.GetText(FieldId::QueueCodeWord), std::string(9, 'x'));

    // A null text clears the field, the same way ResetField stores a text field that has no option
    // table.
    record.SetText(FieldId::QueueCodeWord, nullptr);
    EXPECT_EQ(record.GetText(FieldId::QueueCodeWord), "");
}

TEST(SettingsRecord, CopyHoldsEveryByte)
{
    SettingsRecord record;
    // Multiplying by 7 with BYTE wrap-around gives a varied pattern, so memcmp would catch any
    // byte the copy dropped.
    for (size_t i = 0; i < kSettingsRecordSize; ++i) record.bytes[i] = static_cast<BYTE>(i * 7);
    const std::unique_ptr<SettingsRecord> copy = CopySettingsRecord(record);
    EXPECT_EQ(memcmp(copy->bytes, record.bytes, kSettingsRecordSize), 0);
    EXPECT_NE(copy.get(), &record);
}

TEST(DefaultSettings, HeaderAndDefaults)
{
    const SettingsRecord& defaults = GetDefaultSettings();
    // The same address on every call shows that the record is built only once.
    EXPECT_EQ(&defaults, &GetDefaultSettings());
    EXPECT_EQ(defaults.GetFingerprint(), ComputeSchemaFingerprint());
    EXPECT_EQ(defaults.bytes[4], 0);
    for (int i = 5; i <= 8; ++i) EXPECT_EQ(defaults.bytes[i], 0xFF);

    // PageSize follows the locale's paper rather than the table's default index.
    EXPECT_EQ(defaults.GetIndex(FieldId::PageSize), GetLocaleDefaultPaper());
    EXPECT_EQ(defaults.GetIndex(FieldId::ScaleToFit), ScaleToFit::True);
    EXPECT_EQ(defaults.GetIndex(FieldId::DuplexBigPages), DuplexBigPages::ShortEdge);
    EXPECT_EQ(defaults.GetIndex(FieldId::PrintPosition), PrintPosition::Center);
    EXPECT_EQ(defaults.GetIndex(FieldId::RenderingIntent), RenderingIntent::Perceptual);
    EXPECT_EQ(defaults.GetU16(FieldId::Zoom), 100);
    EXPECT_EQ(defaults.GetU16(FieldId::BlackGamma), 100);
    // Lengths are in 1/1000 mm, so 465000 is a 465 mm cover sheet.
    EXPECT_EQ(defaults.GetU32(FieldId::PbCoverSheetLength), 465000u);
    EXPECT_EQ(defaults.GetU32(FieldId::Form2ID), 0xFFFFFFFFu);
    EXPECT_EQ(defaults.GetU32(FieldId::InitNumber), 1u);
    EXPECT_EQ(defaults.GetU16(FieldId::JobSplittingLimit), 3);
    EXPECT_EQ(defaults.GetText(FieldId::RGBInputProfile), "1D3FDA2EDB4A89AB60A23C5F7C7D81DD");
    EXPECT_EQ(defaults.GetText(FieldId::CMYKInputProfile), "4CB167869183B59BBAD20FB90CCF3E0C");
    EXPECT_EQ(defaults.GetText(FieldId::SimulationProfile), std::string(32, '0'));
    EXPECT_EQ(defaults.GetText(FieldId::RedirectToQueue), "");
    const BYTE* perPage = defaults.FieldBytes(FieldId::PerPageSettings);
    // PerPageSettings is a Raw field, so its default is 1792 zero bytes.
    EXPECT_TRUE(std::all_of(perPage, perPage + 1792, [](BYTE b) { return b == 0; }));
}

TEST(ValidateSettings, DefaultRecordIsValid)
{
    SettingsRecord record = Defaults();
    // Every default passes its own rule, so validation returns true and no byte changes.
    EXPECT_TRUE(ValidateSettings(record));
    EXPECT_EQ(memcmp(record.bytes, GetDefaultSettings().bytes, kSettingsRecordSize), 0);
}

TEST(ValidateSettings, ForeignFingerprintGivesTheDefaultRecord)
{
    SettingsRecord record;
    for (size_t i = 0; i < kSettingsRecordSize; ++i) record.bytes[i] = static_cast<BYTE>(i);
    // Flipping one bit of the fingerprint is enough to replace the whole record, even though every
    // other byte is arbitrary.
    record.SetFingerprint(ComputeSchemaFingerprint() ^ 0x00010000);
    EXPECT_FALSE(ValidateSettings(record));
    EXPECT_EQ(memcmp(record.bytes, GetDefaultSettings().bytes, kSettingsRecordSize), 0);
}

// One field set to a value; what validation leaves in it.
struct ValueCase {
    FieldId field;
    LONGLONG value;
    LONGLONG kept;
};

// Writes by element size rather than by kind, so one helper covers one-byte indices, u16 values,
// u32 values and the four-byte BarcodeAreaDefinition index. Negative values are stored as their
// two's-complement bits.
void Store(SettingsRecord& record, FieldId id, LONGLONG value)
{
    const FieldInfo& field = GetFieldInfo(id);
    if (field.size == 1) {
        record.SetIndex(id, static_cast<BYTE>(value));
    } else if (field.size == 2) {
        record.SetU16(id, static_cast<WORD>(value));
    } else {
        record.SetU32(id, static_cast<DWORD>(value));
    }
}

// Mirrors how the record code reads fields, so signed shifts such as -254000 load back as negative
// and compare equal to the case.
LONGLONG Load(const SettingsRecord& record, FieldId id)
{
    const FieldInfo& field = GetFieldInfo(id);
    if (field.size == 1) return record.GetIndex(id);
    if (field.size == 2) return record.GetU16(id);
    if (field.isSigned) return record.GetI32(id);
    return record.GetU32(id);
}

TEST(ValidateSettings, OutOfRangeValuesAreReset)
{
    // Each Range case sits on or just past a bound. For example, Zoom 0 and 1001 fall back to 100,
    // while 1 and 1000 are kept. The option cases use an index at or above the table's count,
    // which falls back to that table's default.
    const ValueCase cases[] = {
        {FieldId::Zoom, 0, 100},
        {FieldId::Zoom, 1001, 100},
        {FieldId::Zoom, 1, 1},
        {FieldId::Zoom, 1000, 1000},
        {FieldId::CyanGamma, 301, 100},
        {FieldId::YellowGamma, 300, 300},
        {FieldId::JobSplittingLimit, 0, 3},
        {FieldId::JobSplittingLimit, 9999, 9999},
        {FieldId::InitNumber, 10000, 1},
        {FieldId::StartPage, 0, 1},
        {FieldId::PbCoverSheetLength, 298500, 298500},
        {FieldId::PbCoverSheetLength, 476800, 476800},
        {FieldId::PbCoverSheetLength, 298499, 465000},
        {FieldId::PbCoverSheetLength, 476801, 465000},
        {FieldId::HorizontalShift, -254000, -254000},
        {FieldId::HorizontalShift, 254000, 254000},
        {FieldId::HorizontalShift, -254001, 0},
        {FieldId::VertiShiftBack, 254001, 0},
        {FieldId::GutterDistance, 50801, 0},
        {FieldId::CreepCompensation, 2000, 2000},
        {FieldId::CustomPageSizeWidth, 60000001, 0},
        {FieldId::ScaleToFit, 2, ScaleToFit::True},
        {FieldId::OutputFace, 2, OutputFace::Down},
        {FieldId::PrintPosition, 9, PrintPosition::Center},
        {FieldId::RemapDeviceCMYK, 3, RemapDeviceCMYK::On},
        {FieldId::GCDensity, 5, GCDensity::Standard},
        {FieldId::MediaType, 8, MediaType::Auto},
        {FieldId::OutputTray, 7, OutputTray::MassVolume},
        {FieldId::BookletSplitting, 17, BookletSplitting::Off},
        {FieldId::TargetPaperSize, 31, TargetPaperSize::Auto},
        {FieldId::Form1ID, 0, 0},
        {FieldId::Form1ID, 0xFFFFFFFF, 0xFFFFFFFF},
        // Option fields without a rule of their own get the common one.
        {FieldId::BarcodeAreaDefinition, 1, 0},
        {FieldId::BarcodeAreaDefinition, 0x01000000, 0},
        {FieldId::Form1, 12, Form1::NoForm},
        {FieldId::Form2, 255, Form2::NoForm},
        {FieldId::Prepend, 11, Prepend::Dynamic},
        {FieldId::Prepend, 12, Prepend::Off},
        {FieldId::Append, 40, Append::Off},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(GetFieldInfo(c.field).name) + " " + std::to_string(c.value));
        SettingsRecord record = Defaults();
        Store(record, c.field, c.value);
        // The first call returns true only when the stored value survives. The second call must
        // return true, which shows that every reset value passes its own rule.
        EXPECT_EQ(ValidateSettings(record), c.value == c.kept);
        EXPECT_EQ(Load(record, c.field), c.kept);
        EXPECT_TRUE(ValidateSettings(record));
    }
}

// PageSize or TargetPaperSize with its two custom lengths.
struct PaperCase {
    FieldId paper, width, height;
    BYTE value;
    DWORD w, h;
    bool kept;
};

TEST(ValidateSettings, CustomPaperNeedsAValidSize)
{
    // Read from the built defaults, because a rejected page size falls back to the locale's paper,
    // not to a fixed index.
    const BYTE localePaper = GetDefaultSettings().GetIndex(FieldId::PageSize);
    const FieldId page = FieldId::PageSize, pw = FieldId::CustomPageSizeWidth, ph = FieldId::CustomPageSizeHeight;
    const FieldId target = FieldId::TargetPaperSize, tw = FieldId::CustomTargetPaperSizeWidth,
                  th = FieldId::CustomTargetPaperSizeHeight;
    // Custom equals the table's count, so Custom + 1 fails both the below-count branch and the
    // custom branch.
    const PaperCase cases[] = {
        {page, pw, ph, PageSize::Custom, 100000, 200000, true},
        {page, pw, ph, PageSize::Custom, 0, 200000, false},
        {page, pw, ph, PageSize::Custom, 100000, 0, false},
        {page, pw, ph, PageSize::Custom, 60000000, 60000000, true},
        // A width out of its own range would be reset to 0 and leave a custom
        // page 0 wide: the custom page goes as well.
        {page, pw, ph, PageSize::Custom, 60000001, 200000, false},
        {page, pw, ph, PageSize::Custom, 100000, 0xFFFFFFFF, false},
        {page, pw, ph, PageSize::Custom + 1, 100000, 200000, false},
        {target, tw, th, TargetPaperSize::Custom, 100000, 200000, true},
        {target, tw, th, TargetPaperSize::Custom, 100000, 0, false},
        {target, tw, th, TargetPaperSize::Custom, 0, 200000, false},
        {target, tw, th, TargetPaperSize::Custom, 100000, 60000001, false},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(std::string(GetFieldInfo(c.paper).name) + " " + std::to_string(c.value) + " " +
                     std::to_string(c.w) + "x" + std::to_string(c.h));
        SettingsRecord record = Defaults();
        record.SetIndex(c.paper, c.value);
        record.SetU32(c.width, c.w);
        record.SetU32(c.height, c.h);
        // A length above 60000000 fails its own Range and is reset as well, so validation reports
        // a change whenever either length is out of range.
        const bool sizesValid = c.w <= 60000000 && c.h <= 60000000;
        EXPECT_EQ(ValidateSettings(record), c.kept && sizesValid);
        // A rejected TargetPaperSize falls back to its table default, Auto, rather than to the
        // locale paper.
        const BYTE reset = c.paper == page ? localePaper : BYTE{TargetPaperSize::Auto};
        EXPECT_EQ(record.GetIndex(c.paper), c.kept ? c.value : reset);

        // Validating the validated record changes nothing.
        const SettingsRecord once = record;
        // This second pass would fail if validation had left a custom paper whose length then
        // became zero.
        EXPECT_TRUE(ValidateSettings(record));
        EXPECT_EQ(memcmp(once.bytes, record.bytes, kSettingsRecordSize), 0);
    }
}

TEST(ValidateSettings, TextFieldsNeedTheirTerminator)
{
    SettingsRecord record = Defaults();
    // Filling all 1021 bytes removes the terminator. The reset then zeroes the whole field,
    // because JobName has no default text.
    memset(record.FieldBytes(FieldId::JobName), 'j', 1021);
    EXPECT_FALSE(ValidateSettings(record));
    EXPECT_EQ(record.GetText(FieldId::JobName), "");
    const BYTE* jobName = record.FieldBytes(FieldId::JobName);
    EXPECT_TRUE(std::all_of(jobName, jobName + 1021, [](BYTE b) { return b == 0; }));

    // An unterminated colour profile is restored to the default text from its option table rather
    // than cleared.
    memset(record.FieldBytes(FieldId::CMYKInputProfile), 'c', 33);
    EXPECT_FALSE(ValidateSettings(record));
    EXPECT_EQ(record.GetText(FieldId::CMYKInputProfile), "4CB167869183B59BBAD20FB90CCF3E0C");

    // A text ending in zero is not examined further, even with bytes after its end.
    BYTE* owner = record.FieldBytes(FieldId::OwnerName);
    memset(owner, 0xC3, 84);
    owner[3] = 0;
    const SettingsRecord before = record;
    EXPECT_TRUE(ValidateSettings(record));
    EXPECT_EQ(memcmp(before.bytes, record.bytes, kSettingsRecordSize), 0);
}

TEST(ValidateSettings, EveryBadFieldIsRepairedInOneCall)
{
    SettingsRecord record = Defaults();
    // Each write breaks its field's rule. A single call resets all of them, and afterwards the
    // record matches the defaults byte for byte.
    record.SetIndex(FieldId::PageSize, 30);
    record.SetU16(FieldId::Zoom, 0);
    record.SetIndex(FieldId::StapleMode, 5);
    record.SetU32(FieldId::BarcodeAreaDefinition, 7);
    record.FieldBytes(FieldId::JobComment)[680] = 'x';
    record.SetU16(FieldId::JobSplittingLimit, 10000);

    EXPECT_FALSE(ValidateSettings(record));
    EXPECT_EQ(memcmp(record.bytes, GetDefaultSettings().bytes, kSettingsRecordSize), 0);
}

TEST(ValidateSettings, IsIdempotentOnArbitraryRecords)
{
    // A fixed seed makes every failing round reproducible by its number.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        SettingsRecord record;
        for (BYTE& b : record.bytes) b = static_cast<BYTE>(byte(random));
        // With the current fingerprint in place, validation takes the per-field path instead of
        // replacing the record.
        record.SetFingerprint(ComputeSchemaFingerprint());
        ValidateSettings(record);

        const SettingsRecord once = record;
        ASSERT_TRUE(ValidateSettings(record)) << round;
        ASSERT_EQ(memcmp(once.bytes, record.bytes, kSettingsRecordSize), 0) << round;
        for (const FieldInfo& field : kSettingsFields) {
            if (field.kind != FieldKind::Option) continue;
            // Subtracting the table start from a field's address gives its FieldId, because the
            // table is in record order.
            const DWORD value = field.size == 4 ? record.GetU32(static_cast<FieldId>(&field - kSettingsFields))
                                                : record.bytes[field.offset];
            ASSERT_LE(value, field.options->count) << field.name;  // only the custom papers reach count
        }
    }
}

class DefaultSettingsProcess : public ::testing::Test {
protected:
    // Each case runs in a fresh process, where the default record is not built yet.
    void SetUp() override { winsim::RunDeathTestsInAFreshProcess(); }
};

TEST_F(DefaultSettingsProcess, FirstCallsRacingFromSeveralThreadsGetOneRecord)
{
    EXPECT_EXIT(
        {
            std::vector<const SettingsRecord*> seen(8);
            std::vector<std::thread> threads;
            for (size_t i = 0; i < seen.size(); ++i) {
                // Eight threads race on the first call. All must receive the same address, and the
                // record they share must pass validation.
                threads.emplace_back([&seen, i] { seen[i] = &GetDefaultSettings(); });
            }
            for (std::thread& t : threads) t.join();
            SettingsRecord check = *seen[0];
            bool same = ValidateSettings(check);
            for (const SettingsRecord* record : seen) same = same && record == seen[0];
            exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(DefaultSettingsProcess, PageSizeIsTheLocalePaperOfTheFirstCall)
{
    EXPECT_EXIT(
        {
            winsim::SetSimulatedLocalePaper(1);  // Letter
            const BYTE first = GetDefaultSettings().GetIndex(FieldId::PageSize);
            winsim::SetSimulatedLocalePaper(9);
            ResetUserLocaleCachesForTest();
            const BYTE later = GetDefaultSettings().GetIndex(FieldId::PageSize);
            exit(first == PageSize::Letter && later == PageSize::Letter ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // A separate process builds its record from its own locale, A4 here.
    EXPECT_EXIT(
        {
            winsim::SetSimulatedLocalePaper(9);  // A4
            exit(GetDefaultSettings().GetIndex(FieldId::PageSize) == PageSize::A4 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
