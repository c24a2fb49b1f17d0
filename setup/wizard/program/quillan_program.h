// The wizard as a program here: Windows would start it with its command
// line and show its sheet on the screen; this program does both itself,
// with a text screen and keyboard (or a script) in place of the screen.
//
//   quillan [--script FILE] [DRIVER_INF]
//
// The arguments form the wizard's command line after the program's path.
// After Finish the program lists the drivers, ports and printers that were
// new to the simulated machine.  Exit code: 0 when the wizard was
// finished, 1 when it was cancelled (or the input ended), 2 for a bad
// script command, bad options or a refused machine or INF (the 32-bit
// build's 3 is the launcher's: quillan_app_32.h), 4 when Windows refused
// to start it (its manifest asks for administrator rights, which the user
// has not).
#pragma once

// Runs the program's one application object, which the program defines
// before its entry, with the screen and command line that the arguments
// give; returns the exit code above.
int RunQuillanProgram(int argc, char** argv);
