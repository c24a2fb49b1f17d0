/*
 * Tests for ApplyDevmodeValues. Each member of DevmodeValues is written into the settings record
 * only when Apply was called on it, and a set value can trigger a follow-on change. When an
 * installable-options record is passed, tray and edge choices the tested hardware cannot serve are
 * held back. Passing null for that record holds nothing back.
 */
#include "devmode/devmode_values.h"

#include "settings/option_values.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ApplyDevmodeValues, SkippedValuesChangeNothing)
{
    // The record starts from the defaults, and a byte copy is kept so that any change at all shows
    // up in the comparison.
    SettingsRecord record = GetDefaultSettings();
    const SettingsRecord before = record;
    // A default-constructed DevmodeValues has nothing applied, so the call must leave every byte
    // as it was.
    ApplyDevmodeValues(record, DevmodeValues{}, nullptr);
    EXPECT_EQ(std::memcmp(record.bytes, before.bytes, kSettingsRecordSize), 0);
}

TEST(ApplyDevmodeValues, WritesEveryValueAndRunsItsSetter)
{
    SettingsRecord record = GetDefaultSettings();
    // PerfectBinding is set to something other than Off beforehand, so the expectation on the last
    // line can show the setter switching it off.
    record.SetIndex(FieldId::PerfectBinding, PerfectBinding::PrePrinted);
    DevmodeValues values;
    values.pageSizeName.Apply("Poster");
    values.pageSizeType.Apply(PageSizeType::FromEngine);
    values.customPageSizeWidth.Apply(300000);
    values.customPageSizeHeight.Apply(400000);
    // Page size Custom is applied together with the custom width and height, so all three are
    // expected to arrive as given.
    values.pageSize.Apply(PageSize::Custom);
    values.orientation.Apply(Orientation::Land);
    values.inputSlot.Apply(InputSlot::Tray2);
    values.resolution.Apply(Resolution::N300x600dpi);
    values.duplex.Apply(Duplex::LongEdge);
    values.duplexSmallPages.Apply(DuplexSmallPages::ShortEdge);
    values.duplexBigPages.Apply(DuplexBigPages::LongEdge);
    ApplyDevmodeValues(record, values, nullptr);

    EXPECT_EQ(record.GetText(FieldId::PageSizeName), "Poster");
    EXPECT_EQ(record.GetIndex(FieldId::PageSizeType), PageSizeType::FromEngine);
    EXPECT_EQ(record.GetU32(FieldId::CustomPageSizeWidth), 300000u);
    EXPECT_EQ(record.GetU32(FieldId::CustomPageSizeHeight), 400000u);
    EXPECT_EQ(record.GetIndex(FieldId::PageSize), PageSize::Custom);
    EXPECT_EQ(record.GetIndex(FieldId::Orientation), Orientation::Land);
    EXPECT_EQ(record.GetIndex(FieldId::InputSlot), InputSlot::Tray2);
    EXPECT_EQ(record.GetIndex(FieldId::Resolution), Resolution::N300x600dpi);
    EXPECT_EQ(record.GetIndex(FieldId::Duplex), Duplex::LongEdge);
    EXPECT_EQ(record.GetIndex(FieldId::DuplexSmallPages), DuplexSmallPages::ShortEdge);
    EXPECT_EQ(record.GetIndex(FieldId::DuplexBigPages), DuplexBigPages::LongEdge);
    // Applying ShortEdge to DuplexSmallPages is expected to turn PerfectBinding from PrePrinted to
    // Off.
    EXPECT_EQ(record.GetIndex(FieldId::PerfectBinding), PerfectBinding::Off)
        << "short-edge small pages end perfect binding";
}

// Each row gives the optional-trays byte and the main-feed-tray byte of the installable options,
// and which of the three applied values should arrive. For example, with main feed tray 1,
// InputSlot Standard is expected to be refused. With 2, MassFeedTray is accepted. Edges 1 and 0
// for small and big pages are refused only when the optional-trays byte is 0.
TEST(ApplyDevmodeValues, TraysAndEdgesTheHardwareCannotServeAreLeftOut)
{
    struct {
        const char* what;
        BYTE optionalTrays, mainFeedTray;
        BYTE inputSlot, smallPages, bigPages;
        bool slotApplied, smallApplied, bigApplied;
    } cases[] = {
        {"the standard tray on a mass-feed printer", 1, 1, InputSlot::Standard, 0, 1, false, true, true},
        {"the mass feed tray on a standard printer", 1, 0, InputSlot::MassFeedTray, 0, 1, false, true, true},
        {"both main trays", 1, 2, InputSlot::MassFeedTray, 0, 1, true, true, true},
        {"an optional tray without them", 0, 2, InputSlot::Tray3, 0, 1, false, true, true},
        {"the other edges without optional trays", 0, 0, InputSlot::Auto, 1, 0, true, false, false},
        {"the other edges with optional trays", 1, 0, InputSlot::Auto, 1, 0, true, true, true},
    };
    for (const auto& c : cases) {
        SettingsRecord record = GetDefaultSettings();
        // Tray1 and the value 7 are written first, so a value that was held back can be recognised
        // because these sentinels are still there.
        record.SetIndex(FieldId::InputSlot, InputSlot::Tray1);
        record.SetIndex(FieldId::DuplexSmallPages, 7);
        record.SetIndex(FieldId::DuplexBigPages, 7);
        // Value-initialised to zeros; only bytes 5 and 7 are then set from the row.
        InstallableOptionsRecord io{};
        io.bytes[5] = c.optionalTrays;
        io.bytes[7] = c.mainFeedTray;
        DevmodeValues values;
        values.inputSlot.Apply(c.inputSlot);
        values.duplexSmallPages.Apply(c.smallPages);
        values.duplexBigPages.Apply(c.bigPages);
        ApplyDevmodeValues(record, values, &io);
        EXPECT_EQ(record.GetIndex(FieldId::InputSlot), c.slotApplied ? c.inputSlot : BYTE{InputSlot::Tray1}) << c.what;
        EXPECT_EQ(record.GetIndex(FieldId::DuplexSmallPages), c.smallApplied ? c.smallPages : 7) << c.what;
        EXPECT_EQ(record.GetIndex(FieldId::DuplexBigPages), c.bigApplied ? c.bigPages : 7) << c.what;

        // Without the hardware nothing is held back.
        ApplyDevmodeValues(record, values, nullptr);
        // After the second call with null hardware, every applied value must be in the record,
        // including those the first call held back.
        EXPECT_EQ(record.GetIndex(FieldId::InputSlot), c.inputSlot) << c.what;
        EXPECT_EQ(record.GetIndex(FieldId::DuplexSmallPages), c.smallPages) << c.what;
        EXPECT_EQ(record.GetIndex(FieldId::DuplexBigPages), c.bigPages) << c.what;
    }
}

}  // namespace
