/*
 * Tests the name-based interface to the settings record. SetOptionByName writes a field through
 * its setter, so one named change can move other fields, and ChangedFieldNames reports every field
 * whose bytes moved. ListNamedOptions supplies the tables that the round-trip tests feed back
 * through FindNamedChoice. CurrentChoice and ShownChoice turn what a record holds back into the
 * command spelling. Each test and each case works on its own local record, so no state passes
 * between them.
 */
#include "rules/named_option.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "settings/option_values.h"

namespace {

// Every case takes its record from here, so a change made in one case never reaches the next.
SettingsRecord Defaults() { return GetDefaultSettings(); }

TEST(NamedOption, SetsByCatalogueNamesThroughTheSetter)
{
    SettingsRecord record = Defaults();
    // SetIndex writes FoldMode directly, with no setter, so only the OutputTray setter's
    // correction can move it back to NonFold.
    record.SetIndex(FieldId::FoldMode, FoldMode::Half);
    // The snapshot is taken after the direct write, so ChangedFieldNames reports only what
    // SetOptionByName did.
    const SettingsRecord before = record;
    // When OutputTray = Stacker, FoldMode in {Half, 2Fold}: FoldMode := NonFold.
    ASSERT_EQ(SetOptionByName(record, "OutputTray", "Stacker"), NamedOptionResult::Set);
    EXPECT_EQ(record.GetIndex(FieldId::OutputTray), OutputTray::Stacker);
    EXPECT_EQ(record.GetIndex(FieldId::FoldMode), FoldMode::NonFold);
    // Only membership is checked. The list must hold both the named field and the field that its
    // correction moved, whatever else it holds.
    std::vector<std::string> changed = ChangedFieldNames(before, record);
    EXPECT_NE(std::find(changed.begin(), changed.end(), "OutputTray"), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), "FoldMode"), changed.end());
    // A record compared with itself gives an empty list, so equal bytes never count as a change.
    EXPECT_TRUE(ChangedFieldNames(record, record).empty());
}

// Each change by name is one correction run whose previous value is the one
// it replaces: the rules that read "previous StapleMode" or the previous
// FinishSide see the value set before.
TEST(NamedOption, TheRulesSeeTheValueBeingReplaced)
{
    // One named change, applied through SetOptionByName in the order the case lists it.
    struct Step {
        const char* field;
        const char* value;
    };
    // The steps of one case and the FinishSide and StapleMode indexes expected once all of them
    // have run.
    struct Case {
        std::vector<Step> steps;
        BYTE finishSide;
        BYTE stapleMode;
    };
    // Third case traced: FinishSide=Right, then StapleMode=1Staple, then FinishSide=Top gives
    // 1StapleRight, the corner on the side FinishSide held before Top replaced it.
    const Case cases[] = {
        // When StapleMode = 1Staple, previous StapleMode = 1StapleRight,
        // FinishSide = Top: FinishSide := Right.
        {{{"StapleMode", "1StapleRight"}, {"StapleMode", "1Staple"}}, FinishSide::Right, StapleMode::N1Staple},
        {{{"StapleMode", "1StapleLeft"}, {"StapleMode", "1Staple"}}, FinishSide::Left, StapleMode::N1Staple},
        // FinishSide Top with one staple: the corner on the side it had.
        {{{"FinishSide", "Right"}, {"StapleMode", "1Staple"}, {"FinishSide", "Top"}},
         FinishSide::Top,
         StapleMode::N1StapleRight},
        {{{"FinishSide", "Left"}, {"StapleMode", "1Staple"}, {"FinishSide", "Top"}},
         FinishSide::Top,
         StapleMode::N1StapleLeft},
    };
    for (const Case& c : cases) {
        SettingsRecord record = Defaults();
        // Collects the steps, for example " StapleMode=1StapleRight StapleMode=1Staple", so that a
        // failure shows the sequence that led to it.
        std::string road;
        for (const Step& step : c.steps) {
            ASSERT_EQ(SetOptionByName(record, step.field, step.value), NamedOptionResult::Set);
            road += std::string(" ") + step.field + "=" + step.value;
        }
        EXPECT_EQ(record.GetIndex(FieldId::FinishSide), c.finishSide) << road;
        EXPECT_EQ(record.GetIndex(FieldId::StapleMode), c.stapleMode) << road;
    }
}

// Each refusal covers a different miss: a misspelled field, a value differing only in case (so
// matching is case-sensitive), an empty value, and JobComment, which is a text field and not an
// option field.
TEST(NamedOption, RefusesUnknownNamesAndChangesNothing)
{
    SettingsRecord record = Defaults();
    const SettingsRecord before = record;
    EXPECT_EQ(SetOptionByName(record, "StapleMod", "2Staples"), NamedOptionResult::UnknownField);
    EXPECT_EQ(SetOptionByName(record, "StapleMode", "2staples"), NamedOptionResult::UnknownValue);
    EXPECT_EQ(SetOptionByName(record, "StapleMode", ""), NamedOptionResult::UnknownValue);
    EXPECT_EQ(SetOptionByName(record, "JobComment", "x"), NamedOptionResult::UnknownField);  // a text
    // None of the four refused calls may write any byte of the record.
    EXPECT_TRUE(ChangedFieldNames(before, record).empty());
}

TEST(NamedOption, ListsTheOptionsWithTheirValues)
{
    std::vector<NamedOptionField> fields = ListNamedOptions();
    // The StapleMode values must come back in index order, NonStaple first.
    auto staple = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.name == "StapleMode"; });
    ASSERT_NE(staple, fields.end());
    EXPECT_EQ(staple->values,
              (std::vector<std::string>{"NonStaple", "1Staple", "1StapleLeft", "1StapleRight", "2Staples"}));
    // Every listed name sets.
    for (const NamedOptionField& f : fields) {
        // One record per field, but that field's values are set one after another in it, so Set
        // must hold even after the corrections made by the earlier values.
        SettingsRecord record = Defaults();
        for (const std::string& value : f.values)
            EXPECT_EQ(SetOptionByName(record, f.name, value), NamedOptionResult::Set) << f.name << "=" << value;
    }
}

// The record's names and the PPD's name one choice; a value that no PPD
// option stands for has its record name only, as has one whose option an
// earlier value sends (which takes that option back).
TEST(NamedOption, FindsAChoiceByEitherName)
{
    struct Case {
        const char* name;
        const char* value;
        NamedOptionResult result;
        const char* field;
        const char* fieldValue;
        const char* shown;
    };
    // KVPunchMode=3Holes finds PunchMode=3Holes because the PPD feature may take the record's
    // value name. That choice shows as KVPunchMode=3-4Holes, while 4Holes has no option of its own
    // and shows in record names. KVPrepend=NoForm maps to Prepend=Off.
    const Case cases[] = {
        {"StapleMode", "2Staples", NamedOptionResult::Set, "StapleMode", "2Staples", "KVStapleMode=2Staples"},
        {"KVStapleMode", "2Staples", NamedOptionResult::Set, "StapleMode", "2Staples", "KVStapleMode=2Staples"},
        {"InputSlot", "Tray1", NamedOptionResult::Set, "InputSlot", "Tray1", "InputSlot=Tray-1"},
        {"InputSlot", "Tray-1", NamedOptionResult::Set, "InputSlot", "Tray1", "InputSlot=Tray-1"},
        {"InputSlot", "Auto", NamedOptionResult::Set, "InputSlot", "Auto", "InputSlot=Auto"},
        {"KVDuplex", "MixedSizeL", NamedOptionResult::Set, "Duplex", "MixedSizeL", "Duplex=MixedSizeL"},
        {"KVPunchMode", "3Holes", NamedOptionResult::Set, "PunchMode", "3Holes", "KVPunchMode=3-4Holes"},
        {"KVPunchMode", "3-4Holes", NamedOptionResult::Set, "PunchMode", "3Holes", "KVPunchMode=3-4Holes"},
        {"PunchMode", "4Holes", NamedOptionResult::Set, "PunchMode", "4Holes", "PunchMode=4Holes"},
        {"KVPrepend", "NoForm", NamedOptionResult::Set, "Prepend", "Off", "KVPrepend=NoForm"},
        {"KVPrepend", "Dynamic", NamedOptionResult::Set, "Prepend", "Dynamic", "Prepend=Dynamic"},
        {"KVForm1", "NoForm", NamedOptionResult::Set, "Form1", "NoForm", "KVForm1=NoForm"},
        {"PageSizeType", "FromEngine", NamedOptionResult::Set, "PageSizeType", "FromEngine", "PageSizeType=FromEngine"},
        {"KVStapleMode", "3Staples", NamedOptionResult::UnknownValue, "StapleMode", "", ""},
        {"KVStapleMod", "2Staples", NamedOptionResult::UnknownField, "", "", ""},
        {"InputSlot", "", NamedOptionResult::UnknownValue, "InputSlot", "", ""},
    };
    for (const Case& c : cases) {
        NamedChoice choice;
        // FindNamedChoice fills the field even on UnknownValue (StapleMode), but leaves it empty
        // on UnknownField.
        EXPECT_EQ(FindNamedChoice(c.name, c.value, choice), c.result) << c.name << "=" << c.value;
        EXPECT_EQ(choice.field, c.field) << c.name << "=" << c.value;
        // The value and the shown form are compared only for a found choice.
        if (c.result != NamedOptionResult::Set) continue;
        EXPECT_EQ(choice.value, c.fieldValue) << c.name << "=" << c.value;
        EXPECT_EQ(ShownChoice(choice), c.shown) << c.name << "=" << c.value;
    }
}

// No PPD name of one field or value is the record's name of another: both
// spellings of every listed choice come to the same field and value.
TEST(NamedOption, EveryChoiceHasOneMeaningUnderEitherName)
{
    // Each value must find itself under the record's names and, where both the feature and the
    // option are non-empty, under the PPD's names as well. Because a shared option is blank for
    // every value after the first, each option maps back to exactly one value.
    for (const NamedOptionField& f : ListNamedOptions()) {
        // Values and options are parallel vectors, so the index i below must be valid in both.
        ASSERT_EQ(f.values.size(), f.options.size()) << f.name;
        for (size_t i = 0; i < f.values.size(); ++i) {
            NamedChoice byRecord;
            ASSERT_EQ(FindNamedChoice(f.name, f.values[i], byRecord), NamedOptionResult::Set);
            EXPECT_EQ(byRecord.value, f.values[i]) << f.name;
            if (f.feature.empty() || f.options[i].empty()) continue;
            NamedChoice byPpd;
            ASSERT_EQ(FindNamedChoice(f.feature, f.options[i], byPpd), NamedOptionResult::Set);
            EXPECT_EQ(byPpd.field, f.name) << f.feature;
            EXPECT_EQ(byPpd.value, f.values[i]) << f.feature << "=" << f.options[i];
        }
    }
}

TEST(NamedOption, SaysTheChoiceARecordHolds)
{
    SettingsRecord record = Defaults();
    // Setting Tray2 by the record's name must read back in the PPD spelling Tray-2.
    ASSERT_EQ(SetOptionByName(record, "InputSlot", "Tray2"), NamedOptionResult::Set);
    NamedChoice choice;
    ASSERT_TRUE(CurrentChoice(record, "InputSlot", choice));
    EXPECT_EQ(ShownChoice(choice), "InputSlot=Tray-2");
    // The field can be asked for by its PPD feature name. The default StapleMode reads back as
    // NonStaple in PPD names.
    ASSERT_TRUE(CurrentChoice(record, "KVStapleMode", choice));
    EXPECT_EQ(ShownChoice(choice), "KVStapleMode=NonStaple");
    // JobComment is not an option field, so there is no choice to report.
    EXPECT_FALSE(CurrentChoice(record, "JobComment", choice));
}

}  // namespace
