// What both fake plug-ins answer alike: a GetInfo value, and the DevMode
// calls on a fake part of the script's size, whose header states the
// script's default signature and version and whose first byte after the
// header travels through merge and convert.
#pragma once

#include <cstring>

#include "psdriver/oem_common.h"
#include "win32/errors.h"

// A GetInfo answer of one value: its size always, the value when the buffer
// holds it.
inline HRESULT AnswerInfoValue(DWORD value, PVOID buffer, DWORD size, PDWORD needed)
{
    *needed = sizeof(value);
    if (!buffer || size < sizeof(value)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return E_FAIL;
    }
    std::memcpy(buffer, &value, sizeof(value));
    return S_OK;
}

// SIZE and DEFAULT; for merge and convert S_FALSE once the output can hold
// the part, for the caller to carry the payload.
inline HRESULT AnswerPartSizeOrDefault(DWORD mode, POEMDMPARAM p, DWORD size, DWORD defaultSignature, DWORD version)
{
    if (mode == OEMDM_SIZE) {
        p->cbBufSize = size;
        return S_OK;
    }
    if (!p->pOEMDMOut || p->cbBufSize < size) return E_FAIL;
    if (mode != OEMDM_DEFAULT) return S_FALSE;
    auto* out = static_cast<BYTE*>(p->pOEMDMOut);
    std::memset(out, 0, size);
    const OEM_DMEXTRAHEADER header{size, defaultSignature, version};
    std::memcpy(out, &header, sizeof(header));
    return S_OK;
}

// Copies the payload byte from the input part to the output part, so that a
// test sees which part the driver passed in; true when the input part lay
// inside the DEVMODE it came with.
inline bool CarryPayload(const OEMDMPARAM& p, BYTE* payload)
{
    const auto* in = static_cast<const BYTE*>(p.pOEMDMIn);
    const auto* dm = reinterpret_cast<const BYTE*>(p.pPublicDMIn);
    *payload = in[sizeof(OEM_DMEXTRAHEADER)];
    static_cast<BYTE*>(p.pOEMDMOut)[sizeof(OEM_DMEXTRAHEADER)] = *payload;
    return dm && in >= dm + p.pPublicDMIn->dmSize &&
           in + sizeof(OEM_DMEXTRAHEADER) < dm + p.pPublicDMIn->dmSize + p.pPublicDMIn->dmDriverExtra;
}
