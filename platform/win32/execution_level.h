// The execution level a program's manifest requests (the level of its
// trustInfo's requestedExecutionLevel: asInvoker, highestAvailable or
// requireAdministrator), which the system honours when it starts the
// program, before any of the program's code runs.  From Windows Vista on a
// program that asks for administrator rights runs with the administrator's
// full token: a user running with a filtered administrator's token is asked
// for consent (here the user consents), and a user who is no administrator
// is refused its start.  Before Vista the request is not read.  The manifest
// is the program module's resource CREATEPROCESS_MANIFEST_RESOURCE_ID of
// type RT_MANIFEST (win32/resources.h); a program without one runs as it
// was started.
#pragma once

#include "win32/types.h"

namespace winsim {

// The host starts programs here, not the system: a program's start calls
// this before the program's own code, as Windows would have before it
// started the program.  ERROR_SUCCESS when the program may run (elevated
// after consent: said in one line on standard error, and the process and
// the programs it starts then run with the elevated token,
// WINSIM_ADMIN=elevated); else why it is not started, and the program must
// end: ERROR_ELEVATION_REQUIRED, or ERROR_SXS_CANT_GEN_ACTCTX for a
// manifest that is no XML or requests an unknown level.
WINSIM_API DWORD ApplyRequestedExecutionLevel();

}  // namespace winsim
