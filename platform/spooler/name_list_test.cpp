#include "spooler/name_list.h"

#include "spooler/spooler_state.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace winsim {
namespace {

// Names of every length the list writes in one way or the other (one code
// unit of length below 0x8000, two from there), whatever they hold, read
// back as added, through the state's text too.
TEST(NameList, KeepsNamesOfEveryLengthAsAdded)
{
    const std::vector<std::u16string> names = {
        u"",
        u"A",
        std::u16string(u"N\0L", 3),
        u"\xd800 lone surrogate",
        std::u16string(0x7FFF, u'x'),
        std::u16string(0x8000, u'y'),
        std::u16string(0x12345, u'z'),
        u"FILE:",
    };
    NameList list;
    for (const std::u16string& name : names) list.push_back(name);
    ASSERT_EQ(list.size(), names.size());
    EXPECT_FALSE(list.empty());
    size_t i = 0;
    for (std::u16string_view name : list) {
        ASSERT_LT(i, names.size());
        EXPECT_EQ(name, names[i]) << "name " << i;
        EXPECT_EQ(list.at(i), names[i]) << "name " << i;
        ++i;
    }
    EXPECT_EQ(i, names.size());
    EXPECT_THROW(list.at(names.size()), std::out_of_range);
    EXPECT_EQ(list, NameList(names));

    // The state takes no empty name.
    const NameList ports(std::vector<std::u16string>(names.begin() + 1, names.end()));
    SpoolerState state;
    state.printers.Add(SpoolerPrinter{u"P", u"D", ports});
    SpoolerState read;
    ASSERT_TRUE(ParseSpoolerState(FormatSpoolerState(state), &read));
    ASSERT_EQ(read.printers.size(), 1u);
    EXPECT_EQ(NameList(read.printers[0].ports()), ports);
}

// The names after some of them, as a record's list follows its texts.
TEST(NameList, CopiesTheNamesAfterSome)
{
    const NameList list{u"name", u"", std::u16string(0x8000, u'y'), u"last"};
    EXPECT_EQ(NameList(list.From(0)), list);
    EXPECT_EQ(NameList(list.From(2)), (NameList{std::u16string(0x8000, u'y'), u"last"}));
    EXPECT_EQ(NameList(list.From(2)).size(), 2u);
    EXPECT_TRUE(NameList(list.From(4)).empty());
    EXPECT_TRUE(NameList(list.From(9)).empty());
}

TEST(NameList, ComparesNameByName)
{
    EXPECT_EQ((NameList{u"LPT1:", u"FILE:"}), (NameList{u"LPT1:", u"FILE:"}));
    EXPECT_NE((NameList{u"ab", u"c"}), (NameList{u"a", u"bc"}));
    EXPECT_NE((NameList{u"a"}), (NameList{u"a", u""}));
    EXPECT_NE((NameList{std::u16string(0x8000, u'a')}), (NameList{std::u16string(0x8001, u'a')}));
    NameList cleared{u"LPT1:"};
    cleared.clear();
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(cleared, NameList{});
    EXPECT_EQ(cleared.begin(), cleared.end());
}

}  // namespace
}  // namespace winsim
