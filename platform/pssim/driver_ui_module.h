// The driver's UI module "PS5UI.DLL" as its plug-ins reach it: a virtual
// system module whose string table holds the texts a plug-in loads for
// driver settings it shows (ids 419 to 484).  The texts are the driver's;
// the stand-in's name each string by its number.
#pragma once

#include "win32/types.h"

constexpr char16_t kDriverUiModule[] = u"PS5UI.DLL";

// Registers the module and its strings once per process.
void RegisterDriverUiModule();
