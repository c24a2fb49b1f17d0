/*
 * Checks SchemaHasher's byte feed and NormalizeName against hand-built byte vectors. ExpectedFeed
 * then rebuilds the whole layout feed independently, and its hash must equal the fingerprint. The
 * LayoutChange cases edit a private copy of the field table to show which edits move the
 * fingerprint and which leave it alone. A last case races the first calls from several threads
 * inside an EXPECT_EXIT child.
 */
#include "settings/schema_fingerprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "win32/fresh_process_test_support.h"

namespace {

// Reference value: the hash of the given bytes fed in one AddBytes call. Integer and name
// encodings are compared against it.
DWORD HashOf(const std::vector<BYTE>& bytes)
{
    SchemaHasher hasher;
    hasher.AddBytes(bytes.data(), bytes.size());
    return hasher.State();
}

TEST(SchemaHasher, IsTheCrcUpdateStartedFromAllOnes)
{
    EXPECT_EQ(HashOf({'a', 'b', 'c'}), 0x359A672Fu);

    // Feeding "a" and then "bc" must land on the same state as one call.
    SchemaHasher split;
    const BYTE a = 'a', bc[] = {'b', 'c'};
    split.AddBytes(&a, 1);
    split.AddBytes(bc, 2);
    EXPECT_EQ(split.State(), 0x359A672Fu);
}

TEST(SchemaHasher, IntegerWidths)
{
    struct Case {
        ULONGLONG value;
        std::vector<BYTE> fed;
    };
    // The cases sit on both sides of each width boundary. 5154 is 0x1422 and takes two bytes;
    // 70000 is 0x11170 and takes four.
    const Case cases[] = {
        {5154, {0x14, 0x22}},
        {0xFFFF, {0xFF, 0xFF}},
        {70000, {0x00, 0x01, 0x11, 0x70}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x100000000ULL, {0, 0, 0, 1, 0, 0, 0, 0}},
        {~0ULL, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SchemaHasher hasher;
        hasher.AddInteger(c.value);
        EXPECT_EQ(hasher.State(), HashOf(c.fed)) << c.value;
    }
}

TEST(SchemaHasher, NamesAndOptionLists)
{
    SchemaHasher name;
    name.AddName("Tray-1");
    EXPECT_EQ(name.State(), HashOf({'t', 'r', 'a', 'y', '1', 0}));

    SchemaHasher none;
    // A null name feeds nothing, so the state stays at its starting value.
    none.AddName(nullptr);
    EXPECT_EQ(none.State(), 0xFFFFFFFFu);

    SchemaHasher list;
    // Collate's list feeds its count 2 as 00 02, then "sort" and "group", each ending in a zero
    // byte.
    list.AddOptionList(kCollateOptions);
    EXPECT_EQ(list.State(), HashOf({0, 2, 's', 'o', 'r', 't', 0, 'g', 'r', 'o', 'u', 'p', 0}));
}

TEST(NormalizeName, KeepsLettersDigitsAndUnderscore)
{
    EXPECT_EQ(NormalizeName("Tray-1"), "tray1");
    EXPECT_EQ(NormalizeName("Tray1"), "tray1");
    EXPECT_EQ(NormalizeName("Z_Fold"), "z_fold");
    EXPECT_EQ(NormalizeName("TARQA3W"), "tarqa3w");
    EXPECT_EQ(NormalizeName("RGBInputProfile"), "rgbinputprofile");
    // Bytes above ASCII, such as C3 A9, are dropped just like the space, the dot and the dash.
    EXPECT_EQ(NormalizeName("a b.c\xC3\xA9-d"), "abcd");
    EXPECT_EQ(NormalizeName(nullptr), "");
}

TEST(JoinOptionNames, NormalizedInternalNames)
{
    EXPECT_EQ(JoinOptionNames(kInputSlotOptions), ":auto:standard:massfeedtray:tray1:tray2:tray3");
    EXPECT_EQ(JoinOptionNames(kBarcodeAreaDefinitionOptions), ":off");
    const OptionTable empty{};
    EXPECT_EQ(JoinOptionNames(empty), "");
}

// Two big-endian bytes, which matches what AddInteger feeds for any value up to 0xFFFF.
void Put(std::vector<BYTE>& feed, ULONGLONG value)
{
    feed.push_back(static_cast<BYTE>(value >> 8));
    feed.push_back(static_cast<BYTE>(value));
}

void PutName(std::vector<BYTE>& feed, const char* name)
{
    const std::string normalized = NormalizeName(name);
    feed.insert(feed.end(), normalized.begin(), normalized.end());
    feed.push_back(0);
}

// The feed written out a second time from the field kinds, every number
// being below 0x10000.
std::vector<BYTE> ExpectedFeed()
{
    std::vector<BYTE> feed;
    // Same order as ComputeLayoutFingerprint: the record size 5154 first, then each field's items,
    // then the field count 143.
    Put(feed, 5154);
    for (const FieldInfo& field : kSettingsFields) {
        PutName(feed, field.name);
        if (field.options != nullptr) {
            Put(feed, field.options->count);
            for (DWORD i = 0; i < field.options->count; ++i) PutName(feed, field.options->entries[i].internalName);
        }
        if (field.kind == FieldKind::Number) Put(feed, field.scale);
        Put(feed, field.size);
        if (field.kind == FieldKind::Text || field.kind == FieldKind::Raw) Put(feed, field.count);
    }
    Put(feed, 143);
    return feed;
}

TEST(SchemaFingerprint, IsTheCrcOfTheLayoutFeed)
{
    const std::vector<BYTE> feed = ExpectedFeed();
    EXPECT_EQ(feed.size(), 6394u);
    // The feed opens with the record size 14 22, then "pagesize" and a zero, then PageSize's
    // option count 00 1D, then its first internal name "letter".
    const std::vector<BYTE> start = {0x14, 0x22, 'p',  'a', 'g', 'e', 's', 'i', 'z', 'e',
                                     0,    0x00, 0x1D, 'l', 'e', 't', 't', 'e', 'r', 0};
    EXPECT_TRUE(std::equal(start.begin(), start.end(), feed.begin()));
    EXPECT_EQ(ComputeSchemaFingerprint(), HashOf(feed));
    // The second call comes after the cache is filled and must still equal a direct walk of the
    // table.
    EXPECT_EQ(ComputeSchemaFingerprint(), ComputeLayoutFingerprint(kSettingsFields, kSettingsFieldCount));
}

// A copy of the field table and of one option table that a case may change.
class LayoutChange : public ::testing::Test {
protected:
    // Copies the field rows and every option slot of the staple table, then points StapleMode at
    // the copy. Cases can then edit names and entries without touching the constant tables.
    LayoutChange() : fields_(std::begin(kSettingsFields), std::end(kSettingsFields))
    {
        std::copy(kStapleModeOptions.entries, kStapleModeOptions.entries + kOptionSlots, stapleEntries_);
        stapleTable_ = kStapleModeOptions;
        stapleTable_.entries = stapleEntries_;
        Field(FieldId::StapleMode).options = &stapleTable_;
    }

    FieldInfo& Field(FieldId id) { return fields_[FieldIndex(id)]; }
    DWORD Fingerprint() const { return ComputeLayoutFingerprint(fields_.data(), fields_.size()); }

    std::vector<FieldInfo> fields_;
    OptionEntry stapleEntries_[kOptionSlots];
    OptionTable stapleTable_;
};

TEST_F(LayoutChange, CopiedTableGivesTheSameFingerprint) { EXPECT_EQ(Fingerprint(), ComputeSchemaFingerprint()); }

TEST_F(LayoutChange, LayoutChangesChangeTheFingerprint)
{
    const DWORD current = ComputeSchemaFingerprint();
    Field(FieldId::OutputTray).name = "OutputBin";
    EXPECT_NE(Fingerprint(), current) << "renamed field";
    Field(FieldId::OutputTray).name = "Output-Tray";
    // "Output-Tray" normalizes to "outputtray", the same as the original name, so the fingerprint
    // returns to its old value.
    EXPECT_EQ(Fingerprint(), current) << "the same normalized name";

    // Option names are fed in order, so swapping two entries changes the feed even though the set
    // of names is unchanged.
    std::swap(stapleEntries_[2], stapleEntries_[3]);
    EXPECT_NE(Fingerprint(), current) << "two options swapped";
    std::swap(stapleEntries_[2], stapleEntries_[3]);

    Field(FieldId::GutterDistance).scale = 100;
    EXPECT_NE(Fingerprint(), current) << "scale";
    Field(FieldId::GutterDistance).scale = 1000;

    Field(FieldId::JobComment).count = 680;
    EXPECT_NE(Fingerprint(), current) << "text length";
    Field(FieldId::JobComment).count = 681;

    Field(FieldId::Zoom).size = 4;
    EXPECT_NE(Fingerprint(), current) << "size";
    Field(FieldId::Zoom).size = 2;

    // Each change above was reverted, so the fingerprint must be back to its starting value.
    EXPECT_EQ(Fingerprint(), current);
}

TEST_F(LayoutChange, KeywordsAndLabelsDoNotCount)
{
    const DWORD current = ComputeSchemaFingerprint();
    // None of these members is fed. Only field names, option counts and internal names, scale,
    // size and text or raw count reach the hasher.
    stapleEntries_[4].ppdOption = "TwoStaples";
    stapleEntries_[2].labelTextId = 4711;
    stapleTable_.ppdKeyword = "KVStaple";
    stapleTable_.labelTextId = 12;
    stapleTable_.defaultIndex = 2;
    EXPECT_EQ(Fingerprint(), current);
}

class FingerprintProcess : public ::testing::Test {
protected:
    void SetUp() override { winsim::RunDeathTestsInAFreshProcess(); }
};

TEST_F(FingerprintProcess, RacingFirstCallsAgree)
{
    // Eight threads make the first calls at once. The child exits with 0 only if each thread got
    // the value that an uncached ComputeLayoutFingerprint gives.
    EXPECT_EXIT(
        {
            std::vector<DWORD> seen(8);
            std::vector<std::thread> threads;
            for (size_t i = 0; i < seen.size(); ++i) {
                threads.emplace_back([&seen, i] { seen[i] = ComputeSchemaFingerprint(); });
            }
            for (std::thread& t : threads) t.join();
            const DWORD expected = ComputeLayoutFingerprint(kSettingsFields, kSettingsFieldCount);
            exit(std::all_of(seen.begin(), seen.end(), [&](DWORD v) { return v == expected; }) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
