/*
 * Defines the fourteen advanced-page items as a constant table. Each item pairs its display data
 * with a select function, which turns DEVMODE fields or private-part bytes into a choice index,
 * and an apply function, which writes a choice back. Compile-time checks tie the table to the
 * visibility table and to the choice limit. The private part is reached only through the guarded
 * byte helpers at the end: they read 0 and skip writes when the part is unrecognised or too short.
 */
#include "uiplugin/advanced_items.h"

#include <cstring>

namespace {

// Offsets count from the start of the private part, where the mark occupies bytes 0 to 3, so
// offset 4 is the first byte after it.
constexpr size_t kFlagsByte = 4;
constexpr size_t kFlagsByte2 = 5;
constexpr size_t kNupByte = 124;
constexpr size_t kByte128 = 128;
constexpr size_t kByte132 = 132;
constexpr size_t kByte136 = 136;
constexpr size_t kLevelByte = 140;

constexpr ItemText Common(WORD id) { return {TextSource::Common, id}; }
constexpr ItemText Driver(WORD id) { return {TextSource::Driver, id}; }

// A choice 1 to `most` stands; anything else is 0.
constexpr LONG Within(LONG value, LONG most) { return value >= 1 && value <= most ? value : 0; }

// ICM values 2, 3, 4 are choices 1, 2, 3; anything else is choice 0 (and
// choice 0 writes 1).
LONG IcmChoice(DWORD value) { return value >= 2 && value <= 4 ? static_cast<LONG>(value) - 1 : 0; }
// Example: choice 2 writes 3; choice 0 or 7 writes 1.
DWORD IcmValue(LONG choice) { return choice >= 1 && choice <= 3 ? static_cast<DWORD>(choice) + 1 : 1; }

// A stored count below 2, including 0, shows as 1; applying also stores at least 1, and the item's
// range caps the value at 9999, which fits a SHORT.
LONG SelectCopies(const DEVMODEW* dm) { return dm->dmCopies > 1 ? dm->dmCopies : 1; }
void ApplyCopies(DEVMODEW* dm, LONG selection) { dm->dmCopies = static_cast<SHORT>(selection > 1 ? selection : 1); }

// Any option other than DMTT_SUBDEV shows as choice 1.
LONG SelectTrueType(const DEVMODEW* dm) { return dm->dmTTOption == DMTT_SUBDEV ? 0 : 1; }
void ApplyTrueType(DEVMODEW* dm, LONG selection) { dm->dmTTOption = selection == 1 ? DMTT_DOWNLOAD : DMTT_SUBDEV; }

// A set 0x20 bit means choice 0. Applying 0 sets the bit and any other choice clears it, leaving
// the other bits as they were: 0x01 becomes 0x21.
LONG SelectByte5(const DEVMODEW* dm) { return GetDriverPrivByte(dm, kFlagsByte2) & 0x20 ? 0 : 1; }
void ApplyByte5(DEVMODEW* dm, LONG selection) { SetDriverPrivBit(dm, kFlagsByte2, 0x20, selection == 0); }

// The read is not clamped, but applying is: selection 4 falls outside 1 to 3 and stores 0.
LONG SelectNup(const DEVMODEW* dm) { return GetDriverPrivByte(dm, kNupByte); }
void ApplyNup(DEVMODEW* dm, LONG selection)
{
    SetDriverPrivByte(dm, kNupByte, static_cast<BYTE>(Within(selection, 3)));
}

// Unlike SelectNup, the read is clamped, so a stored 7 shows as 0.
LONG Select128(const DEVMODEW* dm) { return Within(GetDriverPrivByte(dm, kByte128), 3); }
void Apply128(DEVMODEW* dm, LONG selection)
{
    SetDriverPrivByte(dm, kByte128, static_cast<BYTE>(Within(selection, 3)));
}

// Only a stored 2 reads as 2; anything else reads as 3. Applying stores 1 or 2 as given and 3 for
// any other selection, so 0 stores 3.
LONG SelectLevel(const DEVMODEW* dm) { return GetDriverPrivByte(dm, kLevelByte) == 2 ? 2 : 3; }
void ApplyLevel(DEVMODEW* dm, LONG selection)
{
    SetDriverPrivByte(dm, kLevelByte, static_cast<BYTE>(selection == 1 || selection == 2 ? selection : 3));
}

LONG SelectBit2(const DEVMODEW* dm)
{
    // An unrecognised part reads as choice 0 here, although its byte would read as 0 and so give
    // choice 1 without this check.
    return !IsDriverPrivRecognised(dm) || (GetDriverPrivByte(dm, kFlagsByte) & 0x02) ? 0 : 1;
}
void ApplyBit2(DEVMODEW* dm, LONG selection) { SetDriverPrivBit(dm, kFlagsByte, 0x02, selection == 0); }

// With no such check, an unrecognised part reads as 0, which has no 0x04 bit, and so shows as
// choice 1.
LONG SelectBit4(const DEVMODEW* dm) { return GetDriverPrivByte(dm, kFlagsByte) & 0x04 ? 0 : 1; }
void ApplyBit4(DEVMODEW* dm, LONG selection) { SetDriverPrivBit(dm, kFlagsByte, 0x04, selection == 0); }

LONG SelectScale(const DEVMODEW* dm) { return dm->dmScale; }
// The value is stored unchecked; the item's range of 1 to 1000 bounds what the page offers.
void ApplyScale(DEVMODEW* dm, LONG selection) { dm->dmScale = static_cast<SHORT>(selection); }

LONG SelectIcmMethod(const DEVMODEW* dm) { return IcmChoice(dm->dmICMMethod); }
void ApplyIcmMethod(DEVMODEW* dm, LONG selection) { dm->dmICMMethod = IcmValue(selection); }

LONG SelectIcmIntent(const DEVMODEW* dm) { return IcmChoice(dm->dmICMIntent); }
void ApplyIcmIntent(DEVMODEW* dm, LONG selection) { dm->dmICMIntent = IcmValue(selection); }

// Read unclamped; applying keeps 1 to 5 and stores 0 otherwise, so 6 stores 0.
LONG Select136(const DEVMODEW* dm) { return GetDriverPrivByte(dm, kByte136); }
void Apply136(DEVMODEW* dm, LONG selection)
{
    SetDriverPrivByte(dm, kByte136, static_cast<BYTE>(Within(selection, 5)));
}

// Any colour value other than DMCOLOR_COLOR, including 0, shows as 0.
LONG SelectColor(const DEVMODEW* dm) { return dm->dmColor == DMCOLOR_COLOR ? 1 : 0; }
void ApplyColor(DEVMODEW* dm, LONG selection) { dm->dmColor = selection == 1 ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME; }

LONG Select132(const DEVMODEW* dm) { return GetDriverPrivByte(dm, kByte132); }
// Any nonzero selection stores 1: selection 9 stores 1.
void Apply132(DEVMODEW* dm, LONG selection) { SetDriverPrivByte(dm, kByte132, selection != 0 ? 1 : 0); }

constexpr WORD kIconNone = 0;

// clang-format off
constexpr AdvancedItem kItemTable[14] = {
    {0, Common(64740), 3, 1003, TVOT_UDARROW, 0, {}, 1, 9999, SelectCopies, ApplyCopies},
    {1, Common(64746), 8, 1010, TVOT_LISTBOX, 2, {{Common(64775), 64021}, {Common(64773), 64019}}, 0, 0,
     SelectTrueType, ApplyTrueType},
    {2, Driver(419), 0, 1011, TVOT_LISTBOX, 2, {{Driver(420), 64008}, {Driver(421), 64007}}, 0, 0, SelectByte5,
     ApplyByte5},
    {3, Driver(454), 0, 1045, TVOT_LISTBOX, 4,
     {{Driver(455), kIconNone}, {Driver(456), kIconNone}, {Driver(457), kIconNone}, {Driver(458), kIconNone}}, 0, 0,
     SelectNup, ApplyNup},
    {4, Driver(459), 0, 1046, TVOT_LISTBOX, 4,
     {{Driver(460), kIconNone}, {Driver(461), kIconNone}, {Driver(462), kIconNone}, {Driver(463), kIconNone}}, 0, 0,
     Select128, Apply128},
    {5, Driver(471), 0, 1002, TVOT_UDARROW, 0, {}, 2, 3, SelectLevel, ApplyLevel},
    {6, Driver(450), 0, 1042, TVOT_LISTBOX, 2, {{Common(64729), 64004}, {Common(64728), 64003}}, 0, 0, SelectBit2,
     ApplyBit2},
    {7, Driver(423), 0, 1013, TVOT_LISTBOX, 2, {{Common(64729), 64004}, {Common(64728), 64003}}, 0, 0, SelectBit4,
     ApplyBit4},
    {9, Common(64739), 2, 1002, TVOT_UDARROW, 0, {}, 1, 1000, SelectScale, ApplyScale},
    {10, Common(64749), 10, 1049, TVOT_LISTBOX, 4,
     {{Driver(476), 64051}, {Driver(477), 64051}, {Driver(478), 64051}, {Driver(479), 64051}}, 0, 0,
     SelectIcmMethod, ApplyIcmMethod},
    {11, Common(64750), 11, 1050, TVOT_LISTBOX, 4,
     {{Driver(481), 64051}, {Driver(482), 64051}, {Driver(483), 64051}, {Driver(484), 64051}}, 0, 0,
     SelectIcmIntent, ApplyIcmIntent},
    {12, Common(64864), 0, 1047, TVOT_LISTBOX, 6,
     {{Common(64865), 64073}, {Common(64866), 64073}, {Common(64867), 64073}, {Common(64868), 64073},
      {Common(64869), 64073}, {Common(64870), 64073}},
     0, 0, Select136, Apply136},
    {13, Common(64744), 6, 1004, TVOT_2STATES, 2, {{Common(64766), 64039}, {Common(64764), 64040}}, 0, 0,
     SelectColor, ApplyColor},
    {14, Common(64855), 17, 1051, TVOT_2STATES, 2, {{Common(64856), 64073}, {Common(64857), 64073}}, 0, 0,
     Select132, Apply132},
};
// clang-format on

// Every item has its own entry of the visibility table, in order, and the
// table's entries that may be shown are exactly the items'.
constexpr bool ItemsFollowTheVisibilityTable()
{
    // Entries marked 2 are skipped. Each remaining index must be the next item's visibilityIndex,
    // so with entry 8 marked 2 the items carry 0 to 7, then 9 to 14.
    size_t item = 0;
    for (size_t index = 0; index < sizeof(kAdvancedItemVisibility); ++index) {
        if (kAdvancedItemVisibility[index] == 2) continue;
        // The item bound stops the walk from reading past kItemTable when the visibility table has
        // more showable entries than items.
        if (item >= 14 || kItemTable[item].visibilityIndex != index) return false;
        ++item;
    }
    // This also fails when there are fewer showable entries than items.
    return item == 14;
}
static_assert(ItemsFollowTheVisibilityTable(), "one item per entry that may be shown");

constexpr bool ChoicesFit()
{
    for (const AdvancedItem& item : kItemTable) {
        // Up-down items must have no choices, and every other type must have at least one, never
        // more than kMaxItemChoices.
        if (item.choiceCount > kMaxItemChoices || (item.type == TVOT_UDARROW) != (item.choiceCount == 0)) return false;
    }
    return true;
}
static_assert(ChoicesFit(), "list items have choices, up-down items a range");

}  // namespace

// The reference carries the array's bound, so users of the header get sizeof and range-for over
// all 14 items.
const AdvancedItem (&kAdvancedItems)[14] = kItemTable;

bool IsAdvancedItemVisible(size_t index, bool rawOnly)
{
    // Indexes at or past the table's end are never shown.
    if (index >= sizeof(kAdvancedItemVisibility)) return false;
    const BYTE entry = kAdvancedItemVisibility[index];
    // Entry 0 is always shown and entry 1 is shown unless the printer is raw-only; any other value
    // is never shown.
    return entry == 0 || (entry == 1 && !rawOnly);
}

size_t AdvancedItemCount(bool rawOnly)
{
    // Of the 15 entries, one is 2 and two are 1, so this gives 14, or 12 on a raw-only printer.
    size_t count = 0;
    for (size_t index = 0; index < sizeof(kAdvancedItemVisibility); ++index)
        count += IsAdvancedItemVisible(index, rawOnly) ? 1 : 0;
    return count;
}

bool IsDriverPrivRecognised(const DEVMODEW* dm)
{
    // The private part starts dmSize bytes into the buffer; dmDriverExtra above 3 keeps the four
    // mark bytes inside it before memcmp reads them.
    return dm && dm->dmDriverExtra > 3 && std::memcmp(reinterpret_cast<const BYTE*>(dm) + dm->dmSize, "PRIV", 4) == 0;
}

BYTE GetDriverPrivByte(const DEVMODEW* dm, size_t offset)
{
    // The offset must lie below dmDriverExtra: with 124 extra bytes, offsets 0 to 123 are readable
    // and 124 reads 0.
    if (!IsDriverPrivRecognised(dm) || dm->dmDriverExtra <= offset) return 0;
    return reinterpret_cast<const BYTE*>(dm)[dm->dmSize + offset];
}

void SetDriverPrivByte(DEVMODEW* dm, size_t offset, BYTE value)
{
    if (IsDriverPrivRecognised(dm) && dm->dmDriverExtra > offset)
        reinterpret_cast<BYTE*>(dm)[dm->dmSize + offset] = value;
}

void SetDriverPrivBit(DEVMODEW* dm, size_t offset, BYTE bit, bool set)
{
    // Reads the whole byte, changes one bit and writes the byte back. On an unrecognised part the
    // read gives 0 and the write is skipped.
    const BYTE current = GetDriverPrivByte(dm, offset);
    SetDriverPrivByte(dm, offset, static_cast<BYTE>(set ? current | bit : current & ~bit));
}
