#include "setup/wizard/language_texts.h"

#include "win32/command_line.h"
#include "win32/cost_test_support.h"
#include "win32/paths.h"
#include "win32/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
        StartFrom(dir_);
    }
    void TearDown() override
    {
        winsim::SetCommandLine(u"");
        ResetLanguageFilePathForTest();
        std::filesystem::remove_all(dir_);
    }
    // The program as started from the folder, beside its language file.
    static void StartFrom(const std::string& folder)
    {
        winsim::SetCommandLine(u"\"" + winsim::WindowsPathFromHost(folder + "/Quillan.exe") + u"\" x.inf");
        ResetLanguageFilePathForTest();
    }
    void WriteLanguageFile(const std::string& text, const std::string& folder = {})
    {
        std::ofstream((folder.empty() ? dir_ : folder) + "/ql2.lng", std::ios::binary) << text;
    }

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
// decoding it by editing the text in place took minutes here, as its cost
// grew with the square of the value's length.  Each lookup reads its file
// afresh (the reader keeps the lines of the last file it read while its
// bytes stay the same): the lookups of a size take two copies in turn.
TEST_F(LanguageLookup, AFileOfEscapesDecodesAtOnce)
{
    const std::string head = "[Quillan2]\nIDS_PROGNAME=";
    const std::string escapes = "\\0\\x0\\000\\101";
    std::map<size_t, std::u16string> texts;
    const auto lookup = [&](size_t letters) {
        std::string value;
        for (size_t i = 0; i < letters; ++i) value += escapes;
        std::vector<std::string> copies;
        for (const char* copy : {"a", "b"}) {
            copies.push_back(dir_ + "/" + std::to_string(letters) + copy);
            std::filesystem::create_directory(copies.back());
            WriteLanguageFile(head + value + "\n", copies.back());
        }
        return [copies, text = &texts[letters], turn = size_t{0}]() mutable {
            StartFrom(copies[turn++ % copies.size()]);
            *text = LookupText(TextId::ProgName);
        };
    };
    const size_t most = (kMaxProfileFileSize - head.size() - 1) / escapes.size();
    EXPECT_TRUE(winsim::CostGrowsInProportion(lookup(most), lookup(most / winsim::kCostSizeRatio)));
    for (const auto& [letters, text] : texts) EXPECT_EQ(text, std::u16string(letters, u'A'));
}

// Every text once, from the file or built in.
void LookUpEveryText(std::vector<std::u16string>* texts)
{
    texts->clear();
    for (const LanguageText& text : kLanguageTexts) texts->push_back(LookupText(text.key, text.builtIn));
}

// A folder, a FIFO or a 20 MB file named ql2.lng: the built-in texts, for
// about what the texts of a small file cost, where reading the large file
// for each text costs hundreds of times as much (and a FIFO without a
// writer holds a read for ever).
TEST_F(LanguageLookup, WhatCannotBeReadLeavesTheBuiltInTexts)
{
    std::vector<std::u16string> builtIn;
    LookUpEveryText(&builtIn);
    const std::string small = dir_ + "/small";
    std::filesystem::create_directory(small);
    WriteLanguageFile("[Quillan2]\nIDS_PROGNAME=Small\n", small);
    std::vector<std::u16string> texts, smallTexts;
    const auto lookingUpFrom = [](const std::string& folder, std::vector<std::u16string>* into) {
        return [folder, into] {
            StartFrom(folder);
            LookUpEveryText(into);
        };
    };
    const std::string path = dir_ + "/ql2.lng";
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [&] { WriteLanguageFile("[Quillan2]\nIDS_PROGNAME=Huge\n" + std::string(20 * 1024 * 1024, ';')); },
    };
    for (const auto& make : makers) {
        std::filesystem::remove_all(path);
        make();
        EXPECT_TRUE(winsim::CostsLessThan(10, lookingUpFrom(dir_, &texts), lookingUpFrom(small, &smallTexts)));
        EXPECT_EQ(texts, builtIn);
        EXPECT_NE(smallTexts, builtIn);
    }
}

// A file at the reader's bound, its section at the end: every text looked
// up three times reads it into lines once.  Reading it into lines for each
// lookup took many seconds here.
TEST_F(LanguageLookup, ALargeFileIsReadIntoLinesOnceForEveryText)
{
    const std::string section = "[Quillan2]\nIDS_PROGNAME=Large\n";
    std::string text;
    while (text.size() + 64 + section.size() <= kMaxProfileFileSize) text += "; " + std::string(60, 'c') + "\r\n";
    WriteLanguageFile(text + section);
    const size_t parses = winsim::ProfileFileParses();
    std::vector<std::u16string> texts;
    for (int round = 0; round < 3; ++round) LookUpEveryText(&texts);
    EXPECT_EQ(winsim::ProfileFileParses(), parses + 1);
    EXPECT_EQ(LookupText(TextId::ProgName), u"Large");
}

}  // namespace
