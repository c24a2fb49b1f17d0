/*
 * Turns the raw InstallableOptionsRecord bytes into yes/no hardware answers. The output-unit tests
 * compare byte 1 with fixed codes and treat every code from 8 up as matching all of them. The tray
 * and face tests compare single bytes with 0, 1 or 2, and IsTriFoldAvailable combines byte 3 with
 * the finisher test.
 */
#include "settings/installable_options.h"

#include "settings/option_values.h"

namespace {

// Output-unit codes that the tests tell apart; codes from 8 up count as
// every unit at once.
constexpr BYTE kFinisherWithout3Holes = 3;
constexpr BYTE kFinisherWithout4Holes = 4;
constexpr BYTE kPerfectBinder = 5;
constexpr BYTE kMassVolumeStacker = 6;
constexpr BYTE kFirstUnknownUnit = 8;

}  // namespace

bool IsFinisherOutputUnit(const InstallableOptionsRecord& io)
{
    const BYTE unit = io.OutputUnit();
    return unit == kFinisherWithout3Holes || unit == kFinisherWithout4Holes || unit >= kFirstUnknownUnit;
}

bool IsMassVolumeAvailable(const InstallableOptionsRecord& io)
{
    const BYTE unit = io.OutputUnit();
    return unit == kMassVolumeStacker || unit >= kFirstUnknownUnit;
}

bool IsPerfectBinderOutputUnit(const InstallableOptionsRecord& io)
{
    const BYTE unit = io.OutputUnit();
    return unit == kPerfectBinder || unit >= kFirstUnknownUnit;
}

bool IsFaceDownAvailable(const InstallableOptionsRecord& io) { return io.FaceDownTray() != 1; }

bool IsFaceDownOffsetStapleAvailable(const InstallableOptionsRecord& io) { return io.FaceDownTray() != 0; }

bool IsTriFoldAvailable(const InstallableOptionsRecord& io)
{
    return io.TriFoldUnit() != 0 && IsFinisherOutputUnit(io);
}

bool AutoTrayDeliversFaceUp(const InstallableOptionsRecord& io) { return io.AutoTrayFace() == 1; }

bool AutoTrayDeliversFaceDown(const InstallableOptionsRecord& io)
{
    // A face byte of 3 or more makes both delivery tests false.
    return io.AutoTrayFace() == 0 || io.AutoTrayFace() == 2;
}

bool IsInputTrayInstalled(BYTE inputSlot, const InstallableOptionsRecord& io)
{
    // Auto needs no hardware byte. Any slot past MassFeedTray, including values above Tray3, is
    // judged by the optional-trays byte alone.
    if (inputSlot == InputSlot::Auto) {
        return true;
    }
    if (inputSlot == InputSlot::Standard) {
        return io.MainFeedTray() != 1;
    }
    if (inputSlot == InputSlot::MassFeedTray) {
        return io.MainFeedTray() != 0;
    }
    return io.OptionalTrays() != 0;
}
