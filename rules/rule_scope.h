// What a correction rule reads and does, in the words of the rule notation.
// A RuleScope views one record inside one correction run; the setter frame is
// one, and the finishing pass makes its own.  Everything here is inline: a
// rule pays for nothing it does not use.
#pragma once

#include <type_traits>

#include "feasibility/finishing_tables.h"
#include "feasibility/media_descriptor.h"
#include "rules/correction_context.h"
#include "rules/finishing_pass.h"
#include "rules/finishing_trial.h"
#include "rules/hardware_predicates.h"
#include "rules/option_fields.h"
#include "settings/installable_options.h"
#include "settings/option_values.h"
#include "settings/settings_record.h"

class RuleScope {
public:
    RuleScope(SettingsRecord& record, CorrectionContext& context) : record_(record), context_(context) {}

    // --- Conditions on the record as it stands now -------------------------

    // Field = Value, Field ≠ Value; the field is the value's own.
    template <class V>
    bool Is(V value) const
    {
        return Index(OptionFieldOf<V>::id) == value;
    }
    template <class V>
    bool IsNot(V value) const
    {
        return !Is(value);
    }

    // Field in {V1, V2, ...} and Field not in {V1, V2, ...}.
    template <class V, class... Vs>
    bool In(V first, Vs... rest) const
    {
        static_assert((std::is_same_v<V, Vs> && ...), "the values of one condition name one field");
        const BYTE current = Index(OptionFieldOf<V>::id);
        return current == first || ((current == rest) || ...);
    }
    template <class V, class... Vs>
    bool NotIn(V first, Vs... rest) const
    {
        return !In(first, rest...);
    }

    // Field in lowest–highest, by index, both ends included:
    // "BookletSplitting in {Auto, 1–15}" is Between(BookletSplitting::Auto, BookletSplitting::N15).
    template <class V>
    bool Between(V lowest, V highest) const
    {
        const BYTE current = Index(OptionFieldOf<V>::id);
        return lowest <= current && current <= highest;
    }

    // The index an option field holds, for passing it on.
    BYTE Index(FieldId field) const { return record_.GetIndex(field); }

    // A numeric field as an unsigned number: Zoom (16 bits), the lengths and
    // BarcodeAreaDefinition (32 bits).
    DWORD Number(FieldId field) const
    {
        return SettingsRecord::FieldLength(field) == sizeof(WORD) ? record_.GetU16(field) : record_.GetU32(field);
    }

    // Field locked / unlocked: the lock of a field other than the action's target.
    bool Locked(FieldId field) const { return IsFieldLocked(context_, field); }

    // not IsPaperOptionLocked.
    bool PaperOptionLocked() const { return IsPaperOptionLocked(record_, context_); }

    // The run's installed hardware, or null when it carries none: every rule
    // that tests the hardware first tests this for null.
    const InstallableOptionsRecord* Hardware() const { return context_.installableOptions; }

    // K feasible: the finishing of that kind works on the record's paper
    // along the edge the record's finishing side gives.
    bool Feasible(FinishingKind kind) const { return IsFinishingFeasible(BuildRecordMediaDescriptor(record_), kind); }

    // TryFinishSide(alternative side, K): false while FinishSide is locked,
    // else the trial of the alternative side on a copy of the record.
    bool TryAlternativeSide(FinishingKind kind) const
    {
        if (Locked(FieldId::FinishSide)) {
            return false;
        }
        return TryFinishSide(AlternativeSide(), record_, context_.installableOptions, kind);
    }

    // --- Actions -----------------------------------------------------------

    // Field := Value: the field's setter, unless the field is locked.
    template <class V>
    void Set(V value)
    {
        constexpr FieldId field = OptionFieldOf<V>::id;
        if (!Locked(field)) {
            OptionSetterOf<V>::set(record_, value, context_);
        }
    }

    // Field := Value, even when locked.  Only the output tray and the output
    // face have such actions; they cannot repeat, since the tray is never set
    // to Auto this way and the face only from Auto.
    template <class V>
    void SetEvenWhenLocked(V value)
    {
        static_assert(std::is_same_v<V, OutputTray::Value> || std::is_same_v<V, OutputFace::Value>,
                      "only OutputTray and OutputFace are set without the lock test");
        OptionSetterOf<V>::set(record_, value, context_);
    }

    // NumericField := number, unless the field is locked:
    // SetNumber<FieldId::Zoom>(100).
    template <FieldId F>
    void SetNumber(typename NumberSetterOf<F>::Value value)
    {
        if (!Locked(F)) {
            NumberSetterOf<F>::set(record_, value, context_);
        }
    }

    // FinishSide := alternative side (of the current FinishSide and StapleMode).
    void SetAlternativeSide()
    {
        if (!Locked(FieldId::FinishSide)) {
            SetFinishSide(record_, AlternativeSide(), context_);
        }
    }

    // TargetPaperSize := target paper for K (mode m).  No choice is made while
    // TargetPaperSize or any paper option is locked.
    void SetTargetPaper(FinishingKind kind, int mode)
    {
        if (!Locked(FieldId::TargetPaperSize) && !PaperOptionLocked()) {
            SetTargetPaperSize(record_, ChooseTargetPaperSize(record_, context_, mode, kind), context_);
        }
    }

    // finishing pass.
    void RunFinishingPass() { ApplyFinishingConstraints(record_, context_); }

    SettingsRecord& Record() { return record_; }
    CorrectionContext& Context() { return context_; }

private:
    BYTE AlternativeSide() const
    {
        return AlternativeFinishSide(Index(FieldId::FinishSide), Index(FieldId::StapleMode));
    }

    SettingsRecord& record_;
    CorrectionContext& context_;
};
