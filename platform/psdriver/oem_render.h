// The rendering half of the PostScript driver as its plug-in sees it: the
// plug-in interface IPrintOemPS2 (the plug-in implements it), the driver's
// helpers IPrintOemDriverPS and IPrintCorePS2, the device object and the
// injection points.
#pragma once

#include <cstddef>

#include "com/com.h"
#include "gdi/ddi.h"
#include "psdriver/oem_common.h"
#include "win32/devmode.h"
#include "win32/types.h"

inline constexpr IID IID_IPrintOemPS = {0x688342B5, 0x8E1A, 0x11D1, {0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
inline constexpr IID IID_IPrintOemPS2 = {0xBECF7F34, 0x51B3, 0x46C9, {0x8A, 0x1C, 0x18, 0x67, 0x9B, 0xD2, 0x1F, 0x36}};
inline constexpr IID IID_IPrintOemDriverPS = {
    0xD90060C7, 0x8E1A, 0x11D1, {0x88, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
inline constexpr IID IID_IPrintCorePS2 = {0xCDBB0B0B, 0xA917, 0x40D7, {0x9F, 0xBF, 0x48, 0x3B, 0x3B, 0xE7, 0xEF, 0x22}};

using PDEVOEM = PVOID;

// The driver's device object.  The driver's device handle (SURFOBJ.dhpdev and
// the DHPDEV of the font calls) points to it; pdevOEM is the plug-in's own
// per-device block, pOEMDM its private part of pPublicDM.
struct DEVOBJ {
    DWORD dwSize;
    PDEVOEM pdevOEM;
    PVOID pDrvProcs;
    HANDLE hEngine;
    HANDLE hPrinter;
    HMODULE hOEM;
    PDEVMODEW pPublicDM;
    PVOID pOEMDM;
};
using PDEVOBJ = DEVOBJ*;
static_assert(offsetof(DEVOBJ, pdevOEM) == (kPlugInLayout64 ? 8 : 4) &&
              offsetof(DEVOBJ, hEngine) == (kPlugInLayout64 ? 24 : 12) &&
              offsetof(DEVOBJ, pOEMDM) == (kPlugInLayout64 ? 56 : 28) && sizeof(DEVOBJ) == (kPlugInLayout64 ? 64 : 32));

// Injection points: where the driver calls Command while it writes the job.
constexpr DWORD PSINJECT_BEGINSTREAM = 1;       // before the first byte of the job
constexpr DWORD PSINJECT_PSADOBE = 2;           // before %!PS-Adobe
constexpr DWORD PSINJECT_COMMENTS = 11;         // before %%EndComments
constexpr DWORD PSINJECT_BEGINDEFAULTS = 12;    // after %%BeginDefaults
constexpr DWORD PSINJECT_ENDDEFAULTS = 13;      // before %%EndDefaults
constexpr DWORD PSINJECT_BEGINPROLOG = 14;      // after %%BeginProlog
constexpr DWORD PSINJECT_ENDPROLOG = 15;        // before %%EndProlog
constexpr DWORD PSINJECT_BEGINSETUP = 16;       // after %%BeginSetup
constexpr DWORD PSINJECT_ENDSETUP = 17;         // before %%EndSetup
constexpr DWORD PSINJECT_TRAILER = 18;          // after %%Trailer
constexpr DWORD PSINJECT_EOF = 19;              // after %%EOF
constexpr DWORD PSINJECT_ENDSTREAM = 20;        // after the last byte of the job
constexpr DWORD PSINJECT_BEGINPAGESETUP = 101;  // after %%BeginPageSetup
constexpr DWORD PSINJECT_ENDPAGESETUP = 102;    // before %%EndPageSetup
constexpr DWORD PSINJECT_PAGETRAILER = 103;     // after %%PageTrailer

// Data types of IPrintCorePS2::GetOptionAttribute.
constexpr DWORD kADT_BINARY = 7;

// The plug-in's rendering interface, slot by slot.
struct IPrintOemEngine : IPrintOemCommon {
    virtual HRESULT STDMETHODCALLTYPE EnableDriver(DWORD DriverVersion, DWORD cbSize, PDRVENABLEDATA pded) = 0;
    virtual HRESULT STDMETHODCALLTYPE DisableDriver() = 0;
    virtual HRESULT STDMETHODCALLTYPE EnablePDEV(PDEVOBJ pdevobj, PWSTR pPrinterName, ULONG cPatterns,
                                                 HSURF* phsurfPatterns, ULONG cjGdiInfo, GDIINFO* pGdiInfo,
                                                 ULONG cjDevInfo, DEVINFO* pDevInfo, DRVENABLEDATA* pded,
                                                 PDEVOEM* pDevOem) = 0;
    virtual HRESULT STDMETHODCALLTYPE DisablePDEV(PDEVOBJ pdevobj) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResetPDEV(PDEVOBJ pdevobjOld, PDEVOBJ pdevobjNew) = 0;

protected:
    ~IPrintOemEngine() = default;
};

struct IPrintOemPS : IPrintOemEngine {
    virtual HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* pIUnknown) = 0;
    virtual HRESULT STDMETHODCALLTYPE Command(PDEVOBJ pdevobj, DWORD dwIndex, PVOID pData, DWORD cbSize,
                                              DWORD* pdwResult) = 0;

protected:
    ~IPrintOemPS() = default;
};

struct IPrintOemPS2 : IPrintOemPS {
    virtual HRESULT STDMETHODCALLTYPE WritePrinter(PDEVOBJ pdevobj, PVOID pBuf, DWORD cbBuffer, PDWORD pcbWritten) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPDEVAdjustment(PDEVOBJ pdevobj, DWORD dwAdjustType, PVOID pBuf, DWORD cbBuffer,
                                                        BOOL* pbAdjustmentDone) = 0;

protected:
    ~IPrintOemPS2() = default;
};

// The driver helper: everything a plug-in adds to the job goes through it.
struct IPrintOemDriverPS : IUnknown {
    // Appends cbSize bytes to the job; *pdwResult gets the count written.
    virtual HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID pBuffer, DWORD cbSize,
                                                       DWORD* pdwResult) = 0;

protected:
    ~IPrintOemDriverPS() = default;
};

// The driver's core helper: the PPD's features and options, the current
// selections and an option's PPD code.  Lists are zero-terminated texts ended
// by an empty text.  A null buffer or one smaller than the answer gives
// E_OUTOFMEMORY with the needed size in *pcbNeeded; flags other than 0, a
// null pcbNeeded, an unknown feature or option and a malformed request give
// E_INVALIDARG.
struct IPrintCorePS2 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE EnumFeatures(PDEVOBJ pdevobj, DWORD dwFlags, PSTR pmszFeatureList, DWORD cbSize,
                                                   PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                  PSTR pmszOptionList, DWORD cbSize, PDWORD pcbNeeded) = 0;
    // The current (feature, option) pairs of the requested features (all of
    // them when the request is null), as alternating texts; requested
    // features the PPD lacks are left out.
    virtual HRESULT STDMETHODCALLTYPE GetOptions(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pmszFeaturesRequested,
                                                 DWORD cbIn, PSTR pmszFeatureOptionBuf, DWORD cbSize,
                                                 PDWORD pcbNeeded) = 0;
    // "Invocation": the option's PPD code, kADT_BINARY, without a terminator.
    virtual HRESULT STDMETHODCALLTYPE GetOptionAttribute(PDEVOBJ pdevobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                         PCSTR pszOptionKeyword, PCSTR pszAttribute, PDWORD pdwDataType,
                                                         PBYTE pbData, DWORD cbSize, PDWORD pcbNeeded) = 0;

protected:
    ~IPrintCorePS2() = default;
};
