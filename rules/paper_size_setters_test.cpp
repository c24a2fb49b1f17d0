#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/rule_test_support.h"
#include "rules/setters.h"
#include "settings/option_values.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

using namespace rule_test_support;

class PaperSizeSettersTest : public RuleTest {
protected:
    void SetUp() override {
        Put(record, {PageSize::Letter, TargetPaperSize::Auto, Imposition::Simple, Orientation::Port, FinishSide::Top,
                     PunchMode::NonPunch, StapleMode::NonStaple, OutputTray::Auto, PerfectBinding::Off});
    }
};

// The page size setter runs the pass even when the size does not change:
// three holes along Letter's short edge, side locked, punching goes.
TEST_F(PaperSizeSettersTest, PageSizeRunsThePassAlsoForTheSameSize) {
    Put(record, {PunchMode::N3Holes});
    RunSetter(record, &SetPageSize, PageSize::Letter, {FieldId::FinishSide});
    EXPECT_EQ(Get(record, FieldId::PunchMode), PunchMode::NonPunch);
}

// The pass judges the record as it stands after each store: the height
// alone leaves a size the Top tray takes, the width then one it refuses.
TEST_F(PaperSizeSettersTest, CustomWidthAndHeightRunThePassEachTime) {
    Put(record, {PageSize::Custom, {FieldId::CustomPageSizeWidth, 200000}, {FieldId::CustomPageSizeHeight, 300000},
                 OutputTray::Top});

    RunSetter(record, &SetCustomPageSizeHeight, 148000);
    EXPECT_EQ(Get(record, FieldId::CustomPageSizeHeight), 148000u);
    EXPECT_EQ(Get(record, FieldId::OutputTray), OutputTray::Top);

    RunSetter(record, &SetCustomPageSizeWidth, 90000);
    EXPECT_EQ(Get(record, FieldId::CustomPageSizeWidth), 90000u);
    EXPECT_EQ(Get(record, FieldId::OutputTray), OutputTray::Auto);
}

// The name setter takes text, so this test makes its run itself.
TEST_F(PaperSizeSettersTest, TypeAndNameOnlyStore) {
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    AppendToLockList(context, FieldId::Duplex);
    SetPageSizeType(record, PageSizeType::BuiltInCustomSize, context);
    EXPECT_EQ(Get(record, FieldId::PageSizeType), PageSizeType::BuiltInCustomSize);

    const std::string longName(200, 'n');
    SetPageSizeName(record, longName.c_str(), context);
    const BYTE* field = record.FieldBytes(FieldId::PageSizeName);
    EXPECT_EQ(record.GetText(FieldId::PageSizeName), std::string(127, 'n'));
    EXPECT_EQ(field[127], 0);

    SetPageSizeName(record, nullptr, context);
    const BYTE zeros[128] = {};
    EXPECT_EQ(std::memcmp(field, zeros, sizeof zeros), 0);
    EXPECT_EQ(context.lockList.entries, std::vector<FieldId>{FieldId::Duplex});
    DestroyCorrectionContext(context);
}

// Perfect binding needs small pages turned on the long edge and big pages
// on the short edge; the other edge gives way unless locked.
TEST_F(PaperSizeSettersTest, DuplexSizesSwitchPerfectBindingOff) {
    ExpectCases(&SetDuplexSmallPages, {
        {"short edge", DuplexSmallPages::ShortEdge, {PerfectBinding::OneInOne}, {PerfectBinding::Off}},
        {"short edge, locked", DuplexSmallPages::ShortEdge, {PerfectBinding::OneInOne}, {PerfectBinding::OneInOne},
         {FieldId::PerfectBinding}},
        {"long edge", DuplexSmallPages::LongEdge, {PerfectBinding::PrePrinted}, {PerfectBinding::PrePrinted}},
    });
    ExpectCases(&SetDuplexBigPages, {
        {"long edge", DuplexBigPages::LongEdge, {PerfectBinding::PrePrinted}, {PerfectBinding::Off}},
        {"short edge", DuplexBigPages::ShortEdge, {PerfectBinding::OneInOne}, {PerfectBinding::OneInOne}},
    });
}

}  // namespace
// clang-format on
