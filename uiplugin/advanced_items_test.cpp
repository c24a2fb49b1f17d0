/*
 * Tests the advanced items on hand-built DEVMODE buffers: the visibility counts, the public-field
 * items in both directions, the private bytes and bits in both directions, and that an unmarked or
 * too-short private part is neither read nor written. Most cases build a fresh zeroed buffer, so
 * one case's writes cannot affect another.
 */
#include "uiplugin/advanced_items.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A public DEVMODE with a driver part of `extra` bytes behind it, and one
// byte more that is no part of it.
struct Devmode {
    // The vector zero-fills every byte. The mark is written only when at least four extra bytes
    // can hold it, and the trailing byte serves as a sentinel that guarded writes must leave at 0.
    explicit Devmode(WORD extra, bool marked = true) : bytes(sizeof(DEVMODEW) + extra + 1)
    {
        dm()->dmSize = sizeof(DEVMODEW);
        dm()->dmDriverExtra = extra;
        if (marked && extra >= 4) std::memcpy(priv(), "PRIV", 4);
    }
    DEVMODEW* dm() { return reinterpret_cast<DEVMODEW*>(bytes.data()); }
    // priv() offsets equal the item offsets, so priv()[124] is the byte the Nup item uses.
    BYTE* priv() { return bytes.data() + sizeof(DEVMODEW); }
    std::vector<BYTE> bytes;
};

// Positions of the items in kAdvancedItems.
enum Item {
    // These values index kAdvancedItems directly, so their order must match the table's.
    Copies,
    TrueType,
    Byte5,
    Nup,
    Byte128,
    Level,
    Bit2,
    Bit4,
    Scale,
    IcmMethod,
    IcmIntent,
    Byte136,
    Color,
    Byte132
};

LONG Select(Item item, Devmode& d) { return kAdvancedItems[item].select(d.dm()); }
void Apply(Item item, Devmode& d, LONG selection) { kAdvancedItems[item].apply(d.dm(), selection); }

TEST(AdvancedItems, FourteenOrTwelveOnARawOnlyPrinter)
{
    // Entries 2 and 14 of the visibility table are 1, which accounts for the two fewer items on a
    // raw-only printer.
    EXPECT_EQ(AdvancedItemCount(false), 14u);
    EXPECT_EQ(AdvancedItemCount(true), 12u);
    EXPECT_FALSE(IsAdvancedItemVisible(2, true));
    EXPECT_TRUE(IsAdvancedItemVisible(2, false));
    // Entry 8 is 2, never shown; index 15 lies past the table's end.
    EXPECT_FALSE(IsAdvancedItemVisible(8, false));
    EXPECT_FALSE(IsAdvancedItemVisible(14, true));
    EXPECT_FALSE(IsAdvancedItemVisible(15, false));
}

TEST(AdvancedItems, PublicFieldsBothWays)
{
    struct Case {
        Item item;
        LONG selection;
        void (*check)(const DEVMODEW*);
    } applied[] = {
        {Copies, 0, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmCopies, 1); }},
        {Copies, 1, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmCopies, 1); }},
        {Copies, 9999, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmCopies, 9999); }},
        {TrueType, 0, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmTTOption, DMTT_SUBDEV); }},
        {TrueType, 1, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmTTOption, DMTT_DOWNLOAD); }},
        {Scale, 250, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmScale, 250); }},
        {IcmMethod, 0, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmICMMethod, 1u); }},
        {IcmMethod, 3, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmICMMethod, 4u); }},
        {IcmIntent, 1, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmICMIntent, 2u); }},
        {IcmIntent, 7, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmICMIntent, 1u); }},
        {Color, 1, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmColor, DMCOLOR_COLOR); }},
        {Color, 0, [](const DEVMODEW* dm) { EXPECT_EQ(dm->dmColor, DMCOLOR_MONOCHROME); }},
    };
    for (const Case& c : applied) {
        Devmode d(200);
        Apply(c.item, d, c.selection);
        SCOPED_TRACE(testing::Message() << "item " << c.item << " selection " << c.selection);
        c.check(d.dm());
    }

    Devmode d(200);
    d.dm()->dmCopies = 0;
    EXPECT_EQ(Select(Copies, d), 1) << "0 copies show as 1";
    d.dm()->dmCopies = 5;
    EXPECT_EQ(Select(Copies, d), 5);
    d.dm()->dmTTOption = DMTT_SUBDEV;
    EXPECT_EQ(Select(TrueType, d), 0);
    d.dm()->dmTTOption = 1;
    EXPECT_EQ(Select(TrueType, d), 1);
    // The sweep covers both ends: 0, 1 and 5 read as 0, while 2, 3 and 4 read as 1, 2 and 3.
    for (DWORD icm = 0; icm <= 5; ++icm) {
        d.dm()->dmICMMethod = icm;
        d.dm()->dmICMIntent = icm;
        const LONG expected = icm >= 2 && icm <= 4 ? static_cast<LONG>(icm) - 1 : 0;
        EXPECT_EQ(Select(IcmMethod, d), expected) << icm;
        EXPECT_EQ(Select(IcmIntent, d), expected) << icm;
    }
    d.dm()->dmColor = DMCOLOR_MONOCHROME;
    EXPECT_EQ(Select(Color, d), 0);
}

TEST(AdvancedItems, PrivateBytesAndBits)
{
    struct Case {
        Item item;
        LONG selection;
        size_t offset;
        BYTE before;
        BYTE after;
    } cases[] = {
        {Nup, 3, 124, 0, 3},       {Nup, 4, 124, 2, 0},       {Byte128, 2, 128, 0, 2},  {Byte128, 0, 128, 3, 0},
        {Level, 1, 140, 3, 1},     {Level, 2, 140, 3, 2},     {Level, 3, 140, 2, 3},    {Level, 0, 140, 2, 3},
        {Byte136, 5, 136, 0, 5},   {Byte136, 6, 136, 5, 0},   {Byte132, 9, 132, 0, 1},  {Byte132, 0, 132, 1, 0},
        {Bit2, 0, 4, 0x40, 0x42},  {Bit2, 1, 4, 0xFF, 0xFD},  {Bit4, 0, 4, 0x02, 0x06}, {Bit4, 1, 4, 0x06, 0x02},
        {Byte5, 0, 5, 0x01, 0x21}, {Byte5, 1, 5, 0xFF, 0xDF},
    };
    // Example: Bit2 with selection 1 on 0xFF clears 0x02, giving 0xFD.
    for (const Case& c : cases) {
        Devmode d(200);
        d.priv()[c.offset] = c.before;
        Apply(c.item, d, c.selection);
        EXPECT_EQ(d.priv()[c.offset], c.after) << "item " << c.item << " selection " << c.selection;
    }

    Devmode d(200);
    d.priv()[124] = 2;
    d.priv()[128] = 7;
    d.priv()[140] = 9;
    d.priv()[4] = 0x04;
    d.priv()[5] = 0x20;
    d.priv()[136] = 4;
    d.priv()[132] = 1;
    EXPECT_EQ(Select(Nup, d), 2);
    // 7 is outside 1 to 3; byte 136 holds 4 and reads unclamped.
    EXPECT_EQ(Select(Byte128, d), 0) << "outside 1 to 3";
    EXPECT_EQ(Select(Level, d), 3);
    // Byte 4 holds 0x04 without 0x02 and the part is recognised, so Bit2 reads 1 while Bit4 reads
    // 0.
    EXPECT_EQ(Select(Bit2, d), 1);
    EXPECT_EQ(Select(Bit4, d), 0);
    EXPECT_EQ(Select(Byte5, d), 0);
    EXPECT_EQ(Select(Byte136, d), 4);
    EXPECT_EQ(Select(Byte132, d), 1);
}

TEST(AdvancedItems, APartNotRecognisedOrTooShortIsLeftAlone)
{
    // 124 bytes hold no byte 124; 125 do.
    Devmode shortPart(124);
    // With 124 extra bytes, priv()[124] is the sentinel at bytes.back(), so it must stay 0.
    Apply(Nup, shortPart, 2);
    EXPECT_EQ(shortPart.bytes.back(), 0);
    Devmode longer(125);
    Apply(Nup, longer, 2);
    EXPECT_EQ(longer.priv()[124], 2);
    EXPECT_EQ(Select(Nup, longer), 2);
    // Shrinking dmDriverExtra over the same buffer makes the stored byte unreadable, so the read
    // falls back to 0.
    longer.dm()->dmDriverExtra = 124;
    EXPECT_EQ(Select(Nup, longer), 0);

    Devmode unmarked(200, false);
    unmarked.priv()[124] = 2;
    unmarked.priv()[4] = 0x02;
    const std::vector<BYTE> before = unmarked.bytes;
    // Every private-part item is applied with selection 1; not one byte of the unmarked buffer may
    // change.
    for (Item item : {Byte5, Nup, Byte128, Level, Bit2, Bit4, Byte136, Byte132}) Apply(item, unmarked, 1);
    EXPECT_EQ(unmarked.bytes, before);
    EXPECT_EQ(Select(Nup, unmarked), 0);
    EXPECT_EQ(Select(Bit2, unmarked), 0) << "not recognised: option 0";
    // Level reads 3 here because its byte reads 0, which is not 2.
    EXPECT_EQ(Select(Level, unmarked), 3) << "the table's default";

    // Three extra bytes cannot hold the mark, so no mark is written and the part is not
    // recognised.
    Devmode tiny(3);
    EXPECT_FALSE(IsDriverPrivRecognised(tiny.dm()));
}

}  // namespace
