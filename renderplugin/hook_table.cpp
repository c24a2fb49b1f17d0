/*
 * Builds the table of hooked graphics-engine functions and the hooks behind it. Most entries point
 * at a Forward hook generated per function. That hook finds the device's RenderPdevBlock through
 * its first argument and calls the driver's saved function with the same arguments, or returns a
 * failure value. The own hooks keep the document name and surface size in the block for the job
 * text, and filter two escape queries before passing them on. The driver's function for an index
 * is found at HookPosition(index) of savedDriverEntries, and the tests check that the table order
 * matches kHookedFunctions.
 */
#include "renderplugin/hook_table.h"

#include <algorithm>
#include <cstring>

#include "gdi/escapes.h"
#include "psdriver/driver_layout.h"
#include "psdriver/oem_render.h"
#include "renderplugin/render_devmode.h"
#include "spooler/winspool.h"

namespace {

// Linear search that returns kHookCount for an unhooked index. Being constexpr, it lets
// SavedEntry's static_assert reject such an index at compile time; for example, INDEX_DrvEscape is
// at position 15.
constexpr size_t HookPosition(ULONG index)
{
    size_t k = 0;
    while (k < kHookCount && kHookedFunctions[k] != index) ++k;
    return k;
}

// The device handle is the driver's device object, whose pdevOEM is our block.
DEVOBJ* DeviceOf(DHPDEV dhpdev) { return reinterpret_cast<DEVOBJ*>(dhpdev); }
// A null surface gives no device, so every hook copes with pso == nullptr.
DEVOBJ* DeviceOf(SURFOBJ* pso) { return pso ? DeviceOf(pso->dhpdev) : nullptr; }

RenderPdevBlock* BlockOf(const DEVOBJ* device)
{
    return device ? static_cast<RenderPdevBlock*>(device->pdevOEM) : nullptr;
}

// The driver's own function of that index for the device of `first`; null
// without a block or when the driver offered none.
template <typename Fn, ULONG index, typename First>
Fn SavedEntry(First first)
{
    constexpr size_t position = HookPosition(index);
    static_assert(position < kHookCount, "the function is hooked");
    const RenderPdevBlock* block = BlockOf(DeviceOf(first));
    // Null when there is no block or the driver's entry at that position is null.
    return block ? reinterpret_cast<Fn>(block->savedDriverEntries[position]) : nullptr;
}

// A hook that only passes the call on, with exactly its arguments.
template <typename Fn>
struct Forward;

// Specialised on the function pointer type, so Hook takes exactly that function's parameters.
// `failure` is a non-type template argument that Hook returns when nothing can be called.
template <typename R, typename First, typename... Rest>
struct Forward<R (*)(First, Rest...)> {
    template <ULONG index, auto failure>
    static R Hook(First first, Rest... rest)
    {
        // Forwards with the same first argument the block was found through.
        if (const auto saved = SavedEntry<R (*)(First, Rest...), index>(first)) return saved(first, rest...);
        return failure;
    }
};

template <typename Fn, ULONG index, auto failure>
DRVFN ForwardingEntry()
{
    // Each (Fn, index, failure) makes its own Hook instantiation, so each entry gets a distinct
    // function, stored as a PFN beside its index.
    return DRVFN{index, reinterpret_cast<PFN>(&Forward<Fn>::template Hook<index, failure>)};
}

template <ULONG index, typename Fn>
DRVFN OwnEntry(Fn hook)
{
    return DRVFN{index, reinterpret_cast<PFN>(hook)};
}

// The escape an application asks about, read by the size it gave.
bool ReadQueriedEscape(ULONG cjIn, const void* pvIn, ULONGLONG& escape)
{
    // Only sizes 1, 2, 4 and 8 are read, zero-extended to 64 bits, and memcpy makes no assumption
    // about pvIn's alignment. Any other size, such as 3 or 0, is not read, so such a query is
    // never declined.
    switch (cjIn) {
    case 1: {
        BYTE v;
        std::memcpy(&v, pvIn, sizeof(v));
        escape = v;
        return true;
    }
    case 2: {
        WORD v;
        std::memcpy(&v, pvIn, sizeof(v));
        escape = v;
        return true;
    }
    case 4: {
        DWORD v;
        std::memcpy(&v, pvIn, sizeof(v));
        escape = v;
        return true;
    }
    case 8:
        std::memcpy(&escape, pvIn, sizeof(escape));
        return true;
    default:
        return false;
    }
}

constexpr ULONG kPassThroughEscapes[] = {POSTSCRIPT_PASSTHROUGH, POSTSCRIPT_DATA, POSTSCRIPT_IDENTIFY,
                                         POSTSCRIPT_IGNORE};

// A failed read counts as 0: nothing is declined.
bool DeclinesPassThrough(HANDLE printer)
{
    // GetPrinterDataW takes a non-const name, hence the local array.
    WCHAR name[] = u"DeclinePassThroughAndData";
    DWORD value = 0;
    DWORD type = 0;
    DWORD needed = 0;
    // With a 4-byte buffer, a longer value fails and declines nothing. A shorter value fills only
    // the low bytes of the zeroed DWORD, so a one-byte 1 declines on little-endian. The value's
    // type is not checked.
    return GetPrinterDataW(printer, name, &type, reinterpret_cast<LPBYTE>(&value), sizeof(value), &needed) ==
               ERROR_SUCCESS &&
           value != 0;
}

bool IsDeclinedQuery(const DEVOBJ* device, ULONG cjIn, const void* pvIn)
{
    // The printer data is read on each such query before the escape is looked at. A missing
    // device, printer handle or input returns false without reading it.
    if (!device || !device->hPrinter || !pvIn || !DeclinesPassThrough(device->hPrinter)) return false;
    ULONGLONG asked = 0;
    return ReadQueriedEscape(cjIn, pvIn, asked) &&
           std::find(std::begin(kPassThroughEscapes), std::end(kPassThroughEscapes), asked) !=
               std::end(kPassThroughEscapes);
}

bool IsNupQuery(ULONG cjIn, const void* pvIn, ULONG cjOut, const void* pvOut)
{
    DWORD feature = 0;
    // Both buffers must be exactly one DWORD: the feature in, the setting out.
    if (cjIn != sizeof(feature) || !pvIn || cjOut != cjIn || !pvOut) return false;
    std::memcpy(&feature, pvIn, sizeof(feature));
    return feature == FEATURESETTING_NUP;
}

}  // namespace

// Each failure value matches its function's return type: FALSE for BOOL, nullptr for pointer
// results, FD_ERROR as LONG, and 0 for ULONG.
const DRVFN HookTable[kHookCount] = {
    OwnEntry<INDEX_DrvRealizeBrush>(&DrvRealizeBrush),
    ForwardingEntry<PFN_DrvCopyBits, INDEX_DrvCopyBits, FALSE>(),
    ForwardingEntry<PFN_DrvBitBlt, INDEX_DrvBitBlt, FALSE>(),
    ForwardingEntry<PFN_DrvStretchBlt, INDEX_DrvStretchBlt, FALSE>(),
    ForwardingEntry<PFN_DrvStretchBltROP, INDEX_DrvStretchBltROP, FALSE>(),
    ForwardingEntry<PFN_DrvPlgBlt, INDEX_DrvPlgBlt, FALSE>(),
    ForwardingEntry<PFN_DrvTransparentBlt, INDEX_DrvTransparentBlt, FALSE>(),
    ForwardingEntry<PFN_DrvAlphaBlend, INDEX_DrvAlphaBlend, FALSE>(),
    ForwardingEntry<PFN_DrvGradientFill, INDEX_DrvGradientFill, FALSE>(),
    ForwardingEntry<PFN_DrvTextOut, INDEX_DrvTextOut, FALSE>(),
    ForwardingEntry<PFN_DrvStrokePath, INDEX_DrvStrokePath, FALSE>(),
    ForwardingEntry<PFN_DrvFillPath, INDEX_DrvFillPath, FALSE>(),
    ForwardingEntry<PFN_DrvStrokeAndFillPath, INDEX_DrvStrokeAndFillPath, FALSE>(),
    OwnEntry<INDEX_DrvStartPage>(&DrvStartPage),
    ForwardingEntry<PFN_DrvSendPage, INDEX_DrvSendPage, FALSE>(),
    OwnEntry<INDEX_DrvEscape>(&DrvEscape),
    OwnEntry<INDEX_DrvStartDoc>(&DrvStartDoc),
    OwnEntry<INDEX_DrvEndDoc>(&DrvEndDoc),
    ForwardingEntry<PFN_DrvQueryFont, INDEX_DrvQueryFont, nullptr>(),
    ForwardingEntry<PFN_DrvQueryFontTree, INDEX_DrvQueryFontTree, nullptr>(),
    ForwardingEntry<PFN_DrvQueryFontData, INDEX_DrvQueryFontData, static_cast<LONG>(FD_ERROR)>(),
    ForwardingEntry<PFN_DrvQueryAdvanceWidths, INDEX_DrvQueryAdvanceWidths, FALSE>(),
    ForwardingEntry<PFN_DrvFontManagement, INDEX_DrvFontManagement, ULONG{0}>(),
    ForwardingEntry<PFN_DrvGetGlyphMode, INDEX_DrvGetGlyphMode, ULONG{0}>(),
    ForwardingEntry<PFN_DrvIcmCreateColorTransform, INDEX_DrvIcmCreateColorTransform, nullptr>(),
    ForwardingEntry<PFN_DrvIcmDeleteColorTransform, INDEX_DrvIcmDeleteColorTransform, FALSE>(),
    ForwardingEntry<PFN_DrvQueryDeviceSupport, INDEX_DrvQueryDeviceSupport, FALSE>(),
};

// Not forwarded: the driver never sees brush realisation and the engine is told it succeeded.
BOOL DrvRealizeBrush(BRUSHOBJ*, SURFOBJ*, SURFOBJ*, SURFOBJ*, XLATEOBJ*, ULONG) { return TRUE; }

BOOL DrvStartDoc(SURFOBJ* pso, LPWSTR pwszDocName, DWORD dwJobId)
{
    // The block is updated whether or not the driver has its own DrvStartDoc.
    if (RenderPdevBlock* block = BlockOf(DeviceOf(pso))) {
        if (pwszDocName) {
            // The whole field is cleared first, so a shorter name leaves no tail of the old one.
            // At most kDocumentNameLength - 1 units are copied, which keeps a final zero. A null
            // name keeps the previous one.
            std::fill(std::begin(block->documentName), std::end(block->documentName), 0);
            for (size_t i = 0; i + 1 < kDocumentNameLength && pwszDocName[i]; ++i)
                block->documentName[i] = pwszDocName[i];
        }
        block->surfaceSize = pso->sizlBitmap;
    }
    const auto saved = SavedEntry<PFN_DrvStartDoc, INDEX_DrvStartDoc>(pso);
    return saved ? saved(pso, pwszDocName, dwJobId) : FALSE;
}

BOOL DrvStartPage(SURFOBJ* pso)
{
    // Refreshed on every page, so a page of another size or orientation is picked up.
    if (RenderPdevBlock* block = BlockOf(DeviceOf(pso))) block->surfaceSize = pso->sizlBitmap;
    const auto saved = SavedEntry<PFN_DrvStartPage, INDEX_DrvStartPage>(pso);
    return saved ? saved(pso) : FALSE;
}

BOOL DrvEndDoc(SURFOBJ* pso, FLONG fl)
{
    if (RenderPdevBlock* block = BlockOf(DeviceOf(pso))) {
        // Cleared before the driver ends the document; the driver still gets the call.
        std::fill(std::begin(block->documentName), std::end(block->documentName), 0);
        block->surfaceSize = SIZEL{0, 0};
    }
    const auto saved = SavedEntry<PFN_DrvEndDoc, INDEX_DrvEndDoc>(pso);
    return saved ? saved(pso, fl) : FALSE;
}

ULONG DrvEscape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut)
{
    const DEVOBJ* device = DeviceOf(pso);
    // A declined query answers 0 without reaching the driver.
    if (iEsc == QUERYESCSUPPORT && IsDeclinedQuery(device, cjIn, pvIn)) return 0;
    // Answered here only for the n-up feature with one-DWORD buffers, a current private part and a
    // driver flag of exactly 1. Flags 0, 2 or 3 go to the driver.
    if (iEsc == GET_PS_FEATURESETTING && IsNupQuery(cjIn, pvIn, cjOut, pvOut) && HasCurrentPrivatePart(device) &&
        ReadCoreDriverFlag(device->pPublicDM) == 1) {
        const DWORD on = 1;
        std::memcpy(pvOut, &on, sizeof(on));
        return 1;
    }
    const auto saved = SavedEntry<PFN_DrvEscape, INDEX_DrvEscape>(pso);
    return saved ? saved(pso, iEsc, cjIn, pvIn, cjOut, pvOut) : 0;
}

BYTE ReadCoreDriverFlag(const DEVMODEW* dm)
{
    // DriverPartBytes gives the size the driver's part states, and the flag byte must lie strictly
    // inside it: a part of 124 bytes is too short for byte 124. The tests show that a part without
    // its signature also reads 0.
    if (!dm || DriverPartBytes(dm) <= kDriverNupOffset) return 0;
    return DriverPrivatePart(dm)[kDriverNupOffset];
}
