/*
 * Checks the option catalogue against itself, against the settings field table kSettingsFields and
 * against the value names in option_values.h. AllOptionTables gathers every table a field points
 * to plus the six page-level tables. The first test walks that list for structural rules, and the
 * next two compare each field's kind, range, default and scale with its table and parse the
 * numeric lists. The rest pin down text-field keywords, drive LookupOptionKeyword through
 * in-range, out-of-range and null-keyword cases, and spot-check value names against table entries.
 * The totals 99, 6 and 11 are fixed in the assertions, so adding or removing a table means
 * updating them.
 */
#include "settings/option_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "settings/option_values.h"
#include "settings/settings_fields.h"

namespace {

// Field tables come first, in kSettingsFields order: 105 of them, from 99 option fields and six
// text fields with a table. The six page-level tables follow, for the 111 asserted below. Nothing
// removes duplicates, so a table shared by two fields would be counted twice.
std::vector<const OptionTable*> AllOptionTables()
{
    std::vector<const OptionTable*> tables;
    for (const FieldInfo& field : kSettingsFields) {
        if (field.options != nullptr) tables.push_back(field.options);
    }
    for (const OptionTable* page : {&kPagesFromToOptions, &kSubsetFinishingOptions, &kSubsetBeginOptions,
                                    &kDuplexPathOptions, &kPbMultiBookBeginOptions, &kPageTrayOptions}) {
        tables.push_back(page);
    }
    return tables;
}

// A spare slot must be zero in all three members; a used entry marks a missing label with -1, so a
// stray 0 label with a name set is not spare.
bool IsZeroEntry(const OptionEntry& entry)
{
    return entry.labelTextId == 0 && entry.internalName == nullptr && entry.ppdOption == nullptr;
}

TEST(OptionCatalogue, EveryTableIsWellFormed)
{
    const std::vector<const OptionTable*> tables = AllOptionTables();
    ASSERT_EQ(tables.size(), 99u + 6u + 6u);
    for (const OptionTable* table : tables) {
        // Tables without a PPD keyword are labelled by their first entry's internal name, which
        // reads entries[0] and so needs a non-null entries pointer.
        SCOPED_TRACE(table->ppdKeyword ? table->ppdKeyword : table->entries[0].internalName);
        EXPECT_LT(table->defaultIndex, table->count);
        EXPECT_LE(table->count, table->slots);
        // Only two slot sizes exist: 81 for PageSize and TargetPaperSize (checked after the loop)
        // and 37 for every other table.
        EXPECT_TRUE(table->slots == kOptionSlots || table->slots == kPaperOptionSlots);
        for (DWORD i = 0; i < table->count; ++i) EXPECT_NE(table->entries[i].internalName, nullptr) << i;
        // Slots from count up to slots-1 must be all zero; a table with count 2 in 37 slots has 35
        // zero entries.
        for (DWORD i = table->count; i < table->slots; ++i) EXPECT_TRUE(IsZeroEntry(table->entries[i])) << i;
    }
    EXPECT_EQ(kPageSizeOptions.slots, kPaperOptionSlots);
    EXPECT_EQ(kTargetPaperSizeOptions.slots, kPaperOptionSlots);
}

// Option fields store an index, so their upper bound must equal the table's count and their
// default its default index. Number fields must repeat their table's range, default and scale. Raw
// fields have nothing to compare.
TEST(OptionCatalogue, FieldTableAgreesWithTheTables)
{
    size_t withOptions = 0;
    for (const FieldInfo& field : kSettingsFields) {
        SCOPED_TRACE(field.name);
        if (field.options != nullptr) ++withOptions;
        switch (field.kind) {
        case FieldKind::Option:
            ASSERT_NE(field.options, nullptr);
            EXPECT_EQ(field.below, field.options->count);  // "below n" is the table's count
            EXPECT_EQ(field.defaultValue, field.options->defaultIndex);
            break;
        case FieldKind::Number:
            if (field.numeric != nullptr) {
                EXPECT_STREQ(field.numeric->name, field.name);
                EXPECT_EQ(field.numeric->minimum, field.minimum);
                EXPECT_EQ(field.numeric->maximum, field.maximum);
                EXPECT_EQ(field.numeric->defaultValue, field.defaultValue);
                EXPECT_EQ(field.numeric->listScale, field.scale);
                EXPECT_EQ(field.numeric->fieldScale, field.scale);
            }
            break;
        case FieldKind::Text:
            // A null text-table name is skipped; kQueueCodeWordText is such a table, as the
            // text-field test below asserts.
            if (field.text != nullptr && field.text->name != nullptr) {
                EXPECT_STREQ(field.text->name, field.name);
            }
            if (field.options != nullptr) {
                // The default entry's PPD keyword must exist and be strictly shorter than
                // Length(), so a 16-character field admits a keyword of at most 15 characters.
                const char* fallback = field.options->entries[field.options->defaultIndex].ppdOption;
                ASSERT_NE(fallback, nullptr);
                EXPECT_LT(strlen(fallback), field.Length());
            }
            break;
        case FieldKind::Raw:
            break;
        }
    }
    EXPECT_EQ(withOptions, 105u);  // 99 options and six texts with a table
}

// Each listed text must parse completely as base-10 and the values must rise strictly. Because
// both scales equal the field's scale, the numbers compare directly with the field's range.
// previous starts at 0 but is only compared from the second value on, so a negative first value
// passes.
TEST(OptionCatalogue, NumericTablesListAscendingNumbers)
{
    size_t numeric = 0;
    for (const FieldInfo& field : kSettingsFields) {
        if (field.numeric == nullptr) continue;
        ++numeric;
        SCOPED_TRACE(field.name);
        long long previous = 0;
        for (DWORD i = 0; i < kNumericSlots && field.numeric->values[i] != nullptr; ++i) {
            char* end = nullptr;
            const long long value = strtoll(field.numeric->values[i], &end, 10);
            EXPECT_EQ(*end, '\0');
            if (i > 0) {
                EXPECT_GT(value, previous);
            }
            EXPECT_GE(value, field.minimum);
            EXPECT_LE(value, field.maximum);
            previous = value;
        }
    }
    EXPECT_EQ(numeric, 11u);
    // This list fills all 59 slots, so the kNumericSlots bound, not a null slot, ends the loop for
    // it.
    EXPECT_NE(kHorizontalShiftNumeric.values[kNumericSlots - 1], nullptr);  // the shifts fill every slot
}

TEST(OptionCatalogue, TextFieldTables)
{
    EXPECT_EQ(kQueueCodeWordText.name, nullptr);
    EXPECT_STREQ(kQueueCodeWordText.jobCommentKeyword, "Queue-Code-Word");
    EXPECT_STREQ(kJobCommentText.jobCommentKeyword, "Job-Comment");
    EXPECT_STREQ(kRedirectToQueueOptions.jobCommentKeyword, "Redirect-To-Queue");
    EXPECT_STREQ(kPrintAndHoldOptions.jobCommentKeyword, "Print-And-Hold");
    // A null default and an empty default text are different cases.
    EXPECT_EQ(kHeaderLeftText.defaultText, nullptr);
    EXPECT_STREQ(kJobNameText.defaultText, "");
}

struct LookupCase {
    const OptionTable* table;
    BYTE index;
    // When expected is null, the result must be a null pointer, compared as a pointer and not as a
    // string.
    const char* keyword;  // null: none
    bool inRange;
};

TEST(OptionCatalogue, LookupOptionKeyword)
{
    // FoldMode names seven values, 0 to 6, so 7 and 255 fall past them and answer the default
    // entry's keyword with false. PageSize::Custom, equal to the table's count, does the same with
    // "A4". The two PunchMode rows show two indices sharing one keyword. StapleMode N1Staple and
    // InputSlot Auto show an in-range value with no keyword.
    const LookupCase cases[] = {
        {&kStapleModeOptions, StapleMode::N1Staple, nullptr, true},
        {&kInputSlotOptions, InputSlot::Auto, nullptr, true},
        {&kFoldModeOptions, 7, "NonFold", false},
        {&kFoldModeOptions, 255, "NonFold", false},
        {&kPageSizeOptions, PageSize::Custom, "A4", false},
        {&kOutputTrayOptions, OutputTray::FaceDownOffsetStaple, "FaceDown", true},
        {&kPunchModeOptions, PunchMode::N3Holes, "3-4Holes", true},
        {&kPunchModeOptions, PunchMode::N4Holes, "3-4Holes", true},
        {&kFoldModeOptions, FoldMode::Z_Fold, "Z-Fold", true},
        {&kInputSlotOptions, InputSlot::Tray2, "Tray-2", true},
        {&kRedirectToQueueOptions, 0, "", true},
    };
    for (const LookupCase& c : cases) {
        const OptionKeyword result = LookupOptionKeyword(*c.table, c.index);
        // std::to_string receives the BYTE as an integer, so the trace prints the index as a
        // number.
        SCOPED_TRACE(std::string(c.table->ppdKeyword ? c.table->ppdKeyword : "-") + " " + std::to_string(c.index));
        if (c.keyword == nullptr) {
            EXPECT_EQ(result.keyword, nullptr);
        } else {
            EXPECT_STREQ(result.keyword, c.keyword);
        }
        EXPECT_EQ(result.inRange, c.inRange);
    }
}

TEST(OptionCatalogue, ValueNamesFollowTheTables)
{
    // Spot checks of the N prefix and of the custom sizes one past the tables.
    EXPECT_STREQ(kNupPagesPerSheetOptions.entries[NupPagesPerSheet::N16].internalName, "16");
    EXPECT_STREQ(kImageRotationOptions.entries[ImageRotation::N270].internalName, "270");
    EXPECT_STREQ(kResolutionOptions.entries[Resolution::N300x600dpi].internalName, "300x600dpi");
    EXPECT_STREQ(kBookletSplittingOptions.entries[BookletSplitting::N15].internalName, "15");
    // Custom equals the count, so it sits one past the last entry and is never a valid entry
    // index.
    EXPECT_EQ(PageSize::Custom, kPageSizeOptions.count);
    EXPECT_EQ(TargetPaperSize::Custom, kTargetPaperSizeOptions.count);
    // The last JobSplitting name plus one equals the count, so the names cover the table exactly.
    EXPECT_EQ(JobSplitting::ByCopies + 1u, kJobSplittingOptions.count);
}

}  // namespace
