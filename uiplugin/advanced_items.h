// The advanced page's items: the driver settings the plug-in offers in
// place of the driver's own document pages (copies and collation, TrueType,
// scaling, colour, image colour management and eight settings of the
// driver's private DEVMODE part), as data, with how each item reads its
// selection from the DEVMODE and writes it back.
#pragma once

#include <cstddef>

#include "ui/compstui.h"
#include "win32/devmode.h"

// The visibility table, by item index: 0 shown, 1 shown unless the printer
// is raw-only, 2 never.  Indexes from its end on are not shown.
constexpr BYTE kAdvancedItemVisibility[] = {0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1};
bool IsAdvancedItemVisible(size_t index, bool rawOnly);
// 14, or 12 on a raw-only printer.
size_t AdvancedItemCount(bool rawOnly);

// A text of the common property-sheet UI (a standard string by number) or
// of the driver's UI module "PS5UI.DLL".
enum class TextSource : BYTE { Common, Driver };
struct ItemText {
    TextSource source;
    WORD id;
};
struct ItemChoice {
    ItemText text;
    WORD icon;  // 0: none
};

constexpr size_t kMaxItemChoices = 6;

struct AdvancedItem {
    BYTE visibilityIndex;  // its entry of kAdvancedItemVisibility
    ItemText name;
    BYTE dmPubId;
    WORD helpIndex;
    BYTE type;  // TVOT_
    BYTE choiceCount;
    ItemChoice choices[kMaxItemChoices];
    LONG low;  // an up-down item's range
    LONG high;
    LONG (*select)(const DEVMODEW* dm);
    void (*apply)(DEVMODEW* dm, LONG selection);
};

// The items in page order, every one the visibility table may show; the
// copies item first.  Its unit text and its check box are the builder's.
extern const AdvancedItem (&kAdvancedItems)[14];
constexpr size_t kCopiesItem = 0;

// A byte of the driver's private part (behind the public DEVMODE, recognised
// by dmDriverExtra above 3 and "PRIV"): 0 unless the part is recognised
// and dmDriverExtra is above the offset.  Writes are made under the same
// guard, and skipped otherwise.
bool IsDriverPrivRecognised(const DEVMODEW* dm);
BYTE GetDriverPrivByte(const DEVMODEW* dm, size_t offset);
void SetDriverPrivByte(DEVMODEW* dm, size_t offset, BYTE value);
void SetDriverPrivBit(DEVMODEW* dm, size_t offset, BYTE bit, bool set);
