// The printer's installed hardware: the ten bytes stored in printer data
// under "InstallableOptions", read by meaning.  Every hardware decision of the
// correction rules, the finishing pass and the bin capabilities goes through
// the tests below, so that the meaning of a byte is written down once.
#pragma once

#include "win32/types.h"

struct InstallableOptionsRecord {
    BYTE bytes[10];

    // Byte 1: the output unit (0 none, 1 wide stacker, 2 auto stacker,
    // 3 and 4 finishers, 5 perfect binder, 6 mass-volume stacker, 7 envelope
    // unit); values 8 and above pass every test below.
    BYTE OutputUnit() const { return bytes[1]; }
    // Byte 2: non-zero when a half-fold unit is fitted.
    BYTE HalfFoldUnit() const { return bytes[2]; }
    // Byte 3: non-zero when a tri-fold unit is fitted.
    BYTE TriFoldUnit() const { return bytes[3]; }
    // Byte 4: 1 when the face-down tray is the offset-staple tray.
    BYTE FaceDownTray() const { return bytes[4]; }
    // Byte 5: non-zero when the optional feed trays Tray1 to Tray3 are fitted.
    BYTE OptionalTrays() const { return bytes[5]; }
    // Byte 6: non-zero when LPaper media can be used.
    BYTE LPaperMedia() const { return bytes[6]; }
    // Byte 7: 0 the main feed tray is Standard, 1 it is the MassFeedTray.
    BYTE MainFeedTray() const { return bytes[7]; }
    // Byte 9: the face of the automatic output tray: 1 up, 0 or 2 down.
    BYTE AutoTrayFace() const { return bytes[9]; }
};
static_assert(sizeof(InstallableOptionsRecord) == 10, "ten raw bytes");

// The output unit is a finisher: the output trays Top and Stacker are usable.
bool IsFinisherOutputUnit(const InstallableOptionsRecord& io);
// The output unit is the mass-volume stacker: OutputTray MassVolume is usable.
bool IsMassVolumeAvailable(const InstallableOptionsRecord& io);
// The output unit is the perfect binder: its cover trays are usable.
bool IsPerfectBinderOutputUnit(const InstallableOptionsRecord& io);
// OutputTray FaceDown is usable (the face-down tray is the plain one).
bool IsFaceDownAvailable(const InstallableOptionsRecord& io);
// OutputTray FaceDownOffsetStaple is usable (the face-down tray staples).
bool IsFaceDownOffsetStapleAvailable(const InstallableOptionsRecord& io);
// Tri-folding (3Outer, 3Inner, Z_Fold): a tri-fold unit behind a finisher.
bool IsTriFoldAvailable(const InstallableOptionsRecord& io);
// The automatic output tray delivers face up, or face down; with any other
// byte neither holds.
bool AutoTrayDeliversFaceUp(const InstallableOptionsRecord& io);
bool AutoTrayDeliversFaceDown(const InstallableOptionsRecord& io);
// Whether the feed tray of an InputSlot value (0 Auto, 1 Standard,
// 2 MassFeedTray, 3 to 5 Tray1 to Tray3) is fitted; Auto always is.
bool IsInputTrayInstalled(BYTE inputSlot, const InstallableOptionsRecord& io);
