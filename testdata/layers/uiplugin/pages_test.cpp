// A plug-in test on the simulator: allowed.
#include "pssim/host.h"
