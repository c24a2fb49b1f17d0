// The graphics engine's device-driver interface as a printer driver and its
// plug-ins see it: surfaces, the driver-function table and the signatures of
// the drawing, document and font calls that a plug-in may hook.
#pragma once

#include "win32/types.h"

// An integer point; the blits take it for source, mask and brush-origin points, such as pptlSrc
// and pptlMask.
struct POINTL {
    LONG x;
    LONG y;
};
using FIX = LONG;
// FIX is a LONG in 28.4 fixed point, so 16 is one pixel and 24 is one and a half; DrvPlgBlt takes
// its destination corners as POINTFIX.
struct POINTFIX {
    FIX x;
    FIX y;
};

using DHPDEV = struct DHPDEV__*;  // the driver's device object
using DHSURF = struct DHSURF__*;
using HSURF = struct HSURF__*;
using HDEV = struct HDEV__*;
using ROP4 = ULONG;
using MIX = ULONG;
using FLONG = ULONG;
using HGLYPH = ULONG;

// Engine objects that the hooked calls only pass along.
struct BRUSHOBJ;
// Only declared: the hooks below pass pointers to these along, and nothing here reads their
// members.
struct CLIPOBJ;
struct XLATEOBJ;
struct STROBJ;
struct FONTOBJ;
struct PATHOBJ;
struct XFORMOBJ;
struct LINEATTRS;
struct COLORADJUSTMENT;
struct BLENDOBJ;
struct TRIVERTEX;
struct IFIMETRICS;
struct GLYPHDATA;
struct LOGCOLORSPACEW;
struct GDIINFO;
struct DEVINFO;

// The engine's description of a surface, which is the first argument of the drawing, escape, page
// and document hooks.
struct SURFOBJ {
    // dhsurf is the driver's handle for a surface it manages, and hsurf is the engine's handle for
    // that surface.
    DHSURF dhsurf;
    HSURF hsurf;
    // The device that owns the surface; the font calls take this same DHPDEV directly instead of a
    // SURFOBJ.
    DHPDEV dhpdev;
    HDEV hdev;
    SIZEL sizlBitmap;
    ULONG cjBits;
    PVOID pvBits;
    // Points at the first scan line, which for a bottom-up bitmap lies at the end of the pvBits
    // block.
    PVOID pvScan0;
    // The signed byte step between scan lines: a top-down 32-bit surface 100 pixels wide has 400,
    // and the same surface bottom-up has -400.
    LONG lDelta;
    ULONG iUniq;
    ULONG iBitmapFormat;
    USHORT iType;
    USHORT fjBitmap;
};

// A driver function as the table holds it.  The table stores every function
// under this one type (which may stand for any function) and the caller casts
// it back to the type of its index below.
using PFN = void (*)();

// iFunc is an INDEX_ value; an entry with INDEX_DrvTextOut (23) must have pfn cast to
// PFN_DrvTextOut before it is called.
struct DRVFN {
    ULONG iFunc;
    PFN pfn;
};

// The engine interface version a driver states in its DRVENABLEDATA.
constexpr ULONG DDI_DRIVER_VERSION_NT5_01 = 0x00030100;

// c counts the DRVFN entries at pdrvfn, and iDriverVersion names the engine interface, such as
// DDI_DRIVER_VERSION_NT5_01.
struct DRVENABLEDATA {
    ULONG iDriverVersion;
    ULONG c;
    DRVFN* pdrvfn;
};
using PDRVENABLEDATA = DRVENABLEDATA*;

// Function indexes of the engine's driver-function table.
constexpr ULONG INDEX_DrvRealizeBrush = 12;
// Each value must equal the engine's own index and is not consecutive with the others; a wrong
// value would pair a hook with another call's signature through the PFN cast.
constexpr ULONG INDEX_DrvStrokePath = 14;
constexpr ULONG INDEX_DrvFillPath = 15;
constexpr ULONG INDEX_DrvStrokeAndFillPath = 16;
constexpr ULONG INDEX_DrvBitBlt = 18;
constexpr ULONG INDEX_DrvCopyBits = 19;
constexpr ULONG INDEX_DrvStretchBlt = 20;
constexpr ULONG INDEX_DrvTextOut = 23;
constexpr ULONG INDEX_DrvEscape = 24;
// The font queries take the device object rather than a surface, and DrvQueryFontTree returns an
// untyped pointer whose meaning depends on iMode.
constexpr ULONG INDEX_DrvQueryFont = 26;
constexpr ULONG INDEX_DrvQueryFontTree = 27;
// On failure DrvQueryFontData answers FD_ERROR, which its LONG return holds as -1.
constexpr ULONG INDEX_DrvQueryFontData = 28;
// DrvStartDoc opens a job with a document name and job id, each page runs DrvStartPage and then
// DrvSendPage, and DrvEndDoc closes the job.
constexpr ULONG INDEX_DrvSendPage = 32;
constexpr ULONG INDEX_DrvStartPage = 33;
constexpr ULONG INDEX_DrvEndDoc = 34;
constexpr ULONG INDEX_DrvStartDoc = 35;
constexpr ULONG INDEX_DrvGetGlyphMode = 37;
constexpr ULONG INDEX_DrvFontManagement = 47;
constexpr ULONG INDEX_DrvQueryAdvanceWidths = 53;
// The HANDLE that DrvIcmCreateColorTransform returns is the one DrvIcmDeleteColorTransform later
// takes.
constexpr ULONG INDEX_DrvIcmCreateColorTransform = 64;
constexpr ULONG INDEX_DrvIcmDeleteColorTransform = 65;
constexpr ULONG INDEX_DrvGradientFill = 68;
// DrvStretchBltROP takes DrvStretchBlt's arguments plus a brush and a rop4.
constexpr ULONG INDEX_DrvStretchBltROP = 69;
constexpr ULONG INDEX_DrvPlgBlt = 70;
// DrvAlphaBlend and DrvTransparentBlt take no raster operation: the first blends through its
// BLENDOBJ, and the second skips pixels of color iTransColor.
constexpr ULONG INDEX_DrvAlphaBlend = 71;
constexpr ULONG INDEX_DrvTransparentBlt = 74;
// DrvQueryDeviceSupport pairs its buffers as DrvEscape does, with cjIn bytes at pvIn and cjOut
// bytes at pvOut.
constexpr ULONG INDEX_DrvQueryDeviceSupport = 76;

// What DrvQueryFontData answers when it fails.
constexpr ULONG FD_ERROR = 0xFFFFFFFF;

using PFN_DrvRealizeBrush = BOOL (*)(BRUSHOBJ* pbo, SURFOBJ* psoTarget, SURFOBJ* psoPattern, SURFOBJ* psoMask,
                                     XLATEOBJ* pxlo, ULONG iHatch);
using PFN_DrvCopyBits = BOOL (*)(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclDest,
                                 POINTL* pptlSrc);
using PFN_DrvBitBlt = BOOL (*)(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                               RECTL* prclTrg, POINTL* pptlSrc, POINTL* pptlMask, BRUSHOBJ* pbo, POINTL* pptlBrush,
                               ROP4 rop4);
using PFN_DrvStretchBlt = BOOL (*)(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                   COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                   POINTL* pptlMask, ULONG iMode);
using PFN_DrvStretchBltROP = BOOL (*)(SURFOBJ* psoDest, SURFOBJ* psoSrc, SURFOBJ* psoMask, CLIPOBJ* pco, XLATEOBJ* pxlo,
                                      COLORADJUSTMENT* pca, POINTL* pptlHTOrg, RECTL* prclDest, RECTL* prclSrc,
                                      POINTL* pptlMask, ULONG iMode, BRUSHOBJ* pbo, DWORD rop4);
using PFN_DrvPlgBlt = BOOL (*)(SURFOBJ* psoTrg, SURFOBJ* psoSrc, SURFOBJ* psoMsk, CLIPOBJ* pco, XLATEOBJ* pxlo,
                               COLORADJUSTMENT* pca, POINTL* pptlBrushOrg, POINTFIX* pptfx, RECTL* prcl, POINTL* pptl,
                               ULONG iMode);
using PFN_DrvTransparentBlt = BOOL (*)(SURFOBJ* psoDst, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclDst,
                                       RECTL* prclSrc, ULONG iTransColor, ULONG ulReserved);
using PFN_DrvAlphaBlend = BOOL (*)(SURFOBJ* psoDest, SURFOBJ* psoSrc, CLIPOBJ* pco, XLATEOBJ* pxlo, RECTL* prclDest,
                                   RECTL* prclSrc, BLENDOBJ* pBlendObj);
using PFN_DrvGradientFill = BOOL (*)(SURFOBJ* psoDest, CLIPOBJ* pco, XLATEOBJ* pxlo, TRIVERTEX* pVertex, ULONG nVertex,
                                     PVOID pMesh, ULONG nMesh, RECTL* prclExtents, POINTL* pptlDitherOrg, ULONG ulMode);
using PFN_DrvTextOut = BOOL (*)(SURFOBJ* pso, STROBJ* pstro, FONTOBJ* pfo, CLIPOBJ* pco, RECTL* prclExtra,
                                RECTL* prclOpaque, BRUSHOBJ* pboFore, BRUSHOBJ* pboOpaque, POINTL* pptlOrg, MIX mix);
using PFN_DrvStrokePath = BOOL (*)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pbo,
                                   POINTL* pptlBrushOrg, LINEATTRS* plineattrs, MIX mix);
using PFN_DrvFillPath = BOOL (*)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, BRUSHOBJ* pbo, POINTL* pptlBrushOrg, MIX mix,
                                 FLONG flOptions);
using PFN_DrvStrokeAndFillPath = BOOL (*)(SURFOBJ* pso, PATHOBJ* ppo, CLIPOBJ* pco, XFORMOBJ* pxo, BRUSHOBJ* pboStroke,
                                          LINEATTRS* plineattrs, BRUSHOBJ* pboFill, POINTL* pptlBrushOrg, MIX mixFill,
                                          FLONG flOptions);
using PFN_DrvStartPage = BOOL (*)(SURFOBJ* pso);
using PFN_DrvSendPage = BOOL (*)(SURFOBJ* pso);
using PFN_DrvEscape = ULONG (*)(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut);
using PFN_DrvStartDoc = BOOL (*)(SURFOBJ* pso, LPWSTR pwszDocName, DWORD dwJobId);
using PFN_DrvEndDoc = BOOL (*)(SURFOBJ* pso, FLONG fl);
using PFN_DrvQueryFont = IFIMETRICS* (*)(DHPDEV dhpdev, ULONG_PTR iFile, ULONG iFace, ULONG_PTR* pid);
using PFN_DrvQueryFontTree = PVOID (*)(DHPDEV dhpdev, ULONG_PTR iFile, ULONG iFace, ULONG iMode, ULONG_PTR* pid);
using PFN_DrvQueryFontData = LONG (*)(DHPDEV dhpdev, FONTOBJ* pfo, ULONG iMode, HGLYPH hg, GLYPHDATA* pgd, PVOID pv,
                                      ULONG cjSize);
using PFN_DrvQueryAdvanceWidths = BOOL (*)(DHPDEV dhpdev, FONTOBJ* pfo, ULONG iMode, HGLYPH* phg, PVOID pvWidths,
                                           ULONG cGlyphs);
using PFN_DrvFontManagement = ULONG (*)(SURFOBJ* pso, FONTOBJ* pfo, ULONG iMode, ULONG cjIn, PVOID pvIn, ULONG cjOut,
                                        PVOID pvOut);
using PFN_DrvGetGlyphMode = ULONG (*)(DHPDEV dhpdev, FONTOBJ* pfo);
using PFN_DrvIcmCreateColorTransform = HANDLE (*)(DHPDEV dhpdev, LOGCOLORSPACEW* pLogColorSpace, PVOID pvSourceProfile,
                                                  ULONG cjSourceProfile, PVOID pvDestProfile, ULONG cjDestProfile,
                                                  PVOID pvTargetProfile, ULONG cjTargetProfile, DWORD dwReserved);
using PFN_DrvIcmDeleteColorTransform = BOOL (*)(DHPDEV dhpdev, HANDLE hcmXform);
using PFN_DrvQueryDeviceSupport = BOOL (*)(SURFOBJ* pso, XLATEOBJ* pxlo, XFORMOBJ* pxo, ULONG iType, ULONG cjIn,
                                           PVOID pvIn, ULONG cjOut, PVOID pvOut);
