#include "rules/finishing_trial.h"

#include <cstring>
#include <memory>

#include "feasibility/media_descriptor.h"
#include "settings/option_values.h"
#include "settings/paper_table.h"
#include "settings/settings_fields.h"
#include "settings/user_locale.h"

namespace {

// Whether every text field of the record ends within the field.
bool EveryTextEnds(const SettingsRecord& record)
{
    for (const FieldInfo& info : kSettingsFields) {
        if (info.kind == FieldKind::Text && std::memchr(record.bytes + info.offset, '\0', info.Length()) == nullptr) {
            return false;
        }
    }
    return true;
}

// Whether the copy left by a trial holds what the record holds, FinishSide
// aside.  Texts compare up to their NUL; a text without one counts as changed.
bool OnlyFinishSideDiffers(const SettingsRecord& record, const SettingsRecord& trial)
{
    // Most trials change nothing else: fields of equal bytes are equal but
    // for a text without its NUL, so one comparison of the bytes before and
    // after FinishSide settles them.
    const FieldInfo& side = GetFieldInfo(FieldId::FinishSide);
    const size_t sideEnd = side.offset + side.Length();
    if (std::memcmp(record.bytes + kSettingsFieldsOffset, trial.bytes + kSettingsFieldsOffset,
                    side.offset - kSettingsFieldsOffset) == 0 &&
        std::memcmp(record.bytes + sideEnd, trial.bytes + sideEnd, kSettingsRecordSize - sideEnd) == 0) {
        return EveryTextEnds(record);
    }
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        if (field == FieldId::FinishSide) {
            continue;
        }
        const FieldInfo& info = GetFieldInfo(field);
        const char* ours = reinterpret_cast<const char*>(record.FieldBytes(field));
        const char* theirs = reinterpret_cast<const char*>(trial.FieldBytes(field));
        const bool same = info.kind == FieldKind::Text ? TextFieldEquals(ours, theirs, info.Length())
                                                       : std::memcmp(ours, theirs, info.Length()) == 0;
        if (!same) {
            return false;
        }
    }
    return true;
}

bool FitsWithTarget(const SettingsRecord& record, BYTE target, FinishingKind kind)
{
    return IsFinishingFeasible(BuildMediaDescriptorWithTarget(record, target), kind);
}

// The unit system that decides the candidates: the judged paper's, else the
// page size's, else the locale's default paper's.
bool IsInchPaper(const SettingsRecord& record, const MediaDescriptor& media)
{
    INT unit = GetPaperUnitSystem(media.paperIndex);
    if (unit == kUnitNone) {
        unit = GetPaperUnitSystem(record.GetIndex(FieldId::PageSize));
    }
    if (unit == kUnitNone) {
        unit = GetPaperUnitSystem(GetLocaleDefaultPaper());
    }
    return unit == kUnitInch;
}

bool IsBPaper(int32_t paperIndex)
{
    return paperIndex == PageSize::B4 || paperIndex == PageSize::B5 || paperIndex == PageSize::B6;
}

}  // namespace

bool TextFieldEquals(const char* a, const char* b, size_t size)
{
    if (a == nullptr || b == nullptr || a == b) {
        return false;
    }
    for (size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
        if (a[i] == '\0') {
            return true;
        }
    }
    return false;
}

bool TryFinishSide(BYTE finishSide, const SettingsRecord& record, const InstallableOptionsRecord* installableOptions,
                   FinishingKind kind)
{
    SettingsRecord trial = record;
    TrialSetFinishSide(trial, finishSide, installableOptions);
    if (!OnlyFinishSideDiffers(record, trial)) {
        return false;
    }
    return IsFinishingFeasible(BuildRecordMediaDescriptor(trial), kind);
}

BYTE ChooseTargetPaperSize(const SettingsRecord& record, const CorrectionContext& context, int mode, FinishingKind kind)
{
    const MediaDescriptor media = BuildRecordMediaDescriptor(record);
    const bool inch = IsInchPaper(record, media);

    if (mode == kTargetPaperModeFinishing) {
        if (inch) {
            return PickTargetPaper(
                record, context, kind,
                {TargetPaperSize::Letter, TargetPaperSize::Tabloid, TargetPaperSize::A4, TargetPaperSize::A3});
        }
        return PickTargetPaper(
            record, context, kind,
            {TargetPaperSize::A4, TargetPaperSize::A3, TargetPaperSize::Letter, TargetPaperSize::Tabloid});
    }
    if (mode == kTargetPaperModeZFold && record.GetIndex(FieldId::MixedPageSize) == MixedPageSize::False) {
        if (IsBPaper(media.paperIndex)) {
            if (inch) {
                return PickTargetPaper(record, context, kind,
                                       {TargetPaperSize::B4, TargetPaperSize::Tabloid, TargetPaperSize::A3});
            }
            return PickTargetPaper(record, context, kind,
                                   {TargetPaperSize::B4, TargetPaperSize::A3, TargetPaperSize::Tabloid});
        }
        if (inch) {
            return PickTargetPaper(record, context, kind,
                                   {TargetPaperSize::Tabloid, TargetPaperSize::A3, TargetPaperSize::B4});
        }
        return PickTargetPaper(record, context, kind,
                               {TargetPaperSize::A3, TargetPaperSize::Tabloid, TargetPaperSize::B4});
    }
    return TargetPaperSize::Auto;
}

BYTE PickTargetPaper(const SettingsRecord& record, const CorrectionContext& context, FinishingKind kind,
                     std::initializer_list<BYTE> candidates)
{
    if (FitsWithTarget(record, TargetPaperSize::Auto, kind)) {
        return TargetPaperSize::Auto;
    }

    // The record as a move to the alternative side would leave it, made
    // without hardware and only while the side is free to move.  The trial
    // is the same for every question below, so it is made once.
    const bool sideFree = !IsFieldLocked(context, FieldId::FinishSide);
    std::unique_ptr<SettingsRecord> moved;
    if (sideFree) {
        moved = CopySettingsRecord(record);
        const BYTE side =
            AlternativeFinishSide(record.GetIndex(FieldId::FinishSide), record.GetIndex(FieldId::StapleMode));
        TrialSetFinishSide(*moved, side, nullptr);
        if (FitsWithTarget(*moved, TargetPaperSize::Auto, kind)) {
            return TargetPaperSize::Auto;
        }
    }

    for (BYTE candidate : candidates) {
        if (FitsWithTarget(record, candidate, kind)) {
            return candidate;
        }
        if (moved && FitsWithTarget(*moved, candidate, kind)) {
            return candidate;
        }
    }
    return candidates.size() != 0 ? *candidates.begin() : BYTE{TargetPaperSize::Auto};
}
