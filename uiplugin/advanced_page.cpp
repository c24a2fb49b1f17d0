/*
 * Builds the advanced document-properties page as an array of OPTITEMs from the kAdvancedItems
 * table and writes the user's choices back into the public DEVMODE. AddAdvancedPage builds one
 * item for each slot that is visible in the printer's raw-only state. It records the slot's
 * position in context->advancedItemPositions, with kNoAdvancedItem for hidden slots, and hands the
 * array to the common UI through the context's sheet function. AdvancedPageCallback later reads
 * the same positions to apply the choices in kApplyOrder. An item text is either a common-UI
 * resource number or a driver string allocated from the OEM heap, and the table tells
 * FreeAdvancedPage which of the two to give back.
 */
#include "uiplugin/advanced_page.h"

#include <string>

#include "base/printer_handle.h"
#include "com/com_ptr.h"
#include "mfc/resources.h"
#include "settings/schema_fingerprint.h"
#include "ui/winuser.h"
#include "uiplugin/advanced_items.h"
#include "uiplugin/module_handle.h"
#include "win32/heap.h"
#include "win32/modules.h"

// The loops below index the table, the per-slot positions and kApplyOrder by 0 to
// kAdvancedItemSlots - 1, so the table length must match.
static_assert(sizeof(kAdvancedItems) / sizeof(kAdvancedItems[0]) == kAdvancedItemSlots);

namespace {

// The size of LoadDriverUiString's buffer, terminator included.
constexpr size_t kDriverStringChars = 260;
constexpr char16_t kDriverUiModule[] = u"PS5UI.DLL";
constexpr ULONG_PTR kPageIcon = 64062;

// The copies item's unit texts, its check box's texts and icons.
constexpr WORD kCopyUnit = 64830;
constexpr WORD kCopiesUnit = 64831;
constexpr WORD kCopiesIcon = 64046;
constexpr WORD kCollateTitle = 64756;
constexpr WORD kCollateSeparator = 64710;
constexpr WORD kCollateChecked = 64757;
constexpr WORD kCollateIcon = 64030;
constexpr WORD kCollateBoxFlags = 2;

// The order in which Apply writes the items (kAdvancedItems indexes): the
// n-up byte last.
constexpr size_t kApplyOrder[] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 3};
// The assert checks only the length; the list itself names each of the 14 slots exactly once, so
// Apply writes every slot.
static_assert(sizeof(kApplyOrder) / sizeof(kApplyOrder[0]) == kAdvancedItemSlots);

// The common UI accepts a resource number in place of a string pointer, so nothing is allocated
// here and FreeText leaves these texts alone.
LPWSTR CommonText(WORD id) { return MAKEINTRESOURCEW(id); }

LPWSTR ItemTextOf(HANDLE heap, const PROPSHEETUI_INFO* info, const ItemText& text)
{
    return text.source == TextSource::Common ? CommonText(text.id) : LoadDriverUiString(heap, info, text.id);
}

// A driver text given out from the heap: not a resource number.
void FreeText(HANDLE heap, const ItemText& text, LPWSTR given)
{
    if (text.source == TextSource::Driver && given) HeapFree(heap, 0, given);
}

void FreeOptType(HANDLE heap, const AdvancedItem& spec, POPTTYPE type)
{
    if (!type) return;
    // Both counts bound the loop: an up-down item has Count 2 whatever its choiceCount. A build
    // that failed part way left the later pData entries null, and FreeText skips those.
    for (size_t i = 0; i < spec.choiceCount && i < type->Count; ++i)
        FreeText(heap, spec.choices[i].text, type->pOptParam[i].pData);
    HeapFree(heap, 0, type->pOptParam);
    HeapFree(heap, 0, type);
}

void FreeItem(HANDLE heap, const AdvancedItem& spec, OPTITEM& item)
{
    FreeText(heap, spec.name, item.pName);
    FreeOptType(heap, spec, item.pOptType);
    if (item.pExtChkBox) HeapFree(heap, 0, item.pExtChkBox);
    // Zeroing the item makes a second free of the same slot do nothing.
    item = OPTITEM{};
}

// The item's option type and its texts; false when an allocation fails.
bool BuildItem(HANDLE heap, const PROPSHEETUI_INFO* info, const AdvancedItem& spec, const DEVMODEW* dm, OPTITEM& item)
{
    item.cbSize = sizeof(OPTITEM);
    item.Level = 1;
    item.Flags = OPTIF_COLLAPSE;
    item.DMPubID = spec.dmPubId;
    item.HelpIndex = spec.helpIndex;
    // The slot's own select function reads the current value from the public DEVMODE.
    item.Sel = spec.select(dm);
    item.pName = ItemTextOf(heap, info, spec.name);
    if (!item.pName) return false;
    const bool upDown = spec.type == TVOT_UDARROW;
    // An up-down control gets two parameters, one for its unit text and one for its range, instead
    // of one parameter per choice.
    item.pOptType = CreateOptType(heap, upDown ? 2 : spec.choiceCount);
    if (!item.pOptType) return false;
    item.pOptType->Type = spec.type;
    POPTPARAM params = item.pOptType->pOptParam;
    if (upDown) {
        // For TVOT_UDARROW the range sits in the second parameter: IconID holds the low end and
        // lParam the high end.
        params[1].IconID = static_cast<ULONG_PTR>(spec.low);
        params[1].lParam = spec.high;
    } else {
        for (size_t i = 0; i < spec.choiceCount; ++i) {
            params[i].pData = ItemTextOf(heap, info, spec.choices[i].text);
            params[i].IconID = spec.choices[i].icon;
            // On failure, the texts loaded so far stay in params, and FreeAdvancedPage frees them
            // together with the item.
            if (!params[i].pData) return false;
        }
    }
    return true;
}

bool BuildCopies(HANDLE heap, const DEVMODEW* dm, OPTITEM& item)
{
    // This replaces the flags that BuildItem set: the extended check box starts checked when the
    // DEVMODE asks for collation.
    item.Flags = dm->dmCollate == DMCOLLATE_TRUE ? OPTIF_ECB_CHECKED : 0;
    POPTPARAM unit = item.pOptType->pOptParam;
    // The unit text follows the current count: Sel 1 shows kCopyUnit, and Sel 2 or more shows
    // kCopiesUnit.
    unit->pData = CommonText(item.Sel > 1 ? kCopiesUnit : kCopyUnit);
    unit->IconID = kCopiesIcon;
    // FreeItem gives this block back through pExtChkBox.
    auto* box = static_cast<PEXTCHKBOX>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(EXTCHKBOX)));
    if (!box) return false;
    box->cbSize = sizeof(EXTCHKBOX);
    box->Flags = kCollateBoxFlags;
    box->pTitle = CommonText(kCollateTitle);
    box->pSeparator = CommonText(kCollateSeparator);
    box->pCheckedName = CommonText(kCollateChecked);
    box->IconID = kCollateIcon;
    item.pExtChkBox = box;
    return true;
}

bool ReadRawOnly(HANDLE printer)
{
    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    // An unusable handle gives false, the same as a printer without the raw-only attribute.
    return holder.IsUsable() && (holder.Info()->Attributes & PRINTER_ATTRIBUTE_RAW_ONLY);
}

// "Collate" set in the driver to follow the check box.
void SetCollateFeature(const SheetContext* context, bool collate)
{
    // SetOptions takes feature/option pairs of NUL-terminated strings, closed by one more NUL. The
    // explicit lengths keep the embedded NULs: "Collate", NUL, "True", NUL is 13 bytes, and the
    // appended NUL makes 14. The off list is 15 bytes.
    static const std::string kOn = std::string("Collate\0True\0", 13) + '\0';
    static const std::string kOff = std::string("Collate\0False\0", 14) + '\0';
    ComPtr<IPrintCoreUI2> core;
    // Without IPrintCoreUI2 the driver's Collate feature stays as it was; the caller has already
    // set dmCollate.
    if (FAILED(core.QueryFrom(context->driverInterface, IID_IPrintCoreUI2)) || !core) return;
    const std::string& buffer = collate ? kOn : kOff;
    DWORD result = 0;
    core->SetOptions(context->parameters->poemuiobj, SETOPTIONS_FLAG_KEEP_CONFLICT, buffer.data(),
                     static_cast<DWORD>(buffer.size()), &result);
}

void ApplyItems(PCPSUICBPARAM param)
{
    auto* context = reinterpret_cast<SheetContext*>(param->UserData);
    // Without a context, the items or a public DEVMODE there is nothing to write into.
    if (!context || !param->pOptItem || !context->parameters || !context->parameters->pPublicDM) return;
    DEVMODEW* dm = context->parameters->pPublicDM;
    for (size_t index : kApplyOrder) {
        const WORD position = context->advancedItemPositions[index];
        // Hidden slots, and positions past the callback's own item count, are skipped, so a slot
        // is applied only when its item is on the page.
        if (position == kNoAdvancedItem || position >= param->cOptItem) continue;
        const OPTITEM& item = param->pOptItem[position];
        kAdvancedItems[index].apply(dm, item.Sel);
        // The copies item also carries the collate check box, which sets both dmCollate and the
        // driver's feature so that the two agree.
        if (index == kCopiesItem) {
            const bool collate = (item.Flags & OPTIF_ECB_CHECKED) != 0;
            dm->dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
            SetCollateFeature(context, collate);
        }
    }
}

// The tree view keeps its place; its right and bottom margins become its
// left and top ones.
void FitTreeView(HWND page)
{
    HWND tree = FindWindowExW(page, nullptr, u"SysTreeView32", nullptr);
    RECT pageRect{};
    RECT treeRect{};
    if (!tree || !GetWindowRect(page, &pageRect) || !GetWindowRect(tree, &treeRect)) return;
    // Both rectangles are in screen coordinates. With a page from 100 to 500 and a tree starting
    // at 110, the width is 100 + 500 - 220 = 380, so the tree ends at 490 and both margins are 10.
    SetWindowPos(tree, nullptr, 0, 0, pageRect.left + pageRect.right - 2 * treeRect.left,
                 pageRect.top + pageRect.bottom - 2 * treeRect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
}

}  // namespace

POPTTYPE CreateOptType(HANDLE heap, WORD n)
{
    auto* type = static_cast<POPTTYPE>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(OPTTYPE)));
    if (!type) return nullptr;
    // At least one OPTPARAM is allocated even when n is 0, so a returned type always has a usable
    // pOptParam while Count keeps n.
    auto* params = static_cast<POPTPARAM>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(OPTPARAM) * (n ? n : 1)));
    if (!params) {
        HeapFree(heap, 0, type);
        return nullptr;
    }
    type->cbSize = sizeof(OPTTYPE);
    type->Count = n;
    type->pOptParam = params;
    for (WORD i = 0; i < n; ++i) params[i].cbSize = sizeof(OPTPARAM);
    return type;
}

LPWSTR LoadDriverUiString(HANDLE heap, const PROPSHEETUI_INFO* info, UINT id)
{
    if (!info) return nullptr;
    auto* text = static_cast<LPWSTR>(HeapAlloc(heap, HEAP_ZERO_MEMORY, kDriverStringChars * sizeof(WCHAR)));
    if (!text) return nullptr;
    // The driver holds its UI module loaded; this reference is given back
    // at once.
    HMODULE module = LoadLibraryW(kDriverUiModule);
    // LoadStringW returns the number of characters copied without the terminator and cuts the
    // string at 259; 0 means the string is not there.
    const int length = module ? LoadStringW(module, id, text, static_cast<int>(kDriverStringChars)) : 0;
    if (module) FreeLibrary(module);
    if (length <= 0) {
        HeapFree(heap, 0, text);
        return nullptr;
    }
    return text;
}

LONG_PTR AddAdvancedPage(PPROPSHEETUI_INFO info, SheetContext* context)
{
    // The code below uses parameters and sheetFunction without checking them again.
    if (!info || !context || !context->parameters || !context->sheetFunction) return 0;
    const OEMUIPSPARAM* parameters = context->parameters;
    // A context that comes back for another INIT gives its items back first.
    FreeAdvancedPage(context);
    // Every slot starts hidden, so FreeAdvancedPage and ApplyItems ignore the slots that this
    // build does not reach.
    for (WORD& position : context->advancedItemPositions) position = kNoAdvancedItem;
    context->rawOnly = ReadRawOnly(parameters->hPrinter) ? 1 : 0;
    // The array is sized for the same raw-only state that IsAdvancedItemVisible checks in the
    // loop.
    const size_t count = AdvancedItemCount(context->rawOnly);
    DEVMODEW* dm = parameters->pPublicDM;
    if (count == 0 || !dm) return 0;
    HANDLE heap = parameters->hOEMHeap;
    // The memory is zeroed, so items that are never built hold only null pointers, and FreeItem
    // treats those as nothing to free.
    auto* items = static_cast<OPTITEM*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(OPTITEM) * count));
    if (!items) return 0;
    // The array is stored before building so that FreeAdvancedPage can reach partly built items on
    // failure.
    context->advancedItems = items;
    context->advancedItemCount = static_cast<WORD>(count);
    WORD position = 0;
    bool built = true;
    for (size_t index = 0; index < kAdvancedItemSlots; ++index) {
        const AdvancedItem& spec = kAdvancedItems[index];
        if (!IsAdvancedItemVisible(spec.visibilityIndex, context->rawOnly)) continue;
        context->advancedItemPositions[index] = position;
        OPTITEM& item = items[position++];
        // After the first failure, the leading `built &&` skips every later build, but positions
        // are still assigned to zeroed items. The copies slot gets its unit text and check box
        // after its ordinary build.
        built = built && BuildItem(heap, info, spec, dm, item) && (index != kCopiesItem || BuildCopies(heap, dm, item));
    }
    if (!built) {
        FreeAdvancedPage(context);
        return 0;
    }

    COMPROPSHEETUI page{};
    page.cbSize = sizeof(page);
    page.Flags = CPSUIF_UPDATE_PERMISSION;
    page.hInstCaller = ModuleHandle;
    page.pCallerName = dm->dmDeviceName;
    page.UserData = reinterpret_cast<ULONG_PTR>(context);
    page.pfnCallBack = AdvancedPageCallback;
    page.pOptItem = items;
    page.cOptItem = static_cast<WORD>(count);
    page.pDlgPage = CPSUI_PDLGPAGE_ADVDOCPROP;
    page.IconID = kPageIcon;
    page.pOptItemName = context->printerName;
    // The caller version is the low 16 bits of the settings fingerprint; a fingerprint of
    // 0x12345678 gives 0x5678.
    page.CallerVersion = static_cast<WORD>(ComputeSchemaFingerprint() & 0xFFFF);
    // The items stay owned by the context, because the page and its callback read them until
    // FreeAdvancedPage runs.
    return context->sheetFunction(context->sheet, CPSFUNC_ADD_PCOMPROPSHEETUIW, reinterpret_cast<LPARAM>(&page), 0);
}

void FreeAdvancedPage(SheetContext* context)
{
    if (!context || !context->advancedItems) return;
    // This is the same heap from which AddAdvancedPage allocated the items and texts.
    HANDLE heap = context->parameters->hOEMHeap;
    for (size_t index = 0; index < kAdvancedItemSlots; ++index) {
        const WORD position = context->advancedItemPositions[index];
        if (position != kNoAdvancedItem && position < context->advancedItemCount)
            FreeItem(heap, kAdvancedItems[index], context->advancedItems[position]);
    }
    HeapFree(heap, 0, context->advancedItems);
    // Resetting the fields makes a later call do nothing, which is what lets AddAdvancedPage call
    // this before every build.
    context->advancedItems = nullptr;
    context->advancedItemCount = 0;
}

LONG AdvancedPageCallback(PCPSUICBPARAM param)
{
    if (!param) return CPSUICB_ACTION_NONE;
    if (param->Reason == CPSUICB_REASON_APPLYNOW)
        ApplyItems(param);
    else if (param->Reason == CPSUICB_REASON_SETACTIVE)
        FitTreeView(param->hDlg);
    return CPSUICB_ACTION_NONE;
}
