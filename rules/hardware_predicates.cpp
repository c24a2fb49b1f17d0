/*
 * Decides whether a tray or output choice cannot be used with the installed hardware record. Cover
 * trays read the main feed tray and optional tray values directly. Output trays and perfect-binder
 * cover sheet trays negate the output-unit availability checks, and tri-fold negates its own
 * availability check.
 */
#include "rules/hardware_predicates.h"

#include "settings/option_values.h"

bool IsCoverTrayUnavailable(BYTE coverTray, const InstallableOptionsRecord& io)
{
    switch (coverTray) {
    case FrontCover::Off:
        return false;
    case FrontCover::Standard:
        // MainFeedTray() is compared with 1 here and with 0 below. A reading that is neither, such
        // as 2 or 255, leaves both Standard and MassFeedTray depending on the optional trays
        // alone.
        return io.MainFeedTray() == 1 || io.OptionalTrays() == 0;
    case FrontCover::MassFeedTray:
        return io.MainFeedTray() == 0 || io.OptionalTrays() == 0;
    default:
        return io.OptionalTrays() == 0;
    }
}

bool IsTriFoldUnavailable(const InstallableOptionsRecord& io) { return !IsTriFoldAvailable(io); }

bool IsOutputTrayUnavailable(BYTE outputTray, const InstallableOptionsRecord& io)
{
    switch (outputTray) {
    case OutputTray::FaceDown:
        return !IsFaceDownAvailable(io);
    case OutputTray::FaceDownOffsetStaple:
        return !IsFaceDownOffsetStapleAvailable(io);
    case OutputTray::Top:
    case OutputTray::Stacker:
        return !IsFinisherOutputUnit(io);
    case OutputTray::MassVolume:
        return !IsMassVolumeAvailable(io);
    default:
        return false;
    }
}

bool IsPbCoverTrayUnavailable(BYTE pbCoverSheetTray, const InstallableOptionsRecord& io)
{
    switch (pbCoverSheetTray) {
    case PbCoverSheetTray::Standard:
        return io.MainFeedTray() == 1;
    case PbCoverSheetTray::MassFeedTray:
        return io.MainFeedTray() == 0 || !IsPerfectBinderOutputUnit(io);
    default:
        return !IsPerfectBinderOutputUnit(io);
    }
}
