/*
 * Tests the INF reading calls by writing INF text into a fresh temporary folder and opening it
 * with SetupOpenInfFileW in Win4 style. Fields and whole lines are then read back through the
 * two-call size protocol. The cases cover keys, quoting, string replacement and encodings, the
 * error and line for malformed files, bounds on expanded strings, random input, linear cost for
 * many sections, class matching and closed handles. TearDown closes every handle a test opened and
 * expects SetupOpenObjectCount to be zero afterwards.
 */
#include "setupapi/setupapi.h"

#include "setupapi/setupapi_control.h"
#include "win32/cost_test_support.h"
#include "win32/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace winsim {
namespace {

constexpr char kHeader[] = "[Version]\nSignature=\"$Windows NT$\"\nClass=Printer\n";

class InfReadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so each test gets its own folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "winsim-inf-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        // Only handles opened through Open are listed here; tests that open files directly must
        // close them themselves for the count check to pass.
        for (HINF inf : opened_) SetupCloseInfFile(inf);
        EXPECT_EQ(SetupOpenObjectCount(), 0u);
        std::filesystem::remove_all(folder_);
    }

    std::u16string Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
        // The returned Windows path contains folder separators, so SetupOpenInfFileW uses it as
        // given instead of looking in the Windows inf directory.
        return WindowsPathFromHost(folder_ + "/" + name);
    }

    HINF Open(const std::string& bytes, UINT* errorLine = nullptr)
    {
        // Every call overwrites test.inf. Handles opened earlier keep what was parsed when they
        // were opened.
        std::u16string path = Write("test.inf", bytes);
        HINF inf = SetupOpenInfFileW(path.c_str(), nullptr, INF_STYLE_WIN4, errorLine);
        if (inf != INVALID_HANDLE_VALUE) opened_.push_back(inf);
        return inf;
    }

    // Returns marker texts instead of failing, so each expectation shows which step went wrong.
    // The size from the first call includes the terminator, which is trimmed off at the end.
    static std::u16string Field(HINF inf, const char16_t* section, const char16_t* key, DWORD index)
    {
        INFCONTEXT context{};
        if (!SetupFindFirstLineW(inf, section, key, &context)) return u"<no line>";
        DWORD size = 0;
        if (!SetupGetStringFieldW(&context, index, nullptr, 0, &size)) return u"<no field>";
        std::u16string text(size, u'\0');
        if (!SetupGetStringFieldW(&context, index, text.data(), size, nullptr)) return u"<failed>";
        text.resize(size - 1);
        return text;
    }

    // The size query's result is ignored, since a failed lookup leaves size 0 and the second call
    // then fails.
    static std::u16string LineText(HINF inf, const char16_t* section, DWORD index)
    {
        INFCONTEXT context{};
        if (!SetupGetLineByIndexW(inf, section, index, &context)) return u"<no line>";
        DWORD size = 0;
        SetupGetLineTextW(&context, nullptr, nullptr, nullptr, nullptr, 0, &size);
        std::u16string text(size, u'\0');
        if (!SetupGetLineTextW(&context, nullptr, nullptr, nullptr, text.data(), size, nullptr)) return u"<failed>";
        text.resize(size - 1);
        return text;
    }

    std::string folder_;
    std::vector<HINF> opened_;
};

TEST_F(InfReadingTest, ReadsKeysFieldsQuotesCommentsContinuationsAndStrings)
{
    // Covers a key replaced from [Strings], a comment after fields, doubled quotes inside a quoted
    // key, a backslash continuation, a [strings] header in lower case and a final CRLF line.
    HINF inf = Open(std::string(kHeader) + "; a comment\n"
                                           "[Manufacturer]\n"
                                           "%Maker% = Vessa, NTamd64   ; models\n"
                                           "[vessa.ntamd64]\n"
                                           "\"Model \"\"A\"\"\" = INSTALL_A , \\\n"
                                           "   id_a\n"
                                           "%ModelB% = INSTALL_B\n"
                                           "[Files]\n"
                                           "vessa_ui.dll,,,0x20\n"
                                           "  single.ppd  \n"
                                           "[Quoted]\n"
                                           "Text = \"50% off; %Maker%\", %Missing%, 100%%\n"
                                           "Empty =\n"
                                           "[strings]\n"
                                           "Maker = \"Vessa Works\"\n"
                                           "ModelB = \"Model B\"\r\n");
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    // The key is looked up after replacement and ignoring case: %Maker% became "Vessa Works".
    EXPECT_EQ(Field(inf, u"Manufacturer", u"vessa works", 0), u"Vessa Works");
    // Field 2 is NTamd64 because field 1 is "Vessa".
    EXPECT_EQ(Field(inf, u"MANUFACTURER", u"Vessa Works", 2), u"NTamd64");
    // The section header [vessa.ntamd64] is found under a differently cased name, and the key has
    // lost its outer and doubled quotes.
    EXPECT_EQ(Field(inf, u"Vessa.NTamd64", u"Model \"A\"", 1), u"INSTALL_A");
    // The continuation joined "id_a" from the next physical line as field 2.
    EXPECT_EQ(Field(inf, u"Vessa.NTamd64", u"Model \"A\"", 2), u"id_a");
    EXPECT_EQ(Field(inf, u"Vessa.NTamd64", u"Model B", 1), u"INSTALL_B");
    EXPECT_EQ(Field(inf, u"Vessa.NTamd64", u"Model B", 2), u"<no field>");
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // A line of one field is found by that field.
    EXPECT_EQ(Field(inf, u"Files", u"single.ppd", 1), u"single.ppd");
    // With four fields and no "=", this line has no key, so searching by its first field finds
    // nothing.
    EXPECT_EQ(Field(inf, u"Files", u"vessa_ui.dll", 1), u"<no line>");
    EXPECT_EQ(GetLastError(), ERROR_LINE_NOT_FOUND);
    // Quoted text is not replaced, an undefined %Missing% stays as written, and %% becomes a
    // single %.
    EXPECT_EQ(Field(inf, u"Quoted", u"Text", 1), u"50% off; %Maker%");
    EXPECT_EQ(Field(inf, u"Quoted", u"Text", 2), u"%Missing%");
    EXPECT_EQ(Field(inf, u"Quoted", u"Text", 3), u"100%");
    EXPECT_EQ(Field(inf, u"NoSuchSection", nullptr, 0), u"<no line>");

    EXPECT_EQ(SetupGetLineCountW(inf, u"Files"), 2);
    EXPECT_EQ(SetupGetLineCountW(inf, u"NoSuchSection"), -1);
    EXPECT_EQ(LineText(inf, u"Files", 0), u"vessa_ui.dll,,,0x20");
    EXPECT_EQ(LineText(inf, u"Files", 1), u"single.ppd");
    EXPECT_EQ(LineText(inf, u"Files", 2), u"<no line>");

    INFCONTEXT context{};
    ASSERT_TRUE(SetupFindFirstLineW(inf, u"Quoted", u"Empty", &context));
    // "Empty =" has a key but no fields.
    EXPECT_EQ(SetupGetFieldCount(&context), 0u);
    // A null key yields the section's first line, Text, with three fields.
    ASSERT_TRUE(SetupFindFirstLineW(inf, u"Quoted", nullptr, &context));
    EXPECT_EQ(SetupGetFieldCount(&context), 3u);
    INFCONTEXT next{};
    // Quoted has two lines, so the second step moves past Empty and fails; the output may alias
    // the input.
    ASSERT_TRUE(SetupFindNextLine(&context, &next));
    EXPECT_FALSE(SetupFindNextLine(&next, &next));

    // A buffer one character short is refused with the size it needs.
    ASSERT_TRUE(SetupFindFirstLineW(inf, u"Files", nullptr, &context));
    WCHAR small[12];
    DWORD size = 0;
    // "vessa_ui.dll" is 12 characters, so it needs 13 with the terminator.
    EXPECT_FALSE(SetupGetStringFieldW(&context, 1, small, 12, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, 13u);
}

TEST_F(InfReadingTest, ReadsUtf16AndEightBitFiles)
{
    // A UTF-16 text with a byte-order mark, written below low byte first after the FF FE mark.
    std::u16string text = u"[Version]\r\nSignature=\"$Windows NT$\"\r\n[S]\r\nName=\u00C9t\u00E9 \u4E2D\r\n";
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : text) {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    HINF inf = Open(utf16);
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Field(inf, u"S", u"Name", 1), u"\u00C9t\u00E9 \u4E2D");

    inf = Open(std::string(kHeader) + "[S]\nName=\xC9t\xE9\n");  // not UTF-8: one character a byte
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Field(inf, u"S", u"Name", 1), u"\u00C9t\u00E9");

    // With a UTF-8 byte-order mark and well-formed UTF-8, the same two accented characters come
    // out as in the 8-bit case above.
    inf = Open("\xEF\xBB\xBF" + std::string(kHeader) + "[S]\nName=\xC3\x89t\xC3\xA9\n");
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Field(inf, u"S", u"Name", 1), u"\u00C9t\u00E9");
}

TEST_F(InfReadingTest, MalformedFilesGetTheSetupApiErrorAndLine)
{
    std::string longName(300, 'S');
    // One field longer than MAX_INF_STRING_LENGTH before any replacement.
    std::string longLine = "Key=" + std::string(MAX_INF_STRING_LENGTH + 10, 'x') + "\n";
    std::string manyStrings = "Key=";
    // Forty references that are each short in the file but become 200 characters each once
    // replaced.
    for (int i = 0; i < 40; ++i) manyStrings += "%Big%";
    struct Case {
        std::string text;
        DWORD error;
        UINT line;
    } cases[] = {
        {"Key=1\n" + std::string(kHeader), ERROR_EXPECTED_SECTION_NAME, 1},
        {std::string(kHeader) + "[Unterminated\nKey=1\n", ERROR_BAD_SECTION_NAME_LINE, 4},
        {std::string(kHeader) + "[" + longName + "]\n", ERROR_SECTION_NAME_TOO_LONG, 4},
        {std::string(kHeader) + "[S]\n" + longLine, ERROR_GENERAL_SYNTAX, 5},
        {std::string(kHeader) + "[S]\n" + manyStrings + "\n[Strings]\nBig=\"" + std::string(200, 'b') + "\"\n",
         ERROR_GENERAL_SYNTAX, 5},
        {"[Version]\nSignature=\"$Unknown$\"\n", ERROR_WRONG_INF_STYLE, 0},
        {"[S]\nKey=1\n", ERROR_WRONG_INF_STYLE, 0},
        {std::string("\xFF\xFE[\0", 4), ERROR_BAD_SECTION_NAME_LINE, 1},
    };
    for (const Case& c : cases) {
        // Starts at 99 to prove that even a failed open writes the line number.
        UINT line = 99;
        EXPECT_EQ(Open(c.text, &line), INVALID_HANDLE_VALUE) << c.text.substr(0, 60);
        EXPECT_EQ(GetLastError(), c.error) << c.text.substr(0, 60);
        EXPECT_EQ(line, c.line) << c.text.substr(0, 60);
    }

    std::u16string missing = WindowsPathFromHost(folder_ + "/missing.inf");
    // A nonexistent file fails at stat with ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(SetupOpenInfFileW(missing.c_str(), nullptr, INF_STYLE_WIN4, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // Unterminated quotes and continuations at the end of the file are read
    // as they stand.
    HINF inf = Open(std::string(kHeader) + "[S]\nKey=\"open, quote\nNext=a,\\");
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    // The unclosed quote runs to the end of its line, comma included.
    EXPECT_EQ(Field(inf, u"S", u"Key", 1), u"open, quote");
    EXPECT_EQ(Field(inf, u"S", u"Next", 1), u"a");
}

TEST_F(InfReadingTest, ArbitraryBytesNeverCrashTheReader)
{
    // Pieces of INF syntax in random order, and random bytes.
    const std::string pieces[] = {"[",
                                  "]",
                                  "\"",
                                  ";",
                                  "=",
                                  ",",
                                  "%",
                                  "\\",
                                  "\n",
                                  "\r",
                                  " ",
                                  "S",
                                  "Strings",
                                  "Key",
                                  "%Key%",
                                  "\xFF\xFE",
                                  "\xC3",
                                  "\0",
                                  "[Version]\nSignature=\"$Windows NT$\"\n"};
    // A fixed seed for a linear congruential generator makes every run see the same inputs, so a
    // crash can be reproduced.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    // Odd rounds start with a valid header. Rounds divisible by 3 add raw random bytes; the others
    // add syntax pieces.
    for (int round = 0; round < 300; ++round) {
        std::string text = round % 2 ? std::string(kHeader) : std::string();
        for (int i = 0, n = static_cast<int>(next() % 60); i < n; ++i) {
            text += round % 3 ? pieces[next() % std::size(pieces)] : std::string(1, static_cast<char>(next()));
        }
        HINF inf = Open(text);
        // Opening may fail for many inputs; only reading a file that did open must go through.
        if (inf == INVALID_HANDLE_VALUE) continue;
        LONG lines = SetupGetLineCountW(inf, u"S");
        for (LONG i = 0; i < lines; ++i) LineText(inf, u"S", static_cast<DWORD>(i));
        Field(inf, u"S", u"Key", 1);
    }
}

TEST_F(InfReadingTest, ExpandedStringsAreBoundedPerLineAndPerFile)
{
    // A 4000-character string; each reference to it expands to that size.
    const std::string strings = "[Strings]\nBig=\"" + std::string(4000, 'b') + "\"\n";
    auto fields = [](int count) {
        std::string line = "Key=%Big%";
        for (int i = 1; i < count; ++i) line += ",%Big%";
        return line + "\n";
    };
    // Four thousand fields of a few bytes each would be 32 MB of one line.
    UINT line = 0;
    EXPECT_EQ(Open(std::string(kHeader) + "[S]\n" + fields(4000) + strings, &line), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_GENERAL_SYNTAX);
    EXPECT_EQ(line, 5u);

    // Lines each within their bound that together would take far more
    // memory than any driver INF.
    std::string many = std::string(kHeader) + "[S]\n";
    // Each line holds 4 × 4000 = 16000 characters after replacement. Across 5000 lines that is 80
    // million characters in total.
    for (int i = 0; i < 5000; ++i) many += fields(4);
    EXPECT_EQ(Open(many + strings), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);

    HINF inf = Open(std::string(kHeader) + "[S]\n" + fields(4) + strings);
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    // Four references on one line fit, and the last field holds the full replacement.
    EXPECT_EQ(Field(inf, u"S", u"Key", 4), std::u16string(4000, u'b'));
}

// Forty thousand sections and strings are read, and one in a hundred
// found: a search per section would make the cost grow with the square of
// their number (minutes for a hundred thousand).
TEST_F(InfReadingTest, ManySectionsAndStringsAreReadInLinearTime)
{
    const auto reading = [&](int count) {
        // Each section refers to its own string. The strings are written as TEXTn but referenced
        // as %Textn%, so replacement must ignore case.
        std::string sections, strings = "[Strings]\n";
        for (int i = 0; i < count; ++i) {
            std::string n = std::to_string(i);
            sections += "[Section" + n + "]\nKey=%Text" + n + "%\n";
            strings += "TEXT" + n + "=\"Value " + n + "\"\n";
        }
        const std::u16string path = Write("many" + std::to_string(count) + ".inf",
                                          std::string(kHeader) + sections + "[section7]\nMore=1\n" + strings);
        return [path, count] {
            HINF inf = SetupOpenInfFileW(path.c_str(), nullptr, INF_STYLE_WIN4, nullptr);
            ASSERT_NE(inf, INVALID_HANDLE_VALUE);
            // Looks up every 97th section by an upper-case name, which checks case-blind section
            // lookup across the whole file.
            for (int i = 0; i < count; i += 97) {
                std::string n = std::to_string(i);
                std::u16string section = u"SECTION" + std::u16string(n.begin(), n.end());
                EXPECT_EQ(Field(inf, section.c_str(), u"Key", 1), u"Value " + std::u16string(n.begin(), n.end()));
            }
            EXPECT_EQ(SetupGetLineCountW(inf, u"Section7"), 2);
            SetupCloseInfFile(inf);
        };
    };
    constexpr int kSections = 40000;
    // Passes the full reading and one with kSections / kCostSizeRatio sections to
    // CostGrowsInProportion, which must report true.
    EXPECT_TRUE(CostGrowsInProportion(reading(kSections), reading(kSections / kCostSizeRatio)));
}

TEST_F(InfReadingTest, ClassMustMatchWhenGiven)
{
    std::u16string path = Write("class.inf", kHeader);
    // "printer" matches Class=Printer, since the comparison ignores case.
    HINF inf = SetupOpenInfFileW(path.c_str(), u"printer", INF_STYLE_WIN4, nullptr);
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    SetupCloseInfFile(inf);
    EXPECT_EQ(SetupOpenInfFileW(path.c_str(), u"Net", INF_STYLE_WIN4, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_MISMATCH);
}

TEST_F(InfReadingTest, ClosedHandlesAreRefused)
{
    HINF inf = Open(std::string(kHeader) + "[S]\nKey=1\n");
    ASSERT_NE(inf, INVALID_HANDLE_VALUE);
    INFCONTEXT context{};
    ASSERT_TRUE(SetupFindFirstLineW(inf, u"S", u"Key", &context));
    SetupCloseInfFile(inf);
    // Cleared so that TearDown does not close the handle a second time.
    opened_.clear();
    EXPECT_FALSE(SetupFindFirstLineW(inf, u"S", u"Key", &context));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A context that still names the closed handle now reports no fields.
    EXPECT_EQ(SetupGetFieldCount(&context), 0u);
    // The handle is checked before the id, so this fails for any id once the INF is closed.
    EXPECT_FALSE(SetupSetDirectoryIdW(inf, 66000, u"C:\\x"));
}

}  // namespace
}  // namespace winsim
