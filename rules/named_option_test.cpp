#include "rules/named_option.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "settings/option_values.h"

namespace {

SettingsRecord Defaults() { return GetDefaultSettings(); }

TEST(NamedOption, SetsByCatalogueNamesThroughTheSetter)
{
    SettingsRecord record = Defaults();
    record.SetIndex(FieldId::FoldMode, FoldMode::Half);
    const SettingsRecord before = record;
    // When OutputTray = Stacker, FoldMode in {Half, 2Fold}: FoldMode := NonFold.
    ASSERT_EQ(SetOptionByName(record, "OutputTray", "Stacker"), NamedOptionResult::Set);
    EXPECT_EQ(record.GetIndex(FieldId::OutputTray), OutputTray::Stacker);
    EXPECT_EQ(record.GetIndex(FieldId::FoldMode), FoldMode::NonFold);
    std::vector<std::string> changed = ChangedFieldNames(before, record);
    EXPECT_NE(std::find(changed.begin(), changed.end(), "OutputTray"), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), "FoldMode"), changed.end());
    EXPECT_TRUE(ChangedFieldNames(record, record).empty());
}

TEST(NamedOption, RefusesUnknownNamesAndChangesNothing)
{
    SettingsRecord record = Defaults();
    const SettingsRecord before = record;
    EXPECT_EQ(SetOptionByName(record, "StapleMod", "2Staples"), NamedOptionResult::UnknownField);
    EXPECT_EQ(SetOptionByName(record, "StapleMode", "2staples"), NamedOptionResult::UnknownValue);
    EXPECT_EQ(SetOptionByName(record, "StapleMode", ""), NamedOptionResult::UnknownValue);
    EXPECT_EQ(SetOptionByName(record, "JobComment", "x"), NamedOptionResult::UnknownField);  // a text
    EXPECT_TRUE(ChangedFieldNames(before, record).empty());
}

TEST(NamedOption, ListsTheOptionsWithTheirValues)
{
    std::vector<NamedOptionField> fields = ListNamedOptions();
    auto staple = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.name == "StapleMode"; });
    ASSERT_NE(staple, fields.end());
    EXPECT_EQ(staple->values,
              (std::vector<std::string>{"NonStaple", "1Staple", "1StapleLeft", "1StapleRight", "2Staples"}));
    // Every listed name sets.
    for (const NamedOptionField& f : fields) {
        SettingsRecord record = Defaults();
        for (const std::string& value : f.values)
            EXPECT_EQ(SetOptionByName(record, f.name, value), NamedOptionResult::Set) << f.name << "=" << value;
    }
}

}  // namespace
