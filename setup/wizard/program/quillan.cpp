// quillan: the wizard in text (program/quillan_program.h).
#include "setup/wizard/program/quillan_program.h"
#include "setup/wizard/wizard_app.h"

// The one application object, made before the program's entry.
CQL2AppRetail theApp;

int main(int argc, char** argv) { return RunQuillanProgram(argc, argv); }
