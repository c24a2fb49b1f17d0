#include "setup/wizard/language_texts.h"

#include "win32/command_line.h"
#include "win32/paths.h"
#include "win32/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace {

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

TEST(LanguageKeys, TableMatchesTheGoldenList)
{
    std::ifstream in(VESSA_TESTDATA_DIR "/quillan/language_keys.txt");
    ASSERT_TRUE(in);
    std::ostringstream expected;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') expected << line << "\n";
    }
    std::ostringstream actual;
    for (const LanguageText& t : kLanguageTexts) {
        std::string text = Utf8(t.builtIn);
        for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "<LF>");
        actual << Utf8(t.key) << "=" << text << "\n";
    }
    EXPECT_EQ(actual.str(), expected.str());
}

TEST(DecodeEscapes, FollowsTheEscapeTable)
{
    struct {
        std::u16string in;
        std::u16string out;
    } cases[] = {
        {u"one\\ntwo", u"one\ntwo"},
        {u"\\a\\b\\f\\n\\r\\t\\v\\\\", u"\a\b\f\n\r\t\v\\"},
        {u"\\\\n", u"\\n"},
        {u"\\1010", u"A0"},
        {u"\\101\\60", u"A0"},
        {u"\\8", u"8"},
        {u"\\x41B", u"\u041B"},
        {u"\\X4g", u"\u0004g"},
        {u"\\xg", u"xg"},
        {u"\\Xz", u"Xz"},
        {u"\\q\\\"", u"q\""},
        {u"end\\", u"end\\"},
        {u"\\", u"\\"},
        {u"a\\0b", u"ab"},
        {u"a\\x0\\n", u"a\n"},
        {u"Example: \\\\\\\\printername\\\\queue", u"Example: \\\\printername\\queue"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        std::u16string text = c.in;
        DecodeEscapes(text);
        EXPECT_EQ(text, c.out) << Utf8(c.in);
    }
}

TEST(LanguageFilePath, DirectoryOfTheProgramAsStarted)
{
    struct {
        std::u16string commandLine;
        std::u16string path;
    } cases[] = {
        {u"C:\\Tools\\Quillan.exe", u"C:\\Tools\\ql2.lng"},
        {u"\"C:\\Program Files\\K\\Quillan.exe\" setup.inf", u"C:\\Program Files\\K\\ql2.lng"},
        {u"Quillan.exe", u"ql2.lng"},
        {u"\"Quillan.exe\"", u"ql2.lng"},
        {u"..\\bin\\q.exe x\\y", u"..\\bin\\ql2.lng"},
        {u"", u"ql2.lng"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFilePathFromCommandLine(c.commandLine.c_str()), c.path);
    EXPECT_EQ(LanguageFilePathFromCommandLine(nullptr), u"ql2.lng");
}

class LanguageLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/language_test.XXXXXX";
        dir_ = mkdtemp(pattern);
        winsim::SetCommandLine(u"\"" + winsim::WindowsPathFromHost(dir_ + "/Quillan.exe") + u"\" x.inf");
        ResetLanguageFilePathForTest();
    }
    void TearDown() override
    {
        winsim::SetCommandLine(u"");
        ResetLanguageFilePathForTest();
        std::filesystem::remove_all(dir_);
    }
    void WriteLanguageFile(const std::string& text) { std::ofstream(dir_ + "/ql2.lng", std::ios::binary) << text; }

    std::string dir_;
};

TEST_F(LanguageLookup, PathIsComputedOnceFromTheCommandLine)
{
    EXPECT_EQ(GetLanguageFilePath(), winsim::WindowsPathFromHost(dir_ + "/ql2.lng"));
    winsim::SetCommandLine(u"C:\\Other\\Quillan.exe");
    EXPECT_EQ(GetLanguageFilePath(), winsim::WindowsPathFromHost(dir_ + "/ql2.lng"));
}

TEST_F(LanguageLookup, FileKeysAndDefaults)
{
    EXPECT_EQ(LookupText(TextId::Company), u"KOVEN");
    EXPECT_EQ(LookupText(TextId::UncExample), u"Example: \\\\printername\\queue");

    WriteLanguageFile("[Other]\nIDS_PROGNAME=Wrong\n[quillan2]\nIDS_PROGNAME = Installer\\tX \nIDS_LOCAL=\n"
                      "IDS_COL_PRINTERS=Drucker\n");
    EXPECT_EQ(LookupText(TextId::ProgName), u"Installer\tX");
    EXPECT_EQ(LookupText(TextId::Local), u"");
    EXPECT_EQ(LookupText(TextId::Company), u"KOVEN");
    EXPECT_EQ(LookupText(TextId::ColumnFoundPrinters), u"Drucker");
    EXPECT_EQ(LookupText(TextId::ColumnInstalledPrinters), u"Drucker");

    WriteLanguageFile("[Quillan2]\nIDS_PROGNAME=Edited\n");
    EXPECT_EQ(LookupText(TextId::ProgName), u"Edited");
    EXPECT_EQ(LookupText(TextId::ColumnInstalledPrinters), u"Installed Printers");
}

TEST_F(LanguageLookup, LongValuesAreReadWhole)
{
    std::string longValue(5000, 'w');
    WriteLanguageFile("[Quillan2]\nIDS_LA_URL=" + longValue + "\nIDS_LA_UNC=Nam\n");
    EXPECT_EQ(LookupText(TextId::UrlLabel), std::u16string(5000, u'w'));
    // Exactly one more character than the built-in text.
    WriteLanguageFile("[Quillan2]\nIDS_LA_UNC=Names:\n");
    EXPECT_EQ(LookupText(TextId::UncLabel), u"Names:");
}

// A value of escapes as long as the reader takes decodes in one pass:
// decoding it by editing the text in place took minutes here.
TEST_F(LanguageLookup, AFileOfEscapesDecodesAtOnce)
{
    const std::string head = "[Quillan2]\nIDS_PROGNAME=";
    const std::string escapes = "\\0\\x0\\000\\101";
    std::string value;
    size_t letters = 0;
    for (; head.size() + value.size() + escapes.size() + 1 <= kMaxProfileFileSize; ++letters) value += escapes;
    WriteLanguageFile(head + value + "\n");
    const auto start = std::chrono::steady_clock::now();
    const std::u16string text = LookupText(TextId::ProgName);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(text, std::u16string(letters, u'A'));
    EXPECT_LT(seconds, 1.0);
}

// Every text once, from the file or built in, and the seconds it took.
double LookUpEveryText(std::vector<std::u16string>* texts)
{
    const auto start = std::chrono::steady_clock::now();
    texts->clear();
    for (const LanguageText& text : kLanguageTexts) texts->push_back(LookupText(text.key, text.builtIn));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A folder, a FIFO or a 20 MB file named ql2.lng: the built-in texts, at
// once.
TEST_F(LanguageLookup, WhatCannotBeReadLeavesTheBuiltInTexts)
{
    std::vector<std::u16string> builtIn;
    LookUpEveryText(&builtIn);
    const std::string path = dir_ + "/ql2.lng";
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [&] { WriteLanguageFile("[Quillan2]\nIDS_PROGNAME=Huge\n" + std::string(20 * 1024 * 1024, ';')); },
    };
    for (const auto& make : makers) {
        std::filesystem::remove_all(path);
        make();
        std::vector<std::u16string> texts;
        EXPECT_LT(LookUpEveryText(&texts), 1.0);
        EXPECT_EQ(texts, builtIn);
    }
}

// A file at the reader's bound, its section at the end: every text looked
// up three times costs one reading of it.  Parsing it for each lookup takes
// many seconds here; the margin allows a loaded machine and the sanitizers.
TEST_F(LanguageLookup, ALargeFileIsReadForEveryTextInAboutASecond)
{
    const std::string section = "[Quillan2]\nIDS_PROGNAME=Large\n";
    std::string text;
    while (text.size() + 64 + section.size() <= kMaxProfileFileSize) text += "; " + std::string(60, 'c') + "\r\n";
    WriteLanguageFile(text + section);
    std::vector<std::u16string> texts;
    double seconds = 0;
    for (int round = 0; round < 3; ++round) seconds += LookUpEveryText(&texts);
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(LookupText(TextId::ProgName), u"Large");
}

}  // namespace
