/*
 * Tests BuildJobAttributeComments and FormatVendorComment against literal lines and the golden
 * default file. They cover the order of the fields, empty fields, a field with no terminator, and
 * the choice between a plain value and a hex one.
 */
#include "renderplugin/job_attribute_comments.h"

#include <gtest/gtest.h>

#include "renderplugin/golden_file.h"
#include "settings/option_values.h"

namespace {

TEST(JobAttributeComments, DefaultRecordGivesTheFourLines)
{
    const std::string golden = ReadGoldenFile("comments_default.txt");
    ASSERT_FALSE(golden.empty());
    // The golden file holds the four lines for the default record; the injection tests compare
    // against the same file.
    EXPECT_EQ(BuildJobAttributeComments(GetDefaultSettings()), golden);
}

TEST(JobAttributeComments, FieldsGoInTheirLinesInOrder)
{
    SettingsRecord settings = GetDefaultSettings();
    settings.SetText(FieldId::RedirectToQueue, "Normal");
    // An empty code word still gets its line, which ends right after ": ".
    settings.SetText(FieldId::QueueCodeWord, "");
    settings.SetIndex(FieldId::PrintAndHold, PrintAndHold::True);
    // The space sends this value into the hex form.
    settings.SetText(FieldId::JobComment, "Proof 2");
    EXPECT_EQ(BuildJobAttributeComments(settings), "%%KOVEN-Redirect-To-Queue: Normal\r\n"
                                                   "%%KOVEN-Queue-Code-Word: \r\n"
                                                   "%%KOVEN-Print-And-Hold: True\r\n"
                                                   "%%KOVEN-Job-Comment: <50726F6F662032>\r\n");
}

TEST(JobAttributeComments, FieldsAreReadNoFurtherThanTheirEnd)
{
    // A code word that fills its nine bytes without a terminator stops at
    // the field's end, before the next field's byte.
    SettingsRecord settings = GetDefaultSettings();
    BYTE* word = settings.FieldBytes(FieldId::QueueCodeWord);
    for (size_t i = 0; i < SettingsRecord::FieldLength(FieldId::QueueCodeWord); ++i) word[i] = 'A';
    settings.SetIndex(FieldId::PrintAndHold, PrintAndHold::True);
    // The expected line has exactly nine A's followed by CR LF, so any byte read past the field
    // would break the match.
    EXPECT_NE(BuildJobAttributeComments(settings).find("%%KOVEN-Queue-Code-Word: AAAAAAAAA\r\n"), std::string::npos);
}

TEST(FormatVendorComment, ValueFormsByTheirBytes)
{
    struct Case {
        const char* key;
        const char* value;
        const char* line;
    };
    // Only ASCII letters and digits go plain: a hyphen, a space, bytes outside ASCII, and CR LF
    // with %% all go in hex, so a value cannot start a line of its own. An empty value and a null
    // value give the same line.
    const Case cases[] = {
        {"Redirect-To-Queue", "Normal", "%%KOVEN-Redirect-To-Queue: Normal\r\n"},
        {"TitleEx", "Report2024", "%%KOVEN-TitleEx: Report2024\r\n"},
        {"Queue-Code-Word", "", "%%KOVEN-Queue-Code-Word: \r\n"},
        {"Queue-Code-Word", nullptr, "%%KOVEN-Queue-Code-Word: \r\n"},
        {"Job-Comment", "Proof 2", "%%KOVEN-Job-Comment: <50726F6F662032>\r\n"},
        {"TitleEx", "a-b", "%%KOVEN-TitleEx: <612D62>\r\n"},
        {"TitleEx", "Caf\xC3\xA9", "%%KOVEN-TitleEx: <436166C3A9>\r\n"},
        {"ForEx", "x\r\n%%EOF", "%%KOVEN-ForEx: <780D0A2525454F46>\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatVendorComment(c.key, c.value), c.line) << c.key << " " << (c.value ? c.value : "null");
    // With no key the result is empty even when a value is given.
    EXPECT_EQ(FormatVendorComment(nullptr, "Normal"), "");
}

}  // namespace
