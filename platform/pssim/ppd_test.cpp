/*
 * Tests for the PPD reader: texts go through ParsePpd from memory, and files through LoadPpdFile.
 * The tests compare the features, options, defaults, papers, custom page size and job control code
 * the reader returns with what each text states. Refused texts must give their exact "line N:
 * reason" message and leave the PpdFile empty. Further tests cover the option and feature limits,
 * every truncation and single-byte change of a sample, the three kinds of line end, a file of
 * 100000 papers read in linear time, and files that cannot be read. Each test builds its own
 * PpdFile and error string, so no state passes between tests.
 */
#include "pssim/ppd.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "win32/cost_test_support.h"

namespace {

// The sample mixes CR LF lines with LF lines in its JCL tail. Statements the reader drops
// (*PPD-Adobe, *ModelName, *OpenGroup, *OrderDependency, *CloseGroup), the comment, the blank line
// and the *End line must all pass without adding anything. The Outside option comes after
// *CloseUI, when no block is open, so Apply keeps it nowhere.
const char kSmallPpd[] = "*PPD-Adobe: \"4.3\"\r\n"
                         "*% a comment\r\n"
                         "*ModelName: \"Small\"\r\n"
                         "*OpenGroup: General/General\r\n"
                         "*OpenUI *KVStapleMode/Staple Mode: PickOne\r\n"
                         "*OrderDependency: 20 AnySetup *KVStapleMode\r\n"
                         "*DefaultKVStapleMode: 2Staples\r\n"
                         "*KVStapleMode NonStaple/Off: \"userdict /KVStapleMode (NonStaple) put\"\r\n"
                         "*KVStapleMode 2Staples/Two Staples: \"userdict /KVStapleMode (2Staples) put\r\n"
                         "userdict /KVFinishingChanged true put\"\r\n"
                         "*End\r\n"
                         "*KVStapleMode Empty: \"\"\r\n"
                         "*CloseUI: *KVStapleMode\r\n"
                         "*CloseGroup: General\r\n"
                         "\r\n"
                         "*PaperDimension A4/A4: \"595 842\"\r\n"
                         "*KVStapleMode Outside: \"ignored outside the block\"\r\n"
                         "*JCLOpenUI *JCLHold: Boolean\n"
                         "*JCLHold True: \"\"\n"
                         "*JCLHold False: \"\"\n"
                         "*JCLCloseUI: *JCLHold\n";

TEST(PpdReader, ReadsFeaturesOptionsDefaultsAndCode)
{
    PpdFile ppd;
    std::string error;
    // The streamed error appears only on failure, so a broken parse shows the reader's own reason.
    ASSERT_TRUE(ParsePpd(kSmallPpd, ppd, error)) << error;
    ASSERT_EQ(ppd.features.size(), 2u);

    const PpdFeature& staple = ppd.features[0];
    EXPECT_EQ(staple.keyword, "KVStapleMode");
    EXPECT_EQ(staple.translation, "Staple Mode");
    EXPECT_EQ(staple.uiType, "PickOne");
    ASSERT_EQ(staple.options.size(), 3u);
    // *DefaultKVStapleMode comes after the *OpenUI, so the first pass records "2Staples", and
    // Finish turns it into index 1 with FindOption.
    EXPECT_EQ(staple.defaultIndex, 1u);
    EXPECT_EQ(staple.options[0].keyword, "NonStaple");
    EXPECT_EQ(staple.options[0].translation, "Off");
    EXPECT_EQ(staple.options[0].invocation, "userdict /KVStapleMode (NonStaple) put");
    // This value spans two CR LF lines; ReadQuoted sees the CR, and its join turns each CR LF pair
    // into a single LF.
    EXPECT_EQ(staple.options[1].invocation,
              "userdict /KVStapleMode (2Staples) put\nuserdict /KVFinishingChanged true put");
    EXPECT_EQ(staple.options[2].invocation, "");

    EXPECT_EQ(ppd.features[1].keyword, "JCLHold");
    // No default was given for JCLHold, so Finish skips it and defaultIndex keeps the 0 it was
    // built with.
    EXPECT_EQ(ppd.features[1].defaultIndex, 0u);  // no *Default: the first option
    EXPECT_EQ(ppd.FindFeature("JCLHold"), 1);
    // *PaperDimension fills paperDimensions; it never opens a feature.
    EXPECT_EQ(ppd.FindFeature("PaperDimension"), -1);
    EXPECT_EQ(staple.FindOption("Outside"), -1);

    ASSERT_EQ(ppd.paperDimensions.size(), 1u);
    // ReadDimension reads "595 842" with from_chars as a width of 595 and a height of 842.
    const PpdPaperDimension* a4 = ppd.FindPaperDimension("A4");
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->width, 595);
    EXPECT_EQ(a4->height, 842);
    EXPECT_EQ(ppd.FindPaperDimension("A5"), nullptr);
}

TEST(PpdReader, ReadsTheTestDescription)
{
    PpdFile ppd;
    std::string error;
    // VESSA_TESTDATA_DIR supplies the folder of the test description, so the path is built at
    // compile time.
    ASSERT_TRUE(LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", ppd, error)) << error;
    // Every feature the plug-ins know, each option once.
    ASSERT_EQ(ppd.features.size(), 101u);
    size_t options = 0;
    for (const PpdFeature& f : ppd.features) options += f.options.size();
    EXPECT_EQ(options, 787u);  // the catalogue's 793 pairs less its 6 repeated options

    const PpdFeature& page = ppd.features[ppd.FindFeature("PageSize")];
    ASSERT_EQ(page.options.size(), 29u);
    EXPECT_EQ(page.options[page.defaultIndex].keyword, "A4");
    // The LF shows that this value spans two lines in the file, whatever the file's own line ends
    // are.
    EXPECT_EQ(page.options[page.defaultIndex].invocation, "<< /PageSize [595 842] /ImagingBBox null >>\nsetpagedevice");
    const PpdFeature& slot = ppd.features[ppd.FindFeature("InputSlot")];
    EXPECT_EQ(slot.options.size(), 5u);
    EXPECT_EQ(slot.options[2].keyword, "Tray-1");
    EXPECT_EQ(slot.options[2].invocation, "userdict /InputSlot (Tray-1) put");
    const PpdFeature& pageTray = ppd.features[ppd.FindFeature("KVPageTray")];
    EXPECT_EQ(pageTray.options[pageTray.FindOption("FromPS")].invocation, "");
    const PpdFeature& tray = ppd.features[ppd.FindFeature("KVOutputTray")];
    EXPECT_EQ(tray.options.size(), 7u);
    EXPECT_EQ(tray.options[3].invocation, "userdict /KVOutputTray (Stacker) put");
    EXPECT_EQ(ppd.features[ppd.FindFeature("KVHorizontalShift")].options.size(), 59u);
    EXPECT_EQ(ppd.features.back().keyword, "KVPbMultiBookBegin");

    // A size for every paper.
    ASSERT_EQ(ppd.paperDimensions.size(), page.options.size());
    for (const PpdOption& paper : page.options)
        EXPECT_NE(ppd.FindPaperDimension(paper.keyword), nullptr) << paper.keyword;
    // An exact compare holds because from_chars and the compiler both round the decimal 963.78 to
    // the nearest double.
    EXPECT_EQ(ppd.FindPaperDimension("Maximum")->width, 963.78);

    // A custom page size of the smallest paper's width to the largest
    // paper's length.
    const PpdCustomPageSize& custom = ppd.customPageSize;
    // This code passed CheckCode, so it holds only printable ASCII and line ends.
    EXPECT_EQ(custom.invocation,
              "pop pop pop\n<< /PageSize 4 -2 roll 2 array astore /ImagingBBox null >> setpagedevice");
    EXPECT_EQ(custom.parameters[kCustomHeight].order, 2);
    EXPECT_EQ(custom.parameters[kCustomHeight].minimum, 255.11);
    EXPECT_EQ(custom.parameters[kCustomHeight].maximum, 1559.06);
    EXPECT_EQ(custom.parameters[kCustomOrientation].maximum, 3);
}

// The custom page size's parameters in the order the PPD gives them; those
// it leaves out keep theirs and take any size, or 0.
TEST(PpdReader, ReadsTheCustomPageSize)
{
    PpdFile ppd;
    std::string error;
    // Apply stores each parameter at the place of its name in the names list, whatever order the
    // file uses. Here Orientation takes order 1, Width 5 and HeightOffset 4 (its "/Margin"
    // translation is ignored), while Height and WidthOffset keep their built-in 2 and 3. Finish
    // then finds the places {5,2,3,4,1} all different.
    ASSERT_TRUE(ParsePpd("*ParamCustomPageSize Orientation: 1 int 0 3\n*ParamCustomPageSize Width: 5 points 72 1008\n"
                         "*ParamCustomPageSize HeightOffset/Margin: 4 real -1 2\n*CustomPageSize True: \"code\"\n",
                         ppd, error))
        << error;
    const PpdCustomParameter* parameters = ppd.customPageSize.parameters;
    EXPECT_EQ(parameters[kCustomOrientation].order, 1);
    EXPECT_EQ(parameters[kCustomWidth].order, 5);
    EXPECT_EQ(parameters[kCustomWidth].minimum, 72);
    EXPECT_EQ(parameters[kCustomHeightOffset].minimum, -1);
    EXPECT_EQ(parameters[kCustomHeight].order, 2);
    // Height was never described, so its maximum stays kAnySize, which is infinity.
    EXPECT_EQ(parameters[kCustomHeight].maximum, PpdCustomPageSize::kAnySize);
    EXPECT_EQ(parameters[kCustomWidthOffset].maximum, 0);
    EXPECT_EQ(ppd.customPageSize.invocation, "code");
    // Run resets ppd before it reads, so the "code" from the previous parse is gone. Width at
    // order 1 clashes with no default, because Orientation's default is 5.
    ASSERT_TRUE(ParsePpd("*ParamCustomPageSize Width: 1 points 72 1008\n", ppd, error)) << error;
    EXPECT_EQ(ppd.customPageSize.invocation, "") << "no code: no custom page size";
}

// A refused text and the exact message ParsePpd must give for it.
struct BadPpd {
    std::string text;
    std::string error;
};

TEST(PpdReader, RefusesBadInputWithTheLineAndTheReason)
{
    using namespace std::string_literals;
    const BadPpd cases[] = {
        {"*OpenUI *F: PickOne\n*F A: \"code\n\nmore\n", "line 2: quoted value is not closed"},
        {"*OpenUI *F: PickOne\n*F A: \"code\" x\n*CloseUI: *F\n", "line 2: text after the closing quote"},
        {"*OpenUI *F: PickOne\n*F A: \"\"\n*OpenUI *G: PickOne\n", "line 3: *OpenUI inside the open block of *F"},
        {"*OpenUI *F: PickOne\n*F A: \"\"\n*CloseUI: *G\n", "line 3: *CloseUI '*G' does not close *F"},
        {"*CloseUI: *F\n", "line 1: *CloseUI without an open block"},
        {"*OpenUI *F: PickOne\n*F A: \"\"\n", "line 1: *OpenUI *F is never closed"},
        {"*OpenUI *F: PickOne\n*F A: \"\"\n*CloseUI: *F\n*OpenUI *F: PickOne\n", "line 4: feature *F is opened twice"},
        {"*OpenUI *F: PickOne\n*F A: \"\"\n*F A: \"\"\n", "line 3: option A of *F is listed twice"},
        {"*OpenUI *F: PickOne\n*DefaultF: B\n*F A: \"\"\n*CloseUI: *F\n",
         "line 2: default 'B' of *F is not one of its options"},
        {"*DefaultF: B\n*OpenUI *F: PickOne\n*F A: \"\"\n*CloseUI: *F\n",
         "line 1: default 'B' of *F is not one of its options"},
        {"*OpenUI *F: PickOne\n*CloseUI: *F\n", "line 2: feature *F has no option"},
        {"*OpenUI *F: PickOne\n*F A \"\"\n", "line 2: missing ':' after *F"},
        {"*ModelName \"x\"\n", "line 1: missing ':' after *ModelName"},
        {"*" + std::string(100, 'K') + " x\n", "line 1: missing ':' after *" + std::string(64, 'K') + "..."},
        {"*OpenUI *F/Name\n", "line 1: missing ':' after *OpenUI"},
        {"*/x: y\n", "line 1: statement without a keyword"},
        {"*Key/x: y\n", "line 1: translation without an option after *Key"},
        {"junk\n", "line 1: text outside a statement"},
        {"*OpenUI *F: PickSome\n", "line 1: unknown UI type 'PickSome' of *F"},
        {"*OpenUI F: PickOne\n", "line 1: *OpenUI needs a feature keyword starting with '*'"},
        {"*OpenUI *F: PickOne\n*F AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA: \"\"\n",
         "line 2: invalid option keyword 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA'"},
        {"*OpenUI *F: PickOne\n*F A: \"a\nb\0c\"\n"s, "line 2: NUL byte in a quoted value"},
        {"*PaperDimension A4: \"595\"\n", "line 1: *PaperDimension A4 is not a width and a height"},
        {"*PaperDimension A4: \"595 842 1\"\n", "line 1: *PaperDimension A4 is not a width and a height"},
        {"*PaperDimension A4: \"-595 842\"\n", "line 1: *PaperDimension A4 is not a width and a height"},
        {"*PaperDimension A4: \"595 842\"\n*PaperDimension A4: \"1 1\"\n",
         "line 2: *PaperDimension A4 is listed twice"},
        {"*PaperDimension A4: \"nan 842\"\n", "line 1: *PaperDimension A4 is not a width and a height"},
        {"*PaperDimension A4: \"595 inf\"\n", "line 1: *PaperDimension A4 is not a width and a height"},
        {"*PaperDimension A4: \"1e999 842\"\n", "line 1: *PaperDimension A4 is not a width and a height"},
        {"*ParamCustomPageSize Width: 1 points 72\n",
         "line 1: *ParamCustomPageSize Width is not an order, a type and a range"},
        {"*ParamCustomPageSize Width: 6 points 72 1008\n",
         "line 1: *ParamCustomPageSize Width is not an order, a type and a range"},
        {"*ParamCustomPageSize Width: 1 inches 1 14\n",
         "line 1: *ParamCustomPageSize Width is not an order, a type and a range"},
        {"*ParamCustomPageSize Orientation: 5 int 3 0\n",
         "line 1: *ParamCustomPageSize Orientation is not an order, a type and a range"},
        {"*ParamCustomPageSize Height: 2 points 0 nan\n",
         "line 1: *ParamCustomPageSize Height is not an order, a type and a range"},
        {"*ParamCustomPageSize Depth: 1 points 0 1\n",
         "line 1: *ParamCustomPageSize Depth is no parameter of a custom page size"},
        {"*ParamCustomPageSize Width: 2 points 72 1008\n\n",
         "line 2: two parameters of the custom page size take place 2"},
        {"*CustomPageSize True: \"pop pop pop \xE9\"\n",
         "line 1: byte 0xE9 in the code of *CustomPageSize True (PostScript code is printable ASCII)"},
        // A value that ends in a quote lost its opening quote.
        {"*OpenUI *F: PickOne\n*F A: code\"\n*CloseUI: *F\n", "line 2: quoted value of *F without its opening quote"},
        {"*DefaultF: A\"\n", "line 1: quoted value of *DefaultF without its opening quote"},
        // A feature keyword's fault says "feature", for *OpenUI and *JCLOpenUI.
        {"*OpenUI *" + std::string(41, 'F') + ": PickOne\n",
         "line 1: invalid feature keyword '" + std::string(41, 'F') + "'"},
        {"*JCLOpenUI *J\x01: PickOne\n", "line 1: invalid feature keyword 'J\\x01'"},
        // PostScript code is printable ASCII, tabs and line ends.
        {"*OpenUI *F: PickOne\n*F A: \"ok\n\tok \xE9t\xE9\"\n*CloseUI: *F\n",
         "line 3: byte 0xE9 in the code of *F A (PostScript code is printable ASCII)"},
        {"*OpenUI *F: PickOne\n*F A: \"\x1B%-12345X\"\n*CloseUI: *F\n",
         "line 2: byte 0x1B in the code of *F A (PostScript code is printable ASCII)"},
        // Hex substrings of JCL code.
        {"*JCLBegin: \"<1B>%-12345X<0A\"\n", "line 1: hex substring in *JCLBegin is not closed"},
        {"*JCLEnd: \"<1G>\"\n", "line 1: 'G' in a hex substring of *JCLEnd"},
        {"*JCLOpenUI *JCLHold: PickOne\n*JCLHold On: \"@PJL\n<0A 1>\"\n",
         "line 3: odd number of digits in a hex substring of *JCLHold"},
        // File text in a message is escaped and cut short.
        {"*OpenUI *F: Pick\x1B[2J\n", "line 1: unknown UI type 'Pick\\x1B[2J' of *F"},
        {"*OpenUI *F: " + std::string(100, 'x') + "\n",
         "line 1: unknown UI type '" + std::string(64, 'x') + "...' of *F"},
    };
    for (const BadPpd& c : cases) {
        SCOPED_TRACE(c.text);
        PpdFile ppd;
        // The PpdFile starts with one feature, so the checks below show that a refusal empties it
        // rather than merely leaving it as it was.
        ppd.features.resize(1);
        std::string error;
        EXPECT_FALSE(ParsePpd(c.text, ppd, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(ppd.features.empty());
        EXPECT_TRUE(ppd.paperDimensions.empty());
    }
}

TEST(PpdReader, KeepsItsLimits)
{
    // The text has one *OpenUI line, n option lines and a *CloseUI. With n = 256, option O255 is
    // on the 257th line, where the feature already holds 255 options, so Apply refuses it.
    auto withOptions = [](size_t n) {
        std::string text = "*OpenUI *F: PickOne\n";
        for (size_t i = 0; i < n; ++i) text += "*F O" + std::to_string(i) + ": \"\"\n";
        return text + "*CloseUI: *F\n";
    };
    auto withFeatures = [](size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) {
            const std::string f = "F" + std::to_string(i);
            text += "*OpenUI *" + f + ": PickOne\n*" + f + " A: \"\"\n*CloseUI: *" + f + "\n";
        }
        return text;
    };
    PpdFile ppd;
    std::string error;
    EXPECT_TRUE(ParsePpd(withOptions(kPpdMaxOptions), ppd, error)) << error;
    EXPECT_FALSE(ParsePpd(withOptions(kPpdMaxOptions + 1), ppd, error));
    EXPECT_EQ(error, "line 257: *F has more than 255 options");
    EXPECT_TRUE(ParsePpd(withFeatures(kPpdMaxFeatures), ppd, error)) << error;
    EXPECT_FALSE(ParsePpd(withFeatures(kPpdMaxFeatures + 1), ppd, error));
    EXPECT_EQ(error, "line 3073: more than 1024 features");
}

TEST(PpdReader, SurvivesEveryTruncationAndByteChange)
{
    const std::string text = kSmallPpd;
    // Every prefix is parsed, from the empty text up to the whole sample. The empty text reads no
    // line and passes Finish with nothing. No result is checked: each parse only has to return.
    for (size_t n = 0; n <= text.size(); ++n) {
        PpdFile ppd;
        std::string error;
        ParsePpd(text.substr(0, n), ppd, error);
    }
    // Each byte of the sample is replaced in turn by each of these bytes, which are the ones the
    // reader gives a meaning to, plus NUL and a non-ASCII byte.
    const char replacements[] = {'\0', '"', '*', ':', '/', '\n', ' ', '\xff'};
    for (size_t i = 0; i < text.size(); ++i) {
        for (char r : replacements) {
            std::string changed = text;
            changed[i] = r;
            PpdFile ppd;
            std::string error;
            // Only a refusal is checked, and it must come with a message.
            if (!ParsePpd(changed, ppd, error)) {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

TEST(PpdReader, ReadsEveryKindOfLineEnd)
{
    const std::string lf =
        "*OpenUI *F/Feature: PickOne\n*DefaultF: B\n*F A: \"a\"\n*F B: \"b1\nb2\"\n*End\n*CloseUI: *F\n";
    // Each LF of the sample becomes CR alone, CR LF, or stays LF. NextLine splits on any of the
    // three. ReadQuoted turns "b1", CR, "b2" and "b1", CR LF, "b2" into the same "b1\nb2".
    for (const char* end : {"\r", "\r\n", "\n"}) {
        std::string text;
        for (char c : lf) text += c == '\n' ? std::string(end) : std::string(1, c);
        PpdFile ppd;
        std::string error;
        ASSERT_TRUE(ParsePpd(text, ppd, error)) << error;
        ASSERT_EQ(ppd.features.size(), 1u);
        ASSERT_EQ(ppd.features[0].options.size(), 2u);
        EXPECT_EQ(ppd.features[0].defaultIndex, 1u);
        EXPECT_EQ(ppd.features[0].options[1].invocation, "b1\nb2");
    }
    PpdFile ppd;
    std::string error;
    // Each lone CR counts as one line end, so the repeated option is on the third line.
    EXPECT_FALSE(ParsePpd("*OpenUI *F: PickOne\r*F A: \"\"\r*F A: \"\"\r", ppd, error));
    EXPECT_EQ(error, "line 3: option A of *F is listed twice");
}

// A feature's last *Default counts, also one before its *OpenUI or after its
// *CloseUI.
TEST(PpdReader, TheLastDefaultCountsWhereverItStands)
{
    // A feature with options A and B. The cases place *DefaultF statements around this block, and
    // F's resulting defaultIndex is checked.
    const std::string block = "*OpenUI *F: PickOne\n*F A: \"\"\n*F B: \"\"\n*CloseUI: *F\n";
    const struct {
        std::string text;
        size_t defaultIndex;
    } cases[] = {
        {"*DefaultF: B\n" + block, 1},
        {"*DefaultF: B\n*DefaultG: A\n" + block + "*DefaultF: A\n", 0},
        {"*DefaultF: A\n" + block + "*DefaultF: B\n", 1},
        {"*DefaultF: C\n" + block + "*DefaultF: B\n", 1},
        {"*OpenUI *F: PickOne\n*DefaultF: B\n*F A: \"\"\n*F B: \"\"\n*CloseUI: *F\n*DefaultF: A\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PpdFile ppd;
        std::string error;
        ASSERT_TRUE(ParsePpd(c.text, ppd, error)) << error;
        EXPECT_EQ(ppd.features.at(0).defaultIndex, c.defaultIndex);
    }
}

TEST(PpdReader, ClosesABlockWrittenWithoutTheColon)
{
    PpdFile ppd;
    std::string error;
    // Without a colon, ReadStatement takes the trimmed rest of the line as the value. The trailing
    // blank after "*G" is therefore dropped before Apply compares the value with "*G".
    ASSERT_TRUE(ParsePpd("*OpenUI *F: PickOne\n*F A: \"a\"\n*CloseUI *F\n*OpenUI *G: PickOne\n*G B: \"b\"\n"
                         "*CloseUI *G \n",
                         ppd, error))
        << error;
    EXPECT_EQ(ppd.features.size(), 2u);
    // The colonless form is still checked against the open feature's keyword.
    EXPECT_FALSE(ParsePpd("*OpenUI *F: PickOne\n*F A: \"a\"\n*CloseUI *G\n", ppd, error));
    EXPECT_EQ(error, "line 3: *CloseUI '*G' does not close *F");
}

TEST(PpdReader, DecodesTheJobControlCode)
{
    // The hex substrings are decoded: <1B> gives the byte 0x1B, and "<0D 0a>" gives CR LF, since
    // blanks between the digits and lowercase digits are both accepted. The JCLHold option is
    // decoded because its feature is opened by *JCLOpenUI. The PageSize code instead goes through
    // CheckCode, so it keeps its "<<" and ">>".
    const char text[] = "*JCLBegin: \"<1B>%-12345X@PJL JOB<0A>\"\n"
                        "*JCLToPSInterpreter: \"@PJL ENTER LANGUAGE = POSTSCRIPT <0D 0a>\"\n"
                        "*JCLEnd: \"<1B>%-12345X@PJL EOJ <0A><1B>%-12345X\"\n"
                        "*JCLOpenUI *JCLHold/Hold: PickOne\n*DefaultJCLHold: Off\n"
                        "*JCLHold Off: \"\"\n*JCLHold On: \"@PJL SET HOLD=ON<0A>\"\n*JCLCloseUI: *JCLHold\n"
                        "*OpenUI *PageSize: PickOne\n*PageSize A4: \"<< /PageSize [595 842] >> setpagedevice\"\n"
                        "*CloseUI: *PageSize\n";
    PpdFile ppd;
    std::string error;
    ASSERT_TRUE(ParsePpd(text, ppd, error)) << error;
    EXPECT_EQ(ppd.jclBegin, "\x1B%-12345X@PJL JOB\n");
    EXPECT_EQ(ppd.jclToPsInterpreter, "@PJL ENTER LANGUAGE = POSTSCRIPT \r\n");
    EXPECT_EQ(ppd.jclEnd, "\x1B%-12345X@PJL EOJ \n\x1B%-12345X");
    ASSERT_EQ(ppd.features.size(), 2u);
    EXPECT_TRUE(ppd.features[0].jcl);
    EXPECT_EQ(ppd.features[0].options[1].invocation, "@PJL SET HOLD=ON\n");
    // PostScript code keeps its angle brackets: they are PostScript's own.
    EXPECT_FALSE(ppd.features[1].jcl);
    EXPECT_EQ(ppd.features[1].options[0].invocation, "<< /PageSize [595 842] >> setpagedevice");
}

// A hundred thousand papers: a pairwise check for duplicates over them
// would take minutes.
TEST(PpdReader, ReadsAHugeFileInLinearTime)
{
    // The text opens one PageSize feature with one option, so Finish has nothing to refuse.
    const std::string head = "*OpenUI *PageSize: PickOne\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n";
    const auto papers = [&](int count) {
        std::string text = head;
        for (int i = 0; i < count; ++i) text += "*PaperDimension P" + std::to_string(i) + ": \"595 842\"\n";
        return text;
    };
    const auto reading = [](const std::string& ppdText, int count) {
        return [&ppdText, count] {
            PpdFile ppd;
            std::string error;
            ASSERT_TRUE(ParsePpd(ppdText, ppd, error)) << error;
            EXPECT_EQ(ppd.paperDimensions.size(), static_cast<size_t>(count));
        };
    };
    constexpr int kPapers = 100000;
    // The smaller text has kCostSizeRatio times fewer papers, so the two readings can be compared
    // by size.
    constexpr int kFewer = kPapers / winsim::kCostSizeRatio;
    std::string text = papers(kPapers);
    const std::string fewer = papers(kFewer);
    // Each paper costs a constant time on average: PaperRoom reserves the whole list at once, and
    // PaperKeywordTable checks each keyword with one hash probe sequence.
    EXPECT_TRUE(winsim::CostGrowsInProportion(reading(text, kPapers), reading(fewer, kFewer)));
    PpdFile ppd;
    std::string error;
    text += "*PaperDimension P99999: \"1 1\"\n";
    EXPECT_FALSE(ParsePpd(text, ppd, error));
    EXPECT_EQ(error, "line 100004: *PaperDimension P99999 is listed twice");
}

TEST(PpdReader, SaysWhyAFileCannotBeRead)
{
    // The process id keeps concurrent runs out of each other's folder.
    const std::string dir = testing::TempDir() + "ppd_files_" + std::to_string(getpid());
    ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
    // The stream writes nothing, so the file is empty.
    std::ofstream(dir + "/empty.ppd").close();
    // LoadPpdFile adds no prefix to a read error, so each expected message, path included, is
    // ReadHostFile's error as given.
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {dir + "/missing.ppd", dir + "/missing.ppd: The system cannot find the file specified. (error 2)"},
        {dir + "/missing/x.ppd", dir + "/missing/x.ppd: The system cannot find the file specified. (error 2)"},
        {dir + "/empty.ppd/x.ppd", dir + "/empty.ppd/x.ppd: The system cannot find the path specified. (error 3)"},
        {dir, dir + ": is a folder, not a file"},
        {dir + "/empty.ppd", dir + "/empty.ppd: the file is empty"},
    };
    for (const auto& c : cases) {
        PpdFile ppd;
        // LoadPpdFile clears ppd before reading, so the feature set here must be gone even when
        // the read fails.
        ppd.features.resize(1);
        std::string error;
        EXPECT_FALSE(LoadPpdFile(c.path, ppd, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(ppd.features.empty());
    }
    // The empty file is removed first, because rmdir removes only an empty folder.
    std::remove((dir + "/empty.ppd").c_str());
    rmdir(dir.c_str());
}

}  // namespace
