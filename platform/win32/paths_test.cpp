/*
 * Tests the mapping between Windows and host paths in both directions, and the rule for a single
 * plain file name.
 */
#include "win32/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(Paths, WindowsFormMapsOntoHostPaths)
{
    struct {
        std::u16string windows;
        std::string host;
    } cases[] = {
        {u"\\work\\drivers\\vessa_ui.dll", "/work/drivers/vessa_ui.dll"},
        {u"C:\\Windows\\System32\\x.dll", "/Windows/System32/x.dll"},
        {u"d:/mixed\\separators", "/mixed/separators"},
        {u"relative\\file.dll", "relative/file.dll"},
        {u"\\caf\u00E9\\\u6587.dll", "/caf\xC3\xA9/\xE6\x96\x87.dll"},
        {u"", ""},
    };
    // These cases show a drive of either case being dropped, mixed separators unified, a relative
    // path kept relative, non-ASCII characters written as UTF-8, and empty giving empty.
    for (const auto& c : cases) EXPECT_EQ(winsim::HostPathFromWindows(c.windows), c.host);
}

TEST(Paths, HostPathsShowWithBackslashesAndRoundTrip)
{
    // These host paths have no drive to lose, so converting to the Windows form and back must give
    // exactly the starting text.
    for (std::string host : {"/work/build/vessa_ui.dll", "/tmp/caf\xC3\xA9 x/a.dll", "rel/a"}) {
        std::u16string windows = winsim::WindowsPathFromHost(host);
        EXPECT_EQ(windows.find(u'/'), std::u16string::npos) << host;
        EXPECT_EQ(winsim::HostPathFromWindows(windows), host);
    }
    EXPECT_EQ(winsim::WindowsPathFromHost("/a/b"), u"\\a\\b");
}

// One rule for a name of a driver's file wherever one is given.
TEST(Paths, APlainFileNameIsOneNameWindowsTakes)
{
    // Leading and trailing dots are fine; only a name made wholly of dots and blanks is refused.
    for (const std::u16string name : {u"vessa_ui.dll", u"a.b.c", u".hidden", u"x.", u"caf\u00E9 \u6587.ini"})
        EXPECT_TRUE(winsim::IsPlainFileName(name)) << std::string(name.begin(), name.end());
    // Refused: empty or all dots and blanks, any separator, a colon, wildcards, quote, angle
    // brackets, pipe, and control characters including tab.
    for (const std::u16string name : {u"", u".", u"..", u"...", u" ", u". .", u"a\\b", u"a/b", u"C:b", u"a*b.dll",
                                      u"a?.dll", u"a\"b", u"a<b", u"a>b", u"a|b", u"a\x01.dll", u"tab\t.dll"})
        EXPECT_FALSE(winsim::IsPlainFileName(name)) << std::string(name.begin(), name.end());
}

}  // namespace
