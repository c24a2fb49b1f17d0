/*
 * Writes each case's bytes to a new file in a private temporary folder, then checks what
 * DetectTextEncoding reports and what ReadTextFile returns, including for a missing path and a
 * folder.
 */
#include "setup/wizard/text_file.h"

#include "win32/paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the array must be writable; each test
        // gets its own folder, which TearDown removes with everything in it.
        char pattern[] = "/tmp/quillan_text.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::u16string Write(const std::string& bytes)
    {
        // The counter gives every call a new name (f1, f2, ...), so the rows of one test never
        // overwrite each other; the returned path is the Windows form of the host path.
        const std::string path = dir_ + "/f" + std::to_string(++count_);
        std::ofstream(path, std::ios::binary) << bytes;
        return winsim::WindowsPathFromHost(path);
    }

    std::string dir_;
    int count_ = 0;
};

TEST_F(TextFileTest, EncodingByMark)
{
    struct Row {
        std::string bytes;
        int kind;
    };
    // A mark counts only when all of its bytes are present: FF FE 00 00 is 32-bit with four bytes
    // but 16-bit with three, and the first two bytes of the three-byte mark read as unmarked text.
    const Row rows[] = {
        {"", kTextUnreadable},
        {"a", kTextUnreadable},
        {"ab", kTextNoMark},
        {"\xEF\xBB\xBF", kTextUtf8Mark},
        {"\xEF\xBB", kTextNoMark},
        {std::string("\xFF\xFE\0\0", 4), kTextUtf32Le},
        {std::string("\xFF\xFE\0", 3), kTextUtf16Le},
        {"\xFF\xFE", kTextUtf16Le},
        {"\xFE\xFF", kTextUtf16Be},
        {std::string("\0\0\xFE\xFF", 4), kTextUtf32Be},
        {std::string("\0\0\xFE", 3), kTextNoMark},
    };
    for (const Row& row : rows) EXPECT_EQ(DetectTextEncoding(Write(row.bytes)), row.kind) << row.bytes.size();
    EXPECT_EQ(DetectTextEncoding(u"\\no\\such\\file"), kTextUnreadable);
    EXPECT_EQ(DetectTextEncoding(winsim::WindowsPathFromHost(dir_)), kTextUnreadable);  // a folder cannot be read
}

TEST_F(TextFileTest, DecodesEachKind)
{
    struct Row {
        std::string bytes;
        std::u16string text;
    };
    // An odd trailing byte of a 16-bit file is dropped, the 12-byte row keeps only the low 16 bits
    // of each 32-bit unit, and a file holding just a mark reads as empty text.
    const Row rows[] = {
        {"a.inf\r\nb\xC3\xA9", u"a.inf\r\nb\u00e9"},
        {std::string("ab\0cd", 5), u"ab"},  // the text ends at a zero byte
        {"\xEF\xBB\xBFx\xE2\x82\xAC", u"x\u20ac"},
        {std::string("\xFF\xFEx\0\xAC\x20y", 7), u"x\u20ac"},  // an odd byte at the end is left
        {std::string("\xFE\xFF\0x\x20\xAC", 6), u"x\u20ac"},
        {std::string("\xFF\xFE\0\0x\0\0\0\xAC\x20\x01\0", 12), u"x\u20ac"},  // the low 16 bits
        {std::string("\0\0\xFE\xFF\0\0\0x", 8), u"x"},
        {"\xFF\xFE", u""},
    };
    for (const Row& row : rows) EXPECT_EQ(ReadTextFile(Write(row.bytes)), row.text) << row.bytes.size();
    EXPECT_EQ(ReadTextFile(Write("a")), u"");
}

}  // namespace
