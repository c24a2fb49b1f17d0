/*
 * Checks that ComputeAvailability marks Duplex as wholly disabled only for SealEnvelope True,
 * whatever the hardware, and leaves the record unchanged. Also checks how MarkOption and MarkValue
 * merge marks for a field.
 */
#include "feasibility/duplex_availability.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings/option_values.h"

namespace {

// Duplex is unavailable exactly while SealEnvelope is True, whatever else
// the record holds and whatever hardware is passed.
TEST(ComputeAvailability, DuplexIsWhollyDisabledExactlyWhileSealingEnvelopes)
{
    InstallableOptionsRecord io{};
    // With every byte set, the hardware record must give the same answer as null.
    std::memset(io.bytes, 0xFF, sizeof io.bytes);
    struct Case {
        const char* what;
        BYTE sealEnvelope;
        BYTE imposition;
        bool disabled;
    };
    const Case cases[] = {
        {"sealing", SealEnvelope::True, Imposition::Simple, true},
        {"not sealing", SealEnvelope::False, Imposition::Simple, false},
        {"booklet", SealEnvelope::False, Imposition::Booklet, false},
        {"two-fold booklet", SealEnvelope::False, Imposition::Booklet2Fold, false},
        {"value outside the table", 2, Imposition::Simple, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord record = GetDefaultSettings();
        record.SetIndex(FieldId::SealEnvelope, c.sealEnvelope);
        record.SetIndex(FieldId::Imposition, c.imposition);
        // The byte copy lets the check after the loop prove that neither call changed the record.
        const SettingsRecord before = record;
        for (const InstallableOptionsRecord* hardware : {static_cast<const InstallableOptionsRecord*>(nullptr),
                                                         static_cast<const InstallableOptionsRecord*>(&io)}) {
            // Fresh lists for each call keep a mark from the previous call from leaking into this
            // one.
            AvailabilityLists lists;
            ComputeAvailability(lists, record, hardware);
            EXPECT_EQ(IsWholeOptionMarked(lists.disabledBySettings, FieldId::Duplex), c.disabled);
        }
        EXPECT_EQ(std::memcmp(before.bytes, record.bytes, kSettingsRecordSize), 0);
    }
}

TEST(AvailabilityMarks, AWholeMarkWinsAndStays)
{
    AvailabilityList list;
    MarkOption(list, FieldId::Duplex, false);
    EXPECT_TRUE(list.empty());

    MarkValue(list, FieldId::Duplex, Duplex::MixedSizeL);
    // The repeated value is stored once, and values keep the order they were added: L, then S.
    MarkValue(list, FieldId::Duplex, Duplex::MixedSizeL);
    MarkValue(list, FieldId::Duplex, Duplex::MixedSizeS);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].values, (std::vector<uint64_t>{Duplex::MixedSizeL, Duplex::MixedSizeS}));
    // Single values leave the option available.
    EXPECT_FALSE(IsWholeOptionMarked(list, FieldId::Duplex));

    // The whole mark reuses the existing entry, clearing its values, so the size stays 1.
    MarkOption(list, FieldId::Duplex, true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(IsWholeOptionMarked(list, FieldId::Duplex));
    MarkValue(list, FieldId::Duplex, Duplex::LongEdge);
    EXPECT_TRUE(IsWholeOptionMarked(list, FieldId::Duplex));

    // Other fields get their own entries.
    MarkOption(list, FieldId::Collate, true);
    MarkValue(list, FieldId::OutputTray, OutputTray::Top);
    // Collate and OutputTray each get a new entry, giving 3; StapleMode has none, so it reads as
    // unmarked.
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(IsWholeOptionMarked(list, FieldId::OutputTray));
    EXPECT_FALSE(IsWholeOptionMarked(list, FieldId::StapleMode));
}

}  // namespace
