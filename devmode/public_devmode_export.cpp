/*
 * Writes the settings record and the paper state back into a public DEVMODE.
 * ExportSettingsToDevmode sets orientation, the resolution from the matching ResolutionTable row
 * and, from a Windows class of 4 on, the duplex. It reports whether any member or its dmFields bit
 * changed. ExportPaperStateToDevmode copies the paper fields that the state marks in its own field
 * bits and clears the bits of the rest. It then writes the driver's custom size from the state.
 */
#include "devmode/public_devmode.h"

#include "base/rescale.h"
#include "base/windows_class.h"
#include "settings/driver_custom_size.h"
#include "settings/option_values.h"
#include "settings/paper_table.h"

#include <cstring>

namespace {

// Sets the bit and the member; true when either changed.
bool Write(DEVMODEW& devmode, DWORD bit, SHORT& member, SHORT value)
{
    // For example, writing 1 into a member that already holds 1, with its bit set, reports no
    // change. If the bit is unset, it reports a change.
    const bool changed = (devmode.dmFields & bit) == 0 || member != value;
    devmode.dmFields |= bit;
    member = value;
    return changed;
}

void SetBit(DEVMODEW& devmode, DWORD bit, bool set)
{
    if (set) {
        devmode.dmFields |= bit;
    } else {
        devmode.dmFields &= ~bit;
    }
}

// The DEVMODE's duplex for the record: mixed sizes duplex along the binding
// of the record's paper class.
SHORT DuplexOf(const SettingsRecord& record)
{
    // The binding is read from DuplexBigPages for big paper and from DuplexSmallPages otherwise.
    const bool bigPaper = IsBigPaper(record.GetIndex(FieldId::PageSize));
    const BYTE binding = record.GetIndex(bigPaper ? FieldId::DuplexBigPages : FieldId::DuplexSmallPages);
    switch (record.GetIndex(FieldId::Duplex)) {
    case Duplex::LongEdge:
        return DMDUP_VERTICAL;
    case Duplex::ShortEdge:
        return DMDUP_HORIZONTAL;
    case Duplex::MixedSizeL:
    case Duplex::MixedSizeS:
        // For the mixed-size modes the binding decides the edge. A binding that matches neither
        // edge gives simplex.
        if (binding == DuplexSmallPages::LongEdge) return DMDUP_VERTICAL;
        if (binding == DuplexSmallPages::ShortEdge) return DMDUP_HORIZONTAL;
        return DMDUP_SIMPLEX;
    default:
        return DMDUP_SIMPLEX;
    }
}

}  // namespace

bool ExportSettingsToDevmode(const SettingsRecord* record, DEVMODEW* devmode)
{
    if (record == nullptr || devmode == nullptr) return false;
    bool changed =
        Write(*devmode, DM_ORIENTATION, devmode->dmOrientation,
              record->GetIndex(FieldId::Orientation) == Orientation::Land ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    // Every row with a matching resolution writes both values. If no row matches, both resolution
    // bits are left as they were.
    for (const ResolutionRow& row : ResolutionTable) {
        if (row.resolution != record->GetIndex(FieldId::Resolution)) continue;
        // The horizontal dpi goes into dmPrintQuality and the vertical dpi into dmYResolution.
        changed |= Write(*devmode, DM_PRINTQUALITY, devmode->dmPrintQuality, row.xDpi);
        changed |= Write(*devmode, DM_YRESOLUTION, devmode->dmYResolution, row.yDpi);
    }
    // Before Windows Vista the driver keeps the duplex choice itself.
    if (GetWindowsClass() >= 4) changed |= Write(*devmode, DM_DUPLEX, devmode->dmDuplex, DuplexOf(*record));
    // True if any of the orientation, resolution or duplex writes changed a bit or a value.
    return changed;
}

bool ExportPaperStateToDevmode(const PaperState* paperState, DEVMODEW* devmode)
{
    if (paperState == nullptr || devmode == nullptr) return false;
    const PaperState& state = *paperState;
    const DWORD fields = state.fields;
    // A size alone decides the paper only for the user-defined paper code.
    const bool userSize = (fields & DM_PAPERSIZE) != 0 && state.paperSize == DMPAPER_USER;
    if (fields & DM_PAPERLENGTH) devmode->dmPaperLength = static_cast<SHORT>(state.paperLength);
    // The length value is written whenever the state carries it, but its bit is set only for the
    // user-defined paper code.
    SetBit(*devmode, DM_PAPERLENGTH, (fields & DM_PAPERLENGTH) != 0 && userSize);
    if (fields & DM_PAPERWIDTH) devmode->dmPaperWidth = static_cast<SHORT>(state.paperWidth);
    SetBit(*devmode, DM_PAPERWIDTH, (fields & DM_PAPERWIDTH) != 0 && userSize);

    if (fields & DM_PAPERSIZE) devmode->dmPaperSize = static_cast<SHORT>(state.paperSize);
    SetBit(*devmode, DM_PAPERSIZE, (fields & DM_PAPERSIZE) != 0);

    if (fields & DM_FORMNAME) {
        WCHAR formName[kPaperStateFormNameChars];
        // The name is copied into a local array through its byte offset in the state.
        std::memcpy(formName, reinterpret_cast<const BYTE*>(&state) + offsetof(PaperState, formName), sizeof formName);
        std::memset(devmode->dmFormName, 0, sizeof devmode->dmFormName);
        // At most CCHFORMNAME - 1 characters are copied, stopping at the first zero. The memset
        // before this leaves the rest zero, so the name always ends with a zero.
        for (size_t i = 0; i + 1 < CCHFORMNAME && formName[i] != 0; ++i) devmode->dmFormName[i] = formName[i];
    }
    SetBit(*devmode, DM_FORMNAME, (fields & DM_FORMNAME) != 0);

    if (fields & DM_DEFAULTSOURCE) devmode->dmDefaultSource = static_cast<SHORT>(state.defaultSource);
    SetBit(*devmode, DM_DEFAULTSOURCE, (fields & DM_DEFAULTSOURCE) != 0);

    // The custom size is written regardless of the state's field bits, with each dimension
    // rescaled through RescaleSigned using 10 and 1000.
    WriteDriverCustomSize(*devmode, {static_cast<DWORD>(RescaleSigned(state.customWidth, 10, 1000)),
                                     static_cast<DWORD>(RescaleSigned(state.customHeight, 10, 1000))});
    // Once both arguments are non-null the result is always true, whether or not anything changed.
    return true;
}
