#include "renderplugin/per_page_trays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "settings/option_values.h"

namespace {

SettingsRecord WithTable(const std::vector<BYTE>& table, BYTE trayPps = TrayPPS::True)
{
    SettingsRecord settings = GetDefaultSettings();
    std::memcpy(settings.FieldBytes(FieldId::PerPageSettings), table.data(), table.size());
    settings.SetIndex(FieldId::TrayPPS, trayPps);
    return settings;
}

TEST(PageTrayValue, ListsTheTraysWithTheirPages)
{
    struct Case {
        std::vector<BYTE> table;
        const char* value;
    };
    const Case cases[] = {
        // One page, then a list of a range and a page.
        {{0x00, 0x02, 0x01, 0xC0, 0x05, 0x02, 0x00, 0x02, 0x00, 0x01, 0x00, 0x03, 0x40, 0x07},
         "MassFeedTray:5 Tray-1:1-3,7"},
        // One range.
        {{0x00, 0x01, 0x02, 0x80, 0x04, 0x00, 0x09}, "Tray-1:4-9"},
        // Every tray name, and a number for an index without one.
        {{0x00, 0x06, 0x00, 0xC0, 0x01, 0x01, 0xC0, 0x02, 0x02, 0xC0,
          0x03, 0x03, 0xC0, 0x04, 0x04, 0xC0, 0x05, 0x07, 0xC0, 0x06},
         "Standard:1 MassFeedTray:2 Tray-1:3 Tray-2:4 Tray-3:5 7:6"},
        // Ranges 0..5, 20..10 and 9999..10000 are dropped; the entry left
        // without a range is not written.
        {{0x00, 0x02, 0x03, 0x00, 0x03, 0x00, 0x00, 0x00, 0x05, 0x00,
          0x14, 0x00, 0x0A, 0x27, 0x0F, 0x27, 0x10, 0x04, 0xE7, 0x0F},
         "Tray-3:9999"},
        // The highest page alone, and page 0 alone, dropped.
        {{0x00, 0x02, 0x00, 0xE7, 0x0F, 0x01, 0xC0, 0x00}, "Standard:9999"},
        // No entries, and entries without ranges.
        {{0x00, 0x00}, "NonTray"},
        {{0x00, 0x01, 0x02, 0x00, 0x00}, "NonTray"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildPageTrayValue(WithTable(c.table)), c.value);
}

TEST(PageTrayValue, TrayPpsOffGivesNonTray)
{
    const std::vector<BYTE> table = {0x00, 0x01, 0x02, 0x80, 0x04, 0x00, 0x09};
    EXPECT_EQ(BuildPageTrayValue(WithTable(table, TrayPPS::False)), "NonTray");
}

TEST(PerPageTable, ParsingStopsAtTheFieldsEnd)
{
    // A count larger than the entries that fit, and lists cut at the end:
    // whatever does not fit whole is dropped and nothing past the end read.
    struct Case {
        std::vector<BYTE> table;
        size_t entries;
        size_t rangesOfLast;
    };
    const Case cases[] = {
        {{0xFF, 0xFF, 0x01, 0xC0, 0x05}, 1, 1},
        {{0xFF, 0xFF, 0x01, 0xC0}, 1, 0},                                      // first word cut
        {{0xFF, 0xFF, 0x01, 0x80, 0x05, 0x00}, 1, 0},                          // one-range second word cut
        {{0x00, 0x01, 0x01, 0x00, 0x05, 0x40, 0x02, 0x00, 0x03}, 1, 1},        // items beyond the field
        {{0x00, 0x01, 0x01, 0x00, 0x02, 0x40, 0x02, 0x00, 0x03, 0x00}, 1, 1},  // a range item cut
        {{0x00}, 0, 0},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        // A heap copy of exactly the case's size, so that any read past it is
        // caught.
        const std::vector<BYTE> table(c.table);
        const auto entries = ParsePerPageTable(table.data(), table.size());
        ASSERT_EQ(entries.size(), c.entries);
        if (!entries.empty()) {
            EXPECT_EQ(entries.back().ranges.size(), c.rangesOfLast);
        }
    }
}

TEST(PerPageTable, PositionMovesOverWhatWasRead)
{
    const std::vector<BYTE> lists = {0x80, 0x02, 0x00, 0x04, 0x00, 0x02, 0x40, 0x09, 0x00, 0x0B, 0x00, 0x0C};
    size_t pos = 0;
    const auto first = ParsePageRangeList(lists.data(), lists.size(), pos);
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(JoinPageRanges(first), "2-4");
    const auto second = ParsePageRangeList(lists.data(), lists.size(), pos);
    EXPECT_EQ(pos, lists.size());
    EXPECT_EQ(JoinPageRanges(second), "9,11-12");
    EXPECT_TRUE(ParsePageRangeList(lists.data(), lists.size(), pos).empty());
    EXPECT_EQ(pos, lists.size());
}

}  // namespace
