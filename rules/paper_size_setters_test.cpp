#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/correction_context.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

class PaperSizeSettersTest : public testing::Test {
protected:
    void SetUp() override {
        record.SetIndex(FieldId::PageSize, PageSize::Letter);
        record.SetIndex(FieldId::TargetPaperSize, TargetPaperSize::Auto);
        record.SetIndex(FieldId::Imposition, Imposition::Simple);
        record.SetIndex(FieldId::Orientation, Orientation::Port);
        record.SetIndex(FieldId::FinishSide, FinishSide::Top);
        record.SetIndex(FieldId::PunchMode, PunchMode::NonPunch);
        record.SetIndex(FieldId::StapleMode, StapleMode::NonStaple);
        record.SetIndex(FieldId::OutputTray, OutputTray::Auto);
        record.SetIndex(FieldId::PerfectBinding, PerfectBinding::Off);
    }

    BYTE Get(FieldId field) const { return record.GetIndex(field); }

    SettingsRecord record = GetDefaultSettings();
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
};

// The page size setter runs the pass even when the size does not change:
// three holes along Letter's short edge, side locked, punching goes.
TEST_F(PaperSizeSettersTest, PageSizeRunsThePassAlsoForTheSameSize) {
    record.SetIndex(FieldId::PunchMode, PunchMode::N3Holes);
    AppendToLockList(context, FieldId::FinishSide);
    SetPageSize(record, PageSize::Letter, context);
    EXPECT_EQ(Get(FieldId::PunchMode), PunchMode::NonPunch);
    EXPECT_EQ(context.lockList.entries, std::vector<FieldId>{FieldId::FinishSide});
}

// The pass judges the record as it stands after each store: the height
// alone leaves a size the Top tray takes, the width then one it refuses.
TEST_F(PaperSizeSettersTest, CustomWidthAndHeightRunThePassEachTime) {
    record.SetIndex(FieldId::PageSize, PageSize::Custom);
    record.SetU32(FieldId::CustomPageSizeWidth, 200000);
    record.SetU32(FieldId::CustomPageSizeHeight, 300000);
    record.SetIndex(FieldId::OutputTray, OutputTray::Top);

    SetCustomPageSizeHeight(record, 148000, context);
    EXPECT_EQ(record.GetU32(FieldId::CustomPageSizeHeight), 148000u);
    EXPECT_EQ(Get(FieldId::OutputTray), OutputTray::Top);

    SetCustomPageSizeWidth(record, 90000, context);
    EXPECT_EQ(record.GetU32(FieldId::CustomPageSizeWidth), 90000u);
    EXPECT_EQ(Get(FieldId::OutputTray), OutputTray::Auto);
    EXPECT_TRUE(context.lockList.entries.empty());
}

TEST_F(PaperSizeSettersTest, TypeAndNameOnlyStore) {
    AppendToLockList(context, FieldId::Duplex);
    SetPageSizeType(record, PageSizeType::BuiltInCustomSize, context);
    EXPECT_EQ(Get(FieldId::PageSizeType), PageSizeType::BuiltInCustomSize);

    const std::string longName(200, 'n');
    SetPageSizeName(record, longName.c_str(), context);
    const BYTE* field = record.FieldBytes(FieldId::PageSizeName);
    EXPECT_EQ(record.GetText(FieldId::PageSizeName), std::string(127, 'n'));
    EXPECT_EQ(field[127], 0);

    SetPageSizeName(record, nullptr, context);
    const BYTE zeros[128] = {};
    EXPECT_EQ(std::memcmp(field, zeros, sizeof zeros), 0);
    EXPECT_EQ(context.lockList.entries, std::vector<FieldId>{FieldId::Duplex});
}

// Perfect binding needs small pages turned on the long edge and big pages
// on the short edge; the other edge gives way unless locked.
TEST_F(PaperSizeSettersTest, DuplexSizesSwitchPerfectBindingOff) {
    struct Case {
        const char* what;
        void (*setter)(SettingsRecord&, BYTE, CorrectionContext&);
        BYTE edge;
        BYTE binding;
        bool bindingLocked;
        BYTE expected;
    };
    const Case cases[] = {
        {"small, short edge", &SetDuplexSmallPages, DuplexSmallPages::ShortEdge, PerfectBinding::OneInOne, false,
         PerfectBinding::Off},
        {"small, short edge, locked", &SetDuplexSmallPages, DuplexSmallPages::ShortEdge, PerfectBinding::OneInOne,
         true, PerfectBinding::OneInOne},
        {"small, long edge", &SetDuplexSmallPages, DuplexSmallPages::LongEdge, PerfectBinding::PrePrinted, false,
         PerfectBinding::PrePrinted},
        {"big, long edge", &SetDuplexBigPages, DuplexBigPages::LongEdge, PerfectBinding::PrePrinted, false,
         PerfectBinding::Off},
        {"big, short edge", &SetDuplexBigPages, DuplexBigPages::ShortEdge, PerfectBinding::OneInOne, false,
         PerfectBinding::OneInOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsRecord local = GetDefaultSettings();
        local.SetIndex(FieldId::PerfectBinding, c.binding);
        CorrectionContext run = CreateCorrectionContext(local, nullptr);
        if (c.bindingLocked) {
            AppendToLockList(run, FieldId::PerfectBinding);
        }
        c.setter(local, c.edge, run);
        EXPECT_EQ(local.GetIndex(FieldId::PerfectBinding), c.expected);
        DestroyCorrectionContext(run);
    }
}

}  // namespace
