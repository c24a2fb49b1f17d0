#include "rules/setter_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

class SetterFrameTest : public testing::Test {
protected:
    SettingsRecord record = GetDefaultSettings();
};

TEST_F(SetterFrameTest, LocksItsFieldWhileItLivesAndStoresFirst)
{
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    AppendToLockList(context, FieldId::PageSize);
    {
        SetterFrame frame(record, context, FieldId::FoldMode, BYTE{FoldMode::Z_Fold});
        EXPECT_TRUE(IsFieldLocked(context, FieldId::FoldMode));
        EXPECT_EQ(record.GetIndex(FieldId::FoldMode), FoldMode::Z_Fold);
        {
            SetterFrame inner(record, context, FieldId::StapleMode, BYTE{StapleMode::N2Staples});
            EXPECT_EQ(context.lockList.entries,
                      (std::vector<FieldId>{FieldId::PageSize, FieldId::FoldMode, FieldId::StapleMode}));
        }
        EXPECT_FALSE(IsFieldLocked(context, FieldId::StapleMode));
    }
    EXPECT_EQ(context.lockList.entries, std::vector<FieldId>{FieldId::PageSize});
    DestroyCorrectionContext(context);
}

// Options are stored unchanged, without a range test; numbers most
// significant byte first.
TEST_F(SetterFrameTest, StoresEveryValueFormInTheRecordsByteOrder)
{
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    SetFoldMode(record, 255, context);
    EXPECT_EQ(record.FieldBytes(FieldId::FoldMode)[0], 255);

    SetZoom(record, 100, context);
    const BYTE zoom[] = {0x00, 0x64};
    EXPECT_EQ(std::memcmp(record.FieldBytes(FieldId::Zoom), zoom, sizeof zoom), 0);

    SetCreepCompensation(record, 0x01020304, context);
    const BYTE creep[] = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(std::memcmp(record.FieldBytes(FieldId::CreepCompensation), creep, sizeof creep), 0);

    SetBarcodeAreaDefinition(record, 0xA0B0C0D0, context);
    const BYTE barcode[] = {0xA0, 0xB0, 0xC0, 0xD0};
    EXPECT_EQ(std::memcmp(record.FieldBytes(FieldId::BarcodeAreaDefinition), barcode, sizeof barcode), 0);
    EXPECT_TRUE(context.lockList.entries.empty());
    DestroyCorrectionContext(context);
}

// A run abandoned by an exception (out of memory) keeps what was stored,
// unwinds the lock list, and lets the exception through.
TEST_F(SetterFrameTest, AnExceptionUnwindsTheLocksAndKeepsTheStores)
{
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    AppendToLockList(context, FieldId::Orientation);
    EXPECT_THROW(
        {
            SetterFrame outer(record, context, FieldId::PunchMode, BYTE{PunchMode::N3Holes});
            SetterFrame inner(record, context, FieldId::JogMode, BYTE{JogMode::BetweenSets});
            throw std::bad_alloc();
        },
        std::bad_alloc);
    EXPECT_EQ(context.lockList.entries, std::vector<FieldId>{FieldId::Orientation});
    EXPECT_EQ(record.GetIndex(FieldId::PunchMode), PunchMode::N3Holes);
    EXPECT_EQ(record.GetIndex(FieldId::JogMode), JogMode::BetweenSets);
    DestroyCorrectionContext(context);
}

// The previous value is the record's value before the run when the field
// is the run's first lock entry, else the value being set.
TEST_F(SetterFrameTest, PreviousValue)
{
    record.SetIndex(FieldId::FinishSide, FinishSide::Right);
    record.SetIndex(FieldId::StapleMode, StapleMode::N1Staple);

    {
        // A trial run: the starting operation writes and locks the field first.
        SettingsRecord copy = record;
        CorrectionContext context = CreateCorrectionContext(copy, nullptr);
        copy.SetIndex(FieldId::FinishSide, FinishSide::Top);
        AppendToLockList(context, FieldId::FinishSide);
        SetterFrame frame(copy, context, FieldId::FinishSide, BYTE{FinishSide::Top});
        EXPECT_EQ(frame.PreviousValue(), FinishSide::Right);
    }
    {
        // The setter called first in an empty run is its own first entry too.
        CorrectionContext context = CreateCorrectionContext(record, nullptr);
        SetterFrame frame(record, context, FieldId::StapleMode, BYTE{StapleMode::N1StapleLeft});
        EXPECT_EQ(frame.PreviousValue(), StapleMode::N1Staple);
    }
    {
        // Behind other entries (an import, or a rule's call) it is the new value.
        CorrectionContext context = CreateCorrectionContext(record, nullptr);
        AppendToLockList(context, FieldId::PageSize);
        AppendToLockList(context, FieldId::FinishSide);
        SetterFrame frame(record, context, FieldId::FinishSide, BYTE{FinishSide::Top});
        EXPECT_EQ(frame.PreviousValue(), FinishSide::Top);
    }
    {
        // The field locked as a later entry does not count either.
        CorrectionContext context = CreateCorrectionContext(record, nullptr);
        AppendToLockList(context, FieldId::StapleMode);
        {
            SetterFrame other(record, context, FieldId::PunchMode, BYTE{PunchMode::NonPunch});
            SetterFrame frame(record, context, FieldId::FinishSide, BYTE{FinishSide::Left});
            EXPECT_EQ(frame.PreviousValue(), FinishSide::Left);
        }
    }
}

TEST_F(SetterFrameTest, PageSizeTypeAndNameOnlyStore)
{
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    AppendToLockList(context, FieldId::Duplex);

    SetPageSizeType(record, PageSizeType::BuiltInCustomSize, context);
    EXPECT_EQ(record.GetIndex(FieldId::PageSizeType), PageSizeType::BuiltInCustomSize);

    const std::string longName(200, 'x');
    SetPageSizeName(record, longName.c_str(), context);
    const BYTE* name = record.FieldBytes(FieldId::PageSizeName);
    EXPECT_EQ(record.GetText(FieldId::PageSizeName), std::string(127, 'x'));
    EXPECT_EQ(name[127], 0);

    SetPageSizeName(record, "Letter", context);
    EXPECT_EQ(record.GetText(FieldId::PageSizeName), "Letter");
    EXPECT_EQ(name[6], 0);
    EXPECT_EQ(name[100], 0);  // the rest of the field is cleared

    // The field itself as the text leaves it as it is.
    SetPageSizeName(record, reinterpret_cast<const char*>(name), context);
    EXPECT_EQ(record.GetText(FieldId::PageSizeName), "Letter");

    SetPageSizeName(record, nullptr, context);
    for (size_t i = 0; i < SettingsRecord::FieldLength(FieldId::PageSizeName); ++i) {
        EXPECT_EQ(name[i], 0) << i;
    }
    EXPECT_EQ(context.lockList.entries, std::vector<FieldId>{FieldId::Duplex});
    DestroyCorrectionContext(context);
}

}  // namespace
