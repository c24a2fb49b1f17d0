/*
 * Checks that CommandLineToArgvW splits lines by Windows' rules, and that SetCommandLine overrides
 * GetCommandLineW until an empty text brings back the host's arguments.
 */
#include "win32/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::u16string> Split(const char16_t* line)
{
    int count = -1;
    LPWSTR* argv = CommandLineToArgvW(line, &count);
    std::vector<std::u16string> out;
    for (int i = 0; i < count; ++i) out.push_back(argv[i]);
    // Besides the count, the returned array must end with a null entry after the last argument,
    // and the whole block goes back with one LocalFree.
    EXPECT_EQ(argv[count], nullptr);
    LocalFree(argv);
    return out;
}

TEST(CommandLine, SplitsAsWindowsDoes)
{
    using V = std::vector<std::u16string>;
    EXPECT_EQ(Split(u"C:\\a b\\q.exe x"), (V{u"C:\\a", u"b\\q.exe", u"x"}));
    EXPECT_EQ(Split(u"\"C:\\a b\\q.exe\" x \"y z\""), (V{u"C:\\a b\\q.exe", u"x", u"y z"}));
    // Two backslashes before the quote give one backslash, and the quote opens a group, so "b c"
    // joins that argument.
    EXPECT_EQ(Split(u"p a\\\\\"b c\" d"), (V{u"p", u"a\\b c", u"d"}));
    // One backslash before a quote gives a literal quote; backslashes not followed by a quote stay
    // as they are.
    EXPECT_EQ(Split(u"p a\\\"b \\\\x"), (V{u"p", u"a\"b", u"\\\\x"}));
    EXPECT_EQ(Split(u"\\\\srv\\p\\q.exe"), (V{u"\\\\srv\\p\\q.exe"}));
    // An empty line still yields one argument, an empty program name.
    EXPECT_EQ(Split(u""), (V{u""}));
}

TEST(CommandLine, HostArgumentsOrAControlledLine)
{
    std::u16string host = GetCommandLineW();
    EXPECT_FALSE(host.empty());
    // The host's arguments are given as Windows paths, so no forward slash may appear.
    EXPECT_EQ(host.find(u'/'), std::u16string::npos);
    winsim::SetCommandLine(u"\"C:\\x y\\quillan.exe\" setup.inf");
    EXPECT_EQ(std::u16string(GetCommandLineW()), u"\"C:\\x y\\quillan.exe\" setup.inf");
    winsim::SetCommandLine(u"");
    EXPECT_EQ(std::u16string(GetCommandLineW()), host);
}

}  // namespace
