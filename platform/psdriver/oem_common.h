// What the PostScript driver's UI half and rendering half share with their
// plug-ins: the plug-in class ids, GetInfo and DevMode, and the header of a
// plug-in's private DEVMODE part.
#pragma once

#include <cstddef>

#include "com/com.h"
#include "win32/devmode.h"
#include "win32/types.h"

// The class ids under which the driver asks a plug-in module for its object.
inline constexpr CLSID CLSID_OEMRENDER = {0x6D6ABF26, 0x9F38, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
inline constexpr CLSID CLSID_OEMUI = {0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};

constexpr DWORD PRINTER_OEMINTF_VERSION = 0x00010000;

// GetInfo modes.
constexpr DWORD OEMGI_GETSIGNATURE = 1;
constexpr DWORD OEMGI_GETINTERFACEVERSION = 2;
constexpr DWORD OEMGI_GETVERSION = 3;
constexpr DWORD OEMGI_GETPUBLISHERINFO = 4;
constexpr DWORD OEMGI_GETREQUESTEDHELPERINTERFACES = 5;

// Bits of the OEMGI_GETREQUESTEDHELPERINTERFACES answer.
constexpr DWORD OEMPUBLISH_IPRINTCOREHELPER = 1;

// DevMode modes.
constexpr DWORD OEMDM_SIZE = 1;
constexpr DWORD OEMDM_DEFAULT = 2;
constexpr DWORD OEMDM_CONVERT = 3;
constexpr DWORD OEMDM_MERGE = 4;

// The first bytes of every plug-in's private DEVMODE part.
struct OEM_DMEXTRAHEADER {
    DWORD dwSize;
    DWORD dwSignature;
    DWORD dwVersion;
};
static_assert(sizeof(OEM_DMEXTRAHEADER) == 12);

struct OEMDMPARAM {
    DWORD cbSize;
    PVOID pdriverobj;
    HANDLE hPrinter;
    HMODULE hModule;
    PDEVMODEW pPublicDMIn;
    PDEVMODEW pPublicDMOut;
    PVOID pOEMDMIn;
    PVOID pOEMDMOut;
    DWORD cbBufSize;
};
using POEMDMPARAM = OEMDMPARAM*;

// The Windows layouts of the plug-in interfaces' structures, of the 64-bit
// build and of the 32-bit one.
constexpr bool kPlugInLayout64 = sizeof(void*) == 8;
static_assert(offsetof(OEMDMPARAM, pdriverobj) == (kPlugInLayout64 ? 8 : 4) &&
              offsetof(OEMDMPARAM, pPublicDMIn) == (kPlugInLayout64 ? 32 : 16) &&
              offsetof(OEMDMPARAM, pOEMDMOut) == (kPlugInLayout64 ? 56 : 28) &&
              offsetof(OEMDMPARAM, cbBufSize) == (kPlugInLayout64 ? 64 : 32) &&
              sizeof(OEMDMPARAM) == (kPlugInLayout64 ? 72 : 36));

// GetInfo and DevMode, which both plug-in interfaces start with.
struct IPrintOemCommon : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetInfo(DWORD dwMode, PVOID pBuffer, DWORD cbSize, PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE DevMode(DWORD dwMode, POEMDMPARAM pOemDMParam) = 0;

protected:
    ~IPrintOemCommon() = default;
};
