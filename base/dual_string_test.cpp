/*
 * Tests that DualString keeps both forms in step through either setter, nulls both for a null
 * text, and keeps invalid input as an exact copy beside a converted form with a replacement
 * character. It also tests OwnedBuffer's wide allocation and freeing.
 */
#include "base/dual_string.h"
#include "base/owned_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(DualString, HoldsBothFormsOrNeither)
{
    DualString s;
    // The literal is split so that the 'e' is not read as part of the \x9F hex escape.
    SetDualStringUtf8(&s, "Gr\xC3\xB6\xC3\x9F"
                          "e");
    ASSERT_NE(s.utf8, nullptr);
    ASSERT_NE(s.utf16, nullptr);
    EXPECT_STREQ(s.utf8, "Gr\xC3\xB6\xC3\x9F"
                         "e");
    EXPECT_EQ(std::u16string(s.utf16), u"Gr\u00F6\u00DFe");

    SetDualStringUtf16(&s, u"\u5B9B\u5148");
    EXPECT_STREQ(s.utf8, "\xE5\xAE\x9B\xE5\x85\x88");
    EXPECT_EQ(std::u16string(s.utf16), u"\u5B9B\u5148");

    // An empty text still gives both forms, each holding only a terminator, unlike a null text.
    SetDualStringUtf8(&s, "");
    ASSERT_NE(s.utf8, nullptr);
    EXPECT_STREQ(s.utf8, "");
    EXPECT_EQ(std::u16string(s.utf16), u"");

    SetDualStringUtf8(&s, nullptr);
    EXPECT_EQ(s.utf8, nullptr);
    EXPECT_EQ(s.utf16, nullptr);
    SetDualStringUtf16(&s, u"x");
    SetDualStringUtf16(&s, nullptr);
    EXPECT_EQ(s.utf8, nullptr);
    EXPECT_EQ(s.utf16, nullptr);

    SetDualStringUtf8(&s, "kept");
    ClearDualString(&s);
    EXPECT_EQ(s.utf8, nullptr);
    EXPECT_EQ(s.utf16, nullptr);
}

TEST(DualString, InvalidTextKeepsTheExactCopyAndAReplacement)
{
    DualString s;
    SetDualStringUtf8(&s, "a\xFF");
    EXPECT_STREQ(s.utf8, "a\xFF");
    // The invalid byte comes out as U+FFFD in the wide form, while the UTF-8 form is kept byte for
    // byte.
    EXPECT_EQ(std::u16string(s.utf16), u"a\uFFFD");
    // A lone high surrogate, which has no valid UTF-8 form.
    const WCHAR lone[] = {u'b', 0xD800, 0};
    SetDualStringUtf16(&s, lone);
    EXPECT_STREQ(s.utf8, "b\xEF\xBF\xBD");
    EXPECT_EQ(std::u16string(s.utf16), std::u16string(lone));

    DualString moved = std::move(s);  // ownership moves; nothing is freed twice
    EXPECT_EQ(s.utf8, nullptr);
    EXPECT_STREQ(moved.utf8, "b\xEF\xBF\xBD");
}

TEST(OwnedBuffer, AllocatesZeroedWideCharactersAndFreesOnce)
{
    OwnedBuffer<WCHAR> buffer;
    AllocateWideBuffer(&buffer, 5, 1);
    ASSERT_NE(buffer.data, nullptr);
    EXPECT_EQ(buffer.count, 5u);
    EXPECT_EQ(std::u16string(buffer.data, 5), std::u16string(5, u'\0'));
    // With zeroFill 0 the contents are unspecified, so only the count is checked.
    AllocateWideBuffer(&buffer, 2, 0);  // the earlier array is freed, not leaked
    EXPECT_EQ(buffer.count, 2u);
    FreeOwnedBuffer(&buffer);
    EXPECT_EQ(buffer.data, nullptr);
    // FreeOwnedBuffer leaves the count as it was.
    EXPECT_EQ(buffer.count, 2u);
    FreeOwnedBuffer(&buffer);  // a null array is allowed
}

}  // namespace
