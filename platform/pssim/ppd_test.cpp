#include "pssim/ppd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kSmallPpd[] =
    "*PPD-Adobe: \"4.3\"\r\n"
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
    ASSERT_TRUE(ParsePpd(kSmallPpd, ppd, error)) << error;
    ASSERT_EQ(ppd.features.size(), 2u);

    const PpdFeature& staple = ppd.features[0];
    EXPECT_EQ(staple.keyword, "KVStapleMode");
    EXPECT_EQ(staple.translation, "Staple Mode");
    EXPECT_EQ(staple.uiType, "PickOne");
    ASSERT_EQ(staple.options.size(), 3u);
    EXPECT_EQ(staple.defaultIndex, 1u);
    EXPECT_EQ(staple.options[0].keyword, "NonStaple");
    EXPECT_EQ(staple.options[0].translation, "Off");
    EXPECT_EQ(staple.options[0].invocation, "userdict /KVStapleMode (NonStaple) put");
    EXPECT_EQ(staple.options[1].invocation,
              "userdict /KVStapleMode (2Staples) put\nuserdict /KVFinishingChanged true put");
    EXPECT_EQ(staple.options[2].invocation, "");

    EXPECT_EQ(ppd.features[1].keyword, "JCLHold");
    EXPECT_EQ(ppd.features[1].defaultIndex, 0u);  // no *Default: the first option
    EXPECT_EQ(ppd.FindFeature("JCLHold"), 1);
    EXPECT_EQ(ppd.FindFeature("PaperDimension"), -1);
    EXPECT_EQ(staple.FindOption("Outside"), -1);

    ASSERT_EQ(ppd.paperDimensions.size(), 1u);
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
    ASSERT_TRUE(LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", ppd, error)) << error;
    // Every feature the plug-ins know, each option once.
    ASSERT_EQ(ppd.features.size(), 101u);
    size_t options = 0;
    for (const PpdFeature& f : ppd.features)
        options += f.options.size();
    EXPECT_EQ(options, 787u);  // the catalogue's 793 pairs less its 6 repeated options

    const PpdFeature& page = ppd.features[ppd.FindFeature("PageSize")];
    ASSERT_EQ(page.options.size(), 29u);
    EXPECT_EQ(page.options[page.defaultIndex].keyword, "A4");
    EXPECT_EQ(page.options[page.defaultIndex].invocation,
              "<< /PageSize [595 842] /ImagingBBox null >>\nsetpagedevice");
    const PpdFeature& slot = ppd.features[ppd.FindFeature("InputSlot")];
    EXPECT_EQ(slot.options.size(), 5u);
    EXPECT_EQ(slot.options[2].keyword, "Tray-1");
    EXPECT_EQ(slot.options[2].invocation, "");
    const PpdFeature& tray = ppd.features[ppd.FindFeature("KVOutputTray")];
    EXPECT_EQ(tray.options.size(), 7u);
    EXPECT_EQ(tray.options[3].invocation, "userdict /KVOutputTray (Stacker) put");
    EXPECT_EQ(ppd.features[ppd.FindFeature("KVHorizontalShift")].options.size(), 59u);
    EXPECT_EQ(ppd.features.back().keyword, "KVPbMultiBookBegin");

    // A size for every paper.
    ASSERT_EQ(ppd.paperDimensions.size(), page.options.size());
    for (const PpdOption& paper : page.options)
        EXPECT_NE(ppd.FindPaperDimension(paper.keyword), nullptr) << paper.keyword;
    EXPECT_EQ(ppd.FindPaperDimension("Maximum")->width, 963.78);
}

struct BadPpd {
    std::string text;
    const char* error;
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
        {"*OpenUI *F: PickOne\n*DefaultF: B\n*F A: \"\"\n*CloseUI: *F\n", "line 2: default 'B' of *F is not one of its options"},
        {"*OpenUI *F: PickOne\n*CloseUI: *F\n", "line 2: feature *F has no option"},
        {"*OpenUI *F: PickOne\n*F A \"\"\n", "line 2: missing ':' after *F"},
        {"*ModelName \"x\"\n", "line 1: missing ':' after *ModelName"},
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
    };
    for (const BadPpd& c : cases) {
        SCOPED_TRACE(c.text);
        PpdFile ppd;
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
    auto withOptions = [](size_t n) {
        std::string text = "*OpenUI *F: PickOne\n";
        for (size_t i = 0; i < n; ++i)
            text += "*F O" + std::to_string(i) + ": \"\"\n";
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
    for (size_t n = 0; n <= text.size(); ++n) {
        PpdFile ppd;
        std::string error;
        ParsePpd(text.substr(0, n), ppd, error);
    }
    const char replacements[] = {'\0', '"', '*', ':', '/', '\n', ' ', '\xff'};
    for (size_t i = 0; i < text.size(); ++i) {
        for (char r : replacements) {
            std::string changed = text;
            changed[i] = r;
            PpdFile ppd;
            std::string error;
            if (!ParsePpd(changed, ppd, error)) {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

TEST(PpdReader, ReportsAMissingFile)
{
    PpdFile ppd;
    std::string error;
    EXPECT_FALSE(LoadPpdFile("/nonexistent/x.ppd", ppd, error));
    EXPECT_EQ(error, "/nonexistent/x.ppd: cannot be opened");
}

}  // namespace
