/*
 * Tests the hardware tests of installable_options.cpp against hand-built records. Each case starts
 * from an all-zero record with only the bytes under test set, so every untested byte stays 0.
 * Tables of cases cover every output-unit code from 0 to 8 plus 255, each face-down and auto-tray
 * byte value that matters, and four main-feed and optional-tray combinations.
 */
#include "settings/installable_options.h"

#include <gtest/gtest.h>

#include "settings/option_values.h"

namespace {

// Pairs are (byte index, value) and are applied in order, so a later pair for the same index wins;
// the index is not range-checked.
InstallableOptionsRecord WithBytes(std::initializer_list<std::pair<int, BYTE>> bytes)
{
    InstallableOptionsRecord io{};
    for (const auto& [index, value] : bytes) {
        io.bytes[index] = value;
    }
    return io;
}

TEST(InstallableOptions, OutputUnitCodes)
{
    struct Case {
        BYTE unit;
        bool finisher, massVolume, perfectBinder;
    };
    // Codes 8 and 255 show the catch-all: from 8 up, every unit test answers true.
    const Case cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, false, false, false}, {3, true, false, false},
        {4, true, false, false},  {5, false, false, true},  {6, false, true, false},  {7, false, false, false},
        {8, true, true, true},    {255, true, true, true},
    };
    for (const Case& c : cases) {
        const InstallableOptionsRecord io = WithBytes({{1, c.unit}});
        EXPECT_EQ(IsFinisherOutputUnit(io), c.finisher) << int(c.unit);
        EXPECT_EQ(IsMassVolumeAvailable(io), c.massVolume) << int(c.unit);
        EXPECT_EQ(IsPerfectBinderOutputUnit(io), c.perfectBinder) << int(c.unit);
    }
}

TEST(InstallableOptions, TraysAndFaces)
{
    EXPECT_TRUE(IsFaceDownAvailable(WithBytes({{4, 0}})));
    EXPECT_FALSE(IsFaceDownOffsetStapleAvailable(WithBytes({{4, 0}})));
    EXPECT_FALSE(IsFaceDownAvailable(WithBytes({{4, 1}})));
    EXPECT_TRUE(IsFaceDownOffsetStapleAvailable(WithBytes({{4, 1}})));
    // Any other value offers both.
    EXPECT_TRUE(IsFaceDownAvailable(WithBytes({{4, 2}})));
    EXPECT_TRUE(IsFaceDownOffsetStapleAvailable(WithBytes({{4, 2}})));

    EXPECT_TRUE(AutoTrayDeliversFaceUp(WithBytes({{9, 1}})));
    // Both down-facing codes, 0 and 2, must also deny face up; code 3 then checks that an unknown
    // code gives neither answer.
    for (BYTE face : {0, 2}) {
        EXPECT_TRUE(AutoTrayDeliversFaceDown(WithBytes({{9, face}})));
        EXPECT_FALSE(AutoTrayDeliversFaceUp(WithBytes({{9, face}})));
    }
    EXPECT_FALSE(AutoTrayDeliversFaceUp(WithBytes({{9, 3}})));
    EXPECT_FALSE(AutoTrayDeliversFaceDown(WithBytes({{9, 3}})));

    EXPECT_TRUE(IsTriFoldAvailable(WithBytes({{1, 3}, {3, 1}})));
    EXPECT_FALSE(IsTriFoldAvailable(WithBytes({{1, 3}, {3, 0}})));
    // A tri-fold unit behind the mass-volume stacker (code 6) is not enough, because the finisher
    // test must also pass.
    EXPECT_FALSE(IsTriFoldAvailable(WithBytes({{1, 6}, {3, 1}})));
}

TEST(InstallableOptions, InputTrays)
{
    struct Case {
        BYTE mainFeed, optional;
        bool standard, massFeed, optionalTrays;
    };
    const Case cases[] = {
        {0, 0, true, false, false},
        {1, 0, false, true, false},
        {2, 1, true, true, true},
        {0, 255, true, false, true},
    };
    for (const Case& c : cases) {
        const InstallableOptionsRecord io = WithBytes({{7, c.mainFeed}, {5, c.optional}});
        EXPECT_TRUE(IsInputTrayInstalled(InputSlot::Auto, io));
        EXPECT_EQ(IsInputTrayInstalled(InputSlot::Standard, io), c.standard);
        EXPECT_EQ(IsInputTrayInstalled(InputSlot::MassFeedTray, io), c.massFeed);
        for (BYTE slot : {InputSlot::Tray1, InputSlot::Tray2, InputSlot::Tray3}) {
            EXPECT_EQ(IsInputTrayInstalled(slot, io), c.optionalTrays);
        }
    }
}

}  // namespace
