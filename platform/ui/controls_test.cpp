/*
 * Tests the headless controls inside a dialog built from a template. The dialog's procedure
 * records every WM_COMMAND and WM_NOTIFY it receives. The tests check that changes made from code
 * stay silent, except EN_CHANGE from setting an edit's text, while the user actions of
 * control_input.h notify the parent. They also cover edit limits, radio groups, case-insensitive
 * sorted insertion and search in combo boxes and list views, and LVM_SORTITEMSEX with an orderly
 * compare and a random one.
 */
#include "ui/commctrl.h"
#include "ui/control_input.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// What the dialog heard from its controls.
struct Heard {
    UINT message;
    int id;
    UINT code;
    // For WM_COMMAND, item and column are recorded as 0.
    int item;
    int column;
};
// Points at the fixture's vector only between SetUp and TearDown, because the dialog procedure is
// a plain function with no fixture pointer.
std::vector<Heard>* g_heard = nullptr;

INT_PTR CALLBACK_Record(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_heard->push_back({message, LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)), 0, 0});
    if (message == WM_NOTIFY) {
        auto* h = reinterpret_cast<NMHDR*>(lParam);
        auto* n = reinterpret_cast<NMLISTVIEW*>(lParam);
        // The notification is read as an NMLISTVIEW for its item and column; here only the list
        // views send WM_NOTIFY.
        g_heard->push_back({message, static_cast<int>(h->idFrom), h->code, n->iItem, n->iSubItem});
    }
    // Returning FALSE leaves each message to the dialog's default handling.
    return FALSE;
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_heard = &heard_;
        winsim::DialogTemplate t;
        // WS_VISIBLE makes the dialog show after WM_INITDIALOG; user actions refuse hidden
        // controls.
        t.style = WS_POPUP | WS_VISIBLE;
        t.units = RECT{0, 0, 300, 200};
        auto add = [&](DWORD id, const char16_t* cls, DWORD style) {
            winsim::DialogItem item;
            item.id = id;
            item.className = cls;
            item.style = WS_CHILD | WS_VISIBLE | style;
            item.units = RECT{0, 0, 100, 12};
            t.items.push_back(item);
        };
        add(10, u"Edit", ES_AUTOHSCROLL);
        // 20 starts a radio group; the static 21 and radios 22 and 23 follow in it. 24 and the
        // check box 25 each start a group of their own.
        add(20, u"Button", BS_AUTORADIOBUTTON | WS_GROUP);
        add(21, u"Static", 0);
        add(22, u"Button", BS_AUTORADIOBUTTON);
        add(23, u"Button", BS_AUTORADIOBUTTON);
        add(24, u"Button", BS_AUTORADIOBUTTON | WS_GROUP);
        add(25, u"Button", BS_AUTOCHECKBOX | WS_GROUP);
        add(26, u"Button", BS_PUSHBUTTON);
        add(30, u"ComboBox", CBS_DROPDOWNLIST | CBS_SORT);
        add(40, u"SysListView32", LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING);
        add(41, u"SysListView32", LVS_REPORT);
        dialog_ = winsim::CreateDialogFromTemplate(nullptr, t, nullptr, CALLBACK_Record, 0);
        ASSERT_TRUE(dialog_);
    }
    void TearDown() override
    {
        DestroyWindow(dialog_);
        winsim::ResetWindows();
        g_heard = nullptr;
    }
    HWND Item(int id) { return GetDlgItem(dialog_, id); }
    std::u16string Text(int id)
    {
        WCHAR buffer[256];
        // The returned count of copied characters sets the string's length.
        int n = GetWindowTextW(Item(id), buffer, 256);
        return std::u16string(buffer, n);
    }
    std::u16string ItemText(HWND list, int index, int column = 0)
    {
        WCHAR buffer[64];
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = 64;
        int n = static_cast<int>(SendMessageW(list, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)));
        return std::u16string(buffer, n);
    }
    int AddItem(HWND list, const char16_t* text, LPARAM data = 0)
    {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        // Asks for the end of the list. A sorted list may place the item elsewhere, and the
        // returned index is where it went.
        item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = const_cast<LPWSTR>(text);
        item.lParam = data;
        return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    int Selected(HWND list)
    {
        // A start of -1 searches from the first item.
        return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }
    LRESULT Check(int id) { return SendMessageW(Item(id), BM_GETCHECK, 0, 0); }

    HWND dialog_ = nullptr;
    std::vector<Heard> heard_;
};

TEST_F(Controls, EditTextFromCodeFiresChangeAndTheLimitBindsTypingOnly)
{
    // A limit of 5 leaves text set by code whole; only typing is cut to it.
    SendMessageW(Item(10), EM_LIMITTEXT, 5, 0);
    SetWindowTextW(Item(10), u"longer than five");
    EXPECT_EQ(Text(10), u"longer than five");
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].id, 10);
    EXPECT_EQ(heard_[0].code, EN_CHANGE);

    EXPECT_TRUE(winsim::UserType(Item(10), u"typed text"));
    // "typed text" is cut to its first five characters. The second notification is EN_CHANGE, and
    // typing also moves the focus to the edit.
    EXPECT_EQ(Text(10), u"typed");
    EXPECT_EQ(heard_.size(), 2u);
    EXPECT_EQ(GetFocus(), Item(10));

    // Selecting 0 to -1 selects all, so the end is the text length, 5.
    SendMessageW(Item(10), EM_SETSEL, 0, -1);
    // Preset to 9 so the checks show that EM_GETSEL wrote both values.
    DWORD start = 9, end = 9;
    SendMessageW(Item(10), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);

    EnableWindow(Item(10), FALSE);
    EXPECT_FALSE(winsim::UserType(Item(10), u"x"));
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(Controls, RadioButtonsFromCodeAreSilentClicksFollowTheGroup)
{
    // Checking 22 unchecks 20; the static 21 inside the range is skipped.
    EXPECT_TRUE(CheckRadioButton(dialog_, 20, 23, 22));
    EXPECT_EQ(Check(22), BST_CHECKED);
    EXPECT_EQ(Check(20), BST_UNCHECKED);
    EXPECT_TRUE(heard_.empty());

    // 23 shares the group that begins at 20, so the click unchecks 22.
    EXPECT_TRUE(winsim::UserClick(Item(23)));
    EXPECT_EQ(Check(23), BST_CHECKED);
    EXPECT_EQ(Check(22), BST_UNCHECKED);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].id, 23);
    EXPECT_EQ(heard_[0].code, BN_CLICKED);

    // 24 starts a group of its own: clicking it leaves 23 alone.
    EXPECT_TRUE(winsim::UserClick(Item(24)));
    EXPECT_EQ(Check(23), BST_CHECKED);

    // Two clicks on an auto check box toggle it on, then off again.
    EXPECT_TRUE(winsim::UserClick(Item(25)));
    EXPECT_TRUE(winsim::UserClick(Item(25)));
    EXPECT_EQ(Check(25), BST_UNCHECKED);
    EXPECT_TRUE(winsim::UserClick(Item(26)));
    EXPECT_EQ(heard_.back().id, 26);
    // A static is not a button, so the click is refused.
    EXPECT_FALSE(winsim::UserClick(Item(21)));

    ShowWindow(Item(26), SW_HIDE);
    EXPECT_FALSE(winsim::UserClick(Item(26)));
}

TEST_F(Controls, SortedComboFindsExactlyAndOnlyTheUserFiresSelEndOk)
{
    HWND combo = Item(30);
    auto add = [&](const char16_t* s) { return SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)); };
    // Sorted insertion ignores case. "COM1:" lands before "LPT1:" at 0, and "file:" at 1, giving
    // COM1:, file:, LPT1:.
    EXPECT_EQ(add(u"LPT1:"), 0);
    EXPECT_EQ(add(u"COM1:"), 0);
    EXPECT_EQ(add(u"file:"), 1);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"FILE:")), 1);
    // An exact find ignores case but needs the whole text, so "FILE" misses "FILE:".
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"FILE")),
              CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
    // Only three items exist, so index 7 fails and the selection is unchanged.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 7, 0), CB_ERR);
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(winsim::UserSelectComboItem(combo, 1));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[0].code, CBN_SELENDOK);
    // Index 3 is past the three items.
    EXPECT_FALSE(winsim::UserSelectComboItem(combo, 3));
    SendMessageW(combo, CB_SETDROPPEDWIDTH, 1000, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), 1000);
}

TEST_F(Controls, SortedListReportsTheIndexItUsedAndFindsByPrefix)
{
    HWND list = Item(40);
    EXPECT_EQ(AddItem(list, u"Office"), 0);
    // "adobe pdf" sorts before "Office" regardless of case, so it goes to index 0.
    EXPECT_EQ(AddItem(list, u"adobe pdf"), 0);
    EXPECT_EQ(AddItem(list, u"Zebra"), 2);
    // "office" equals "Office" ignoring case and lands after it, at 2, which pushes "Zebra" to 3.
    EXPECT_EQ(AddItem(list, u"office"), 2);
    EXPECT_EQ(ItemText(list, 1), u"Office");

    LVFINDINFOW find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = u"OFF";
    // A partial find matches "OFF" as a prefix and returns the first match, "Office" at 1.
    EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 1);
    find.flags = LVFI_STRING;
    EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), -1);
    find.psz = u"zebra";
    EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 3);

    LVITEMW select{};
    select.state = select.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
    // The list has LVS_SINGLESEL, so selecting 3 clears 1. The first selected item is then 3, and
    // none follows it.
    SendMessageW(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&select));
    EXPECT_EQ(Selected(list), 3);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 3, LVNI_SELECTED), -1);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(Controls, ListUserActionsNotifyTheParent)
{
    HWND list = Item(41);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<LPWSTR>(u"Name");
    column.cx = 80;
    EXPECT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)), 0);
    EXPECT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column)), 1);
    AddItem(list, u"b");
    AddItem(list, u"a");
    // Check boxes are switched on after the items exist; both start unchecked.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);

    EXPECT_TRUE(winsim::UserClickListItem(list, 1));
    EXPECT_EQ(Selected(list), 1);
    EXPECT_TRUE(winsim::UserDoubleClickListItem(list, 0));
    EXPECT_TRUE(winsim::UserClickColumn(list, 1));
    // Only columns 0 and 1 exist, and items 0 and 1. Refused actions add nothing to the record.
    EXPECT_FALSE(winsim::UserClickColumn(list, 2));
    EXPECT_FALSE(winsim::UserClickListItem(list, 2));
    EXPECT_TRUE(winsim::UserCheckListItem(list, 0, true));
    // State image 2 is checked and 1 unchecked, so only item 0 changed.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));

    std::vector<std::pair<UINT, int>> seen;
    for (const Heard& h : heard_) seen.push_back({h.code, h.code == LVN_COLUMNCLICK ? h.column : h.item});
    // This is the whole record, so no other notification may have been sent. A double click gives
    // NM_CLICK and then NM_DBLCLK.
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, int>>{
                        {NM_CLICK, 1}, {NM_CLICK, 0}, {NM_DBLCLK, 0}, {LVN_COLUMNCLICK, 1}, {NM_CLICK, 0}}));
}

// The compare callbacks get only two item values and the sort parameter, so the list and the
// generator reach them through these globals.
HWND g_sortList = nullptr;
std::mt19937* g_random = nullptr;

int CALLBACK_ByText(LPARAM a, LPARAM b, LPARAM)
{
    WCHAR x[16], y[16];
    LVITEMW item{};
    item.cchTextMax = 16;
    item.pszText = x;
    // Texts are read by index while the sort runs. This orders correctly only if the indexes
    // passed are the items' positions from before the sort and the list stays put until it ends.
    SendMessageW(g_sortList, LVM_GETITEMTEXTW, static_cast<WPARAM>(a), reinterpret_cast<LPARAM>(&item));
    item.pszText = y;
    SendMessageW(g_sortList, LVM_GETITEMTEXTW, static_cast<WPARAM>(b), reinterpret_cast<LPARAM>(&item));
    // Negating the comparison sorts descending: b, d, a, c becomes d, c, b, a.
    return -std::u16string(x).compare(y);  // descending
}

// Answers -1, 0 or 1 at random, which is no consistent order. The sort must still finish and keep
// every item.
int CALLBACK_Random(LPARAM, LPARAM, LPARAM) { return static_cast<int>((*g_random)() % 3) - 1; }

TEST_F(Controls, SortItemsExPassesStartingIndexesAndSurvivesAnyCompare)
{
    HWND list = Item(41);
    for (const char16_t* s : {u"b", u"d", u"a", u"c"}) AddItem(list, s);
    g_sortList = list;
    ASSERT_TRUE(SendMessageW(list, LVM_SORTITEMSEX, 0, reinterpret_cast<LPARAM>(&CALLBACK_ByText)));
    EXPECT_EQ(ItemText(list, 0) + ItemText(list, 1) + ItemText(list, 2) + ItemText(list, 3), u"dcba");

    // A fixed seed makes the random comparisons repeat from run to run.
    std::mt19937 random(7);
    g_random = &random;
    // Each "x" item carries its own mark 0 to 199 in lParam.
    for (int i = 0; i < 200; ++i) AddItem(list, u"x", i);
    ASSERT_TRUE(SendMessageW(list, LVM_SORTITEMSEX, 0, reinterpret_cast<LPARAM>(&CALLBACK_Random)));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 204);
    std::vector<bool> seen(200, false);
    for (int i = 0; i < 204; ++i) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // Only "x" items are marked, so the four letters are skipped by the text check.
        if (ItemText(list, i) == u"x") seen[item.lParam] = true;
    }
    // With 204 items in all, every mark 0 to 199 being found shows no "x" item was lost.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 200);
}

}  // namespace
