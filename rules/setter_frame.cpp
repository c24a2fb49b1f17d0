/*
 * Each constructor appends its field to the run's lock list and then stores the value; the
 * destructor removes the last entry, so nested frames unlock in reverse order.
 */
#include "rules/setter_frame.h"

namespace {

// Called after AppendToLockList, so a setter started on an empty list finds itself first; without
// a snapshot it falls back to the new value.
BYTE TakePreviousValue(const CorrectionContext& context, FieldId field, BYTE newValue)
{
    const std::vector<FieldId>& entries = context.lockList.entries;
    if (!entries.empty() && entries.front() == field && context.snapshot) {
        return context.snapshot->GetIndex(field);
    }
    return newValue;
}

}  // namespace

SetterFrame::SetterFrame(SettingsRecord& record, CorrectionContext& context, FieldId field, BYTE value)
    : RuleScope(record, context)
{
    AppendToLockList(context, field);
    previousValue_ = TakePreviousValue(context, field, value);
    record.SetIndex(field, value);
}

SetterFrame::SetterFrame(SettingsRecord& record, CorrectionContext& context, FieldId field, WORD value)
    : RuleScope(record, context)
{
    AppendToLockList(context, field);
    record.SetU16(field, value);
}

SetterFrame::SetterFrame(SettingsRecord& record, CorrectionContext& context, FieldId field, DWORD value)
    : RuleScope(record, context)
{
    AppendToLockList(context, field);
    record.SetU32(field, value);
}

SetterFrame::~SetterFrame() { RemoveLastLock(Context()); }
