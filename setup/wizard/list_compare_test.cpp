/*
 * Tests the compare functions directly on a real report-style list view that the fixture creates
 * outside any dialog. Compare places the two texts in rows 0 and 1, calls the function with those
 * indexes and a context on the stack, and reduces the result to -1, 0 or 1. The address table
 * checks each row in both directions. The last test checks that SortListByColumn alternates,
 * starting from the flag it is given.
 */
#include "setup/wizard/list_compare.h"

#include "setup/wizard/wizard_test_support.h"
#include "ui/commctrl.h"

#include <gtest/gtest.h>

namespace {

// A list of two columns outside any page.
class ListCompareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HWND window =
            CreateWindowExW(0, u"SysListView32", u"", LVS_REPORT, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        list_.Attach(window);
        list_.InsertColumn(0, u"Name");
        list_.InsertColumn(1, u"Address");
    }
    void TearDown() override { DestroyWindow(list_.Detach()); }

    // Only the tested column holds a and b. The other column of both rows holds x, so it cannot
    // tell them apart; for a column other than 0 or 1, both columns hold x.
    int Compare(PFNLVCOMPARE compare, const std::u16string& a, const std::u16string& b, int column, bool ascending)
    {
        list_.DeleteAllItems();
        for (const std::u16string& text : {a, b}) {
            const int at = list_.InsertItem(list_.GetItemCount(), column == 0 ? text : u"x");
            list_.SetItemText(at, 1, column == 1 ? text : u"x");
        }
        ListSortContext context{column, ascending, &list_};
        // Indexes 0 and 1 are the two rows just inserted after the list was emptied.
        const int order = compare(0, 1, reinterpret_cast<LPARAM>(&context));
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }

    WizardRun run_;
    CListCtrl list_;
};

TEST_F(ListCompareTest, AddressOrder)
{
    struct Row {
        const char16_t* a;
        const char16_t* b;
        int ascending;  // the order ascending; descending inverts it
    };
    const Row rows[] = {
        {u"10.0.0.9", u"10.0.0.10", -1},
        {u"10.0.0.1", u"10.0.0.1.5", -1},  // the shorter keeps its last part
        {u"1.2.3", u"1.2.3.0", 1},         // 3 against 0
        {u"10.0.0.1", u"10.0.0.1", 0},
        {u"192.0.2.1", u"2001:db8::1", -1},  // IPv4 before IPv6
        {u"2001:db8::1", u"192.0.2.1", 1},
        {u"printroom", u"192.0.2.1", 0},  // neither a colon nor a pair
        {u"fe80::2", u"FE80::1", 1},      // by text ignoring case
        {u"a.b", u"0.0", 0},              // parts without digits read as 0
        {u"4294967296.1", u"0.2", -1},    // numbers wrap at 32 bits
    };
    for (const Row& row : rows) {
        // The message names the failing row by the first three characters of a; every a in the
        // table has at least three.
        EXPECT_EQ(Compare(&CompareAddressItems, row.a, row.b, 1, true), row.ascending) << std::string(row.a, row.a + 3);
        EXPECT_EQ(Compare(&CompareAddressItems, row.a, row.b, 1, false), -row.ascending);
    }
    EXPECT_EQ(Compare(&CompareAddressItems, u"beta", u"ALPHA", 0, true), 1);
    // Column 2 does not exist, and CompareAddressItems returns 0 before reading any text.
    EXPECT_EQ(Compare(&CompareAddressItems, u"beta", u"ALPHA", 2, true), 0);
}

TEST_F(ListCompareTest, TextOrderAndBadContexts)
{
    EXPECT_EQ(Compare(&CompareItemTexts, u"beta", u"ALPHA", 0, true), 1);
    EXPECT_EQ(Compare(&CompareItemTexts, u"beta", u"ALPHA", 0, false), -1);
    EXPECT_EQ(Compare(&CompareItemTexts, u"b", u"B", 0, true), 0);
    EXPECT_EQ(Compare(&CompareItemTexts, u"beta", u"ALPHA", 1, true), 0);

    // The list still holds the two rows from the last Compare call, so index 2 is one past its
    // end.
    ListSortContext context{0, true, &list_};
    for (PFNLVCOMPARE compare : {&CompareItemTexts, &CompareAddressItems}) {
        // A zero context is a null pointer.
        EXPECT_EQ(compare(0, 1, 0), 0);
        EXPECT_EQ(compare(-1, 1, reinterpret_cast<LPARAM>(&context)), 0);
        EXPECT_EQ(compare(0, 2, reinterpret_cast<LPARAM>(&context)), 0);
        ListSortContext noList{0, true, nullptr};
        EXPECT_EQ(compare(0, 1, reinterpret_cast<LPARAM>(&noList)), 0);
    }
}

TEST_F(ListCompareTest, ColumnClicksAlternateStartingFromTheFlag)
{
    for (const char16_t* text : {u"b", u"c", u"a"}) list_.InsertItem(list_.GetItemCount(), text);
    // Starting from false, the first sort is descending: b, c, a becomes c, b, a and the flag
    // turns true. The second sort is ascending.
    bool ascending = false;
    SortListByColumn(list_, 0, &ascending);
    EXPECT_EQ(list_.GetItemText(0, 0), u"c");
    EXPECT_TRUE(ascending);
    SortListByColumn(list_, 0, &ascending);
    EXPECT_EQ(list_.GetItemText(0, 0), u"a");
    EXPECT_EQ(list_.GetItemText(2, 0), u"c");
    EXPECT_FALSE(ascending);
}

}  // namespace
