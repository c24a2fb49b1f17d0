/*
 * Checks that a written dialog template reads back field by field. It also checks that a string
 * block and an icon group registered for the program module are found by LoadStringW and
 * LoadIconW.
 */
#include "ui/resource_writer.h"

#include "mfc/resources.h"
#include "win32/modules.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceWriter, DialogTemplatesReadBackAsWritten)
{
    winsim::DialogTemplate t;
    t.style = WS_CHILD | DS_CONTROL;
    t.units = RECT{0, 0, 317, 143};
    t.pointSize = 8;
    t.faceName = u"MS Shell Dlg";
    for (DWORD id : {1005u, 1002u, 0xFFFFFFFFu}) {
        winsim::DialogItem item;
        item.id = id;
        item.className = id == 1002 ? u"Button" : u"SysListView32";
        item.style = WS_CHILD | WS_VISIBLE;
        item.units = RECT{23, 9, 303, 19};
        item.text = id == 1005 ? u"odd length" : u"";
        t.items.push_back(item);
    }
    const std::vector<BYTE> bytes = winsim::WriteDialogTemplate(t);
    winsim::DialogTemplate read;
    ASSERT_TRUE(winsim::ReadDialogTemplate(bytes.data(), bytes.size(), &read));
    // DS_SETFONT is expected on top of the given style because the template names a face.
    EXPECT_EQ(read.style, t.style | DS_SETFONT);
    EXPECT_EQ(read.units.right, 317);
    EXPECT_EQ(read.faceName, u"MS Shell Dlg");
    ASSERT_EQ(read.items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.items[i].id, t.items[i].id);
        EXPECT_EQ(read.items[i].className, t.items[i].className);
        EXPECT_EQ(read.items[i].text, t.items[i].text);
        EXPECT_EQ(read.items[i].units.bottom, 19);
    }
    // Cutting off the last three bytes must make the read fail.
    EXPECT_FALSE(winsim::ReadDialogTemplate(bytes.data(), bytes.size() - 3, &read));
}

TEST(ResourceWriter, StringsAndIconsOfTheProgramModule)
{
    std::vector<std::u16string> block(16);
    block[0] = u"Quillan";
    block[5] = u"fifth";
    static const std::vector<BYTE> strings = winsim::WriteStringBlock(block);
    static const std::vector<BYTE> icon = winsim::WriteIconGroup();
    HMODULE program = GetModuleHandleW(nullptr);
    // Block (0xE000 >> 4) + 1 holds ids 0xE000 to 0xE00F, so entries 0 and 5 become ids 0xE000 and
    // 0xE005.
    winsim::RegisterModuleResources(
        program, {{RT_STRING_ID, (0xE000 >> 4) + 1, strings.data(), static_cast<DWORD>(strings.size())},
                  {RT_GROUP_ICON_ID, 1, icon.data(), static_cast<DWORD>(icon.size())}});
    WCHAR text[8];
    EXPECT_EQ(LoadStringW(program, 0xE000, text, 8), 7);
    EXPECT_EQ(std::u16string(text), u"Quillan");
    // A buffer of 4 holds three characters and the terminator, so the copy stops at "fif" and 3 is
    // returned.
    EXPECT_EQ(LoadStringW(program, 0xE005, text, 4), 3);
    EXPECT_EQ(std::u16string(text), u"fif");
    // 0xE001 is an empty entry and 0xF000 lies in a block never registered; both give 0.
    EXPECT_EQ(LoadStringW(program, 0xE001, text, 8), 0);
    EXPECT_EQ(LoadStringW(program, 0xF000, text, 8), 0);
    EXPECT_NE(LoadIconW(program, MAKEINTRESOURCEW(1)), nullptr);
    EXPECT_EQ(LoadIconW(program, MAKEINTRESOURCEW(2)), nullptr);
    winsim::UnregisterModuleResources(program);
}

}  // namespace
