#include "uiplugin/ui_devmode.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "devmode/private_devmode.h"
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

size_t InputPartBytes(const OEMDMPARAM& param)
{
    const size_t within = PrivatePartBytes(param.pPublicDMIn, param.pOEMDMIn);
    return within ? within : PrivatePartBytes(param.pPublicDMOut, param.pOEMDMIn);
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
