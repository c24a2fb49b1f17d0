/*
 * Checks lstrcmpiW on pairs of texts against the sign each comparison must give, and checks every
 * pair reversed as well, so each case also tests the opposite answer.
 */
#include "win32/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(StringsTest, ComparesIgnoringTheCaseOfLetters)
{
    struct Case {
        const char16_t* first;
        const char16_t* second;
        int sign;
    };
    // U+00F7 against U+00D7 gives 1 because 0xF7 lies between the two Latin-1 blocks of the case
    // table and stays as it is; the null text compares equal to the empty one.
    for (const Case& c : {
             Case{u"Letter", u"LETTER", 0},
             Case{u"A4 Small", u"a4 small", 0},
             Case{u"\u00e9t\u00e9", u"\u00c9T\u00c9", 0},              // Latin-1
             Case{u"\u0142\u00f3d\u017a", u"\u0141\u00d3D\u0179", 0},  // Latin Extended-A
             Case{u"\u03c3\u03c7\u03ae\u03bc\u03b1", u"\u03a3\u03a7\u03ae\u039c\u0391", 0},
             Case{u"\u0431\u0443\u043c\u0430\u0433\u0430", u"\u0411\u0423\u041c\u0410\u0413\u0410", 0},
             Case{u"\u00f7", u"\u00d7", 1},  // the signs are no letters
             Case{u"A4", u"A5", -1},
             Case{u"A4", u"A4 Small", -1},
             Case{u"b", u"A", 1},
             Case{u"", nullptr, 0},
         }) {
        const int result = lstrcmpiW(c.first, c.second);
        // Only the sign is promised, so the result is reduced to -1, 0 or 1 first.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
        const int reverse = lstrcmpiW(c.second, c.first);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
    }
}

}  // namespace
