// How the driver brings a plug-in's private part from a DEVMODE from outside
// (an application's, a stored job's) into its own DEVMODE, as both halves of
// the driver do: the plug-in merges its own current part; it converts its own
// part of another size or version, or one behind a driver part of another
// PPD (its settings survive a PPD update); and when the DEVMODE carries no
// whole part of this plug-in, it merges the public DEVMODE into its defaults.
#pragma once

#include <string>

#include "pssim/driver_devmode.h"
#include "win32/types.h"

enum class PluginPartUse { Merge, Convert, Defaults };

struct PluginPartChoice {
    PluginPartUse use = PluginPartUse::Defaults;
    // What the user does not get as stored, in words; empty when the
    // plug-in's part is merged as it is.
    std::string note;
};

// The plug-in's own part has that signature, size and version.
PluginPartChoice ChoosePluginPart(const PluginPartView& view, DWORD signature, DWORD size, DWORD version);
