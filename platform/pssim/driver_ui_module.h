// The driver's UI module "PS5UI.DLL" as its plug-ins reach it: a virtual
// system module whose string table holds the texts a plug-in loads for
// driver settings it shows (ids 419 to 484).  The texts are this stand-in
// driver's own words for its settings; the real driver's are not known here.
#pragma once

#include <string_view>

#include "win32/types.h"

constexpr char16_t kDriverUiModule[] = u"PS5UI.DLL";

// Registers the module and its strings once per process.
void RegisterDriverUiModule();

// What the driver's setting that a text of the module names sets, for a
// command's help ("the driver's private byte 140, the PostScript level of
// the job's code"); null for a text that names no setting.
const char* DriverSettingNamed(std::u16string_view text);
