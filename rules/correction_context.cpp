/*
 * Keeps one correction run's state: a snapshot copied from the record at creation, and a lock list
 * that setters grow and shrink like a stack and the rules search by field id.
 */
#include "rules/correction_context.h"

#include <algorithm>

CorrectionContext CreateCorrectionContext(SettingsRecord& record, const InstallableOptionsRecord* installableOptions)
{
    // Copied before any setter writes, so the snapshot keeps the values from before the run.
    CorrectionContext context{record, LockList{}, CopySettingsRecord(record), installableOptions};
    // Room for a run's locks at once, rather than a new block as it grows.
    context.lockList.entries.reserve(kSettingsFieldCount);
    return context;
}

void DestroyCorrectionContext(CorrectionContext& context)
{
    context.snapshot.reset();
    context.lockList.entries.clear();
    context.lockList.entries.shrink_to_fit();
}

bool IsFieldLocked(const CorrectionContext& context, FieldId field)
{
    const std::vector<FieldId>& entries = context.lockList.entries;
    // A linear scan; one entry is enough, so a field pushed twice still reads as locked after one
    // removal.
    return std::find(entries.begin(), entries.end(), field) != entries.end();
}

void AppendToLockList(CorrectionContext& context, FieldId field) { context.lockList.entries.push_back(field); }

// The list must not be empty; each call undoes one earlier append.
void RemoveLastLock(CorrectionContext& context) { context.lockList.entries.pop_back(); }

bool IsPaperOptionLocked(const SettingsRecord& /*record*/, const CorrectionContext& context)
{
    constexpr FieldId kPaperFields[] = {
        FieldId::PageSize,
        FieldId::TargetPaperSize,
        FieldId::Orientation,
        FieldId::CustomPageSizeWidth,
        FieldId::CustomPageSizeHeight,
        FieldId::CustomTargetPaperSizeWidth,
        FieldId::CustomTargetPaperSizeHeight,
    };
    // True when any one of the seven is on the list; the record itself is not read.
    return std::any_of(std::begin(kPaperFields), std::end(kPaperFields),
                       [&context](FieldId field) { return IsFieldLocked(context, field); });
}
