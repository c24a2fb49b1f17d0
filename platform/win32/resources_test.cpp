#include "win32/resources.h"

#include <gtest/gtest.h>

#include "win32/errors.h"

namespace {

TEST(LoadString, ReadsTheModulesStringTable)
{
    static int anchor;
    const auto module = reinterpret_cast<HMODULE>(&anchor);
    winsim::RegisterModuleStrings(module, {{419, u"Four nineteen"}, {420, u"ab"}, {31, u"x"}});

    WCHAR buffer[32];
    EXPECT_EQ(LoadStringW(module, 419, buffer, 32), 13);
    EXPECT_EQ(std::u16string(buffer), u"Four nineteen");
    EXPECT_EQ(LoadStringW(module, 420, buffer, 32), 2);
    EXPECT_EQ(std::u16string(buffer), u"ab");
    EXPECT_EQ(LoadStringW(module, 31, buffer, 32), 1);
    // Cut to the buffer, terminated.
    EXPECT_EQ(LoadStringW(module, 419, buffer, 5), 4);
    EXPECT_EQ(std::u16string(buffer), u"Four");
    // Size 0: a pointer into the table.
    const WCHAR* inTable = nullptr;
    EXPECT_EQ(LoadStringW(module, 420, reinterpret_cast<LPWSTR>(&inTable), 0), 2);
    EXPECT_EQ(std::u16string(inTable, 2), u"ab");
    // Not there: in a block that exists, in one that does not, or of another module.
    for (UINT id : {421u, 30u, 500u}) {
        buffer[0] = u'z';
        EXPECT_EQ(LoadStringW(module, id, buffer, 32), 0) << id;
        EXPECT_EQ(buffer[0], u'\0') << id;
    }
    static int other;
    EXPECT_EQ(LoadStringW(reinterpret_cast<HMODULE>(&other), 419, buffer, 32), 0);
    winsim::UnregisterModuleResources(module);
}

}  // namespace
