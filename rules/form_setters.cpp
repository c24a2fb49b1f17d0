// Forms, prepended and appended jobs, and the print position.

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// The one rule of Form1 and Form2; V is Form1::Value or Form2::Value.
template <class V>
void ApplyFormRule(SetterFrame& r, V custom1, V dynamic)
{
    // 1
    if (r.Between(custom1, dynamic) && r.Is(MixedPageSize::True)) {
        // The tests treat Custom1 to Dynamic as inclusive: NoForm and 12 leave mixed sizes on,
        // while Custom1, Custom10 and Dynamic end them.
        r.Set(MixedPageSize::False);
    }
}

// The six rules of Prepend and Append; V is Prepend::Value or Append::Value.
template <class V>
void ApplyInsertedPagesRules(SetterFrame& r, V off, V custom1, V dynamic)
{
    // 1
    if (r.IsNot(off) && r.IsNot(Imposition::Simple)) {
        // Rules 1 and 2 fire for any value but Off, bytes outside the table such as 12 included;
        // rules 3 to 6 fire only from Custom1 to Dynamic.
        r.Set(Imposition::Simple);
    }
    // 2
    if (r.IsNot(off) && r.IsNot(MixedPageSize::False)) {
        r.Set(MixedPageSize::False);
    }
    // 3
    if (r.Between(custom1, dynamic) && r.Is(SealEnvelope::True)) {
        // Setting SealEnvelope also runs the sealing setter's own rules.
        r.Set(SealEnvelope::False);
    }
    // 4
    if (r.Between(custom1, dynamic) && r.Is(MixedPageSize::True)) {
        r.Set(MixedPageSize::False);
    }
    // 5
    if (r.Between(custom1, dynamic) &&
        r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {
        r.Set(ImageRotation::Auto);
    }
    // 6
    if (r.Between(custom1, dynamic) && r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}

}  // namespace

void SetForm1(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Form1, value);
    ApplyFormRule(r, Form1::Custom1, Form1::Dynamic);
}

void SetForm2(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Form2, value);
    ApplyFormRule(r, Form2::Custom1, Form2::Dynamic);
}

void SetPrepend(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Prepend, value);
    ApplyInsertedPagesRules(r, Prepend::Off, Prepend::Custom1, Prepend::Dynamic);
}

void SetAppend(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::Append, value);
    ApplyInsertedPagesRules(r, Append::Off, Append::Custom1, Append::Dynamic);
}

void SetPrintPosition(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PrintPosition, value);
    // Only the eight named off-centre positions go on. Center or a byte past the table is stored
    // by the frame, and nothing else changes.
    if (r.NotIn(PrintPosition::TopLeft, PrintPosition::Top, PrintPosition::TopRight, PrintPosition::Left,
                PrintPosition::Right, PrintPosition::BottomLeft, PrintPosition::Bottom, PrintPosition::BottomRight)) {
        return;
    }
    // 1
    if (r.Is(SealEnvelope::True)) {
        // A locked SealEnvelope stays True, and rule 2 still ends binding.
        r.Set(SealEnvelope::False);
    }
    // 2
    if (r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne)) {
        r.Set(PerfectBinding::Off);
    }
}
