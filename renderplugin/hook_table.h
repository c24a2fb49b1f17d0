// The graphics-engine functions the plug-in hooks: the table EnableDriver
// hands the driver, and the hooks that do more than pass the call on to the
// driver's own function.
#pragma once

#include "gdi/ddi.h"
#include "renderplugin/render_pdev_block.h"
#include "win32/devmode.h"
#include "win32/types.h"

// The engine's index of each hooked function, in hook-table order; entry k of
// RenderPdevBlock.savedDriverEntries holds the driver's function of index k.
inline constexpr ULONG kHookedFunctions[kHookCount] = {
    INDEX_DrvRealizeBrush,
    INDEX_DrvCopyBits,
    INDEX_DrvBitBlt,
    INDEX_DrvStretchBlt,
    INDEX_DrvStretchBltROP,
    INDEX_DrvPlgBlt,
    INDEX_DrvTransparentBlt,
    INDEX_DrvAlphaBlend,
    INDEX_DrvGradientFill,
    INDEX_DrvTextOut,
    INDEX_DrvStrokePath,
    INDEX_DrvFillPath,
    INDEX_DrvStrokeAndFillPath,
    INDEX_DrvStartPage,
    INDEX_DrvSendPage,
    INDEX_DrvEscape,
    INDEX_DrvStartDoc,
    INDEX_DrvEndDoc,
    INDEX_DrvQueryFont,
    INDEX_DrvQueryFontTree,
    INDEX_DrvQueryFontData,
    INDEX_DrvQueryAdvanceWidths,
    INDEX_DrvFontManagement,
    INDEX_DrvGetGlyphMode,
    INDEX_DrvIcmCreateColorTransform,
    INDEX_DrvIcmDeleteColorTransform,
    INDEX_DrvQueryDeviceSupport,
};

// One entry per hooked function, in the order above.  Every hook finds its
// device's block through its first argument.  A hook whose driver function
// is missing returns that function's failure value instead of calling it.
extern const DRVFN HookTable[kHookCount];

// Answers TRUE; the driver's brush realisation is never called.
BOOL DrvRealizeBrush(BRUSHOBJ* pbo, SURFOBJ* psoTarget, SURFOBJ* psoPattern, SURFOBJ* psoMask, XLATEOBJ* pxlo,
                     ULONG iHatch);
// Remember the document name (at most 511 code units) and the surface size
// for the job text before the driver starts the document or the page;
// DrvEndDoc forgets both.
BOOL DrvStartDoc(SURFOBJ* pso, LPWSTR pwszDocName, DWORD dwJobId);
BOOL DrvStartPage(SURFOBJ* pso);
BOOL DrvEndDoc(SURFOBJ* pso, FLONG fl);
// Hides the PostScript pass-through escapes from an application's support
// query when the printer's data "DeclinePassThroughAndData" asks for it, and
// answers the n-up query from the driver's flag byte; else the driver's.
ULONG DrvEscape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut);

// The driver's n-up flag: byte 124 of its own private part ("PRIV"), 0 when
// the DEVMODE has no such part or the byte lies outside the size it states.
BYTE ReadCoreDriverFlag(const DEVMODEW* dm);
