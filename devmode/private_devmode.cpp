#include "devmode/private_devmode.h"

#include "base/dual_string.h"
#include "base/printer_handle.h"
#include "settings/schema_description.h"
#include "settings/schema_fingerprint.h"
#include "settings/stored_settings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The header numbers, read from a part that need not be aligned.
DWORD HeaderDword(const BYTE* part, size_t offset)
{
    DWORD value;
    std::memcpy(&value, part + offset, sizeof(value));
    return value;
}

// The layout description stored for that fingerprint, or the empty text.
std::string ReadStoredDescription(const PrinterHandle& printer, DWORD fingerprint)
{
    DualString name;
    SetDualStringUtf8(&name, DescriptionValueName(fingerprint).c_str());
    std::string description;
    DWORD type = REG_NONE;
    size_t size = 0;
    GetPrinterDataValue(printer, name.utf16, &type, nullptr, 0, &size);
    if (size != 0 && type == REG_BINARY) {
        // One zero byte more, so that the text ends within the buffer.
        std::vector<BYTE> buffer(size + 1, 0);
        size_t read = size;
        GetPrinterDataValue(printer, name.utf16, nullptr, buffer.data(), size, &read);
        description = reinterpret_cast<const char*>(buffer.data());
    }
    return description;
}

}  // namespace

bool IsCurrentPrivateDevmode(const void* part, size_t available)
{
    if (part == nullptr || available < kPrivateDevmodeSize) return false;
    const BYTE* bytes = static_cast<const BYTE*>(part);
    return HeaderDword(bytes, offsetof(PrivateDevmode, header.dwSize)) >= kPrivateDevmodeSize &&
           HeaderDword(bytes, offsetof(PrivateDevmode, header.dwSignature)) == kPrivateDevmodeSignature &&
           HeaderDword(bytes, offsetof(PrivateDevmode, header.dwVersion)) == ComputeSchemaFingerprint() &&
           static_cast<LONG>(HeaderDword(bytes, offsetof(PrivateDevmode, extendedMarker))) == kExtendedHeaderMarker &&
           HeaderDword(bytes, offsetof(PrivateDevmode, extendedLength)) == kExtendedHeaderLength;
}

void ConvertStoredDevmode(SettingsRecord& record, HANDLE printer, const void* storedPart, size_t available)
{
    if (printer == nullptr || storedPart == nullptr || available < kMinimumStoredPartSize) return;
    const BYTE* part = static_cast<const BYTE*>(storedPart);
    if (HeaderDword(part, offsetof(PrivateDevmode, header.dwSignature)) != kPrivateDevmodeSignature) return;
    // The part's own size is outside input: never read beyond the bytes at hand.
    const ULONGLONG storedSize =
        std::min<ULONGLONG>(HeaderDword(part, offsetof(PrivateDevmode, header.dwSize)), available);
    if (storedSize < kMinimumStoredPartSize) return;
    ULONGLONG dataStart = kDriverHeaderSize;
    if (static_cast<LONG>(HeaderDword(part, offsetof(PrivateDevmode, extendedMarker))) == kExtendedHeaderMarker) {
        dataStart += HeaderDword(part, offsetof(PrivateDevmode, extendedLength));
    }
    if (dataStart >= storedSize) return;

    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    if (!holder.IsUsable()) return;
    const std::string description =
        ReadStoredDescription(holder, HeaderDword(part, offsetof(PrivateDevmode, header.dwVersion)));
    if (description.empty()) return;
    // The import asks for no validation of a record of the current layout,
    // but that record comes from outside all the same (a part of an older
    // form, or one whose header is not current): every carried record is
    // validated.
    ImportStoredSettings(record, part + dataStart, static_cast<size_t>(storedSize - dataStart), description);
    ValidateSettings(record);
}

SettingsRecord* PrivateRecordOf(void* part)
{
    return reinterpret_cast<SettingsRecord*>(static_cast<BYTE*>(part) + offsetof(PrivateDevmode, record));
}

DWORD StatedPrivateSize(const void* part)
{
    return HeaderDword(static_cast<const BYTE*>(part), offsetof(PrivateDevmode, header.dwSize));
}

PrivatePartCarry CarryPrivateDevmode(const OEMDMPARAM& param, size_t available)
{
    // The output must hold the whole part, whatever its size field says.
    if (!param.pOEMDMIn || !param.pOEMDMOut || param.cbBufSize < kPrivateDevmodeSize) return PrivatePartCarry::Refused;
    if (IsCurrentPrivateDevmode(param.pOEMDMIn, available)) {
        std::memmove(param.pOEMDMOut, param.pOEMDMIn, kPrivateDevmodeSize);
        std::memcpy(param.pOEMDMOut, &kPrivateDevmodeSize, sizeof(kPrivateDevmodeSize));
        return PrivatePartCarry::CopiedCurrent;
    }
    // The driver has filled the output with our defaults beforehand.
    if (StatedPrivateSize(param.pOEMDMOut) < kPrivateDevmodeSize) return PrivatePartCarry::Refused;
    // The stored part is read from a copy: the output is written first.
    const auto* in = static_cast<const BYTE*>(param.pOEMDMIn);
    const std::vector<BYTE> stored(in, in + available);
    InitPrivateDevmode(param.pOEMDMOut);
    ConvertStoredDevmode(*PrivateRecordOf(param.pOEMDMOut), param.hPrinter, stored.data(), stored.size());
    return PrivatePartCarry::Converted;
}

bool HandlePrivateDevMode(DWORD mode, OEMDMPARAM* param, bool (*convertOrMerge)(DWORD mode, const OEMDMPARAM& param))
{
    if (!param) return false;
    switch (mode) {
    case OEMDM_SIZE:
        param->cbBufSize = kPrivateDevmodeSize;
        return true;
    case OEMDM_DEFAULT:
        if (!param->pOEMDMOut || param->cbBufSize < kPrivateDevmodeSize) return false;
        InitPrivateDevmode(param->pOEMDMOut);
        return true;
    case OEMDM_CONVERT:
    case OEMDM_MERGE:
        return convertOrMerge(mode, *param);
    default:
        return false;
    }
}

void InitPrivateDevmode(void* part)
{
    if (!part) return;
    PrivateDevmode fresh;
    fresh.header = OEM_DMEXTRAHEADER{kPrivateDevmodeSize, kPrivateDevmodeSignature, ComputeSchemaFingerprint()};
    fresh.extendedMarker = kExtendedHeaderMarker;
    fresh.extendedLength = kExtendedHeaderLength;
    fresh.reserved[0] = fresh.reserved[1] = 0;
    fresh.record = GetDefaultSettings();
    std::memcpy(part, &fresh, sizeof(fresh));
}

size_t PrivatePartBytes(const DEVMODEW* dm, const void* part)
{
    if (!dm || !part) return 0;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(dm) + dm->dmSize;
    const uintptr_t end = begin + dm->dmDriverExtra;
    const uintptr_t at = reinterpret_cast<uintptr_t>(part);
    return at >= begin && at < end ? end - at : 0;
}
