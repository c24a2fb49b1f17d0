/*
 * Serves the driver's DevMode calls for the plug-in's private part and keeps the driver's own
 * option bytes in step with the plug-in's settings. HandleDevMode passes ConvertOrMerge to
 * HandlePrivateDevMode. After the input part is carried over, ReconcileAfterDevMode reads the
 * public DEVMODE into the record. When that changed the record, SyncCoreDriverOptions writes the
 * record's PPD choices into the driver's part at probed offsets, bounded by DriverPartBytes.
 */
#include "renderplugin/render_devmode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "devmode/private_devmode.h"
#include "devmode/public_devmode.h"
#include "psdriver/driver_layout.h"
#include "settings/ppd_options.h"
#include "settings/printer_data_values.h"
#include "settings/schema_fingerprint.h"

namespace {

bool ConvertOrMerge(DWORD mode, const OEMDMPARAM& param)
{
    const size_t available = PrivatePartBytes(param.pPublicDMIn, param.pOEMDMIn);
    const PrivatePartCarry carried = CarryPrivateDevmode(param, available);
    // A refused carry leaves the output part unwritten and makes the call fail.
    if (carried == PrivatePartCarry::Refused) return false;
    SettingsRecord* record = PrivateRecordOf(param.pOEMDMOut);
    // A part copied as current is validated before the public DEVMODE is read on convert, but
    // after it on merge. On convert, an out-of-range orientation is first reset to the DEVMODE's
    // portrait, so the DEVMODE brings nothing new. On merge the DEVMODE still sees a change and
    // syncs the driver's bytes.
    if (carried == PrivatePartCarry::CopiedCurrent && mode == OEMDM_CONVERT) ValidateSettings(*record);
    ReconcileAfterDevMode(param.hPrinter, param.pPublicDMOut, record);
    if (carried == PrivatePartCarry::CopiedCurrent && mode == OEMDM_MERGE) ValidateSettings(*record);
    return true;
}

}  // namespace

size_t DriverPartBytes(const DEVMODEW* dm)
{
    const size_t extra = dm->dmDriverExtra;
    // The two-byte size field must lie inside dmDriverExtra before it is read.
    if (extra < kDriverSizeOffset + sizeof(WORD)) return 0;
    const BYTE* part = DriverPrivatePart(dm);
    if (std::memcmp(part, kDriverSignature, sizeof(kDriverSignature)) != 0) return 0;
    // Low byte first; a part stating 512 bytes inside a dmDriverExtra of 300 counts as 300.
    const size_t stated = part[kDriverSizeOffset] | (part[kDriverSizeOffset + 1] << 8);
    return std::min(stated, extra);
}

bool HasCurrentPrivatePart(const DEVOBJ* device)
{
    return device && IsCurrentPrivateDevmode(device->pOEMDM, PrivatePartBytes(device->pPublicDM, device->pOEMDM));
}

bool HandleDevMode(DWORD mode, OEMDMPARAM* param) { return HandlePrivateDevMode(mode, param, ConvertOrMerge); }

void ReconcileAfterDevMode(HANDLE printer, DEVMODEW* dm, SettingsRecord* record)
{
    if (!dm || !record) return;
    if (ApplyPublicDevmode(dm, record, nullptr, printer)) SyncCoreDriverOptions(printer, dm, record);
}

void SyncCoreDriverOptions(HANDLE printer, DEVMODEW* dm, const SettingsRecord* record)
{
    if (!printer || !dm || !record) return;
    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    if (!holder.IsUsable()) return;
    ProbeMap offsets;
    ProbeMap values;
    // A probe map that is missing, unreadable or empty leaves the driver's bytes alone.
    if (!ReadOffsetMap(holder, &offsets) || !ReadValueMap(holder, &values) || offsets.empty() || values.empty()) return;
    PpdOptionList pairs;
    BuildPpdOptionList(*record, pairs);

    const size_t writable = DriverPartBytes(dm);
    BYTE* part = DriverPrivatePart(dm);
    for (const PpdOptionPair& pair : pairs) {
        const auto offset = offsets.find(pair.keyword);
        if (offset == offsets.end()) continue;
        const auto value = values.find(MakeValueKey(pair.keyword, pair.option));
        // Offsets at or past the driver's stated size would land in a plug-in's part or beyond the
        // DEVMODE, so they are skipped.
        if (value == values.end() || offset->second >= writable) continue;
        // Only the low byte of the probed value is stored: 0x102 writes 0x02.
        const BYTE byte = static_cast<BYTE>(value->second & 0xFF);
        if (part[offset->second] != byte) part[offset->second] = byte;
    }
}
