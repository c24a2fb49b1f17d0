// Whether an option value is unusable with the installed hardware.  Rules
// call these only when the run carries the hardware bytes.
#pragma once

#include "settings/installable_options.h"
#include "win32/types.h"

// A FrontCover or BackCover tray: Off never; every tray needs the optional
// trays, Standard also a standard main tray, MassFeedTray a mass feed tray.
bool IsCoverTrayUnavailable(BYTE coverTray, const InstallableOptionsRecord& io);

// Tri-folding needs a tri-fold unit behind a finisher.
bool IsTriFoldUnavailable(const InstallableOptionsRecord& io);

// An OutputTray value: Top and Stacker need a finisher, MassVolume the
// mass-volume stacker, FaceDown and FaceDownOffsetStaple the matching
// face-down tray; Auto, AutoStacker, WideStacker and unknown values never
// count as unavailable.
bool IsOutputTrayUnavailable(BYTE outputTray, const InstallableOptionsRecord& io);

// A PbCoverSheetTray value: Standard only when the main tray is the mass
// feed tray; MassFeedTray when the main tray is standard or no perfect
// binder is fitted; every other value when no perfect binder is fitted.
bool IsPbCoverTrayUnavailable(BYTE pbCoverSheetTray, const InstallableOptionsRecord& io);
