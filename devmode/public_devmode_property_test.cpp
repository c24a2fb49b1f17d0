// The correction rules as a whole, through the import of the public
// DEVMODE: random records, random DEVMODEs and random installed hardware.
// Every import must end, leave a record that validation does not change,
// and keep the values it wrote through all the corrections.  The seed is
// fixed; VESSA_IMPORT_ROUNDS raises the number of cases.
#include "devmode/public_devmode.h"

#include "devmode/devmode_values.h"
#include "psdriver/driver_layout.h"
#include "rules/random_settings.h"
#include "settings/option_values.h"
#include "settings/printer_data_values.h"
#include "settings/settings_fields.h"
#include "settings/tray_map.h"
#include "spooler/spooler_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace random_settings;

// The printer and driver names the fixture registers with the spooler; the handle opened in SetUp
// refers to this printer.
constexpr char16_t kPrinter[] = u"Property Printer";
constexpr char16_t kDriver[] = u"Property Driver";
// The six tray codes the capability hook reports, in the same order as the names below it.
constexpr WORD kBinCodes[] = {7, 257, 258, 259, 260, 261};
// Each name sits in a 24-character slot, which is the stride the hook uses when it copies names
// into the caller's buffer.
constexpr char16_t kBinNames[][24] = {u"Auto",   u"Standard tray", u"High capacity feeder",
                                      u"Tray 1", u"Tray 2",        u"Tray 3"};

// Reads the round count from the environment; atoi gives 0 for text that is not a number, so
// "abc", "0" or "-5" all fall back to 400 rounds.
int Rounds()
{
    const char* text = std::getenv("VESSA_IMPORT_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : 400;
}

// The fields whose bytes differ between two records.
std::vector<FieldId> ChangedFields(const SettingsRecord& a, const SettingsRecord& b)
{
    // The result is in FieldId order, since every field from 0 to kSettingsFieldCount is compared
    // over its own byte length.
    std::vector<FieldId> changed;
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        if (std::memcmp(a.FieldBytes(field), b.FieldBytes(field), SettingsRecord::FieldLength(field)) != 0) {
            changed.push_back(field);
        }
    }
    return changed;
}

// Joins the field names with ", " for failure messages; an empty list gives an empty string.
std::string Names(const std::vector<FieldId>& fields)
{
    std::string names;
    for (FieldId field : fields) names += std::string(names.empty() ? "" : ", ") + GetFieldInfo(field).name;
    return names;
}

bool IsCustomPaperWithoutValidSize(const SettingsRecord& record)
{
    constexpr DWORD kLongest = 60000000;  // the record's range of a custom length
    const DWORD width = record.GetU32(FieldId::CustomPageSizeWidth);
    const DWORD height = record.GetU32(FieldId::CustomPageSizeHeight);
    // Only a custom paper counts: a width of 60000000 is still in range, 60000001 is not, and a
    // zero in either dimension also qualifies.
    return record.GetIndex(FieldId::PageSize) == PageSize::Custom &&
           (width == 0 || height == 0 || width > kLongest || height > kLongest);
}

// Validation must change nothing, but for one result the import gives by
// design: a custom paper whose size the DEVMODE, a form or the driver gave
// as zero or beyond the record's range, which validation replaces by the
// locale's paper (and a length beyond the range by zero).
void ExpectValidatesUnchanged(const SettingsRecord& record)
{
    // Validation runs on a copy, so the imported record stays unchanged and the two can be
    // compared field by field.
    SettingsRecord validated = record;
    ValidateSettings(validated);
    const std::vector<FieldId> changed = ChangedFields(record, validated);
    // In the exempt case validation may touch only the paper and its two custom lengths; a change
    // to any other field still fails.
    if (IsCustomPaperWithoutValidSize(record)) {
        for (FieldId field : changed) {
            EXPECT_TRUE(field == FieldId::PageSize || field == FieldId::CustomPageSizeWidth ||
                        field == FieldId::CustomPageSizeHeight)
                << "validation changed " << Names(changed);
        }
    } else {
        EXPECT_TRUE(changed.empty()) << "validation changed " << Names(changed);
    }
}

// A valid record to start from.
SettingsRecord StartRecord(std::mt19937& rng)
{
    // The random record is validated first, so any change that validation makes later can only
    // come from the import.
    SettingsRecord record = RandomRecord(rng);
    ValidateSettings(record);
    return record;
}

std::u16string RandomText(std::mt19937& rng, size_t length)
{
    std::u16string text;
    // The characters include a space and one non-ASCII letter; a length of 0 gives an empty name.
    for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(Pick(rng, {'A', 'a', '4', ' ', 0x00E9, 'x'}));
    return text;
}

// SetUp builds a printer with trays, extra forms and stored custom papers and opens a handle to
// it; TearDown closes that handle before it stops the spooler.
class ImportProperty : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        // The tray map cache is cleared here and again in TearDown, so trays cached for a printer
        // in one test are not seen in the next.
        StartSpooler(winsim::StoreKind::InProcess);
        ResetTrayMapCacheForTest();
        winsim::SpoolerPrinter printer;
        printer.name = kPrinter;
        printer.driverName = kDriver;
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        winsim::SpoolerSetDeviceCapabilitiesHook(
            kDriver, [](HANDLE, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*) -> DWORD {
                // Any other capability gets 0. With a null output buffer the loop does not run and
                // only the count 6 comes back, so a caller can ask for the size first.
                if (capability != kCapabilityTrayBins && capability != kCapabilityTrayBinNames) return 0;
                for (size_t i = 0; output != nullptr && i < 6; ++i) {
                    if (capability == kCapabilityTrayBins) {
                        output[i] = kBinCodes[i];
                    } else {
                        std::copy(kBinNames[i], kBinNames[i] + 24, output + i * 24);
                    }
                }
                return 6;
            });
        // Forms of every kind after the spooler's built-in ones (119 on):
        // named like papers or not, long names, sizes of no paper, of zero
        // and below.
        const struct {
            std::u16string name;
            LONG width, height;
        } forms[] = {
            {u"Alpha", 100000, 200000},
            {u"Letter Wide", 279400, 431800},
            {u"Poster", 300000, 400000},
            {std::u16string(70, u'W'), 250000, 350000},
            {u"Flat", 0, 0},
            {u"Inverted", -210000, -297000},
        };
        // An ASSERT failure here returns from SetUp, and gtest then skips the test body.
        for (const auto& f : forms) {
            winsim::SpoolerForm form;
            form.name = f.name;
            form.size = {f.width, f.height};
            ASSERT_EQ(winsim::SpoolerAddForm(form), ERROR_SUCCESS);
        }
        // Each CustomPaperRecord is appended byte by byte, so the stored value is the records back
        // to back.
        std::vector<BYTE> papers;
        for (const auto& [fromEngine, name] : std::vector<std::pair<DWORD, std::string>>{
                 {1, "Poster"}, {0, "alpha"}, {1, std::string(132, 'W')}, {0, std::string(40, 'Q')}}) {
            // The record is zero-filled first, so a short name is followed by zeros. The memcpy
            // copies at most the size of the name field, so the long names fill the whole field.
            CustomPaperRecord paper{};
            paper.fromEngine = fromEngine;
            std::memcpy(paper.name, name.data(), std::min(name.size(), sizeof paper.name));
            const BYTE* bytes = reinterpret_cast<const BYTE*>(&paper);
            papers.insert(papers.end(), bytes, bytes + sizeof paper);
        }
        // This is written before the handle is opened, so the data is in place by the time the
        // printer is opened.
        SetPrinterData(u"LastCustomPapers", papers);
        OpenPrinterHandle(&holder_, kPrinter);
        ASSERT_TRUE(holder_.IsUsable());
    }
    void TearDown() override
    {
        ClosePrinterHandle(&holder_);
        ResetTrayMapCacheForTest();
        StopSpooler();
    }

    static void SetPrinterData(const std::u16string& name, const std::vector<BYTE>& bytes)
    {
        // Because this helper is a void function, an ASSERT failure returns only from the helper
        // and not from the calling test.
        ASSERT_EQ(winsim::SpoolerSetPrinterData(kPrinter, {winsim::kPrinterDriverDataKey, name, REG_BINARY, bytes}),
                  ERROR_SUCCESS);
    }

    // Ten random hardware bytes, now and then a value of another length.
    void SetRandomHardware(std::mt19937& rng)
    {
        const InstallableOptionsRecord io = RandomHardware(rng);
        std::vector<BYTE> bytes(io.bytes, io.bytes + sizeof io.bytes);
        // One draw in five stores a value of the wrong length. Resizing to 9 drops the last byte,
        // resizing to 11 appends a zero, and 0 stores an empty value.
        if (Chance(rng, 5)) bytes.resize(Pick(rng, {0, 9, 11}));
        SetPrinterData(u"InstallableOptions", bytes);
    }

    DEVMODEW& RandomDevmode(std::mt19937& rng)
    {
        // The buffer is shared by all rounds, so it is cleared to keep nothing from the previous
        // DEVMODE.
        std::fill(devmodeBytes_.begin(), devmodeBytes_.end(), 0);
        // The DEVMODEW lies at the start of the 400-byte buffer, and the bytes after it act as the
        // driver area. dmDriverExtra is drawn without regard to what is written there, so the
        // import sees claimed sizes both shorter and longer than the data.
        DEVMODEW& dm = *reinterpret_cast<DEVMODEW*>(devmodeBytes_.data());
        dm.dmSpecVersion = DM_SPECVERSION;
        dm.dmSize = sizeof(DEVMODEW);
        dm.dmDriverExtra = static_cast<WORD>(Pick(rng, {0, 159, 160, 180}));
        for (DWORD bit : {DM_ORIENTATION, DM_PAPERSIZE, DM_PAPERLENGTH, DM_PAPERWIDTH, DM_DEFAULTSOURCE,
                          DM_PRINTQUALITY, DM_DUPLEX, DM_YRESOLUTION, DM_FORMNAME}) {
            if (Chance(rng, 60)) dm.dmFields |= bit;
        }
        // One draw in ten sets random bits in dmFields, including bits that no field stands for.
        if (Chance(rng, 10)) dm.dmFields |= static_cast<DWORD>(rng());
        // Cast to SHORT, 0xFFFF becomes -1; 0 and 3 are further values outside 1 and 2.
        dm.dmOrientation = static_cast<SHORT>(Pick(rng, {1, 2, 0, 3, 0xFFFF}));
        // Three draws in ten give a value from 1 to 118 (1 + rng() % 118). The rest come from the
        // list, where 0xFFFB becomes -5 and 0x7FFF is the largest SHORT.
        dm.dmPaperSize = static_cast<SHORT>(
            Chance(rng, 30) ? 1 + rng() % 118
                            : Pick(rng, {256, 0x7FFF, 0, 0xFFFB, 1, 2, 3, 4, 5, 6, 7, 8, 1000, 48, 49, 119, 120, 122, 124, 125}));
        // A length is either a random 32-bit value cut to SHORT or one from the list, where 0xFFFF
        // becomes -1 and 0x8000 becomes -32768.
        auto length = [&rng] {
            return static_cast<SHORT>(
                Chance(rng, 10) ? rng()
                                : Pick(rng, {0, 0xFFFF, 0x8000, 1, 2100, 2970, 2159, 2794, 32767, 1000, 1480, 1050}));
        };
        dm.dmPaperWidth = length();
        dm.dmPaperLength = length();
        static const std::u16string kNames[] = {u"A4",     u"a4",     u"Letter", u"Alpha",    u"POSTER",
                                                u"A6",     u"ハガキ", u"Flat",   u"Inverted", std::u16string(40, u'W'),
                                                u"Nothing"};
        // Three draws in ten give random text of 0 to 39 characters instead of a listed name.
        std::u16string name = Chance(rng, 70) ? kNames[rng() % std::size(kNames)] : RandomText(rng, rng() % 40);
        // The copy stops at CCHFORMNAME characters. A 40-character name therefore fills the whole
        // field with no terminator, because only the zeros left from the fill follow shorter
        // names.
        std::copy_n(name.begin(), std::min<size_t>(name.size(), CCHFORMNAME), dm.dmFormName);
        dm.dmDefaultSource = static_cast<SHORT>(Pick(rng, {7, 15, 257, 258, 259, 260, 261, 0, 0xFFFF, 999}));
        dm.dmPrintQuality = static_cast<SHORT>(Pick(rng, {300, 600, 0xFFFF, 0xFFFC, 0}));
        dm.dmYResolution = static_cast<SHORT>(Pick(rng, {300, 600, 0}));
        dm.dmDuplex = static_cast<SHORT>(Pick(rng, {1, 2, 3, 0, 7}));
        // The driver's custom width and height are written at their offsets after the DEVMODEW
        // whatever dmDriverExtra claims, and 0xFFFFFFFF tests the top of the range.
        for (size_t offset : {kDriverCustomWidthOffset, kDriverCustomHeightOffset}) {
            const DWORD value =
                Chance(rng, 20) ? static_cast<DWORD>(rng()) : Pick(rng, {0, 200000, 297000, 0xFFFFFFFFu, 1});
            std::memcpy(devmodeBytes_.data() + sizeof(DEVMODEW) + offset, &value, sizeof value);
        }
        return dm;
    }

    // 400 bytes hold the DEVMODEW plus room for the driver area and the two custom lengths written
    // at their offsets.
    std::vector<BYTE> devmodeBytes_ = std::vector<BYTE>(400, 0);
    PrinterHandle holder_;
};

TEST_F(ImportProperty, EveryImportEndsValidAndKeepsWhatItWrote)
{
    const int rounds = Rounds();
    int idempotenceChecks = 0;
    for (int round = 0; round < rounds; ++round) {
        // Each round gets its own seed, and SCOPED_TRACE prints it, so a failing case can be
        // replayed by that seed alone.
        const unsigned seed = 20261214u + static_cast<unsigned>(round);
        std::mt19937 rng(seed);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SettingsRecord record = StartRecord(rng);
        SetRandomHardware(rng);
        const DEVMODEW& devmode = RandomDevmode(rng);
        PaperState state;
        MakeDefaultPaperState(&state);
        // Three rounds in ten fill the paper state with random bytes, so the import must cope with
        // a state it did not make.
        if (Chance(rng, 30)) {
            // Whatever the settings library left behind.
            BYTE* bytes = reinterpret_cast<BYTE*>(&state);
            for (size_t i = 0; i < sizeof state; ++i) bytes[i] = static_cast<BYTE>(rng());
        }

        // The record is kept from before the import only to name the changed fields if the second
        // import finds something.
        const SettingsRecord before = record;
        ApplyPublicDevmode(&devmode, &record, &state, holder_.handle);
        ExpectValidatesUnchanged(record);
        // Even when it starts from random bytes, the last character of the stored form name must
        // be a terminator.
        EXPECT_EQ(WCHAR{state.formName[kPaperStateFormNameChars - 1]}, u'\0');

        // The values the import computes from the DEVMODE alone stand in the
        // record, and so do the duplex values while what decides them stays:
        // the same DEVMODE again brings no change.
        if (record.GetIndex(FieldId::MixedPageSize) == before.GetIndex(FieldId::MixedPageSize) &&
            record.GetIndex(FieldId::SealEnvelope) == before.GetIndex(FieldId::SealEnvelope)) {
            // The second import is tried only when the import left MixedPageSize and SealEnvelope
            // as they were. A true return from it counts as a change.
            ++idempotenceChecks;
            // A null paper state is passed on the second call; only the record is compared.
            EXPECT_FALSE(ApplyPublicDevmode(&devmode, &record, nullptr, holder_.handle))
                << "an imported value did not stay; the run changed " << Names(ChangedFields(before, record));
        }
        // Stopping at the first failing round keeps the report down to one seed.
        if (HasFailure()) return;
    }
    // The idempotence check must run in more than half the rounds (at least 201 of 400), or it
    // would be skipped too often to mean anything.
    EXPECT_GT(idempotenceChecks, rounds / 2);
}

// The run itself, with installed hardware or none: random values of the
// kinds the import hands over, each applied or skipped.
TEST(ApplyDevmodeValuesProperty, EveryRunEndsValidAndKeepsTheAppliedValues)
{
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        const unsigned seed = 7700u + static_cast<unsigned>(round);
        std::mt19937 rng(seed);
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SettingsRecord record = StartRecord(rng);
        const InstallableOptionsRecord hardware = RandomHardware(rng);
        // Four draws in ten pass no hardware, and then every applied value is expected to stay.
        const InstallableOptionsRecord* io = Chance(rng, 40) ? nullptr : &hardware;

        DevmodeValues values;
        // The name is either "Poster" or 0 to 199 'p' characters; later only its first 127
        // characters are expected in the record.
        const std::string name = Chance(rng, 50) ? "Poster" : std::string(rng() % 200, 'p');
        auto maybe = [&rng](auto& value, auto v) {
            if (Chance(rng, 70)) value.Apply(v);
        };
        // A paper index from 0 to 29; the custom lengths are nonzero only when it equals
        // PageSize::Custom.
        const BYTE paper = static_cast<BYTE>(rng() % 30);
        // The name, type, custom lengths and paper index are applied together or all skipped.
        if (Chance(rng, 70)) {
            values.pageSizeName.Apply(name.c_str());
            values.pageSizeType.Apply(static_cast<BYTE>(rng() % 3));
            const bool custom = paper == PageSize::Custom;
            values.customPageSizeWidth.Apply(custom ? Pick(rng, {1, 90000, 210000, 3276700, 60000000}) : 0);
            values.customPageSizeHeight.Apply(custom ? Pick(rng, {1, 148000, 297000, 3276700, 60000000}) : 0);
            values.pageSize.Apply(paper);
        }
        maybe(values.orientation, static_cast<BYTE>(rng() % 2));
        maybe(values.inputSlot, static_cast<BYTE>(rng() % 6));
        // Resolution is always applied, never skipped.
        values.resolution.Apply(static_cast<BYTE>(rng() % 2));
        // The three duplex values are applied together or all skipped.
        if (Chance(rng, 60)) {
            values.duplex.Apply(static_cast<BYTE>(rng() % 5));
            values.duplexSmallPages.Apply(static_cast<BYTE>(rng() % 2));
            values.duplexBigPages.Apply(static_cast<BYTE>(rng() % 2));
        }

        ApplyDevmodeValues(record, values, io);
        ExpectValidatesUnchanged(record);

        // What the hardware can serve is applied; that stays.
        auto expectKept = [&record](FieldId field, const DevmodeValue<BYTE>& v, bool servable) {
            if (!v.skip && servable) {
                EXPECT_EQ(record.GetIndex(field), v.value) << GetFieldInfo(field).name;
            }
        };
        // Without hardware, optional trays are assumed present.
        const bool optionalTrays = io == nullptr || io->OptionalTrays() != 0;
        expectKept(FieldId::PageSizeType, values.pageSizeType, true);
        expectKept(FieldId::PageSize, values.pageSize, true);
        expectKept(FieldId::Orientation, values.orientation, true);
        expectKept(FieldId::InputSlot, values.inputSlot,
                   io == nullptr || IsInputTrayInstalled(values.inputSlot.value, *io));
        expectKept(FieldId::Resolution, values.resolution, true);
        expectKept(FieldId::Duplex, values.duplex, true);
        // Without optional trays, only LongEdge for small pages and ShortEdge for big pages are
        // expected to survive.
        expectKept(FieldId::DuplexSmallPages, values.duplexSmallPages,
                   optionalTrays || values.duplexSmallPages.value == DuplexSmallPages::LongEdge);
        expectKept(FieldId::DuplexBigPages, values.duplexBigPages,
                   optionalTrays || values.duplexBigPages.value == DuplexBigPages::ShortEdge);
        // Once the paper is applied, the custom lengths must match exactly, even 0 for a
        // non-custom paper. The name is cut to 127 characters, so 199 'p's are stored as 127.
        if (!values.pageSize.skip) {
            EXPECT_EQ(record.GetU32(FieldId::CustomPageSizeWidth), values.customPageSizeWidth.value);
            EXPECT_EQ(record.GetU32(FieldId::CustomPageSizeHeight), values.customPageSizeHeight.value);
            EXPECT_EQ(record.GetText(FieldId::PageSizeName), name.substr(0, 127));
        }
        // As in the test above, the first failing round ends the test so that one seed is
        // reported.
        if (HasFailure()) return;
    }
}

}  // namespace
