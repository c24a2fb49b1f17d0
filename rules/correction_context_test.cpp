/*
 * Tests the correction context on default records. Creation binds the record and the hardware by
 * address and takes a byte-equal snapshot that later writes do not reach. Destruction frees only
 * what the run owns. The lock list keeps order and duplicates, and paper locking counts only the
 * seven size and orientation fields.
 */
#include "rules/correction_context.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings/option_values.h"

namespace {

TEST(CorrectionContext, CreateTakesASnapshotAndKeepsTheHardware)
{
    SettingsRecord record = GetDefaultSettings();
    record.SetIndex(FieldId::FinishSide, FinishSide::Right);
    InstallableOptionsRecord io{};
    // A marked byte, checked after destruction to show the hardware bytes are left untouched.
    io.bytes[1] = 3;

    CorrectionContext context = CreateCorrectionContext(record, &io);
    EXPECT_EQ(&context.settings, &record);
    EXPECT_EQ(context.installableOptions, &io);
    EXPECT_TRUE(context.lockList.entries.empty());
    ASSERT_NE(context.snapshot, nullptr);
    // Compares the whole record byte by byte, not field by field.
    EXPECT_EQ(std::memcmp(context.snapshot->bytes, record.bytes, kSettingsRecordSize), 0);

    // The snapshot is a copy: the run's writes do not reach it.
    record.SetIndex(FieldId::FinishSide, FinishSide::Top);
    EXPECT_EQ(context.snapshot->GetIndex(FieldId::FinishSide), FinishSide::Right);

    DestroyCorrectionContext(context);
    // Destruction resets the snapshot, but the record keeps the run's write of Top.
    EXPECT_EQ(context.snapshot, nullptr);
    EXPECT_TRUE(context.lockList.entries.empty());
    EXPECT_EQ(record.GetIndex(FieldId::FinishSide), FinishSide::Top);
    EXPECT_EQ(io.bytes[1], 3);
}

TEST(CorrectionContext, RunWithoutHardware)
{
    SettingsRecord record = GetDefaultSettings();
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    EXPECT_EQ(context.installableOptions, nullptr);
    DestroyCorrectionContext(context);
}

TEST(CorrectionContext, LockListKeepsOrderAndDuplicates)
{
    SettingsRecord record = GetDefaultSettings();
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    EXPECT_FALSE(IsFieldLocked(context, FieldId::StapleMode));

    AppendToLockList(context, FieldId::PageSize);
    AppendToLockList(context, FieldId::StapleMode);
    // Pushed twice so the removals below can show a field stays locked until its last entry goes.
    AppendToLockList(context, FieldId::StapleMode);
    EXPECT_TRUE(IsFieldLocked(context, FieldId::PageSize));
    EXPECT_TRUE(IsFieldLocked(context, FieldId::StapleMode));
    EXPECT_FALSE(IsFieldLocked(context, FieldId::PunchMode));

    // Removing one of two entries leaves the field locked.
    RemoveLastLock(context);
    EXPECT_TRUE(IsFieldLocked(context, FieldId::StapleMode));
    RemoveLastLock(context);
    EXPECT_FALSE(IsFieldLocked(context, FieldId::StapleMode));
    // The removals took the newest entries, leaving only the oldest, PageSize.
    EXPECT_EQ(context.lockList.entries, std::vector<FieldId>{FieldId::PageSize});
    DestroyCorrectionContext(context);
}

TEST(CorrectionContext, PaperOptionLocked)
{
    const FieldId paperFields[] = {
        FieldId::PageSize,
        FieldId::TargetPaperSize,
        FieldId::Orientation,
        FieldId::CustomPageSizeWidth,
        FieldId::CustomPageSizeHeight,
        FieldId::CustomTargetPaperSizeWidth,
        FieldId::CustomTargetPaperSizeHeight,
    };
    SettingsRecord record = GetDefaultSettings();
    for (FieldId field : paperFields) {
        // A fresh run for each field, so each check sees a single paper field locked.
        CorrectionContext context = CreateCorrectionContext(record, nullptr);
        // A lock outside the paper fields comes first, so the false check shows other fields do
        // not count.
        AppendToLockList(context, FieldId::StapleMode);
        EXPECT_FALSE(IsPaperOptionLocked(record, context));
        AppendToLockList(context, field);
        EXPECT_TRUE(IsPaperOptionLocked(record, context)) << static_cast<int>(field);
        DestroyCorrectionContext(context);
    }
    // The names and types of the paper do not count.
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    // Six fields close to the paper's, all locked together in one run, still give false.
    for (FieldId field : {FieldId::PageSizeName, FieldId::PageSizeType, FieldId::TargetPaperSizeName,
                          FieldId::TargetPaperSizeType, FieldId::FinishSide, FieldId::InputSlot}) {
        AppendToLockList(context, field);
    }
    EXPECT_FALSE(IsPaperOptionLocked(record, context));
    DestroyCorrectionContext(context);
}

}  // namespace
