/*
 * Checks the pair list, the nearest-value choice, profile resolution and the feature catalogue
 * against hand-kept tables of keywords, options and counts. Pair tests start from the default
 * record and change one field per case. Each build starts from a list or catalogue holding a stale
 * entry, so a build that appends instead of replacing fails. NearestListedValue is checked on
 * hand-built texts and against the catalogue's own lists, whose precomputed numbers must choose as
 * their texts do.
 */
#include "settings/ppd_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "settings/option_values.h"
#include "settings/settings_fields.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// The keyword order of the pairs of a default record.
const char* const kDefaultKeywords[] = {
    "KVOrientation", "KVMediaType", "KVDuplex", "KVImposition", "KVImpositionDirection",
    "KVGutterDistance", "KVCreepCompensation", "KVGutterAutoReducing", "KVNupPageOrder",
    "KVNupPagesPerSheet", "KVTargetPaperSize", "KVScaleToFit", "KVZoom", "KVRotate", "KVOverlayPriority",
    "KVOutputTray", "KVContinuousOutput", "KVMixedPageSize", "KVFinishSide", "KVStapleMode", "KVPunchMode",
    "KVSimplexPrintSpeedPriority", "KVFoldMode", "KVFoldInOut", "KVRotateBigPages", "KVDuplexBigPages",
    "KVReverseOrder", "KVOutputFace", "KVCollate", "KVJogMode", "KVJobSepSheet", "KVJobSepSheetTray",
    "KVBookletSplitting", "KVBookletCover", "KVSealEnvelope", "KVEnvelopePaperSize", "KVEnvelopeInputTray",
    "KVEnvelopeDuplex", "KVEnvelopeIncludeContents", "KVContentPaperSize", "KVContentInputTray",
    "KVContentPaperType", "KVContentDuplex", "KVContentRotate180", "KVEnvelopeProofPrint", "KVHeaderPage",
    "KVFrontCover", "KVBackCover", "KVPerfectBinding", "KVPbCoverSheetTray", "KVPbCoverPaperType",
    "KVPbCoverDuplex", "KVPbBodyPageSize", "KVPbBodySheetTray", "KVPbBodyPaperType", "KVPbBodyDuplex",
    "Resolution", "KVOutputMode", "KVScreening", "KVScreenFreq", "KVDraftMode", "KVEnvelopeProcessing",
    "KVLineSmoothing", "KVGCDensity", "KVGCContrast", "KVPrintDensity", "KVMaxDrops", "KVCyanGamma",
    "KVMagentaGamma", "KVYellowGamma", "KVBlackGamma", "KVRenderingIntent", "KVPureBlack",
    "KVRemapDeviceRGB", "KVRGBInputProfile", "KVRemapDeviceCMYK", "KVCMYKInputProfile",
    "KVFormPrintPattern", "KVFormDataPrintFace", "KVFormFrontBackSep", "KVForm1", "KVForm2", "KVPrepend",
    "KVAppend", "KVHorizontalShift", "KVVerticalShift", "KVShiftFrontBack", "KVHoriShiftBack",
    "KVVertiShiftBack", "KVPrintPosition", "KVOutputDev", "KVWaitAfterProof", "KVDelegation",
    "KVPagesFromTo", "KVSubsetFinishing", "KVSubsetBegin", "KVDuplexPath", "KVPbMultiBookBegin"
};

// The expected keyword and option count of one catalogue feature.
struct FeatureCount {
    const char* keyword;
    size_t options;
};

// PageSize and InputSlot appear at their record positions although the pair list skips them. The
// list ends with six page-level features, KVPageTray among them. KVPagesFromTo has a single
// option.
const FeatureCount kCatalogFeatures[] = {
    {"PageSize", 29}, {"KVOrientation", 2}, {"InputSlot", 5}, {"KVMediaType", 7},
    {"KVDuplex", 3}, {"KVImposition", 5}, {"KVImpositionDirection", 2}, {"KVGutterDistance", 15},
    {"KVCreepCompensation", 16}, {"KVGutterAutoReducing", 2}, {"KVNupPageOrder", 2}, {"KVNupPagesPerSheet", 4},
    {"KVTargetPaperSize", 30}, {"KVScaleToFit", 2}, {"KVZoom", 14}, {"KVRotate", 5},
    {"KVOverlayPriority", 3}, {"KVOutputTray", 8}, {"KVContinuousOutput", 2}, {"KVMixedPageSize", 2},
    {"KVFinishSide", 3}, {"KVStapleMode", 4}, {"KVPunchMode", 4}, {"KVSimplexPrintSpeedPriority", 2},
    {"KVFoldMode", 7}, {"KVFoldInOut", 2}, {"KVRotateBigPages", 2}, {"KVDuplexBigPages", 2},
    {"KVReverseOrder", 2}, {"KVOutputFace", 2}, {"KVCollate", 2}, {"KVJogMode", 3},
    {"KVJobSepSheet", 3}, {"KVJobSepSheetTray", 5}, {"KVBookletSplitting", 17}, {"KVBookletCover", 5},
    {"KVSealEnvelope", 2}, {"KVEnvelopePaperSize", 3}, {"KVEnvelopeInputTray", 6}, {"KVEnvelopeDuplex", 3},
    {"KVEnvelopeIncludeContents", 2}, {"KVContentPaperSize", 4}, {"KVContentInputTray", 6}, {"KVContentPaperType", 7},
    {"KVContentDuplex", 3}, {"KVContentRotate180", 2}, {"KVEnvelopeProofPrint", 2}, {"KVHeaderPage", 2},
    {"KVFrontCover", 6}, {"KVBackCover", 6}, {"KVPerfectBinding", 3}, {"KVPbCoverSheetTray", 7},
    {"KVPbCoverPaperType", 6}, {"KVPbCoverDuplex", 2}, {"KVPbBodyPageSize", 4}, {"KVPbBodySheetTray", 6},
    {"KVPbBodyPaperType", 6}, {"KVPbBodyDuplex", 2}, {"Resolution", 2}, {"KVOutputMode", 5},
    {"KVScreening", 2}, {"KVScreenFreq", 3}, {"KVDraftMode", 2}, {"KVEnvelopeProcessing", 2},
    {"KVLineSmoothing", 3}, {"KVGCDensity", 5}, {"KVGCContrast", 5}, {"KVPrintDensity", 5},
    {"KVMaxDrops", 8}, {"KVCyanGamma", 20}, {"KVMagentaGamma", 20}, {"KVYellowGamma", 20},
    {"KVBlackGamma", 20}, {"KVRenderingIntent", 4}, {"KVPureBlack", 2}, {"KVRemapDeviceRGB", 2},
    {"KVRGBInputProfile", 10}, {"KVRemapDeviceCMYK", 3}, {"KVCMYKInputProfile", 13}, {"KVFormPrintPattern", 6},
    {"KVFormDataPrintFace", 2}, {"KVFormFrontBackSep", 2}, {"KVForm1", 12}, {"KVForm2", 12},
    {"KVPrepend", 12}, {"KVAppend", 12}, {"KVHorizontalShift", 59}, {"KVVerticalShift", 59},
    {"KVShiftFrontBack", 2}, {"KVHoriShiftBack", 59}, {"KVVertiShiftBack", 59}, {"KVPrintPosition", 9},
    {"KVOutputDev", 4}, {"KVWaitAfterProof", 2}, {"KVDelegation", 2}, {"KVPagesFromTo", 1},
    {"KVSubsetFinishing", 2}, {"KVSubsetBegin", 2}, {"KVDuplexPath", 2}, {"KVPageTray", 2},
    {"KVPbMultiBookBegin", 2}
};

// Returns the first match, or null when the keyword is absent. The pointer is only valid while
// `list` lives.
const std::string* FindOption(const PpdOptionList& list, const std::string& keyword)
{
    for (const PpdOptionPair& pair : list) {
        if (pair.keyword == keyword) return &pair.option;
    }
    return nullptr;
}

PpdOptionList PairsOf(const SettingsRecord& record)
{
    // The stale pair is overwritten by the first real pair, so it can only survive if the build
    // appends.
    PpdOptionList list = {{"stale", "pair"}};
    BuildPpdOptionList(record, list);
    return list;
}

TEST(PpdOptionList, DefaultRecordGivesEveryPairInOrder)
{
    const PpdOptionList list = PairsOf(GetDefaultSettings());
    // The table length and the literal count are both checked, so editing one without the other
    // fails.
    ASSERT_EQ(list.size(), std::size(kDefaultKeywords));
    ASSERT_EQ(list.size(), 98u);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].keyword, kDefaultKeywords[i]) << i;

    // These fix the default options for a few features; the first pair is KVOrientation.
    EXPECT_EQ(list.front().option, "Port");
    EXPECT_EQ(*FindOption(list, "KVCollate"), "True");
    EXPECT_EQ(*FindOption(list, "KVZoom"), "100");
    EXPECT_EQ(*FindOption(list, "KVHorizontalShift"), "0");
    EXPECT_EQ(*FindOption(list, "KVRGBInputProfile"), "1D3FDA2EDB4A89AB60A23C5F7C7D81DD");
    EXPECT_EQ(*FindOption(list, "KVScreenFreq"), "71");
    // The page-level pairs close the list, each at its first value.
    const std::vector<std::pair<std::string, std::string>> pageLevel = {{"KVPagesFromTo", "1-0"},
        {"KVSubsetFinishing", "False"}, {"KVSubsetBegin", "False"}, {"KVDuplexPath", "Off"},
        {"KVPbMultiBookBegin", "False"}};
    for (size_t i = 0; i < pageLevel.size(); ++i) {
        // Index 93 is where the record pairs end: 98 pairs minus the 5 page-level ones.
        EXPECT_EQ(list[93 + i].keyword, pageLevel[i].first);
        EXPECT_EQ(list[93 + i].option, pageLevel[i].second);
    }
    // KVPageTray is catalogued but never sent, and PageSize and InputSlot are left to the DEVMODE.
    EXPECT_EQ(FindOption(list, "KVPageTray"), nullptr);
    EXPECT_EQ(FindOption(list, "PageSize"), nullptr);
    EXPECT_EQ(FindOption(list, "InputSlot"), nullptr);
}

// A field changed in the default record; the option sent for a keyword, or
// null for no pair at all.
struct PairCase {
    const char* what;
    void (*change)(SettingsRecord&);
    const char* keyword;
    // A null option means the case expects no pair for the keyword.
    const char* option;
};

TEST(PpdOptionList, SpecialEmittersAndKeywordsThatDiffer)
{
    const PairCase cases[] = {
        {"mixed sizes take the small pages' duplex", [](SettingsRecord& r) {
             r.SetIndex(FieldId::Duplex, Duplex::MixedSizeS);
             r.SetIndex(FieldId::DuplexSmallPages, DuplexSmallPages::ShortEdge);
         }, "KVDuplex", "ShortEdge"},
        {"mixed sizes, long edge", [](SettingsRecord& r) { r.SetIndex(FieldId::Duplex, Duplex::MixedSizeL); },
         "KVDuplex", "LongEdge"},
        {"mixed sizes with a bad small-page duplex", [](SettingsRecord& r) {
             r.SetIndex(FieldId::Duplex, Duplex::MixedSizeS);
             r.SetIndex(FieldId::DuplexSmallPages, 7);
         }, "KVDuplex", "Simplex"},
        {"duplex out of table", [](SettingsRecord& r) { r.SetIndex(FieldId::Duplex, 9); }, "KVDuplex", "Simplex"},
        {"duplex short edge", [](SettingsRecord& r) { r.SetIndex(FieldId::Duplex, Duplex::ShortEdge); }, "KVDuplex",
         "ShortEdge"},
        {"one staple on the right", [](SettingsRecord& r) {
             r.SetIndex(FieldId::StapleMode, StapleMode::N1Staple);
             r.SetIndex(FieldId::FinishSide, FinishSide::Right);
         }, "KVStapleMode", "1StapleRight"},
        {"one staple at the top", [](SettingsRecord& r) {
             r.SetIndex(FieldId::StapleMode, StapleMode::N1Staple);
             r.SetIndex(FieldId::FinishSide, FinishSide::Top);
         }, "KVStapleMode", "1StapleLeft"},
        {"two staples", [](SettingsRecord& r) { r.SetIndex(FieldId::StapleMode, StapleMode::N2Staples); },
         "KVStapleMode", "2Staples"},
        {"top tray", [](SettingsRecord& r) { r.SetIndex(FieldId::OutputTray, OutputTray::Top); }, "KVOutputTray",
         "Upper"},
        {"offset-staple tray", [](SettingsRecord& r) {
             r.SetIndex(FieldId::OutputTray, OutputTray::FaceDownOffsetStaple);
         }, "KVOutputTray", "FaceDown"},
        {"z-fold", [](SettingsRecord& r) { r.SetIndex(FieldId::FoldMode, FoldMode::Z_Fold); }, "KVFoldMode", "Z-Fold"},
        {"envelope tray auto", [](SettingsRecord&) {}, "KVEnvelopeInputTray", "AutoSelectTray"},
        {"fold out of table", [](SettingsRecord& r) { r.SetIndex(FieldId::FoldMode, 200); }, "KVFoldMode", "NonFold"},
        {"dynamic form", [](SettingsRecord& r) { r.SetIndex(FieldId::Form2, Form2::Dynamic); }, "KVForm2", "NoForm"},
        {"custom target paper", [](SettingsRecord& r) {
             // Custom, and any index above it, is sent as Auto.
             r.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Custom);
         }, "KVTargetPaperSize", "Auto"},
        {"target paper B5", [](SettingsRecord& r) { r.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::B5); },
         "KVTargetPaperSize", "B5"},
        {"matted L paper has no option", [](SettingsRecord& r) {
             r.SetIndex(FieldId::MediaType, MediaType::LPaperMatted);
         }, "KVMediaType", nullptr},
        {"gutter halfway goes up", [](SettingsRecord& r) { r.SetU32(FieldId::GutterDistance, 15000); },
         "KVGutterDistance", "20000"},
        {"gutter below halfway", [](SettingsRecord& r) { r.SetU32(FieldId::GutterDistance, 14999); },
         "KVGutterDistance", "10000"},
        {"gutter above the list", [](SettingsRecord& r) { r.SetU32(FieldId::GutterDistance, 50800); },
         "KVGutterDistance", "50000"},
        {"zoom 42", [](SettingsRecord& r) { r.SetU16(FieldId::Zoom, 42); }, "KVZoom", "35"},
        {"zoom 43", [](SettingsRecord& r) { r.SetU16(FieldId::Zoom, 43); }, "KVZoom", "50"},
        {"zoom 1000", [](SettingsRecord& r) { r.SetU16(FieldId::Zoom, 1000); }, "KVZoom", "1000"},
        {"creep", [](SettingsRecord& r) { r.SetU32(FieldId::CreepCompensation, 1100); }, "KVCreepCompensation", "1200"},
        {"shift halfway", [](SettingsRecord& r) { r.SetI32(FieldId::HorizontalShift, -130000); },
         "KVHorizontalShift", "-120000"},
        {"shift below the list", [](SettingsRecord& r) { r.SetI32(FieldId::VerticalShift, -254000); },
         "KVVerticalShift", "-250000"},
        {"shift -1", [](SettingsRecord& r) { r.SetI32(FieldId::HoriShiftBack, -1); }, "KVHoriShiftBack", "0"},
        {"shift above the list", [](SettingsRecord& r) { r.SetI32(FieldId::VertiShiftBack, 254000); },
         "KVVertiShiftBack", "250000"},
        {"zero profile sent as it stands", [](SettingsRecord& r) {
             // Profile texts are sent without a table lookup, so a text absent from the table goes
             // out unchanged.
             r.SetText(FieldId::CMYKInputProfile, "00000000000000000000000000000000");
         }, "KVCMYKInputProfile", "00000000000000000000000000000000"},
        {"profile not in the table sent as it stands", [](SettingsRecord& r) {
             r.SetText(FieldId::RGBInputProfile, "0123456789ABCDEF0123456789ABCDEF");
         }, "KVRGBInputProfile", "0123456789ABCDEF0123456789ABCDEF"},
        {"empty profile", [](SettingsRecord& r) { r.SetText(FieldId::RGBInputProfile, ""); }, "KVRGBInputProfile",
         nullptr},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord record = GetDefaultSettings();
        c.change(record);
        const PpdOptionList list = PairsOf(record);
        const std::string* option = FindOption(list, c.keyword);
        // The size check shows that a missing pair drops only that one entry: 97 instead of 98.
        if (c.option == nullptr) {
            EXPECT_EQ(option, nullptr);
            EXPECT_EQ(list.size(), 97u);
        } else {
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(*option, c.option);
            EXPECT_EQ(list.size(), 98u);
        }
    }
}

struct NearestCase {
    // Up to kNumericSlots texts; the slots after them stay null and end the list.
    std::vector<const char*> listed;
    LONG value;
    const char* nearest;
};

TEST(NearestListedValue, PicksTheNearestUpperOnATie)
{
    const NearestCase cases[] = {
        {{"10", "20", "40"}, 5, "10"},
        {{"10", "20", "40"}, 15, "20"},
        {{"10", "20", "40"}, 29, "20"},
        {{"10", "20", "40"}, 30, "40"},
        {{"10", "20", "40"}, 99, "40"},
        {{"10", "20", "40"}, 20, "20"},
        {{"10"}, 10, ""},            // fewer than two listed values
        {{}, 10, ""},
        {{"10", "x", "40"}, 30, ""},  // a listed text that is not a number
        {{"10", "20", "x"}, 15, "20"},  // decided before the bad text is read
        {{"-5", "0", "5"}, -3, "-5"},
        {{"-5", "0", "5"}, -2, "0"},
    };
    for (const NearestCase& c : cases) {
        // Zero-initialised, so the slots after the listed texts are null.
        const char* values[kNumericSlots] = {};
        for (size_t i = 0; i < c.listed.size(); ++i) values[i] = c.listed[i];
        EXPECT_EQ(NearestListedValue(values, c.value), c.nearest) << c.value;
        // The unsigned overloads are tried only for non-negative values, since a negative cast
        // would wrap to a large one.
        if (c.value >= 0) {
            EXPECT_EQ(NearestListedValue(values, static_cast<DWORD>(c.value)), c.nearest) << c.value;
            EXPECT_EQ(NearestListedValue(values, static_cast<WORD>(c.value)), c.nearest) << c.value;
        }
    }
    // Unsigned values compare as unsigned: a huge one is above every listed value.
    const char* values[kNumericSlots] = {"10", "20"};
    // 0xFFFFFFFF passes the 10-to-20 pair, meets the null third slot and returns 20.
    EXPECT_EQ(NearestListedValue(values, DWORD{0xFFFFFFFF}), "20");
    // A full list is read up to its 59th slot and no further.
    EXPECT_EQ(NearestListedValue(kHorizontalShiftNumeric.values, LONG{0x7FFFFFFF}), "250000");
    EXPECT_EQ(NearestListedValue(kHorizontalShiftNumeric.values, LONG{240000}), "250000");
    EXPECT_EQ(NearestListedValue(kHorizontalShiftNumeric.values, LONG{-0x7FFFFFFF - 1}), "-250000");
}

// The catalogue's lists go by the numbers read from them when the program
// was built; a copy of a list's texts is read as texts.  Both choose alike
// at every listed value, next to it, between two and beyond the ends.
TEST(NearestListedValue, CatalogueNumbersChooseAsTheirTexts)
{
    // Counts the fields that have a numeric table, checked at the end.
    size_t tables = 0;
    for (const FieldInfo& field : kSettingsFields) {
        if (field.numeric == nullptr) continue;
        ++tables;
        SCOPED_TRACE(field.name);
        const auto& listed = field.numeric->values;
        // The catalogue's own array has precomputed numbers; a copy of its pointers does not, so
        // the two calls below take different paths.
        ASSERT_NE(FindListedNumbers(listed), nullptr);
        const char* texts[kNumericSlots] = {};
        std::copy(std::begin(listed), std::end(listed), texts);
        EXPECT_EQ(FindListedNumbers(texts), nullptr);

        // The probes are the field's range ends and one past each. For every listed number they
        // add that number and its neighbours, and for each adjacent pair both integer halves of
        // their sum. For 10 and 25 these are 17 and 18.
        std::vector<LONGLONG> probes = {field.minimum, field.maximum, field.minimum - 1, field.maximum + 1};
        for (size_t i = 0; i < kNumericSlots && listed[i] != nullptr; ++i) {
            const LONGLONG number = std::stoll(listed[i]);
            probes.insert(probes.end(), {number - 1, number, number + 1});
            if (i + 1 < kNumericSlots && listed[i + 1] != nullptr) {
                const LONGLONG next = std::stoll(listed[i + 1]);
                probes.insert(probes.end(), {(number + next) / 2, (number + next + 1) / 2});
            }
        }
        for (const LONGLONG probe : probes) {
            // Probes outside the cast type's range are skipped, since a wrapped value would test
            // some other number.
            if (field.size == 2) {
                if (probe < 0 || probe > 0xFFFF) continue;
                EXPECT_EQ(NearestListedValue(listed, static_cast<WORD>(probe)),
                          NearestListedValue(texts, static_cast<WORD>(probe))) << probe;
            } else if (field.isSigned) {
                EXPECT_EQ(NearestListedValue(listed, static_cast<LONG>(probe)),
                          NearestListedValue(texts, static_cast<LONG>(probe))) << probe;
            } else {
                if (probe < 0) continue;
                EXPECT_EQ(NearestListedValue(listed, static_cast<DWORD>(probe)),
                          NearestListedValue(texts, static_cast<DWORD>(probe))) << probe;
            }
        }
    }
    // Eleven fields carry numeric tables; losing or adding one changes this count.
    EXPECT_EQ(tables, 11u);
}

TEST(ResolveProfileOption, GivenTextDefaultOrNone)
{
    // A given text comes back as it stands, marked as given.
    const ProfileOption given = ResolveProfileOption(kCMYKInputProfileOptions, "ABC");
    EXPECT_STREQ(given.option, "ABC");
    EXPECT_TRUE(given.given);

    // A null text falls back to the default entry's option, not marked as given.
    const ProfileOption fallback = ResolveProfileOption(kCMYKInputProfileOptions, nullptr);
    EXPECT_STREQ(fallback.option, "4CB167869183B59BBAD20FB90CCF3E0C");
    EXPECT_FALSE(fallback.given);

    // A table without a name gives nothing, even for a given text.
    const ProfileOption unnamed = ResolveProfileOption(kRedirectToQueueOptions, "Hold");
    EXPECT_EQ(unnamed.option, nullptr);
    EXPECT_FALSE(unnamed.given);

    // A default index equal to the count is the first one outside the table.
    OptionTable broken = kOutputProfileOptions;
    broken.defaultIndex = broken.count;
    const ProfileOption none = ResolveProfileOption(broken, nullptr);
    EXPECT_EQ(none.option, nullptr);
    EXPECT_FALSE(none.given);
}

TEST(FeatureCatalog, EveryFeatureWithAllItsOptions)
{
    // The stale feature must be cleared, or the size check fails.
    FeatureCatalog catalog = {{"stale", {}}};
    BuildFeatureCatalog(catalog);
    ASSERT_EQ(catalog.size(), std::size(kCatalogFeatures));
    // 101 features hold 793 options in all; both totals are pinned along with each feature's
    // count.
    ASSERT_EQ(catalog.size(), 101u);
    size_t pairs = 0;
    for (size_t i = 0; i < catalog.size(); ++i) {
        SCOPED_TRACE(kCatalogFeatures[i].keyword);
        EXPECT_EQ(catalog[i].keyword, kCatalogFeatures[i].keyword);
        EXPECT_EQ(catalog[i].options.size(), kCatalogFeatures[i].options);
        for (const PpdOptionPair& pair : catalog[i].options) EXPECT_EQ(pair.keyword, catalog[i].keyword);
        pairs += catalog[i].options.size();
    }
    EXPECT_EQ(pairs, 793u);

    // catalog[2] is InputSlot; its options keep table order.
    const std::vector<std::string> slots = {"Standard", "MassFeedTray", "Tray-1", "Tray-2", "Tray-3"};
    ASSERT_EQ(catalog[2].options.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(catalog[2].options[i].option, slots[i]);
    // PageSize has 29 options, so index 28 is its last.
    EXPECT_EQ(catalog[0].options[28].option, "Maximum");
    // Options shared by two values stay twice.
    EXPECT_EQ(catalog[17].keyword, "KVOutputTray");
    EXPECT_EQ(catalog[17].options[1].option, "FaceDown");
    EXPECT_EQ(catalog[17].options[2].option, "FaceDown");
}

}  // namespace
// clang-format on
