/*
 * These tests check the profile-string reader and writer against real files in a fresh temporary
 * host folder. Each test writes raw bytes with Write, points file_ at them through
 * WindowsPathFromHost, and reads back through Read. Read calls GetPrivateProfileStringW and checks
 * the terminator at the returned count. TearDown removes the folder after every test, so no file
 * outlives its test.
 */
#include "win32/profile.h"

#include "win32/errors.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class Profile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array rather
        // than a string literal.
        char pattern[] = "/tmp/profile_test.XXXXXX";
        dir_ = mkdtemp(pattern);
        // The API takes Windows names, so the host path is turned into its Windows form once here;
        // tests that need another file reassign file_.
        file_ = winsim::WindowsPathFromHost(dir_ + "/a.ini");
    }
    void TearDown() override
    {
        winsim::ResetSystemModules();
        // remove_all also takes away the folders, FIFOs and files a test made under dir_.
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& bytes, const std::string& name = "a.ini")
    {
        // Binary mode keeps "\r\n" and UTF-16 bytes exactly as given, and the temporary stream
        // closes at the end of the statement, before any read.
        std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
    }
    std::u16string Read(const char16_t* section, const char16_t* key, DWORD size = 256,
                        const char16_t* fallback = u"dflt")
    {
        // The '#' fill makes the terminator check meaningful: only a zero the call wrote can sit
        // at buffer[n], since the count excludes the terminator.
        std::u16string buffer(size, u'#');
        DWORD n = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, file_.c_str());
        EXPECT_EQ(buffer[n], u'\0');
        return buffer.substr(0, n);
    }

    std::string dir_;
    std::u16string file_;
};

TEST_F(Profile, SectionsKeysAndValuesFollowTheReadersRules)
{
    // The file mixes "\r\n" and "\n" endings, puts spaces inside the section brackets and around
    // the key and value, and ends the Quillan2 section at [Next].
    Write("; comment\r\n[Other]\r\nKey=other\r\n[ quillan2 ]\r\n  ids_a  =  two words  \r\n;IDS_B=x\r\n"
          "IDS_Q=\"quoted \"\r\nIDS_E=\r\nIDS_H='half\r\nIDS_U=caf\xC3\xA9\n[Next]\nIDS_N=n\n");
    // "[ quillan2 ]" matches "Quillan2" and "  ids_a  " matches "IDS_A" because names are trimmed
    // and compared without case; the value loses its outer spaces.
    EXPECT_EQ(Read(u"Quillan2", u"IDS_A"), u"two words");
    EXPECT_EQ(Read(u"Quillan2", u"IDS_B"), u"dflt");
    // Only the matching outer quotes go; the space inside them stays.
    EXPECT_EQ(Read(u"Quillan2", u"IDS_Q"), u"quoted ");
    // An empty value is found, so the empty string comes back rather than the default.
    EXPECT_EQ(Read(u"Quillan2", u"IDS_E"), u"");
    // A single quote without its partner is kept as text.
    EXPECT_EQ(Read(u"Quillan2", u"IDS_H"), u"'half");
    // The bytes C3 A9 are read as UTF-8 and give one character, U+00E9.
    EXPECT_EQ(Read(u"Quillan2", u"IDS_U"), u"caf\u00E9");
    EXPECT_EQ(Read(u"Quillan2", u"IDS_N"), u"dflt");
    EXPECT_EQ(Read(u"Quillan2", u"Key"), u"dflt");
    // With size 4, at most size - 1 = 3 characters are copied, so "two words" becomes "two" and
    // the count is 3.
    EXPECT_EQ(Read(u"Quillan2", u"IDS_A", 4), u"two");
}

TEST_F(Profile, Utf16FileWithItsMark)
{
    std::u16string text = u"[S]\r\nK=\u0416x\r\n";
    // The UTF-16LE mark comes first, then each code unit low byte first; U+0416 becomes the bytes
    // 16 04.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    Write(bytes);
    // The lower-case "s" and "k" still match "[S]" and "K" in a UTF-16 file.
    EXPECT_EQ(Read(u"s", u"k"), u"\u0416x");
}

TEST_F(Profile, MissingFileGivesTheDefault)
{
    file_ = winsim::WindowsPathFromHost(dir_ + "/none.ini");
    EXPECT_EQ(Read(u"S", u"K"), u"dflt");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Profile, BareNameLiesInTheWindowsDirectory)
{
    // Only the Windows directory is set to the temporary folder; the bare name below carries no
    // backslash, so it is looked up there.
    winsim::SetWindowsDirectory(winsim::WindowsPathFromHost(dir_));
    Write("[S]\nK=found\n", "bare.ini");
    file_ = u"bare.ini";
    EXPECT_EQ(Read(u"S", u"K"), u"found");
}

TEST_F(Profile, WritesAddReplaceAndRemoveKeys)
{
    // The file does not exist yet, so this first write creates it.
    ASSERT_TRUE(WritePrivateProfileStringW(u"Directories", u"INFFile", u"C:\\a.inf", file_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(u"Other", u"X", u"1", file_.c_str()));
    // The section name differs only in case, so the key joins the existing Directories section
    // instead of opening a new one.
    ASSERT_TRUE(WritePrivateProfileStringW(u"directories", u"Second", u"2", file_.c_str()));
    // The key differs only in case, so it replaces INFFile's value rather than adding a second
    // key.
    ASSERT_TRUE(WritePrivateProfileStringW(u"Directories", u"infFILE", u"D:\\b.inf", file_.c_str()));
    EXPECT_EQ(Read(u"Directories", u"INFFile"), u"D:\\b.inf");
    EXPECT_EQ(Read(u"Directories", u"Second"), u"2");
    EXPECT_EQ(Read(u"Other", u"X"), u"1");
    // A null value removes only that key; the other key in the section stays readable below.
    ASSERT_TRUE(WritePrivateProfileStringW(u"Directories", u"Second", nullptr, file_.c_str()));
    EXPECT_EQ(Read(u"Directories", u"Second"), u"dflt");
    EXPECT_EQ(Read(u"Directories", u"INFFile"), u"D:\\b.inf");
}

// Only a regular file within the size bound is read: a folder or a FIFO
// under the file's name gives the default at once, one over the bound the
// default too; none of them is written over.
TEST_F(Profile, WhatIsNoReadableFileGivesTheDefaultAndIsNotWritten)
{
    ASSERT_EQ(mkdir((dir_ + "/folder.ini").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((dir_ + "/fifo.ini").c_str(), 0600), 0);
    // The file is 10 bytes over the bound, and its only key comes first, so a reader that ignored
    // the bound would find it.
    const std::string oversized = "[S]\nK=big\n" + std::string(kMaxProfileFileSize, ';');
    Write(oversized, "big.ini");
    const struct {
        const char* name;
        DWORD error;
    } cases[] = {
        {"folder.ini", ERROR_ACCESS_DENIED}, {"fifo.ini", ERROR_ACCESS_DENIED}, {"big.ini", ERROR_NOT_ENOUGH_MEMORY}};
    for (const auto& c : cases) {
        file_ = winsim::WindowsPathFromHost(dir_ + "/" + c.name);
        EXPECT_EQ(Read(u"S", u"K"), u"dflt") << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        // Writing must fail with the same error as reading, and must leave each name as it was.
        EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"K", u"new", file_.c_str())) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    std::ostringstream kept;
    // Reading big.ini back shows the failed write left the oversized content untouched.
    kept << std::ifstream(dir_ + "/big.ini", std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), oversized);
    // At the bound the file is read.
    Write(oversized.substr(0, kMaxProfileFileSize), "big.ini");
    // Cut to exactly kMaxProfileFileSize bytes, the file still begins with "[S]\nK=big\n", so the
    // key is found.
    EXPECT_EQ(Read(u"S", u"K"), u"big");
}

// A file that cannot be made says why: its folder is not there.
TEST_F(Profile, AFileThatCannotBeMadeSaysWhy)
{
    // The folder "missing" is never made, so the file cannot be created.
    file_ = winsim::WindowsPathFromHost(dir_ + "/missing/a.ini");
    EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"K", u"new", file_.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// A file read again and again answers from its current content: a change
// of the same size in the same instant is seen.
TEST_F(Profile, EveryReadFollowsTheFilesContent)
{
    // Each value has three letters, so every rewrite keeps the file at the same size of 10 bytes.
    for (const char* value : {"one", "two", "six"}) {
        Write(std::string("[S]\nK=") + value + "\n");
        EXPECT_EQ(Read(u"S", u"K"), std::u16string(value, value + 3));
        // The second read of a file whose bytes are unchanged must still give the current value,
        // and so must the first read after each rewrite.
        EXPECT_EQ(Read(u"S", u"K"), std::u16string(value, value + 3));
    }
}

}  // namespace
