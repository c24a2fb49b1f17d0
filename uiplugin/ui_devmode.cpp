#include "uiplugin/ui_devmode.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "settings/private_devmode.h"
#include "settings/schema_fingerprint.h"

namespace {

SettingsRecord* RecordOf(void* part)
{
    return reinterpret_cast<SettingsRecord*>(static_cast<BYTE*>(part) + offsetof(PrivateDevmode, record));
}

DWORD StatedSize(const void* part)
{
    DWORD size;
    std::memcpy(&size, part, sizeof(size));
    return size;
}

// The bytes from `part` to the end of the DEVMODE's driver extra, or 0.
size_t BytesWithin(const DEVMODEW* dm, const void* part)
{
    if (!dm || !part)
        return 0;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(dm) + dm->dmSize;
    const uintptr_t end = begin + dm->dmDriverExtra;
    const uintptr_t at = reinterpret_cast<uintptr_t>(part);
    return at >= begin && at < end ? end - at : 0;
}

bool ConvertOrMerge(const OEMDMPARAM& param)
{
    if (!param.pOEMDMIn || !param.pOEMDMOut)
        return false;
    // The output must hold the whole part, whatever its size field says.
    if (param.cbBufSize < kPrivateDevmodeSize)
        return false;
    const size_t available = InputPartBytes(param);
    if (IsCurrentPrivateDevmode(param.pOEMDMIn, available)) {
        std::memmove(param.pOEMDMOut, param.pOEMDMIn, kPrivateDevmodeSize);
        ValidateSettings(*RecordOf(param.pOEMDMOut));
        return true;
    }
    // The driver has filled the output with our defaults beforehand.
    if (StatedSize(param.pOEMDMOut) < kPrivateDevmodeSize)
        return false;
    // The stored part is read from a copy: the output is written first and
    // may share bytes with it.
    const auto* in = static_cast<const BYTE*>(param.pOEMDMIn);
    const std::vector<BYTE> stored(in, in + available);
    InitPrivateDevmode(param.pOEMDMOut);
    ConvertStoredDevmode(*RecordOf(param.pOEMDMOut), param.hPrinter, stored.data(), stored.size());
    return true;
}

}  // namespace

void InitPrivateDevmode(void* part)
{
    if (!part)
        return;
    PrivateDevmode fresh;
    fresh.header = OEM_DMEXTRAHEADER{kPrivateDevmodeSize, kPrivateDevmodeSignature, ComputeSchemaFingerprint()};
    fresh.extendedMarker = kExtendedHeaderMarker;
    fresh.extendedLength = kExtendedHeaderLength;
    fresh.reserved[0] = fresh.reserved[1] = 0;
    fresh.record = GetDefaultSettings();
    std::memcpy(part, &fresh, sizeof(fresh));
}

size_t InputPartBytes(const OEMDMPARAM& param)
{
    const size_t within = BytesWithin(param.pPublicDMIn, param.pOEMDMIn);
    return within ? within : BytesWithin(param.pPublicDMOut, param.pOEMDMIn);
}

bool HandleDevMode(DWORD mode, OEMDMPARAM* param)
{
    if (!param)
        return false;
    switch (mode) {
    case OEMDM_SIZE:
        param->cbBufSize = kPrivateDevmodeSize;
        return true;
    case OEMDM_DEFAULT:
        if (!param->pOEMDMOut || param->cbBufSize < kPrivateDevmodeSize)
            return false;
        InitPrivateDevmode(param->pOEMDMOut);
        return true;
    case OEMDM_CONVERT:
    case OEMDM_MERGE:
        return ConvertOrMerge(*param);
    default:
        return false;
    }
}
