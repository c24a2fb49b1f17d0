/*
 * gtest cases for the Form1, Form2, Prepend, Append and PrintPosition setters. A fixture resets
 * the record to defaults and switches on the imposition, mixed size, sealing, rotation and binding
 * fields these setters can turn off. Each test runs a setter through RunSetter, then reads fields
 * with Get or compares whole records with ChangedFields. An extra RunSetter argument lists fields
 * that keep their value, and the locking checks use it to show the other rules still act.
 */
#include <gtest/gtest.h>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

using namespace rule_test_support;

// Tests share the record member, so each call that expects the five fields on must run
// LayoutSealingAndBindingOn first.
class FormSetters : public RuleTest {
protected:
    // Everything inserted pages switch off, switched on.
    void LayoutSealingAndBindingOn()
    {
        record = GetDefaultSettings();
        Put(record, {Imposition::NupCopy, MixedPageSize::True, SealEnvelope::True, ImageRotation::N90,
                     PerfectBinding::OneInOne});
    }
};

TEST_F(FormSetters, AFormEndsMixedPageSizes)
{
    for (OptionSetter setter : {&SetForm1, &SetForm2}) {
        for (BYTE form :
             std::initializer_list<BYTE>{Form1::NoForm, Form1::Custom1, Form1::Custom10, Form1::Dynamic, 12}) {
            SCOPED_TRACE(testing::Message() << (setter == &SetForm1 ? "Form1 " : "Form2 ") << int{form});
            // custom is computed from the same Custom1 to Dynamic bounds the setter checks, with
            // Form1 bounds used for Form2 as well.
            const bool custom = form >= Form1::Custom1 && form <= Form1::Dynamic;
            record = GetDefaultSettings();
            Put(record, {MixedPageSize::True});
            RunSetter(record, setter, form);
            EXPECT_EQ(Get(record, FieldId::MixedPageSize), custom ? MixedPageSize::False : MixedPageSize::True);
        }
    }
}

TEST_F(FormSetters, InsertedPagesEndLayoutSealingRotationAndBinding)
{
    for (OptionSetter setter : {&SetPrepend, &SetAppend}) {
        // Prepend constants are passed to SetAppend as well.
        for (Prepend::Value pages : {Prepend::Custom3, Prepend::Custom1, Prepend::Dynamic}) {
            SCOPED_TRACE(testing::Message() << (setter == &SetPrepend ? "Prepend " : "Append ") << int{pages});
            LayoutSealingAndBindingOn();
            RunSetter(record, setter, pages);
            EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);
            EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
            EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::False);
            EXPECT_EQ(Get(record, FieldId::ImageRotation), ImageRotation::Auto);
            EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
        }
    }
}

// Off only stores; an index outside the table is "not Off" for the layout
// rules but none of the named choices of the others.
TEST_F(FormSetters, InsertedPagesOffAndOutsideTheTable)
{
    for (OptionSetter setter : {&SetPrepend, &SetAppend}) {
        SCOPED_TRACE(setter == &SetPrepend ? "Prepend" : "Append");
        LayoutSealingAndBindingOn();
        const SettingsRecord before = record;
        RunSetter(record, setter, Prepend::Off);
        // Off stores and changes nothing, so the diff is empty even though all five fields are
        // still on.
        EXPECT_EQ(ChangedFields(before, record), FieldNames{});

        // 12 is not Off, so rules 1 and 2 end the imposition and mixed sizes, but it is outside
        // Custom1 to Dynamic, so sealing, rotation and binding stay.
        RunSetter(record, setter, 12);
        EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Simple);
        EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
        EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::True);
        EXPECT_EQ(Get(record, FieldId::ImageRotation), ImageRotation::N90);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::OneInOne);
    }
}

TEST_F(FormSetters, ALockedImpositionStaysAndTheOtherRulesApply)
{
    LayoutSealingAndBindingOn();
    Put(record, {Imposition::Booklet});
    // Imposition is locked, so rule 1 cannot change it, while rules 2 to 6 still act.
    RunSetter(record, &SetAppend, Append::Custom1, {FieldId::Imposition});
    EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::Booklet);
    EXPECT_EQ(Get(record, FieldId::MixedPageSize), MixedPageSize::False);
    EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::False);
    EXPECT_EQ(Get(record, FieldId::ImageRotation), ImageRotation::Auto);
    EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
}

// Ending the sealing runs the sealing setter's own rules: without
// envelopes, a form with front/back separation makes the job two-sided.
TEST_F(FormSetters, InsertedPagesEndSealingThroughItsSetter)
{
    Put(record, {SealEnvelope::True, FormPrintPattern::Single, FormFrontBackSep::True});
    RunSetter(record, &SetPrepend, Prepend::Custom2);
    EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::False);
    EXPECT_EQ(Get(record, FieldId::Duplex), Duplex::LongEdge);
}

TEST_F(FormSetters, PrintPosition)
{
    // Runs one past BottomRight to cover a byte outside the table.
    for (BYTE position = PrintPosition::TopLeft; position <= PrintPosition::BottomRight + 1; ++position) {
        SCOPED_TRACE(int{position});
        const bool offCenter = position != PrintPosition::Center && position <= PrintPosition::BottomRight;
        LayoutSealingAndBindingOn();
        const SettingsRecord before = record;
        RunSetter(record, &SetPrintPosition, position);
        if (!offCenter) {
            EXPECT_EQ(ChangedFields(before, record),
                      position == PrintPosition::Center ? FieldNames{} : FieldNames{"PrintPosition"});
            continue;
        }
        EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::False);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);
        // PrintPosition leaves the imposition alone.
        EXPECT_EQ(Get(record, FieldId::Imposition), Imposition::NupCopy);

        LayoutSealingAndBindingOn();
        // With sealing locked, binding still ends; the next run locks binding and sealing still
        // ends.
        RunSetter(record, &SetPrintPosition, position, {FieldId::SealEnvelope});
        EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::True);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::Off);

        LayoutSealingAndBindingOn();
        RunSetter(record, &SetPrintPosition, position, {FieldId::PerfectBinding});
        EXPECT_EQ(Get(record, FieldId::SealEnvelope), SealEnvelope::False);
        EXPECT_EQ(Get(record, FieldId::PerfectBinding), PerfectBinding::OneInOne);
    }
}

}  // namespace
