// Plug-in code on the simulator: not allowed.
#include "pssim/host.h"
#include "rules/setter.h"
