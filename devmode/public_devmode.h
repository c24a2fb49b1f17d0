// The application's choices in the public DEVMODE (paper, tray,
// orientation, resolution, duplex) taken into the settings record and the
// paper state, and the record's and the paper state's choices written back.
#pragma once

#include "settings/paper_state.h"
#include "settings/settings_record.h"
#include "win32/devmode.h"

// Reads the DEVMODE with the printer's forms, custom papers and installed
// hardware into the paper state and, through one correction run, into the
// record; either may be null.  The duplex choice is left aside while the
// current settings rule duplex out (envelope sealing).  True when an
// applied value differs from the record's.  A null DEVMODE, or neither a
// record nor a paper state, changes nothing and gives false.
bool ApplyPublicDevmode(const DEVMODEW* devmode, SettingsRecord* record, PaperState* paperState, HANDLE printer);

// Orientation and resolution, and from Windows Vista on the duplex, with
// their dmFields bits.  True when a bit was not set before or a value
// changed; false when either argument is null.
bool ExportSettingsToDevmode(const SettingsRecord* record, DEVMODEW* devmode);

// The paper fields the paper state carries, with their bits; the bits of
// the fields it does not carry are cleared.  The driver's custom size takes
// the paper state's whenever the DEVMODE reaches it.  False only for a null
// argument.
bool ExportPaperStateToDevmode(const PaperState* paperState, DEVMODEW* devmode);
