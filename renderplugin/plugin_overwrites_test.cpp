#include "renderplugin/plugin_overwrites.h"

#include <gtest/gtest.h>

#include "renderplugin/golden_file.h"
#include "settings/option_values.h"
#include "settings/ppd_options.h"
#include "settings/schema_fingerprint.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

DriverOption Listed(std::string code = std::string()) { return DriverOption{OptionState::Listed, std::move(code)}; }
DriverOption Selected(std::string code = std::string()) { return DriverOption{OptionState::Selected, std::move(code)}; }

// The driver's features against the default settings: the four that differ
// from the driver's selection get entries, every other kind of feature none.
DriverFeatureMap DriverMap()
{
    DriverFeatureMap map;
    map["PageSize"] = {{"A4", Selected("<< /PageSize [595 842] >> setpagedevice")}, {"Letter", Listed()}};
    map["CustomPageSize"] = {{"True", Selected("pop pop pop pop pop")}};
    map["PageRegion"] = {{"A4", Listed("x")}};
    map["InputSlot"] = {{"Standard", Listed("")}, {"Tray-1", Selected("")}};
    // The settings' pair order has KVCollate first; entries follow byte order.
    map["KVCollate"] = {{"True", Listed("userdict /KVCollate (True) put")}, {"False", Selected("f")}};
    map["KVBookletCover"] = {{"All", Listed("userdict /KVBookletCover (All) put")}, {"OnlyCover", Selected()}};
    map["KVDuplex"] = {{"Simplex", Listed()}, {"LongEdge", Selected("l")}};
    map["KVMediaType"] = {{"Auto", Listed("userdict /KVMediaType (Auto) put\nuserdict /KVFinishingChanged true put")},
                          {"HC", Selected()}};
    // Already selected by the driver.
    map["KVStapleMode"] = {{"NonStaple", Selected("n")}, {"1StapleLeft", Listed("s")}};
    // The settings' option is not among the driver's.
    map["KVOrientation"] = {{"Land", Selected("land")}};
    // A feature the settings do not name.
    map["KVUnknown"] = {{"On", Listed("on")}};
    // Nothing to decide by.
    map[""] = {{"x", Listed("x")}};
    map["KVJogMode"] = {};
    return map;
}

TEST(PlugInOverwrites, PrologAndSetupDictionaries)
{
    ASSERT_EQ(ComputeSchemaFingerprint(), 0xDBF161C0u) << "the layout changed: renew the goldens";
    const std::string prolog = ReadGoldenFile("overwrites_prolog.txt");
    const std::string setup = ReadGoldenFile("overwrites_setup.txt");
    ASSERT_FALSE(prolog.empty());
    ASSERT_FALSE(setup.empty());
    const DriverFeatureMap map = DriverMap();
    EXPECT_EQ(BuildPrologOverwrites(GetDefaultSettings(), map), prolog);
    EXPECT_EQ(BuildSetupOverwrites(GetDefaultSettings(), map), setup);
}

TEST(PlugInOverwrites, EmptyMapGivesNoDictionary)
{
    EXPECT_EQ(BuildPrologOverwrites(GetDefaultSettings(), DriverFeatureMap()), "");
    EXPECT_EQ(BuildSetupOverwrites(GetDefaultSettings(), DriverFeatureMap()), "");
}

TEST(PlugInOverwrites, SettingThatTheDriverHasSelectedGetsNoEntry)
{
    SettingsRecord settings = GetDefaultSettings();
    settings.SetIndex(FieldId::StapleMode, StapleMode::N1StapleLeft);
    PpdOptionList pairs;
    BuildPpdOptionList(settings, pairs);
    std::string staple;
    for (const PpdOptionPair& pair : pairs)
        if (pair.keyword == "KVStapleMode")
            staple = pair.option;
    ASSERT_FALSE(staple.empty());

    DriverFeatureMap map;
    map["KVStapleMode"] = {{"NonStaple", Selected()}, {staple, Listed("userdict /KVStapleMode (1StapleLeft) put")}};
    const std::string entry = "      /KVStapleMode\r\n      {\r\n      userdict /KVStapleMode (1StapleLeft) put\r\n"
                              "         false\r\n      }\r\n";
    EXPECT_NE(BuildPrologOverwrites(settings, map).find(entry), std::string::npos);

    map["KVStapleMode"]["NonStaple"].state = OptionState::Listed;
    map["KVStapleMode"][staple].state = OptionState::Selected;
    EXPECT_EQ(BuildPrologOverwrites(settings, map).find("/KVStapleMode"), std::string::npos);
}

TEST(IndentLines, SpacesBeforeEveryLine)
{
    struct Case {
        const char* text;
        size_t n;
        const char* indented;
    };
    const Case cases[] = {
        {"a", 3, "   a"},
        {"a\nb", 2, "  a\n  b"},
        {"a\r\nb\r\n", 2, "  a\r\n  b\r\n"},
        {"\n\n", 1, " \n \n"},
        {"", 6, "      "},
        {"a\nb", 0, "a\nb"},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndentLines(c.text, c.n), c.indented) << c.text;
}

}  // namespace
// clang-format on
