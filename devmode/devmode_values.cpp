/*
 * Brings the public DEVMODE's values into the settings record in one correction run.
 * ServableValues first marks as skipped any value the installed hardware cannot serve; then every
 * remaining field is written and added to the correction context's lock list, and only after all
 * are written do the setters run, in the same field order. The context is made from the record and
 * the installed options at the start and destroyed at the end.
 */
#include "devmode/devmode_values.h"

#include "base/text_field.h"
#include "rules/correction_context.h"
#include "rules/setters.h"
#include "settings/option_values.h"

namespace {

// The values the hardware can serve.
DevmodeValues ServableValues(const DevmodeValues& values, const InstallableOptionsRecord* io)
{
    DevmodeValues servable = values;
    // Without an installed-options record nothing is dropped: every unskipped value passes as
    // given.
    if (io == nullptr) return servable;
    // A tray that is not installed is skipped, so the record keeps its current input slot.
    if (!servable.inputSlot.skip && !IsInputTrayInstalled(servable.inputSlot.value, *io)) {
        servable.inputSlot.skip = true;
    }
    // An edge other than the usual one needs the optional trays.
    if (io->OptionalTrays() == 0) {
        // With no optional trays, a small-page edge other than LongEdge or a big-page edge other
        // than ShortEdge is skipped; the usual edges still pass.
        if (servable.duplexSmallPages.value != DuplexSmallPages::LongEdge) servable.duplexSmallPages.skip = true;
        if (servable.duplexBigPages.value != DuplexBigPages::ShortEdge) servable.duplexBigPages.skip = true;
    }
    return servable;
}

void WriteIndex(SettingsRecord& record, CorrectionContext& context, FieldId field, const DevmodeValue<BYTE>& v)
{
    if (v.skip) return;
    record.SetIndex(field, v.value);
    AppendToLockList(context, field);
}

void WriteLength(SettingsRecord& record, CorrectionContext& context, FieldId field, const DevmodeValue<DWORD>& v)
{
    if (v.skip) return;
    record.SetU32(field, v.value);
    AppendToLockList(context, field);
}

template <typename T>
void Run(void (*setter)(SettingsRecord&, T, CorrectionContext&), SettingsRecord& record, CorrectionContext& context,
         const DevmodeValue<T>& v)
{
    if (!v.skip) setter(record, v.value, context);
}

}  // namespace

void ApplyDevmodeValues(SettingsRecord& record, const DevmodeValues& values,
                        const InstallableOptionsRecord* installableOptions)
{
    const DevmodeValues v = ServableValues(values, installableOptions);
    CorrectionContext context = CreateCorrectionContext(record, installableOptions);

    if (!v.pageSizeName.skip) {
        // The name goes into the record's fixed-size field bytes, bounded by that field's length.
        CopyTextField(reinterpret_cast<char*>(record.FieldBytes(FieldId::PageSizeName)), v.pageSizeName.value,
                      SettingsRecord::FieldLength(FieldId::PageSizeName));
        AppendToLockList(context, FieldId::PageSizeName);
    }
    WriteIndex(record, context, FieldId::PageSizeType, v.pageSizeType);
    WriteLength(record, context, FieldId::CustomPageSizeWidth, v.customPageSizeWidth);
    WriteLength(record, context, FieldId::CustomPageSizeHeight, v.customPageSizeHeight);
    WriteIndex(record, context, FieldId::PageSize, v.pageSize);
    WriteIndex(record, context, FieldId::Orientation, v.orientation);
    WriteIndex(record, context, FieldId::InputSlot, v.inputSlot);
    WriteIndex(record, context, FieldId::Resolution, v.resolution);
    WriteIndex(record, context, FieldId::Duplex, v.duplex);
    WriteIndex(record, context, FieldId::DuplexSmallPages, v.duplexSmallPages);
    WriteIndex(record, context, FieldId::DuplexBigPages, v.duplexBigPages);

    // The setters run only once every field is written and locked, so a setter's corrections
    // already see all the imported values, not only those before it.
    Run(&SetPageSizeName, record, context, v.pageSizeName);
    Run(&SetPageSizeType, record, context, v.pageSizeType);
    Run(&SetCustomPageSizeWidth, record, context, v.customPageSizeWidth);
    Run(&SetCustomPageSizeHeight, record, context, v.customPageSizeHeight);
    Run(&SetPageSize, record, context, v.pageSize);
    Run(&SetOrientation, record, context, v.orientation);
    Run(&SetInputSlot, record, context, v.inputSlot);
    Run(&SetResolution, record, context, v.resolution);
    Run(&SetDuplex, record, context, v.duplex);
    Run(&SetDuplexSmallPages, record, context, v.duplexSmallPages);
    Run(&SetDuplexBigPages, record, context, v.duplexBigPages);

    DestroyCorrectionContext(context);
}
