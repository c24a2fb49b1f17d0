/*
 * Tests that PrintableUtf8 escapes C0 controls, DEL, C1 controls and an embedded NUL, while
 * passing other text through unchanged, including non-ASCII text, U+00A0 and backslashes.
 */
#include "win32/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableUtf8, EscapesEveryControlCharacterAndNothingElse)
{
    const struct {
        std::u16string text;
        std::string shown;
    } cases[] = {
        {u"", ""},
        {u"Vessa PS \u00e9\u5370", "Vessa PS \xC3\xA9\xE5\x8D\xB0"},
        {u"a\tb\nc\r", "a\\x09b\\x0Ac\\x0D"},
        {u"\x1b[31mred\x7f\u0085\u009f\u00a0", "\\x1B[31mred\\x7F\\x85\\x9F\xC2\xA0"},
        {std::u16string(u"nul\0end", 7), "nul\\x00end"},
        {u"C:\\drivers\\x.dll", "C:\\drivers\\x.dll"},
    };
    // The NUL case is built with an explicit length of 7, so the NUL stays in the text instead of
    // ending it.
    for (const auto& c : cases) EXPECT_EQ(winsim::PrintableUtf8(c.text), c.shown);
}

}  // namespace
